/*
 * Subscribes to the drop-down on the same object; each pick is logged, sent on with its index and
 * followed by the menu click.
 */
#include "game/menus/dropdownii.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/ui/Dropdown.h"
#include "game/common/messages.h"
#include "game/menus/menu_click.h"

namespace game {

void dropdownii::start() {
    m_Dropdown = getComponent<engine::Dropdown>();
    // The listener holds a Ref and tests it, since a pick may come after this component is gone.
    engine::Ref<dropdownii> self(this);
    m_Dropdown->onValueChanged.addListener([self](int value) {
        if (self) self->DropdownValueChanged(value);
    });
}

void dropdownii::DropdownValueChanged(int value) {
    engine::log("valuee", value);
    obj().sendMessage(messages::vaihdagraffat, value);
    menuClick(*this);
}

REGISTER_COMPONENT(dropdownii) {
    c.method("DropdownValueChanged", &dropdownii::DropdownValueChanged);
}

}  // namespace game
