/*
 * Registers LocalizationText with the type registry under the name "LocalizationText".
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"

namespace splice {

void RegisterLocalizationTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<LocalizationText>("LocalizationText");
}

}  // namespace splice
