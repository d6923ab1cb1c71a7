/*
 * Points the shared part buttons under kuvaparent at one category. A press moves three other
 * windows away, plays the click, makes two content buttons usable, and then hands the pictures and
 * the part type to the buttons before the category row is recoloured.
 */
#include "game/garage/osakategorianappi.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/names.h"
#include "game/garage/option_row.h"
#include "game/garage/valitseosanyt.h"
#include "game/ridestart/sound1.h"

namespace game {

void osakategorianappi::valitse() {
    for (std::string_view w : {"tuningrimmenuwindow", "gaugesmenuwindow", "levermenuwindow"})
        find(w)->setLocalPosition({9990, -9990, 0});
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitabuttonpush();
    engine::GameObject& content = *find("osakontent");
    for (int k : {1, 2})
        engine::need(content.child(k)->getComponent<engine::Button>(), "no button").interactable =
            true;
    engine::GameObject& buttons = *kuvaparent;
    // Child k takes entry k - 1, and child 0 keeps its picture. With three pictures, children 1 to
    // 3 change and the operation stops at child 4, before any part type is set.
    for (int k = 1; k <= 5; ++k) {
        if (osakuvattunturimopo.size() < static_cast<size_t>(k))
            throw engine::MissingObject("category button lacks a part picture");
        engine::need(buttons.child(k)->child(0)->getComponent<engine::Image>(), "no picture")
            .sprite = osakuvattunturimopo[k - 1];
    }
    for (int k = 0; k <= 5; ++k)
        engine::need(buttons.child(k)->getComponent<valitseosanyt>(), "no part button").parttype =
            osatype;
    engine::GameObject& row = engine::need(obj().parent(), "category button has no row");
    // osatype is also this button's position in the row, so the row's order must follow the type
    // numbers.
    tintRow(row, 0, 3, *row.child(osatype));
}

REGISTER_COMPONENT(osakategorianappi) {
    using O = osakategorianappi;
    REGISTER_FIELD(osatype);
    REGISTER_FIELD(osakuvattunturimopo);
    REGISTER_FIELD(kuvaparent);
    c.method("valitse", &O::valitse);
}

}  // namespace game
