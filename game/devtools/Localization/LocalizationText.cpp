/*
 * Keeps a label in step with its key, its values and the kit's language. Enabling, SetKey,
 * SetContext and the language event all end in UpdateText, which builds the whole result anew, so
 * calling it again is harmless. The subscription captures this object, so it must be gone before
 * the object is; both OnDisable and the destructor see to that.
 */
#include "game/devtools/Localization/LocalizationText.hpp"

#include <string_view>
#include <utility>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Text.hpp"
#include "game/devtools/Localization/LocalizationFieldAttribute.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/publisher/LocalizedFormat.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

// Every two-character sequence backslash-n becomes the label's line break.
void ReplaceEscapedNewlines(std::string& text) {
    constexpr std::string_view kBreak = "<br>";
    size_t at = text.find("\\n");
    while (at != std::string::npos) {
        text.replace(at, 2, kBreak);
        // The search goes on behind the inserted break, so replaced text is not scanned again.
        at = text.find("\\n", at + kBreak.size());
    }
}

}  // namespace

LocalizationText::~LocalizationText() {
    Unsubscribe();
}

void LocalizationText::VisitFields(engine::FieldVisitor& v) {
    LocalizationField(v, "key", key);
    engine::Field(v, "labelProUGUI", labelProUGUI);
    engine::Field(v, "labelUGUI", labelUGUI);
    engine::Field(v, "text", text);
    engine::Field(v, "values", values);
}

void LocalizationText::OnEnable() {
    Label();
    UpdateText();
    // Drops a subscription that is still held, so that enabling twice does not refresh the label
    // twice per language change.
    Unsubscribe();
    subscription_ = LocalizationWraper::OnChangeLanguage.Subscribe([this] { UpdateText(); });
}

void LocalizationText::OnDisable() {
    Unsubscribe();
}

// The id 0 stands for no subscription, which makes repeated calls harmless.
void LocalizationText::Unsubscribe() {
    if (subscription_ != 0) {
        LocalizationWraper::OnChangeLanguage.Unsubscribe(subscription_);
        subscription_ = 0;
    }
}

engine::Text* LocalizationText::Label() {
    if (!labelProUGUI) {
        labelProUGUI = GetComponent<engine::Text>();
    }
    return labelProUGUI.Get();
}

void LocalizationText::SetKey(std::string newKey) {
    key = std::move(newKey);
    UpdateText();
}

void LocalizationText::SetContext(std::vector<std::string> newValues) {
    values = std::move(newValues);
    UpdateText();
}

void LocalizationText::UpdateText() {
    if (key.empty()) {
        return;
    }
    IOrvelKit& kit = Orvel::Kit();
    std::string result;
    if (kit.hasLocalizedMessage(key)) {
        text = kit.getLocalizedString(key);
        if (!values.empty()) {
            std::vector<std::string_view> views(values.begin(), values.end());
            result = FormatLocalized(text, views);
        } else {
            result = text;
        }
        // Runs after formatting, so a backslash-n that came in through a value is converted too,
        // while the member text keeps the kit's form.
        ReplaceEscapedNewlines(result);
    }
    engine::Text* rich = Label();
    if (rich && rich->text != result) {
        rich->text = result;
    }
    engine::Text* plain = labelUGUI.Get();
    if (plain && plain != rich && plain->text != result) {
        plain->text = result;
    }
}

}  // namespace splice
