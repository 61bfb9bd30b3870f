/*
 * Ties the interface component classes to the names content uses for them, in the global
 * TypeRegistry. The names are string literals, so a C++ class can be renamed without touching
 * content, while changing a literal means changing the documents that use it.
 */
#include "engine/ui/UiTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CircleLayout.hpp"
#include "engine/ui/GradientImage.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ImageShiness.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UILineRenderer.hpp"

namespace engine {

// Registers on every call. In the game the run-once flag in RegisterGameTypes() covers it, since
// it is reached from there through RegisterUiGameTypes().
void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterComponent<RectTransform>("RectTransform");
    registry.RegisterComponent<Canvas>("Canvas");
    registry.RegisterComponent<CanvasGroup>("CanvasGroup");
    registry.RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
    registry.RegisterComponent<RectMask2D>("RectMask2D");
    registry.RegisterComponent<Image>("Image");
    registry.RegisterComponent<Text>("Text");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<UILineRenderer>("UILineRenderer");
    registry.RegisterComponent<CircleLayout>("CircleLayout");
    registry.RegisterComponent<ImageShiness>("ImageShiness");
    registry.RegisterComponent<GradientImage>("GradientImage");
}

}  // namespace engine
