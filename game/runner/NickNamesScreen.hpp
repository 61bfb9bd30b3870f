#pragma once

#include "engine/core/Component.hpp"
#include "game/UI/IScreenElement.hpp"

namespace splice {

// The interface layer the racers' name labels live in. Shown only while the remote switch
// `nickNames` is exactly 1; any other value keeps it hidden (the labels exist but stay unseen).
class NickNamesScreen : public engine::Component, public IScreenElement {
public:
    NickNamesScreen() { receivesTicks_ = false; }

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

}  // namespace splice
