#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/flow/Runtime.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/Injector.hpp"

namespace racetest {

// The stored level number of the default list's first level with a road split (three races
// and a fight come before it).
inline constexpr int kFirstSplitLevel = 6;

// A data folder that outlives the game sessions run on it, so a test can stop a session at any
// moment (as a kill would) and start the game again on what was saved.
class RaceFolder {
public:
    // `prefs` is the store's JSON object text as the game writes it ("{}" for a fresh player).
    explicit RaceFolder(const std::string& prefs = "{}", const std::string& config = "{}") {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("splice-race-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "data");
        std::ofstream(path_ / "data" / "prefs.json") << prefs;
        std::ofstream(path_ / "config.json") << config;
    }
    ~RaceFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string Analytics() const { return ReadText(path_ / "data" / "analytics.jsonl"); }
    // The analytics log's calls, one JSON object per line, in order.
    std::vector<nlohmann::json> AnalyticsCalls() const { return CallsOf(Analytics()); }
    static std::vector<nlohmann::json> CallsOf(const std::string& log) {
        std::vector<nlohmann::json> calls;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                calls.push_back(nlohmann::json::parse(line));
            }
        }
        return calls;
    }
    // The stored value of `key` (the "m_Value" of its text in prefs.json), or null when absent.
    nlohmann::json StoredValue(const std::string& key) const {
        const auto prefs = nlohmann::json::parse(ReadText(path_ / "data" / "prefs.json"));
        if (!prefs.contains(key)) {
            return nullptr;
        }
        return nlohmann::json::parse(prefs[key].get<std::string>())["m_Value"];
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream stream(path);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    // The stored text of a value of the player record, as {"m_Version":..,"m_Value":..}.
    static std::string Stored(const std::string& key, int value) {
        return "\"" + key +
               "\":\"{\\\"m_Version\\\":\\\"\\\",\\\"m_Value\\\":" + std::to_string(value) + "}\"";
    }

private:
    std::filesystem::path path_;
};

// The whole game on the headless backend over a RaceFolder, run up to its first laboratory.
class RaceSession {
public:
    explicit RaceSession(const RaceFolder& folder,
                         splice::app::AdsMode ads = splice::app::AdsMode::Reward,
                         bool headless = true) {
        splice::app::Options options;
        options.headless = headless;
        options.fixedDt = 1.0f / 60.0f;
        options.dataDir = (folder.path() / "data").string();
        options.configFile = (folder.path() / "config.json").string();
        options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
        options.ads = ads;
        int code = 0;
        session_ = splice::app::GameSession::Start(options, nullptr, code);
        if (session_) {
            RunUntil([this] { return LaboratoryCommand() != nullptr; }, 10.0);
            Run(0.5);
        }
    }
    ~RaceSession() {
        session_.reset();
        splice::Ingredient::isPicked = false;
        splice::Injector::isActive = false;
        splice::Injector::isBlockTouch = false;
    }

    bool started() const { return session_ != nullptr; }
    engine::World& world() { return session_->world(); }
    splice::app::GameSession& session() { return *session_; }

    void Run(double seconds) { world().RunFor(seconds); }
    // Steps frames until `done` holds or `seconds` of game time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world().RunUntil(done, seconds);
    }

    splice::Runtime* Runtime() { return world().FindObjectOfType<splice::Runtime>(); }
    template <typename T>
    T* Command() {
        return world().FindObjectOfType<T>(true);
    }
    // The laboratory command while it runs.
    splice::LaunchLaboratoryCommand* LaboratoryCommand() {
        auto* lab = Command<splice::LaunchLaboratoryCommand>();
        return lab && lab->gameObject()->activeInHierarchy() && lab->PlayerContainer() ? lab
                                                                                       : nullptr;
    }
    // Presses the way out (an OK or no-thanks button) of the win widget on show, if it has one
    // that can be pressed now. True when it pressed one.
    bool LeaveWinWidget() {
        auto* win = Command<splice::WinCommand>();
        if (!win || !win->IsRunning()) {
            return false;
        }
        for (const auto& ref : win->winScreenWidgets) {
            auto* widget = dynamic_cast<engine::Component*>(ref.Get());
            if (!widget || !widget->gameObject()->activeInHierarchy()) {
                continue;
            }
            for (auto* button : widget->gameObject()->GetComponentsInChildren<engine::Button>()) {
                std::string name = button->gameObject()->name();
                for (char& c : name) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                if (button->interactable && (name.find("ok") != std::string::npos ||
                                             name.find("nothanks") != std::string::npos)) {
                    button->onClick.Invoke();
                    return true;
                }
            }
        }
        return false;
    }
    // Runs the win sequence to the next laboratory, leaving each widget as it comes.
    bool RunWinToItsEnd(double seconds) {
        return RunUntil(
            [this] {
                LeaveWinWidget();
                auto* win = Command<splice::WinCommand>();
                return LaboratoryCommand() && (!win || !win->IsRunning());
            },
            seconds);
    }

    int Level() { return splice::PlayerData::Instance().level.Value(); }
    int Completed() { return splice::PlayerData::Instance().levelCompleted.Value(); }

private:
    std::unique_ptr<splice::app::GameSession> session_;
};

}  // namespace racetest
