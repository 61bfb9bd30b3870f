/*
 * Checks the shipped language files and the text keys that content refers to, and writes each
 * fault into a ContentReport. CheckLanguageFiles runs first: it fills the English table, which is
 * the reference both for the other languages and for LocalizationKeyCheck. The key check walks an
 * object tree or the data assets, lets a KeyCollector visit the fields of each component or asset,
 * and looks up the collected keys in that table. It holds the table and the report by reference,
 * so both must outlive it, and the table must be filled before Inspect or CheckAssets is called.
 */
#include "game/devtools/Localization/LocalizationCheck.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/devtools/Localization/LocalizationFieldAttribute.hpp"
#include "game/publisher/LocalizedFormat.hpp"
#include "game/publisher/OrvelLanguage.hpp"

namespace splice {

namespace {

// Serves twice: it builds the path of the reference file and keeps that file out of the list of
// translations.
constexpr std::string_view kEnglishFile = "en.lang";

// Binary mode hands the parser the bytes as they are on disk, without line end conversion. An
// empty file counts as read and gives an empty string; false means the file could not be opened.
bool ReadWhole(const std::filesystem::path& file, std::string& out) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return false;
    }
    std::stringstream text;
    text << stream.rdbuf();
    out = text.str();
    return true;
}

// The escapes keep a key that contains a slash in one path segment: the key "a/b~c" becomes
// "/a~1b~0c".
std::string KeyPath(std::string_view key) {
    // A JSON pointer: '~' and '/' are escaped.
    std::string path = "/";
    for (char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
    return path;
}

// Reads one file into `table`; false (with the fault reported) when it cannot be used at all.
bool ReadTable(const std::filesystem::path& file, engine::ContentReport& report, TextTable& table) {
    std::string text;
    if (!ReadWhole(file, text)) {
        report.Add(file.string(), "", "the text file cannot be read");
        return false;
    }
    const std::string problem = ParseTextTable(text, table);
    if (!problem.empty()) {
        report.Add(file.string(), "", problem);
    }
    // A table that came out partly filled is still accepted after its problem was reported, so the
    // entries that could be read are checked as well. An empty table without a problem is accepted
    // too.
    return problem.empty() || !table.empty();
}

// Hears the keys of marked fields while a component's fields are visited; every other field
// is passed over.
class KeyCollector final : public engine::IgnoringFieldVisitor,
                           public LocalizationFieldAttribute::Listener {
public:
    // One marked key with the path of its field inside the visited component or asset. The key is
    // a copy, so it stays valid after the visit.
    struct Found {
        std::string field;
        std::string key;
    };
    std::vector<Found> found;

    // Called from LocalizationFieldAttribute::Field, so a key is heard only if the visited type
    // passes its field through LocalizationField.
    void OnLocalizationKey(std::string_view field, const std::string& key) override {
        found.push_back({Path(field), key});
    }

    // Records, lists and list elements each push one scope, and the matching End call pops it. The
    // calls must stay paired, since Path relies on the stack and pop_back on an empty vector is
    // undefined.
    bool BeginRecord(std::string_view name) override {
        Push(name);
        return true;
    }
    void EndRecord() override { scopes_.pop_back(); }
    long BeginList(std::string_view name, size_t currentSize) override {
        Push(name);
        return static_cast<long>(currentSize);
    }
    void BeginElement(size_t index) override { scopes_.push_back(fmt::format("{0}", index)); }
    void EndElement() override { scopes_.pop_back(); }
    void EndList() override { scopes_.pop_back(); }

private:
    void Push(std::string_view name) { scopes_.emplace_back(name); }
    // Joins the open scopes and the field name with slashes. A field "key" in element 2 of a list
    // "lines" gives "lines/2/key"; scopes with an empty name are left out so that no double slash
    // appears.
    std::string Path(std::string_view field) const {
        std::string path;
        for (const std::string& scope : scopes_) {
            if (!scope.empty()) {
                path += scope + "/";
            }
        }
        return path + std::string(field);
    }

    std::vector<std::string> scopes_;
};

}  // namespace

