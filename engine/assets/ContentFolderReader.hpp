#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetDatabase;
class ContentReport;

// Loads a content folder as AssetDatabase::LoadFolder does (every *.json below it, in path
// order, the same messages for a folder that is missing, a file that cannot be read and text
// that is not JSON), but reads and parses the files on worker threads while the caller does
// other work, such as opening the window.
//
// Only the reading and parsing happen off the calling thread; the documents go into the
// database, in path order, on the thread that calls LoadInto, so the result is the same
// whatever the threads' timing. With no workers (or where the platform has no threads) the
// files are read in LoadInto itself.
class ContentFolderReader {
public:
    // Lists the files now and starts `workers` threads on them (0: none).
    ContentFolderReader(std::filesystem::path folder, int workers);
    // Waits for the workers if LoadInto was never called.
    ~ContentFolderReader();
    ContentFolderReader(const ContentFolderReader&) = delete;
    ContentFolderReader& operator=(const ContentFolderReader&) = delete;

    // Waits for the files, loads every document into the database in path order and resolves
    // the assets' fields. Errors go to the report. Call once.
    void LoadInto(AssetDatabase& database, ContentReport& report);

    // A sensible number of workers on this machine: none where there are no threads.
    static int DefaultWorkers();

private:
    struct Shared;
    std::filesystem::path folder_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
