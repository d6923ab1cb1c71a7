#pragma once
// Text on UI objects made from templates: the popups, notices and name widgets. Each call
// stops the operation (MissingObject) when the object has no such widget, so the steps that
// follow it in a popup are skipped, as they should be for a template without a label.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

void setLabel(engine::GameObject& o, const std::string& text);
void setLabelFontSize(engine::GameObject& o, int size);
void setInputFieldText(engine::GameObject& o, const std::string& text);

}  // namespace game
