#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace splice {

// One first-time hint with a pointing hand.
class ITutorialScreen {
public:
    virtual ~ITutorialScreen() = default;
    virtual void Show(bool immediately) = 0;
    virtual void Hide(bool immediately) = 0;
};

// The container of every hint. The gameplay code that owns a hint decides when it shows and
// records that it was seen; the container only finds hints by class and shows or hides them.
//
// - ShowTutorial<T>: a container that is hidden (or fading out) first appears at once at full
//   opacity, then the hint shows (faded in unless `immediately`).
// - HideTutorial<T> / GetTutorialScreen<T>: act on the first hint of class T. A class with no
//   hint below the container is an authoring error and is logged; nothing else happens.
// - Hide: at once, or after every showing hint and the container have faded out (0.3 s), the
//   container and every hint end invisible and inactive.
// The hints are collected from the container's descendants, inactive ones included, on the
// first look-up (or authored in `tutorialScreens`).
class TutorialsScreen : public TemplateScreen {
public:
    static constexpr std::string_view kMissingTutorial = "Couldn't find tutorial of this type ";
    static constexpr std::string_view kNoSuchTutorial = "No such a tutorial in tutorial list";

    std::vector<engine::Ref<ITutorialScreen>> tutorialScreens;

    void VisitFields(engine::FieldVisitor& visitor) override;

    template <typename T>
    void ShowTutorial(bool immediately) {
        T* tutorial = FindTutorial<T>();
        if (!tutorial) {
            LogMissing(engine::UnqualifiedTypeName(typeid(T)));
            return;
        }
        RevealForTutorial();
        tutorial->Show(immediately);
    }
    template <typename T>
    void HideTutorial(bool immediately) {
        T* tutorial = FindTutorial<T>();
        if (!tutorial) {
            LogMissing(engine::UnqualifiedTypeName(typeid(T)));
            return;
        }
        tutorial->Hide(immediately);
    }
    template <typename T>
    T* GetTutorialScreen() {
        T* tutorial = FindTutorial<T>();
        if (!tutorial) {
            LogNoSuchTutorial();
        }
        return tutorial;
    }

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void OnEndHide() override;
    // Hides every hint; the container itself stays as it is.
    void HideTutorials(bool immediately);
    // Collects the hints below the container when none are known yet.
    void InitializeTutorialScreens();

private:
    template <typename T>
    T* FindTutorial() {
        InitializeTutorialScreens();
        for (const auto& screen : tutorialScreens) {
            if (T* match = dynamic_cast<T*>(screen.Get())) {
                return match;
            }
        }
        return nullptr;
    }
    // Shows the container at once when it is hidden or on its way out.
    void RevealForTutorial();
    static void LogMissing(std::string_view typeName);
    static void LogNoSuchTutorial();

    bool hiding_ = false;
};

// What every hint does. Show: activates, then at once (alpha 1, hand shown) or with a 0.3 s
// fade of `canvasGroup` after which the hand shows; a hint that was hidden keeps its hand
// hidden until the fade ends. Hide: at once, or after a 0.3 s fade out, alpha 0, hand hidden,
// hint inactive. A new Show or Hide kills the running fade, so the last call wins.
class TutorialScreen : public engine::Component, public ITutorialScreen {
public:
    static constexpr float kFadeDuration = 0.3f;

    // The hint's group; the one on this object when not authored.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The pointing hand (animated by its own looping animation) and the panel with the text.
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> infoPanel;
    engine::Tween tweener;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    // Active and not on its way out.
    bool IsShowing() const;

protected:
    engine::CanvasGroup& Group();

private:
    void SetHandShown(bool shown);
    void EndHide();

    bool hiding_ = false;
};

// A hint whose hand the owner may place: `handRT` is the hand's rectangle (taken from `hand`
// when not authored); Hand() falls back to the hint's own rectangle.
class PlacedHandTutorialScreen : public TutorialScreen {
public:
    engine::Ref<engine::RectTransform> handRT;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    engine::RectTransform* Hand() const;
    // Places the hand over the centre of `target` (any rectangle on the same screen).
    void PointHandAt(const engine::RectTransform& target);
};

// Points at the play button; the laboratory places the hand there.
class TapToPlayTutorialScreen : public PlacedHandTutorialScreen {};
// Points at the flask at the carousel's centre.
class TapOnIngredientTutorialScreen : public TutorialScreen {};
// Slides across the carousel, right to left.
class SwipeIngredientsTutorialScreen : public TutorialScreen {};
// Drags from the syringe onto the body.
class MoveInjectorTutorialScreen : public TutorialScreen {};
// Taps either half of the screen at a course split; `sidesPanel` marks the two halves.
class TapOnScreenSideTutorialScreen : public PlacedHandTutorialScreen {
public:
    engine::Ref<engine::GameObject> sidesPanel;

    void VisitFields(engine::FieldVisitor& visitor) override;
};
// Taps the fight.
class TapToHitTutorialScreen : public PlacedHandTutorialScreen {};

}  // namespace splice
