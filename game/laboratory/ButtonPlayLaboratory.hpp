#pragma once

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"

namespace engine {
class RectTransform;
}

namespace splice {

// The laboratory's play button. CONTRACT HEADER: the owner of the laboratory screen fills in
// the rest; these operations keep their signatures.
class ButtonPlayLaboratory : public engine::Component {
public:
    // Flags.
    enum class State : int { Hide = 1, Show = 2, Procces = 4, Lock = 8 };

    engine::Event<> OnPlay;
    State state = State::Hide;

    // By the laboratory screen when it shows.
    void Show() {}
    // Does nothing.
    void Hide() {}
    void ShowButton() {}
    void HideButton() {}
    void Lock() {}
    void Unlock() {}
    void OnClick() {}
    bool Is3DButton() const { return true; }
    engine::RectTransform* TutorialPoint() const { return nullptr; }
};

// The laboratory's reset (undo) button. CONTRACT HEADER, as above.
class ButtonResetLaboratory : public engine::Component {
public:
    engine::Event<> OnUndo;
    bool IsInteractable = false;

    void Show() {}
    // Does nothing.
    void Hide() {}
    void Enable() {}
    void Disable() {}
    void OnClick() {}
    bool IsEnableReset() const { return false; }
    bool EnableButton() const { return false; }
};

}  // namespace splice

namespace splice {

constexpr ButtonPlayLaboratory::State operator|(ButtonPlayLaboratory::State a,
                                                ButtonPlayLaboratory::State b) {
    return static_cast<ButtonPlayLaboratory::State>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ButtonPlayLaboratory::State operator&(ButtonPlayLaboratory::State a,
                                                ButtonPlayLaboratory::State b) {
    return static_cast<ButtonPlayLaboratory::State>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr ButtonPlayLaboratory::State operator~(ButtonPlayLaboratory::State a) {
    return static_cast<ButtonPlayLaboratory::State>(~static_cast<int>(a));
}
// True when `state` has any of the flags of `flags`.
constexpr bool HasFlag(ButtonPlayLaboratory::State state, ButtonPlayLaboratory::State flags) {
    return (static_cast<int>(state) & static_cast<int>(flags)) != 0;
}

}  // namespace splice
