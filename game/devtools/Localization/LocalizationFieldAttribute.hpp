#pragma once

#include <string>
#include <string_view>

namespace engine {
class FieldVisitor;
}

namespace splice {

// Marks a field that holds a text key. It changes nothing at run time: the field loads,
// saves and clones like any text field. A visitor that derives from
// LocalizationFieldAttribute::Listener also hears each marked key, which is how the content
// check finds every key the content names and verifies it has an English text.
//
//   void VisitFields(engine::FieldVisitor& v) override {
//       LocalizationField(v, "key", key);
//   }
class LocalizationFieldAttribute {
public:
    // Mixed into a FieldVisitor that wants the marked keys.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnLocalizationKey(std::string_view field, const std::string& key) = 0;
    };

    static void Field(engine::FieldVisitor& v, std::string_view name, std::string& key);
};

inline void LocalizationField(engine::FieldVisitor& v, std::string_view name, std::string& key) {
    LocalizationFieldAttribute::Field(v, name, key);
}

}  // namespace splice
