/*
 * Checks templates and then scenes by really building them in a scratch world, so faults show up
 * as the builder's own error messages. Continue walks one running index over both lists and hands
 * each document to CheckTemplate or CheckScene, which build it, finish its references, show the
 * roots to the inspector and destroy them.
 */
#include "engine/assets/ContentValidator.hpp"

#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/DocumentBuilder.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/World.hpp"

namespace engine {

ContentValidator::ContentValidator(AssetDatabase& database, ContentReport& report,
                                   AssetDatabase::BuiltObjectInspector inspect,
                                   AssetDatabase::TemplateInspector inspectTemplate)
    : database_(database),
      report_(report),
      inspect_(std::move(inspect)),
      inspectTemplate_(std::move(inspectTemplate)),
      total_(database.templates_.size() + database.scenes_.size()) {}

bool ContentValidator::Continue(const std::function<bool()>& more) {
    if (done()) {
        return true;
    }
    World scratch;
    Scene& scene = scratch.CreateScene("Validation");
    const std::size_t templates = database_.templates_.size();
    do {
        const std::size_t index = next_++;
        // One index covers both lists: with 3 templates, index 3 is scene 0.
        if (index < templates) {
            CheckTemplate(*database_.templates_[index], scratch, scene);
        } else {
            CheckScene(database_.scenes_[index - templates], scratch, scene);
        }
    } while (!done() && (!more || more()));
    return done();
}

void ContentValidator::CheckTemplate(const Template& source, World& scratch, Scene& scene) {
    // Each document is built, checked and thrown away before the next, so the check never holds
    // more than one level's objects at a time.
    DocumentBuilder builder(database_, scratch, report_);
    // Holding this pointer keeps the description unpacked until the function returns, past the
    // template inspector's call.
    const std::shared_ptr<const nlohmann::json> description = source.root();
    GameObject* root = builder.BuildObject(*description, source.file(), source.jsonPath() + "/root",
                                           nullptr, &scene);
    // Resolves references but leaves the root inactive, as it was built.
    builder.Finish(false);
    if (root && inspect_) {
        inspect_(*root, source.file(), source.jsonPath() + "/root");
    }
    if (root) {
        scratch.DestroyImmediate(*root);
    }
    if (inspectTemplate_) {
        inspectTemplate_(source);  // while `description` still holds it unpacked
    }
}

void ContentValidator::CheckScene(const SceneDefinition& definition, World& scratch, Scene& scene) {
    // One scope for all roots lets an object refer to an id under another root of the same scene.
    DocumentBuilder builder(database_, scratch, report_, /*oneScope=*/true);
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < definition.objects.size(); ++i) {
        roots.push_back(builder.BuildObject(definition.objects[i], definition.file,
                                            fmt::format("{0}/objects/{1}", definition.path, i),
                                            nullptr, &scene));
    }
    builder.Finish(false);
    // Inspection waits for Finish, so that reference fields are already set.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i] && inspect_) {
            inspect_(*roots[i], definition.file,
                     fmt::format("{0}/objects/{1}", definition.path, i));
        }
    }
    // Roots go only after the last inspection, since their fields may point into each other. A
    // root that failed to build is null.
    for (GameObject* root : roots) {
        if (root) {
            scratch.DestroyImmediate(*root);
        }
    }
}

}  // namespace engine
