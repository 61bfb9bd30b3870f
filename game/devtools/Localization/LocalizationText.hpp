#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"

namespace engine {
class Text;
}

namespace splice {

// Fills a label with the text of `key` in the kit's current language and keeps it so.
//
// Refresh (UpdateText): an empty key leaves the label alone. Otherwise, when the kit has the
// key, its text is stored in `text`, formatted with `values` ({0}, {1}, ... replaced in order)
// when there are any, and every two-character backslash-n becomes "<br>" (the label's line
// break); when the kit lacks the key the label is emptied, never left with its authored text.
//
// The engine has one label type, so both label fields name an engine::Text: `labelProUGUI` is
// the label that is written (the object's own Text when not authored); `labelUGUI` is an
// optional second label that receives the same result when authored (it is not taken from
// the object, which would only write the same label twice).
//
// Lifecycle: on enable it takes its label, refreshes once and listens to
// LocalizationWraper::OnChangeLanguage; on disable it stops listening.
class LocalizationText : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::Text> labelProUGUI;
    engine::Ref<engine::Text> labelUGUI;
    std::string text;
    std::vector<std::string> values;

    ~LocalizationText() override;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The rich text label: the authored one, else the Text on this object (looked up once).
    engine::Text* Label();

    void SetKey(std::string newKey);
    void SetContext(std::vector<std::string> newValues);
    void UpdateText();

private:
    void Unsubscribe();

    engine::SubscriptionId subscription_ = 0;
};

}  // namespace splice
