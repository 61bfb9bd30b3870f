/*
 * Switches the label layer's object on or off; the `immediately` argument makes no difference in
 * either direction.
 */
#include "game/runner/NickNamesScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void NickNamesScreen::Show(bool /*immediately*/) {
    gameObject()->SetActive(Orvel::Kit().gameConfig().nickNames == 1);
}

void NickNamesScreen::Hide(bool /*immediately*/) {
    gameObject()->SetActive(false);
}

}  // namespace splice
