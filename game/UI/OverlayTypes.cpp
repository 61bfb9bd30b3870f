/*
 * Enters the tutorial, pop-up, rating, settings and connection components in the engine's type
 * registry, each under a string equal to its class name. The names can be found in a registry only
 * after RegisterOverlayTypes has run on it.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/TutorialHandMotion.hpp"
#include "game/UI/TutorialsScreen.hpp"

namespace splice {

// The strings are keys of their own: renaming a class does not change them, and content that names
// a component depends on the exact spelling.
void RegisterOverlayTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<TutorialsScreen>("TutorialsScreen");
    types.RegisterComponent<TapToPlayTutorialScreen>("TapToPlayTutorialScreen");
    types.RegisterComponent<TapOnIngredientTutorialScreen>("TapOnIngredientTutorialScreen");
    types.RegisterComponent<SwipeIngredientsTutorialScreen>("SwipeIngredientsTutorialScreen");
    types.RegisterComponent<MoveInjectorTutorialScreen>("MoveInjectorTutorialScreen");
    types.RegisterComponent<TapOnScreenSideTutorialScreen>("TapOnScreenSideTutorialScreen");
    types.RegisterComponent<TapToHitTutorialScreen>("TapToHitTutorialScreen");
    types.RegisterComponent<TutorialHandMotion>("TutorialHandMotion");
    types.RegisterComponent<PopupMessage>("PopupMessage");
    types.RegisterComponent<WidgetRateUs>("WidgetRateUs");
    types.RegisterComponent<StarsRateUsButton>("StarsRateUsButton");
    types.RegisterComponent<SettingsScreen>("SettingsScreen");
    // The switches are entered one by one, since their base SettingsToggleButton has pure virtual
    // methods and cannot be created.
    types.RegisterComponent<MusicBottonSettings>("MusicBottonSettings");
    types.RegisterComponent<SoundBottonSettings>("SoundBottonSettings");
    types.RegisterComponent<VibrationBottonSettings>("VibrationBottonSettings");
    types.RegisterComponent<ConnectionCheker>("ConnectionCheker");
}

}  // namespace splice