void CheckLanguageFiles(const std::filesystem::path& folder, engine::ContentReport& report,
                        TextTable& english) {
    // Cleared before anything can fail, so that an early return leaves the caller with an empty
    // table and not with old entries.
    english.clear();
    const std::filesystem::path englishFile = folder / kEnglishFile;
    std::error_code error;
    // The overload with an error code answers false instead of throwing, so a folder that does not
    // exist is reported as missing English texts. The other languages are then not looked at, as
    // there is nothing to compare them with.
    if (!std::filesystem::is_regular_file(englishFile, error)) {
        report.Add(englishFile.string(), "", "the English texts are missing");
        return;
    }
    ReadTable(englishFile, report, english);
    for (const auto& [key, text] : english) {
        // The call needs a set to fill, but only the verdict on the English text's own
        // placeholders is used here.
        std::set<long> indices;
        const std::string problem = CheckPlaceholders(text, indices);
        if (!problem.empty()) {
            report.Add(englishFile.string(), KeyPath(key), problem);
        }
    }

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == LocalizedTexts::kExtension &&
            entry.path().filename() != kEnglishFile) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the faults come out in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string code = file.stem().string();
        const OrvelLanguage language = OrvelLanguageFromCode(code);
        // The code must survive the way to a language and back. A spelling that
        // OrvelLanguageFromCode accepts but LanguageCode would write differently is therefore
        // rejected too.
        if (language == OrvelLanguage::Unknown || LanguageCode(language) != code) {
            report.Add(file.string(), "",
                       fmt::format("'{0}' is not the code of a language the game reads (such as "
                                   "de, ru or pt-BR)",
                                   code));
            continue;
        }
        TextTable table;
        if (!ReadTable(file, report, table)) {
            continue;
        }
        // This pass finds keys the translation lacks and the next one finds keys only the
        // translation has. A key misspelt in a translation thus gives two faults, one from each
        // pass.
        for (const auto& [key, reference] : english) {
            const auto it = table.find(key);
            if (it == table.end()) {
                report.Add(file.string(), KeyPath(key),
                           "the key is missing (en.lang has it); English would be shown");
                continue;
            }
            std::string problem;
            if (!PlaceholdersMatch(it->second, reference, problem)) {
                report.Add(file.string(), KeyPath(key), problem);
            }
        }
        for (const auto& [key, text] : table) {
            if (!english.contains(key)) {
                report.Add(file.string(), KeyPath(key), "the key is not in en.lang");
            }
        }
    }
}

void LocalizationKeyCheck::Inspect(engine::GameObject& root, const std::string& file,
                                   const std::string& path) {
    InspectObject(root, file, path, root.name());
}

// Goes depth first through the object and its children. rootPath is handed down unchanged, while
// objectPath grows by one name per level, for example "Menu", then "Menu/Title".
void LocalizationKeyCheck::InspectObject(engine::GameObject& object, const std::string& file,
                                         const std::string& rootPath,
                                         const std::string& objectPath) {
    std::vector<engine::Component*> components;
    object.GetComponents<engine::Component>(components);
    for (engine::Component* component : components) {
        // A new collector for each component keeps the keys of one from being reported under the
        // type name of another.
        KeyCollector collector;
        component->VisitFields(collector);
        for (const KeyCollector::Found& found : collector.found) {
            // An empty key is no fault: LocalizationText leaves its label alone in that case.
            if (found.key.empty() || english_.contains(found.key)) {
                continue;
            }
            report_.Add(file, rootPath,
                        fmt::format("{0}: {1}.{2}: the text key '{3}' is not in en.lang",
                                    objectPath, component->TypeName(), found.field, found.key));
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject& child = *object.Child(i);
        InspectObject(child, file, rootPath, objectPath + "/" + child.name());
    }
}

void LocalizationKeyCheck::CheckAssets(const engine::AssetDatabase& database) {
    for (engine::DataAsset* asset : database.FindAll<engine::DataAsset>()) {
        KeyCollector collector;
        asset->VisitFields(collector);
        for (const KeyCollector::Found& found : collector.found) {
            if (found.key.empty() || english_.contains(found.key)) {
                continue;
            }
            // An asset has no object path, so its name takes the place of the file and the JSON
            // path stays empty.
            report_.Add(asset->name(), "",
                        fmt::format("{0}.{1}: the text key '{2}' is not in en.lang",
                                    asset->TypeName(), found.field, found.key));
        }
    }
}

}  // namespace splice
