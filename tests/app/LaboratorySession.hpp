#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"

namespace labtest {

// The whole game on the headless backend (or the offscreen GL one), started from a fresh data
// folder at a chosen level with chosen remote switches, run up to its first laboratory phase.
class LaboratorySession {
public:
    struct Setup {
        int level = 1;
        std::string config = "{}";  // remote switches, as a --config file holds them
        splice::app::AdsMode ads = splice::app::AdsMode::Reward;
        bool headless = true;
        bool tutorialsSeen = false;
        std::string items = {};  // the stored stash's value, a JSON list; empty: none stored
    };

    explicit LaboratorySession(const Setup& setup) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("splice-lab-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "data");
        std::string prefs = "{\"level\":\"{\\\"m_Version\\\":\\\"\\\",\\\"m_Value\\\":" +
                            std::to_string(setup.level) + "}\"";
        if (setup.tutorialsSeen) {
            prefs +=
                ",\"tutorials\":\"{\\\"m_Version\\\":\\\"\\\",\\\"m_Value\\\":{"
                "\\\"swipeIngredientsShowed\\\":true,\\\"tapIngredientShowed\\\":true,"
                "\\\"moveInjectorShowed\\\":true,\\\"tapScreenSideRoadmapShowed\\\":false,"
                "\\\"tapToPlayButtonShowed\\\":false,\\\"fightingTutorialShowed\\\":false}}\"";
        }
        if (!setup.items.empty()) {
            nlohmann::json text = {{"m_Version", ""},
                                   {"m_Value", nlohmann::json::parse(setup.items)}};
            prefs += ",\"items\":" + nlohmann::json(text.dump()).dump();
        }
        std::ofstream(folder_ / "data" / "prefs.json") << prefs << "}";
        std::ofstream(folder_ / "config.json") << setup.config;

        splice::app::Options options;
        options.headless = setup.headless;
        options.fixedDt = 1.0f / 60.0f;
        options.dataDir = (folder_ / "data").string();
        options.configFile = (folder_ / "config.json").string();
        options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
        options.ads = setup.ads;
        int code = 0;
        session_ = splice::app::GameSession::Start(options, nullptr, code);
        if (session_) {
            RunUntil([this] { return Command() && Laboratory(); }, 10.0);
            Run(0.5);
        }
    }
    ~LaboratorySession() {
        session_.reset();
        // Class-wide flags outlive the world; the next session starts clean.
        splice::Ingredient::isPicked = false;
        splice::Injector::isActive = false;
        splice::Injector::isBlockTouch = false;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    bool started() const { return session_ != nullptr; }
    engine::World& world() { return session_->world(); }
    splice::app::GameSession& session() { return *session_; }

    void Run(double seconds) { world().RunFor(seconds); }
    // Steps frames until `done` holds or `seconds` of game time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world().RunUntil(done, seconds);
    }

    // Looked up, never created (asking a singleton for its instance would make one).
    splice::LaunchLaboratoryCommand* Command() {
        return world().FindObjectOfType<splice::LaunchLaboratoryCommand>(true);
    }
    splice::Laboratory* Laboratory() {
        auto* runtime = world().FindObjectOfType<splice::Runtime>();
        return runtime ? runtime->Laboratory() : nullptr;
    }
    splice::LaboratoryScreen* Screen() {
        return splice::UIScreens::Instance()->GetElement<splice::LaboratoryScreen>();
    }
    splice::DummyContainer* Container() { return Command()->PlayerContainer(); }
    // The kind of carousel on show: the kind of its flasks.
    splice::IngredientSwiperType ShownCarousel() {
        splice::IngredientSwiper* swiper =
            Laboratory()->IngredientSelector()->ActiveIngredientSwiper();
        for (const auto& flask : swiper->PickableIngredients()) {
            if (flask && flask->IngredientData()) {
                return flask->IngredientData()->SwiperType;
            }
        }
        return splice::IngredientSwiperType::Common;
    }

    // The spawned flasks that can be taken for free now.
    std::vector<splice::Ingredient*> OpenFlasks() {
        std::vector<splice::Ingredient*> open;
        for (const auto& flask : Laboratory()->IngredientsBox()->SpawnedIngredients()) {
            if (flask && !flask->IsEmpty() &&
                flask->ingredientType() == splice::IngredientType::Open) {
                open.push_back(flask.Get());
            }
        }
        return open;
    }
    // Takes the flask and waits until its injection has ended and the morph has settled.
    bool Inject(splice::Ingredient& flask) {
        const int before = Container()->CountOperation();
        flask.Pick();
        return RunUntil(
            [&] {
                return Container()->CountOperation() > before &&
                       Container()->Process() == splice::DummyContainerProcess::None &&
                       !splice::Injector::isActive;
            },
            15.0);
    }

    std::string Analytics() const {
        std::ifstream stream(folder_ / "data" / "analytics.jsonl");
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<splice::app::GameSession> session_;
};

}  // namespace labtest
