#pragma once

#include <string_view>

#include "game/UI/TemplateScreen.hpp"

namespace splice {

// The no-network pop-up; pauses the game once shown. CONTRACT HEADER: the owner of the
// settings and pop-ups fills in the rest; these operations keep their signatures.
class PopupMessage : public engine::Component, public IScreenElement {
public:
    void Show(bool immediately) override { (void)immediately; }
    void Show(std::string_view message) { (void)message; }
    // Does nothing: the screen manager never hides the pop-up.
    void Hide(bool immediately) override { (void)immediately; }
    void HideWidget(bool immediately) { (void)immediately; }
};

// The rate-us widget. CONTRACT HEADER, as above.
class WidgetRateUs : public engine::Component, public IScreenElement {
public:
    void Show(bool immediately) override { (void)immediately; }
    // Does nothing.
    void Hide(bool immediately) override { (void)immediately; }
};

}  // namespace splice

namespace splice {

// The settings gear and panel. CONTRACT HEADER, as above.
class SettingsScreen : public engine::Component, public IScreenElement {
public:
    void Show(bool immediately) override { (void)immediately; }
    void Hide(bool immediately) override { (void)immediately; }
};

// Shows and hides the no-network pop-up on its own. CONTRACT HEADER, as above.
class ConnectionCheker : public engine::Component {};

}  // namespace splice
