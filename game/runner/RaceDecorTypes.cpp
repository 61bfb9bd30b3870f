/*
 * Registers the types that dress the race, such as currency items and their counters, nicknames,
 * emotions and result messages, with the type registry. TextAsset is the one asset among them; the
 * rest are components.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/data/TextAsset.hpp"
#include "game/progression/CounterWidget.hpp"
#include "game/progression/CurencySpawner.hpp"
#include "game/progression/CurencyWidget.hpp"
#include "game/progression/DNACurency.hpp"
#include "game/progression/ItemCollect.hpp"
#include "game/runner/EmotionsSystem.hpp"
#include "game/runner/NickNameWidget.hpp"
#include "game/runner/NickNamesScreen.hpp"
#include "game/runner/NickNamesSystem.hpp"
#include "game/runner/PathResultMessages.hpp"

namespace splice {

void RegisterRaceDecorTypes(engine::TypeRegistry& types) {
    types.RegisterAsset<TextAsset>("TextAsset");
    types.RegisterComponent<CounterWidget>("CounterWidget");
    // The text is a key of its own, spelt with one "r" like the class. Correcting it in one place
    // only would make lookups by the other spelling miss.
    types.RegisterComponent<CurencyWidget>("CurencyWidget");
    types.RegisterComponent<CurencyObject>("CurencyObject");
    types.RegisterComponent<DNACurency>("DNACurency");
    types.RegisterComponent<ItemCollect>("ItemCollect");
    types.RegisterComponent<CurencySpawner>("CurencySpawner");
    types.RegisterComponent<NickNameWidget>("NickNameWidget");
    types.RegisterComponent<NickNamesScreen>("NickNamesScreen");
    types.RegisterComponent<NickNamesSystem>("NickNamesSystem");
    types.RegisterComponent<EmotionsSystem>("EmotionsSystem");
    types.RegisterComponent<PathResultMessages>("PathResultMessages");
}

}  // namespace splice
