#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LaboratorySession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelLanguage.hpp"

using labtest::LaboratorySession;
using namespace splice;

namespace {

// Every shipped language, by its text file's name, in file-name order.
std::vector<std::string> ShippedLanguageCodes() {
    std::vector<std::string> codes;
    const auto folder = std::filesystem::path(SPLICE_SOURCE_DIR) / "content" / "localization";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".lang") {
            codes.push_back(entry.path().stem().string());
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* up = object.transform().parent(); up; up = up->parent()) {
        path = up->gameObject()->name() + "/" + path;
    }
    return path;
}

// The rectangle a label is laid out in: its own, else the nearest parent's.
const engine::RectTransform* RectOf(const engine::Text& label) {
    for (const engine::Transform* at = &label.gameObject()->transform(); at; at = at->parent()) {
        if (const auto* rect = at->gameObject()->GetComponent<engine::RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

// The labels whose laid-out lines leave their rectangle, as "path: 'text' (w x h in W x H)".
std::vector<std::string> Spills(engine::World& world) {
    std::vector<std::string> spills;
    for (engine::Text* label : world.FindObjectsOfType<engine::Text>(true)) {
        const engine::RectTransform* rect = RectOf(*label);
        if (!label->enabled() || label->text.empty() || !rect) {
            continue;
        }
        const engine::UiRect area = rect->rect();
        if (area.width <= 0.0f || area.height <= 0.0f) {
            continue;
        }
        const engine::Vec2 laid = label->LaidOutSize(area.width, area.height);
        if (laid.x > area.width + 0.5f || laid.y > area.height + 0.5f) {
            spills.push_back(fmt::format("{0}: '{1}' ({2:.0f} x {3:.0f} in {4:.0f} x {5:.0f})",
                                         PathOf(*label->gameObject()), label->text, laid.x, laid.y,
                                         area.width, area.height));
        }
    }
    return spills;
}

}  // namespace

// Switches the game at its first laboratory through every shipped language and checks every
// label of the main scene's screens, those on show and those waiting inactive. Pictures of
// the laboratory in English, German and Russian go to the temporary folder as
// laboratory_<code>.png.
TEST(LocalizationOverflowScreenshotTest, NoLabelOfAnyScreenSpillsOutOfItsRectangleInAnyLanguage) {
    LaboratorySession game({.level = 1, .headless = false, .tutorialsSeen = true});
    ASSERT_TRUE(game.started());
    if (game.session().headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    const std::vector<std::string> codes = ShippedLanguageCodes();
    ASSERT_FALSE(codes.empty());
    for (const std::string& code : codes) {
        const OrvelLanguage language = OrvelLanguageFromCode(code);
        ASSERT_NE(language, OrvelLanguage::Unknown) << code;
        Orvel::Kit().changeLanguage(language);
        LocalizationWraper::UpdateAllTexts();
        // Labels of screens not on show refresh when they are enabled; refresh them now.
        for (LocalizationText* text : game.world().FindObjectsOfType<LocalizationText>(true)) {
            text->UpdateText();
        }
        game.Run(0.2);
        for (const std::string& spill : Spills(game.world())) {
            ADD_FAILURE() << code << ": " << spill;
        }
        if (code == "en" || code == "de" || code == "ru") {
            const auto path =
                std::filesystem::temp_directory_path() / ("laboratory_" + code + ".png");
            std::string error;
            ASSERT_TRUE(game.session().SaveScreenshot(path.string(), error)) << error;
            EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
        }
    }
}
