#pragma once
// A one-line text entry. A click focuses it; typed characters go in (up to characterLimit,
// and never more than kMaxChars: 0 means only that bound), backspace takes the last one out,
// return submits. Leaving it (return or a
// press elsewhere) fires onEndEdit. `textComponent` (a Text) shows the text; `placeholder` (an
// object with a hint such as "Type a message") shows while the field is empty and not focused.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Component, public PointerHandler {
  public:
    static constexpr int kMaxChars = 256;
    bool interactable = true;
    int characterLimit = 0;
    Ref<GameObject> textComponent;
    Ref<GameObject> placeholder;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onSubmit;
    UiEvent<std::string> onEndEdit;

    void setup() override;
    const std::string& text() const { return text_; }
    // Sets the content (as the game does when it fills in a saved name); fires onValueChanged
    // when it differs.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);

    bool focused() const { return focused_; }
    void focus();
    void unfocus();
    // Typed text and edit keys of one frame (the UI system feeds the focused field).
    void type(const std::string& typed, bool backspace, bool submit);

    void pointerUp(const PointerData&, bool click) override;

  private:
    friend struct InputFieldFields;
    void show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
