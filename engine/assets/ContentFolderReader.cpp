/*
 * Lists a folder's JSON files, then reads and parses them on several threads while one thread
 * feeds the documents to the database in path order. The constructor sorts the paths and starts
 * the workers, the first running TakeIn and the rest ParseLargestFirst; both pick files through
 * Claim, so a file is parsed once. LoadInto helps with the parsing and waits for the workers, or
 * runs TakeIn itself when none started, and then resolves the assets' fields. The threads share
 * one Shared object, whose per-file states decide who may touch a file.
 */
#include "engine/assets/ContentFolderReader.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define SPLICE_CONTENT_THREADS 1
#include <condition_variable>
#include <mutex>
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
    // Empty means that `document` holds the parsed file; TakeIn decides by this alone.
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
    // A read of 0 bytes ends the loop both at the end of the file and on a failure, so the error
    // flag has to tell them apart.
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

// A state only moves forward. While it is kParsing, the file's entry belongs to the thread that
// claimed it; after kParsed, the taking thread may read it.
enum FileState : int { kWaiting = 0, kParsing = 1, kParsed = 2 };

}  // namespace

struct ContentFolderReader::Shared {
    AssetDatabase* database = nullptr;
    std::string folderName;
    bool folderMissing = false;
    std::vector<ParsedFile> files;
    // An array made once at its final size, because atomics can be neither copied nor moved as a
    // growing vector would need.
    std::unique_ptr<std::atomic<int>[]> states;
    // Indices into `files`, largest first, so that the big files start at once.
    std::vector<size_t> bySize;
    std::atomic<bool> stop{false};
    // What taking the documents in found; read by LoadInto after the taker is done.
    ContentReport report;
#ifdef SPLICE_CONTENT_THREADS
    std::mutex mutex;
    std::condition_variable parsed;
    std::vector<std::thread> threads;
#endif

    // Parses file `i` unless another thread has it; true when this thread parsed it.
    bool Claim(size_t i) {
        // The exchange succeeds for a single thread; the others find kParsing or kParsed and leave
        // the file alone.
        int expected = kWaiting;
        if (!states[i].compare_exchange_strong(expected, kParsing)) {
            return false;
        }
        Parse(files[i]);
        {
#ifdef SPLICE_CONTENT_THREADS
            // The state changes under the mutex so that TakeIn cannot check it, miss the
            // notification and then sleep for good.
            std::lock_guard<std::mutex> lock(mutex);
#endif
            states[i] = kParsed;
        }
#ifdef SPLICE_CONTENT_THREADS
        parsed.notify_all();
#endif
        return true;
    }

    void ParseLargestFirst() {
        for (size_t i : bySize) {
            if (stop) {
                return;
            }
            Claim(i);
        }
    }

    // In path order: parse what nobody has started, wait for the rest, take each document in.
    void TakeIn() {
        for (size_t i = 0; i < files.size() && !stop; ++i) {
            if (!Claim(i)) {
#ifdef SPLICE_CONTENT_THREADS
                std::unique_lock<std::mutex> lock(mutex);
                parsed.wait(lock, [&] { return states[i] == kParsed; });
#endif
            }
            ParsedFile& file = files[i];
            if (!file.error.empty()) {
                report.Add(file.name, "", file.error);
            } else {
                database->LoadDocument(file.document, file.name, report);
            }
            // Frees each parsed document at once instead of holding the whole folder in memory
            // until the end.
            file.document = nlohmann::json();  // the database keeps what it needs
        }
    }

    void Join() {
#ifdef SPLICE_CONTENT_THREADS
        for (std::thread& thread : threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
        threads.clear();
#endif
    }
};

ContentFolderReader::ContentFolderReader(std::filesystem::path folder, AssetDatabase& database,
                                         int workers)
    : shared_(std::make_shared<Shared>()) {
    shared_->database = &database;
    shared_->folderName = folder.string();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        shared_->folderMissing = true;
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            paths.push_back(it->path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the load order the same on each run.
    std::sort(paths.begin(), paths.end());
    std::vector<std::uintmax_t> sizes;
    for (const auto& path : paths) {
        ParsedFile file;
        file.path = path;
        // Relative to the folder's parent, so the folder's own name stays in messages: for
        // "game/content", the file "game/content/items/frog.json" is named
        // "content/items/frog.json".
        file.name = path.lexically_relative(folder.parent_path()).generic_string();
        shared_->files.push_back(std::move(file));
        std::error_code sizeError;
        const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        // A file whose size cannot be read counts as 0 and is parsed late; the failure itself
        // matters only if the read fails too.
        sizes.push_back(sizeError ? 0 : size);
    }
    shared_->states = std::make_unique<std::atomic<int>[]>(shared_->files.size());
    for (size_t i = 0; i < shared_->files.size(); ++i) {
        shared_->states[i] = kWaiting;
        shared_->bySize.push_back(i);
    }
    // Sizes 10, 500 and 200 give the order 1, 2, 0. Only the parsing follows it; documents are
    // still taken in by path.
    std::stable_sort(shared_->bySize.begin(), shared_->bySize.end(),
                     [&sizes](size_t a, size_t b) { return sizes[a] > sizes[b]; });
#ifdef SPLICE_CONTENT_THREADS
    // One thread takes the documents in (parsing too while it waits), the others parse.
    const int count = std::min<int>(workers, static_cast<int>(shared_->files.size()));
    // Worker 0 is the taker, so a non-empty thread list means that a taker exists, which LoadInto
    // relies on.
    for (int i = 0; i < count; ++i) {
        try {
            if (i == 0) {
                shared_->threads.emplace_back([shared = shared_] { shared->TakeIn(); });
            } else {
                shared_->threads.emplace_back([shared = shared_] { shared->ParseLargestFirst(); });
            }
        } catch (const std::system_error&) {
            break;  // no more threads: LoadInto does the rest
        }
    }
#else
    (void)workers;
#endif
}

// Parsers finish the file they are on and then see the flag. A taker waiting for such a file is
// woken by that parser, so the join comes to an end. The database must live until then.
ContentFolderReader::~ContentFolderReader() {
    shared_->stop = true;
    shared_->Join();
}

void ContentFolderReader::LoadInto(ContentReport& report) {
    if (shared_->folderMissing) {
        report.Add(shared_->folderName, "", "the content folder does not exist");
        return;
    }
#ifdef SPLICE_CONTENT_THREADS
    const bool taker = !shared_->threads.empty();
#else
    const bool taker = false;
#endif
    if (taker) {
        shared_->ParseLargestFirst();  // the calling thread helps with what is left
        // After the join no other thread touches the report or the database, so both are used
        // below without a lock.
        shared_->Join();
    } else {
        shared_->TakeIn();
    }
    for (const ContentError& entry : shared_->report.errors()) {
        report.Add(entry.file, entry.path, entry.message);
    }
    shared_->database->ResolveAssets(report);
}

int ContentFolderReader::DefaultWorkers() {
#ifdef SPLICE_CONTENT_THREADS
    const unsigned cores = std::thread::hardware_concurrency();
    // Leaves one core to the caller and stops at 3: 2 cores give 1 worker, 8 give 3. A count of 0,
    // meaning unknown, gives none, and the test keeps the unsigned subtraction from wrapping.
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 3u));
#else
    return 0;
#endif
}

}  // namespace engine
