#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "game/publisher/LocalizedTexts.hpp"

namespace engine {
class GameObject;
}

namespace splice {

// Content checks of the shipped texts, FOLDER/<code>.lang. Each fault is a content error
// naming the file and, where there is one, the key (as the JSON path "/<key>"):
// - en.lang is missing, or a file is not a JSON object of key -> text;
// - a file's name is not a language code the game knows (the file would never be read);
// - a key of en.lang is missing in another language;
// - a placeholder is malformed ("{", "{x}", "{0", a lone "}"), or in a translation names an
//   index the English text does not have.
// The English table is returned in `english` (empty when en.lang cannot be used).
void CheckLanguageFiles(const std::filesystem::path& folder, engine::ContentReport& report,
                        TextTable& english);

// Every text key the content names in a field marked with LocalizationField must have an
// English text. Inspect() takes each root object the content validation builds (a fault names
// the file, the root's JSON path, the object's path below it, the component and the field);
// data assets are checked by CheckAssets().
class LocalizationKeyCheck {
public:
    LocalizationKeyCheck(const TextTable& english, engine::ContentReport& report)
        : english_(english), report_(report) {}

    void Inspect(engine::GameObject& root, const std::string& file, const std::string& path);
    void CheckAssets(const engine::AssetDatabase& database);

private:
    void InspectObject(engine::GameObject& object, const std::string& file,
                       const std::string& rootPath, const std::string& objectPath);

    const TextTable& english_;
    engine::ContentReport& report_;
};

}  // namespace splice
