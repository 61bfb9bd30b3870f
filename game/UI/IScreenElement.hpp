#pragma once

namespace splice {

// A screen or widget the screen manager can show and hide; `immediately` skips the fade.
class IScreenElement {
public:
    virtual ~IScreenElement() = default;
    virtual void Show(bool immediately) = 0;
    virtual void Hide(bool immediately) = 0;
};

}  // namespace splice
