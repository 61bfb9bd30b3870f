#pragma once

#include <string>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace splice {

// A piece of authored plain text (a name list, a credits page): one "text" field, line breaks
// written as "\n" in the content file.
class TextAsset : public engine::DataAsset {
public:
    std::string text;

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "text", text); }
};

}  // namespace splice
