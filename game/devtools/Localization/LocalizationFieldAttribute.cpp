/*
 * Visits a key like any text field first and only then tells a listening visitor, which therefore
 * hears the value after loading.
 */
#include "game/devtools/Localization/LocalizationFieldAttribute.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

void LocalizationFieldAttribute::Field(engine::FieldVisitor& v, std::string_view name,
                                       std::string& key) {
    engine::Field(v, name, key);
    if (auto* listener = dynamic_cast<Listener*>(&v)) {
        listener->OnLocalizationKey(name, key);
    }
}

}  // namespace splice
