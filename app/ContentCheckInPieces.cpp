#include "app/ContentCheckInPieces.hpp"

#include <utility>

#include "engine/audio/AudioTypes.hpp"
#include "game/runner/CourseCheck.hpp"

namespace splice::app {

ContentCheckInPieces::ContentCheckInPieces(std::filesystem::path folder,
                                           engine::AssetDatabase& database,
                                           engine::ContentReport& report)
    : folder_(std::move(folder)), database_(database), report_(report) {
    // The course check reads each template while the build check holds it unpacked, so a
    // large template is unpacked once for both, and only one at a time.
    documents_.emplace(
        database_, report_, engine::AssetDatabase::BuiltObjectInspector{},
        [this](const engine::Template& source) { CheckCourse(source, database_, report_); });
}

bool ContentCheckInPieces::Continue(const std::function<bool()>& more) {
    if (done()) {
        return true;
    }
    do {
        RunPiece();
    } while (!done() && (!more || more()));
    return done();
}

void ContentCheckInPieces::RunPiece() {
    ++piecesRun_;
    switch (stage_) {
        case Stage::Documents:
            // One document; the validator's scratch world is gone again when it returns.
            if (documents_->Continue([] { return false; })) {
                documents_.reset();
                stage_ = Stage::Sounds;
            }
            return;
        case Stage::Sounds:
            engine::LoadAudioClips(database_, folder_, report_);
            stage_ = Stage::Done;
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace splice::app
