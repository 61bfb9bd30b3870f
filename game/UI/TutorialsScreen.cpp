/*
 * Shows and hides tutorial hints, singly or together with the container that holds them. The
 * container gathers its hints lazily and passes Show and Hide on to them, while each hint runs its
 * own fade and switches its objects on or off. Both keep a `hiding_` flag, because an object stays
 * active during its fade out and its active state alone cannot tell that it is leaving. Hints with
 * a placeable hand add the conversion from a target's screen rectangle to the hand's position.
 */
#include "game/UI/TutorialsScreen.hpp"

#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/GroupFade.hpp"

namespace splice {

// ---- Container ----

void TutorialsScreen::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "tutorialScreens", tutorialScreens);
}

void TutorialsScreen::InitializeTutorialScreens() {
    // One live reference is enough to keep the list as it stands, authored or collected; it is
    // gathered again only when it is empty or none of its references is alive.
    bool anyAlive = false;
    for (const auto& screen : tutorialScreens) {
        anyAlive = anyAlive || screen;
    }
    if (anyAlive) {
        return;
    }
    tutorialScreens.clear();
    std::vector<ITutorialScreen*> found;
    gameObject()->GetComponentsInChildren<ITutorialScreen>(found, /*includeInactive=*/true);
    for (ITutorialScreen* screen : found) {
        tutorialScreens.emplace_back(screen);
    }
}

void TutorialsScreen::Show(bool immediately) {
    hiding_ = false;
    TemplateScreen::Show(immediately);
}

void TutorialsScreen::Hide(bool immediately) {
    if (immediately) {
        hiding_ = false;
        TemplateScreen::Hide(true);  // ends in OnEndHide, which hides every hint at once
        return;
    }
    // Raised before the fades begin, so a hint requested while they run makes RevealForTutorial
    // bring the container back at full opacity.
    hiding_ = true;
    HideTutorials(false);
    TemplateScreen::Hide(false);
}

void TutorialsScreen::OnEndHide() {
    hiding_ = false;
    TemplateScreen::OnEndHide();
    // Ends every hint at once, including one whose own fade has not finished by the time the
    // container's has.
    HideTutorials(true);
}

void TutorialsScreen::HideTutorials(bool immediately) {
    InitializeTutorialScreens();
    for (const auto& screen : tutorialScreens) {
        if (ITutorialScreen* tutorial = screen.Get()) {
            tutorial->Hide(immediately);
        }
    }
}

void TutorialsScreen::RevealForTutorial() {
    // A container on its way out would take the new hint down with it at the end of its fade.
    if (!gameObject()->activeSelf() || hiding_) {
        Show(true);
    }
}

void TutorialsScreen::LogMissing(std::string_view typeName) {
    engine::Log::Error("{0}{1}", kMissingTutorial, typeName);
}

void TutorialsScreen::LogNoSuchTutorial() {
    engine::Log::Error("{0}", kNoSuchTutorial);
}

// ---- One hint ----

void TutorialScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "canvasGroup", canvasGroup);
    engine::Field(visitor, "hand", hand);
    engine::Field(visitor, "infoPanel", infoPanel);
}

engine::CanvasGroup& TutorialScreen::Group() {
    return FadedGroupOf(*this, canvasGroup);
}

void TutorialScreen::SetHandShown(bool shown) {
    if (engine::GameObject* handObject = hand.Get()) {
        handObject->SetActive(shown);
    }
}

bool TutorialScreen::IsShowing() const {
    return gameObject()->activeSelf() && !hiding_;
}

void TutorialScreen::Show(bool immediately) {
    // A fade out left running would end in EndHide and switch off the hint that is being shown
    // here.
    tweener.Kill();
    hiding_ = false;
    // Must be read before SetActive, after which a hint that was hidden can no longer be told from
    // one already active.
    const bool wasShown = gameObject()->activeSelf();
    gameObject()->SetActive(true);
    if (infoPanel) {
        infoPanel->SetActive(true);
    }
    engine::CanvasGroup& group = Group();
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (immediately || !tweens) {
        group.alpha = 1.0f;
        SetHandShown(true);
        return;
    }
    // A hint caught while active, even halfway through its fade out, keeps its hand as it is, so
    // the hand does not blink.
    if (!wasShown) {
        SetHandShown(false);
    }
    // The callback reaches the hint through a Ref and does nothing if the hint no longer resolves
    // when the fade ends.
    engine::Ref<TutorialScreen> self(this);
    tweener = FadeGroup(*world(), group, 1.0f, kFadeDuration, [self] {
        if (TutorialScreen* screen = self.Get()) {
            screen->SetHandShown(true);
        }
    });
}

void TutorialScreen::Hide(bool immediately) {
    tweener.Kill();
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    // A hint that is not showing has nothing to fade.
    if (immediately || !tweens || !gameObject()->activeInHierarchy()) {
        // Testing the hierarchy also sends a hint that is itself active below an inactive parent
        // straight to its final state, without a fade.
        EndHide();
        return;
    }
    // IsShowing reports false from here on, although the object stays active until EndHide.
    hiding_ = true;
    engine::CanvasGroup& group = Group();
    engine::Ref<TutorialScreen> self(this);
    tweener = FadeGroup(*world(), group, 0.0f, kFadeDuration, [self] {
        if (TutorialScreen* screen = self.Get()) {
            screen->EndHide();
        }
    });
}

void TutorialScreen::EndHide() {
    hiding_ = false;
    // A faded Show sets no starting alpha itself, so the zero left here is what its next fade in
    // rises from.
    Group().alpha = 0.0f;
    SetHandShown(false);
    gameObject()->SetActive(false);
}

// ---- Hints with a placeable hand ----

void PlacedHandTutorialScreen::VisitFields(engine::FieldVisitor& visitor) {
    TutorialScreen::VisitFields(visitor);
    engine::Field(visitor, "handRT", handRT);
}

void PlacedHandTutorialScreen::Awake() {
    if (!handRT && hand) {
        handRT = hand->GetComponent<engine::RectTransform>();
    }
}

engine::RectTransform* PlacedHandTutorialScreen::Hand() const {
    if (engine::RectTransform* rect = handRT.Get()) {
        return rect;
    }
    // Covers a `handRT` that is not filled or no longer resolves. This method is const, so the
    // rectangle found is returned without being stored.
    if (hand) {
        if (auto* rect = hand->GetComponent<engine::RectTransform>()) {
            return rect;
        }
    }
    return GetComponent<engine::RectTransform>();
}

void PlacedHandTutorialScreen::PointHandAt(const engine::RectTransform& target) {
    engine::RectTransform* handRect = Hand();
    engine::RectTransform* parent = handRect ? handRect->parentRect() : nullptr;
    if (!parent) {
        return;
    }
    const engine::UiRect area = target.ScreenRect();
    // The centre is found in screen space, then converted to the hand's parent, whose space the
    // local position is measured in. An area from (100, 200) with size (80, 40) has its centre at
    // (140, 220). If the conversion fails, the hand stays where it was.
    const engine::Vec2 centre = area.min() + area.size() * 0.5f;
    engine::Vec2 local(0.0f);
    if (parent->ScreenPointToLocal(centre, local)) {
        handRect->SetLocalPosition(local);
    }
}

void TapOnScreenSideTutorialScreen::VisitFields(engine::FieldVisitor& visitor) {
    PlacedHandTutorialScreen::VisitFields(visitor);
    engine::Field(visitor, "sidesPanel", sidesPanel);
}

}  // namespace splice
