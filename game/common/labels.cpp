/*
 * Writes text and font size to UI objects. Each call looks the widget up afresh on the object
 * itself, and need stops it before anything is written if the widget is missing.
 */
#include "game/common/labels.h"

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
engine::Text& label(engine::GameObject& o) {
    return engine::need(o.getComponent<engine::Text>(), "object has no text label");
}
}  // namespace

void setLabel(engine::GameObject& o, const std::string& text) {
    label(o).text = text;
}

void setLabelFontSize(engine::GameObject& o, int size) {
    label(o).fontSize = size;
}

void setInputFieldText(engine::GameObject& o, const std::string& text) {
    engine::need(o.getComponent<engine::InputField>(), "object has no input field").setText(text);
}

}  // namespace game
