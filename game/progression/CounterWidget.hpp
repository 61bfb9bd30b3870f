#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "game/UI/IScreenElement.hpp"

namespace splice {

// The start countdown: 3, 2, 1 one second apart, then a final word ("Go" before a race, "Fight"
// before a fight) at one of its anchors.
class CounterWidget : public engine::Component, public IScreenElement {
public:
    enum class WordType : std::int32_t { Go = 0, Fight = 1 };
    enum class AnchorType : std::int32_t { Top = 0, Center = 1, Bottom = 2 };

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void StartCounting(int count, WordType wordType, AnchorType anchorType);
};

}  // namespace splice
