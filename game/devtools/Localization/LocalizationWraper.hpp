#pragma once

#include "engine/events/Event.hpp"

namespace splice {

// The global notice that the language changed. Every enabled LocalizationText listens to
// OnChangeLanguage and refreshes its label; UpdateAllTexts() raises it after the kit's language
// was changed.
class LocalizationWraper {
public:
    static inline engine::Event<> OnChangeLanguage;

    static void UpdateAllTexts() { OnChangeLanguage.Invoke(); }
};

}  // namespace splice
