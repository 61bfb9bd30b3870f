#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splice::app {

enum class AdsMode { Screen, Reward, Abort, Unavailable };

inline constexpr int kMaxStepsPerFrame = 16;
// The debug console's pages --console opens: the log, or the page of the command of that name.
inline constexpr const char* kConsolePages[] = {"Log", "Config", "Morphs", "Controlls",
                                                "Localization"};

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string configFile;
    std::uint64_t seed = 1;
    std::optional<float> fixedDt;  // seconds per frame; headless defaults to 1/60
    std::optional<long> frames;    // stop after this many frames
    std::optional<int> autoplayLevels;
    // Game frames per shown frame, only the last one drawn; above 1 the clock is fixed.
    int stepsPerFrame = 1;
    std::string scriptFile;
    std::string screenshotFile;
    std::string statsFile;  // frame statistics written as JSON when the run ends
    AdsMode ads = AdsMode::Screen;
    bool offline = false;
    std::string language;  // stands in for the device language ("de", "pt-BR"); empty: none
    std::string contentDir;
    std::string logFile;
    std::string consolePage;  // empty: the console starts closed
    bool checkContent = false;
    bool viewMorphs = false;
    bool renderDemo = false;
    bool showHelp = false;
    bool showVersion = false;
};

struct ParseResult {
    Options options;
    // Empty when the command line is good; otherwise one line naming what is wrong.
    std::string error;
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace splice::app
