/*
 * Holds the entry's text and focus and shows both through the text and placeholder objects. Typing
 * takes the same path as code: type() edits a copy and gives it to setText, which cuts, compares,
 * stores and shows it before onValueChanged fires. focus() and unfocus() keep the UI system's
 * focused field in step with focused_.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct InputFieldFields {
    static constexpr std::string InputField::*text = &InputField::text_;
};

namespace {
// Cuts a UTF-8 text to at most n characters (n <= 0: the field's own bound). Whatever is typed
// or pasted, a name or a chat line stays a line long.
std::string limitChars(const std::string& s, int n) {
    if (n <= 0 || n > InputField::kMaxChars) n = InputField::kMaxChars;
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes count and the cut never
    // splits one. With n = 2, "aéb" (4 bytes) is cut at byte 3, leaving "aé".
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n)
            return s.substr(0, i);
    return s;
}
// Removes continuation bytes from the back until the lead byte has gone too; a single pop_back
// could leave broken UTF-8.
void popChar(std::string& s) {
    while (!s.empty()) {
        bool lead = (static_cast<unsigned char>(s.back()) & 0xC0) != 0x80;
        s.pop_back();
        if (lead) break;
    }
}
}  // namespace

void InputField::setup() {
    scene().system<UiSystem>();
    show();
}

void InputField::show() {
    if (GameObject* o = textComponent.get())
        if (auto* t = o->getComponent<Text>()) t->text = text_;
    if (GameObject* hint = placeholder.get()) {
        const bool shown = text_.empty() && !focused_;
        if (hint->activeSelf() != shown) hint->setActive(shown);
    }
}

void InputField::setText(std::string t) {
    t = limitChars(t, characterLimit);
    if (t == text_) return;
    text_ = std::move(t);
    show();
    onValueChanged.invoke(this, text_);
}

void InputField::setTextWithoutNotify(std::string t) {
    text_ = limitChars(t, characterLimit);
    show();
}

void InputField::focus() {
    if (!interactable || focused_) return;
    focused_ = true;
    scene().system<UiSystem>().setFocus(this);
    show();
}

void InputField::unfocus() {
    if (!focused_) return;
    // Cleared before the calls below, so an unfocus() made from inside them returns at once and
    // onEndEdit fires once.
    focused_ = false;
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->clearFocus(this);
    show();
    onEndEdit.invoke(this, text_);
}

void InputField::type(const std::string& typed, bool backspace, bool submit) {
    if (!focused_) return;
    std::string t = text_;
    if (backspace) popChar(t);
    for (char ch : typed)
        if (ch != '\n' && ch != '\r') t += ch;
    setText(t);
    if (submit) {
        // Handlers start with the field still focused and the text already stored; onEndEdit comes
        // from the unfocus() after them.
        onSubmit.invoke(this, text_);
        unfocus();
    }
}

void InputField::pointerUp(const PointerData&, bool click) {
    if (click) focus();
}

REGISTER_COMPONENT(InputField) {
    REGISTER_FIELD(interactable);
    c.field("text", InputFieldFields::text);
    REGISTER_FIELD(characterLimit);
    REGISTER_FIELD(textComponent);
    REGISTER_FIELD(placeholder);
    REGISTER_FIELD(onValueChanged);
    REGISTER_FIELD(onSubmit);
    REGISTER_FIELD(onEndEdit);
}

}  // namespace engine
