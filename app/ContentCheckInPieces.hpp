#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/assets/ContentValidator.hpp"

namespace splice::app {

// CheckContent without the texts, a piece at a time: first every template (built in a scratch
// world, and checked as a course) and scene (built), one document a piece, then the sound
// files (one piece).
// The errors and their order are CheckContent's; they collect in the caller's report.
// A windowed start runs a few milliseconds of it each frame while the loading bar fills.
class ContentCheckInPieces {
public:
    // Neither the database nor the report may go or change while the check runs.
    ContentCheckInPieces(std::filesystem::path folder, engine::AssetDatabase& database,
                         engine::ContentReport& report);

    // Runs pieces while `more()` answers true (asked before each one after the first; empty:
    // all of them). True once everything is checked.
    bool Continue(const std::function<bool()>& more);
    bool done() const { return stage_ == Stage::Done; }
    // Pieces run so far; each Continue call that has work left runs at least one.
    std::size_t piecesRun() const { return piecesRun_; }

private:
    enum class Stage { Documents, Sounds, Done };
    void RunPiece();

    std::filesystem::path folder_;
    engine::AssetDatabase& database_;
    engine::ContentReport& report_;
    std::optional<engine::ContentValidator> documents_;
    Stage stage_ = Stage::Documents;
    std::size_t piecesRun_ = 0;
};

}  // namespace splice::app
