// The shipped translations fit the labels they are written into: in every language, each
// keyed label of the interface templates draws at no less than kMinScale of its authored size
// and is never cut with an ellipsis. A translation that fails is too long for its label and
// wants a shorter wording (or the label a larger box).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/publisher/OrvelLanguage.hpp"
#include "tests/game/UI/LaboratoryScreensFixture.hpp"

using namespace splice;

namespace {

// Below this share of its authored size a label no longer reads like its neighbours.
constexpr float kMinScale = 0.7f;

const std::filesystem::path kContent = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
}

// The interface templates that carry a localised label, in file order.
std::vector<std::string> LocalizedTemplates() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "templates" / "ui")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& file : files) {
        const nlohmann::json document = ReadJson(file);
        for (const nlohmann::json& entry : document.value("templates", nlohmann::json::array())) {
            if (entry.dump().find("\"LocalizationText\"") != std::string::npos) {
                names.push_back(entry.value("name", ""));
            }
        }
    }
    return names;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* at = object.transform().parent(); at; at = at->parent()) {
        if (at->parent()) {
            path = at->gameObject()->name() + "/" + path;
        }
    }
    return path;
}

class TranslationsFitTheirLabelsTest : public labtest::LaboratoryScreensFixture {};

TEST_F(TranslationsFitTheirLabelsTest, EveryKeyedLabelKeepsMostOfItsSizeInEveryLanguage) {
    const std::vector<std::string> templates = LocalizedTemplates();
    ASSERT_GT(templates.size(), 10u);
    std::vector<LocalizationText*> labels;
    for (const std::string& name : templates) {
        const engine::Template* source = database->FindTemplate(name);
        ASSERT_NE(source, nullptr) << name;
        engine::GameObject* root = database->Instantiate(*source, *world, &canvas->transform());
        ASSERT_NE(root, nullptr) << name;
        std::vector<LocalizationText*> found;
        root->GetComponentsInChildren<LocalizationText>(found, /*includeInactive=*/true);
        labels.insert(labels.end(), found.begin(), found.end());
    }
    ASSERT_GT(labels.size(), 40u);

    const std::vector<std::string> codes = {"en", "de", "fr", "es", "pt", "it", "ru", "pl", "tr"};
    std::vector<std::string> problems;
    float smallest = 1.0f;
    for (const std::string& code : codes) {
        kit->changeLanguage(OrvelLanguageFromCode(code));
        for (LocalizationText* localized : labels) {
            if (localized->key.empty()) {
                continue;
            }
            // Inactive screens are measured too: refresh them directly.
            localized->UpdateText();
            engine::Text* label = localized->Label();
            auto* rect = localized->GetComponent<engine::RectTransform>();
            ASSERT_NE(label, nullptr) << PathOf(*localized->gameObject());
            ASSERT_NE(rect, nullptr) << PathOf(*localized->gameObject());
            ASSERT_FALSE(label->text.empty()) << code << " " << localized->key;
            const engine::UiRect box = rect->rect();
            const float scale = label->FittedFontSize(box.width, box.height) / label->fontSize;
            smallest = std::min(smallest, scale);
            bool cut = false;
            for (const std::string& line : label->LineTexts(box.width, box.height)) {
                cut = cut || line.find("\u2026") != std::string::npos;
            }
            if (scale < kMinScale || cut) {
                problems.push_back(fmt::format("{0} {1} ({2}): '{3}' at {4:.2f} of its size{5}",
                                               code, PathOf(*localized->gameObject()),
                                               localized->key, label->text, scale,
                                               cut ? ", cut" : ""));
            }
        }
    }
    std::string listed;
    for (const std::string& problem : problems) {
        listed += "\n  " + problem;
    }
    EXPECT_TRUE(problems.empty()) << "translations too long for their labels:" << listed;
    RecordProperty("smallest_scale", fmt::format("{0:.2f}", smallest));
}

}  // namespace
