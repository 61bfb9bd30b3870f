#include "engine/assets/ContentFolderReader.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define SPLICE_CONTENT_THREADS 1
#include <thread>
#endif

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"

namespace engine {

namespace {

// One file's outcome: its document, or the message LoadFolder would give.
struct ParsedFile {
    std::filesystem::path path;
    std::string name;  // as messages name it
    nlohmann::json document;
    std::string error;
};

bool ReadWhole(const std::filesystem::path& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    text.clear();
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

void Parse(ParsedFile& file) {
    std::string text;
    if (!ReadWhole(file.path, text)) {
        file.error = "cannot be read";
        return;
    }
    try {
        file.document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& parseError) {  // also number overflow
        file.error = fmt::format("not valid JSON: {0}", parseError.what());
    }
}

}  // namespace

struct ContentFolderReader::Shared {
    bool folderMissing = false;
    std::vector<ParsedFile> files;
    // Indices into `files`, largest first, so that the big files start at once.
    std::vector<size_t> order;
    std::atomic<size_t> next{0};
#ifdef SPLICE_CONTENT_THREADS
    std::vector<std::thread> workers;
#endif

    void Work() {
        for (size_t i = next.fetch_add(1); i < order.size(); i = next.fetch_add(1)) {
            Parse(files[order[i]]);
        }
    }
    void Join() {
#ifdef SPLICE_CONTENT_THREADS
        for (std::thread& worker : workers) {
            if (worker.joinable()) {
                worker.join();
            }
        }
        workers.clear();
#endif
    }
};

ContentFolderReader::ContentFolderReader(std::filesystem::path folder, int workers)
    : folder_(std::move(folder)), shared_(std::make_shared<Shared>()) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) {
        shared_->folderMissing = true;
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            paths.push_back(it->path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::uintmax_t> sizes;
    for (const auto& path : paths) {
        ParsedFile file;
        file.path = path;
        file.name = path.lexically_relative(folder_.parent_path()).generic_string();
        shared_->files.push_back(std::move(file));
        std::error_code sizeError;
        const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        sizes.push_back(sizeError ? 0 : size);
    }
    for (size_t i = 0; i < shared_->files.size(); ++i) {
        shared_->order.push_back(i);
    }
    std::stable_sort(shared_->order.begin(), shared_->order.end(),
                     [&sizes](size_t a, size_t b) { return sizes[a] > sizes[b]; });
#ifdef SPLICE_CONTENT_THREADS
    const int count = std::min<int>(workers, static_cast<int>(shared_->files.size()));
    for (int i = 0; i < count; ++i) {
        try {
            shared_->workers.emplace_back([shared = shared_] { shared->Work(); });
        } catch (const std::system_error&) {
            break;  // no more threads: the rest is read in LoadInto
        }
    }
#else
    (void)workers;
#endif
}

ContentFolderReader::~ContentFolderReader() {
    shared_->next = shared_->order.size();  // nothing new starts
    shared_->Join();
}

void ContentFolderReader::LoadInto(AssetDatabase& database, ContentReport& report) {
    if (shared_->folderMissing) {
        report.Add(folder_.string(), "", "the content folder does not exist");
        return;
    }
    shared_->Work();  // the calling thread helps with what is left
    shared_->Join();
    for (ParsedFile& file : shared_->files) {
        if (!file.error.empty()) {
            report.Add(file.name, "", file.error);
            continue;
        }
        database.LoadDocument(file.document, file.name, report);
        file.document = nlohmann::json();  // the database keeps what it needs
    }
    database.ResolveAssets(report);
}

int ContentFolderReader::DefaultWorkers() {
#ifdef SPLICE_CONTENT_THREADS
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 3u));
#else
    return 0;
#endif
}

}  // namespace engine
