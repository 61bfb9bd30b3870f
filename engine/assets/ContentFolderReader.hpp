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
// that is not JSON), but reads, parses and takes in the documents on worker threads while the
// caller does other work, such as opening the window.
//
// Off the calling thread go only the reading, the parsing and AssetDatabase::LoadDocument,
// one document at a time in path order on one thread, so the database comes out the same
// whatever the threads' timing; the assets' fields are resolved (game code) on the thread that
// calls LoadInto. Until LoadInto returns, the database must not be used, and the caller makes
// no engine objects: the assets and templates get their instance ids on the taking thread, and
// only then do the ids come out as LoadFolder gives them (physics orders contacts by id). With
// no workers (or where the platform has no threads) everything happens in LoadInto.
class ContentFolderReader {
public:
    // Lists the files now and starts `workers` threads on them (0: none).
    ContentFolderReader(std::filesystem::path folder, AssetDatabase& database, int workers);
    // Waits for the workers if LoadInto was never called.
    ~ContentFolderReader();
    ContentFolderReader(const ContentFolderReader&) = delete;
    ContentFolderReader& operator=(const ContentFolderReader&) = delete;

    // Waits for the files to be in the database, then resolves the assets' fields. Errors go
    // to the report. Call once.
    void LoadInto(ContentReport& report);

    // A sensible number of workers on this machine: none where there are no threads.
    static int DefaultWorkers();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
