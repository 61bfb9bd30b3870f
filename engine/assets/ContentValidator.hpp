#pragma once

#include <cstddef>
#include <functional>

#include "engine/assets/AssetDatabase.hpp"

namespace engine {

class ContentReport;

// AssetDatabase::Validate in pieces: builds the database's templates and then its scenes in a
// scratch world, one document at a time, reporting what is wrong with the same messages in the
// same order. A caller with frames to keep moving checks a few documents a frame.
//
// The database must not change while a validation is under way. Each Continue call makes its
// own scratch world and throws it away before it returns, so between calls World::Current()
// is the caller's world again; the scratch world publishes its clock to the routines, so a
// caller with a running world calls Continue before that world's step, which publishes its own.
class ContentValidator {
public:
    ContentValidator(AssetDatabase& database, ContentReport& report,
                     AssetDatabase::BuiltObjectInspector inspect = {},
                     AssetDatabase::TemplateInspector inspectTemplate = {});

    // Checks documents while `more()` answers true (asked before each one after the first; at
    // least one is checked per call while any is left). True once every document is checked.
    bool Continue(const std::function<bool()>& more);
    bool done() const { return next_ >= total_; }
    // Documents checked so far and in all.
    std::size_t checked() const { return next_; }
    std::size_t total() const { return total_; }

private:
    void CheckTemplate(const Template& source, World& scratch, Scene& scene);
    void CheckScene(const SceneDefinition& definition, World& scratch, Scene& scene);

    AssetDatabase& database_;
    ContentReport& report_;
    AssetDatabase::BuiltObjectInspector inspect_;
    AssetDatabase::TemplateInspector inspectTemplate_;
    std::size_t next_ = 0;
    std::size_t total_ = 0;
};

}  // namespace engine
