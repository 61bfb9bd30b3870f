#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

struct Findings {
    int checked = 0;
    // "path: 'text' (w x h in W x H)" for lines that leave the rectangle.
    std::vector<std::string> spills;
    // Labels that only fit cut with an ellipsis: part of the text is lost.
    std::vector<std::string> cuts;
    // Labels drawn below three quarters of their size, for whoever writes the texts.
    std::vector<std::string> small;
};

Findings Check(engine::World& world) {
    Findings found;
    for (engine::Text* label : world.FindObjectsOfType<engine::Text>(true)) {
        const engine::RectTransform* rect = RectOf(*label);
        if (!label->enabled() || label->text.empty() || !rect) {
            continue;
        }
        const engine::UiRect area = rect->rect();
        if (area.width <= 0.0f || area.height <= 0.0f) {
            continue;
        }
        ++found.checked;
        const std::string where = PathOf(*label->gameObject()) + ": '" + label->text + "'";
        const engine::Vec2 laid = label->LaidOutSize(area.width, area.height);
        if (laid.x > area.width + 0.5f || laid.y > area.height + 0.5f) {
            found.spills.push_back(fmt::format("{0} ({1:.0f} x {2:.0f} in {3:.0f} x {4:.0f})",
                                               where, laid.x, laid.y, area.width, area.height));
        }
        const std::vector<std::string> lines = label->LineTexts(area.width, area.height);
        const std::string_view ellipsis = "\u2026";
        if (!lines.empty() && lines.back().ends_with(ellipsis) &&
            !label->text.ends_with(ellipsis)) {
            found.cuts.push_back(where);
        }
        const float fitted = label->FittedFontSize(area.width, area.height);
        if (fitted < label->fontSize * 0.75f) {
            found.small.push_back(
                fmt::format("{0} at {1:.0f} of {2:.0f}", where, fitted, label->fontSize));
        }
    }
    return found;
}

}  // namespace

// Switches the game at its first laboratory through every shipped language and checks every
// label of the main scene's screens, those on show and those waiting inactive: none may leave
// its rectangle, and none may fit only by being cut short. Labels drawn below three quarters
// of their size are listed on the output. Pictures of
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
        const Findings found = Check(game.world());
        EXPECT_GT(found.checked, 20) << code;
        for (const std::string& spill : found.spills) {
            ADD_FAILURE() << code << ": spills: " << spill;
        }
        for (const std::string& cut : found.cuts) {
            ADD_FAILURE() << code << ": fits only cut short: " << cut;
        }
        for (const std::string& label : found.small) {
            std::printf("%s: drawn small: %s\n", code.c_str(), label.c_str());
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
