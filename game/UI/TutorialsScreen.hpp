#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace engine {
class RectTransform;
}

namespace splice {

// One first-time hint with a pointing hand.
class ITutorialScreen {
public:
    virtual ~ITutorialScreen() = default;
    virtual void Show(bool immediately) = 0;
    virtual void Hide(bool immediately) = 0;
};

// The container of every hint; finds them by class. CONTRACT HEADER: the owner of the
// tutorials fills in the rest; these operations keep their signatures.
class TutorialsScreen : public TemplateScreen {
public:
    template <typename T>
    void ShowTutorial(bool immediately) {
        (void)immediately;
    }
    template <typename T>
    void HideTutorial(bool immediately) {
        (void)immediately;
    }
    template <typename T>
    T* GetTutorialScreen() {
        return nullptr;
    }
    void HideTutorials(bool immediately) { (void)immediately; }
    void InitializeTutorialScreens() {}
};

// The hints (CONTRACT HEADER: the owner of the tutorials derives them from a common base and
// fills them in; the class names and Hand() stay).
class TapToPlayTutorialScreen : public engine::Component, public ITutorialScreen {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
    engine::RectTransform* Hand() const { return nullptr; }
};
class TapOnIngredientTutorialScreen : public engine::Component, public ITutorialScreen {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
};
class SwipeIngredientsTutorialScreen : public engine::Component, public ITutorialScreen {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
};
class MoveInjectorTutorialScreen : public engine::Component, public ITutorialScreen {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
};
class TapOnScreenSideTutorialScreen : public engine::Component, public ITutorialScreen {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
};
class TapToHitTutorialScreen : public engine::Component, public ITutorialScreen {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
    engine::RectTransform* Hand() const { return nullptr; }
};

}  // namespace splice
