// The closing codes: a close button carries the code of the panel it closes and is bound to
// hideoptions, which parks the panel again and gives the garage back what the opening took.
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/menus/menu_names.h"
#include "game/menus/showoptions2.h"

namespace game {

namespace m = menunames;

namespace {

// Turns a number from a button into one closing routine and answers whether the number was known.
// A panel is closed by moving it far off to the side, so it goes on existing and can be brought
// back by moving it again. Around that, the cases undo what the opening codes in panelCode
// changed: children switched by index, the camera pivot and the stand's working flag. The longer
// closings are handed to closeBikeShop and paintModeExit, which make their own click.
constexpr engine::Vec3 kAside{9990, 150, 0};
constexpr engine::Vec3 kFarAside{99990, 150, 0};
constexpr engine::Vec3 kOffLow{9990, 0, 0};
constexpr engine::Vec3 kFarLow{99990, 0, 0};
constexpr engine::Vec3 kShopPivot{0.2f, -4.8f, 40.31f};

}  // namespace

// A code without a case, such as 7, changes nothing and returns false. True means that the code
// was recognised, not that there was something to close.
bool showoptions2::closeCode(int code) {
    switch (code) {
        case 1:
            click();
            return true;
        case 2:
            click();
            park(names::partsmenu, kAside);
            park(m::paintmenu, kAside);
            stand().loadmymoped();
            return true;
        case 3:
            paintModeExit();
            return true;
        case 4:
            click();
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            // Opening code 4 sets working to 0 and moves the camera pivot to x 1; this line and
            // the next put both back. The pivot's y and z are the same in both codes.
            stand().working = 1;
            named(names::camerapivot).setPosition({0.13f, -4.8f, 40.31f});
            return true;
        case 5:
            click();
            park(m::dailyrankingmenu, kFarAside);
            park(names::partsmenu, kAside);
            return true;
        case 6:
            // Child 0 of this menu is switched on by opening codes 666, 6661 and 6666, so it has
            // to go off here or it would still be on at the next opening.
            childOn(m::dailyrankingmenu, 0, false);
            click();
            park(m::dailyrankingmenu, kFarLow);
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            stand().working = 1;
            return true;
        case 8:
            click();
            park(m::namemenu, kOffLow);
            park(m::playerstats, kOffLow);
            return true;
        case 11:
            resume();
            return true;
        case 12:
            // The popup this button sits in goes; a button at the top of the scene has none.
            engine::guard(this, "hideoptions 12", [&] {
                if (engine::GameObject* popup = obj().parent()) destroy(popup);
            });
            return true;
        case 15:
            click();
            for (std::string_view panel :
                 {names::partsmenu, m::levelwindow, m::ridermenu, m::decalsmenu, m::gallerymenu})
                park(panel, kOffLow);
            park(names::bikemenu, kOffLow);
            childOn(names::riderparent, 0, false);
            childOn(m::maalaamo, 0, false);
            return true;
        case 16:
            park(m::levelmenu, kOffLow);
            // The opponent may be absent and is then passed over, while the level list content is
            // required. By the time its absence could be noticed, the menu has already been
            // parked.
            if (auto opponent = find(m::vastusmopo)) destroy(opponent.get());
            engine::need(contentlevels.get(), "no level list content")
                .setLocalPosition({0, 14809, 0});
            return true;
        case 22:
            closeBikeShop();
            return true;
        case 33:
            click();
            park(m::buydecalsmenu, kAside);
            return true;
        // Counterpart of opening code 51, which shows garage child 2. The shop window's children 0
        // and 1 need no switching here, since that opening has already turned them off.
        case 51:
            click();
            park(names::partsmenu, kOffLow);
            park(m::bikeshopwindow, kOffLow);
            park(m::paintmenu, kAside);
            park(m::sellmenu, kAside);
            named(names::camerapivot).setPosition(kShopPivot);
            childOn(m::alapalkkiparent, 0, true);
            childOn(m::garageparent, 2, false);
            childOn(m::garageparent, 0, true);
            destroyTagged(names::rendermopo);
            return true;
        case 222:
            park(m::sellmenu, kOffLow);
            return true;
        case 333:
            click();
            park(m::buypaintmenu, kAside);
            // showpaintbuywindow switches this camera child on when it opens the window, so
            // closing the window switches it off.
            childOn(names::mainCamera, 0, false);
            return true;
        case 888:
            click();
            park(m::playerpopup, kOffLow);
            stand().working = 1;
            return true;
        // Like 15, but for levelwindow2 in place of levelwindow, and the bike menu stays where it
        // is.
        case 1511:
            click();
            for (std::string_view panel :
                 {names::partsmenu, m::levelwindow2, m::ridermenu, m::decalsmenu})
                park(panel, kOffLow);
            park(m::gallerymenu, kOffLow);
            childOn(names::riderparent, 0, false);
            childOn(m::maalaamo, 0, false);
            return true;
        case 8881:
            click();
            park(m::taskwindow, kOffLow);
            stand().working = 1;
            return true;
        case 151155:
            click();
            for (std::string_view panel :
                 {names::partsmenu, m::levelwindow, m::ridermenu, m::decalsmenu})
                park(panel, kOffLow);
            childOn(names::riderparent, 0, false);
            childOn(m::maalaamo, 0, false);
            childOn(m::maalaamo, 1, false);
            destroyTagged(names::rendermopo);
            // The moped comes back through the delayed lataamunmopo sequence, after the tagged
            // objects have been cleared, and not by a direct loadmymoped call as in code 2.
            obj().sendMessage(messages::lataamunmopo);
            return true;
        default:
            return false;
    }
}

void showoptions2::closeBikeShop() {
    // The shop's spots may hold a moped each or nothing: an empty one is passed over.
    for (int i = 1; i <= 8; ++i) {
        // Spots are found by name with a number from 1 to 8 added, so a ninth spot would need the
        // loop's limit raised.
        auto spot = find(std::string(m::garagespot) + std::to_string(i));
        if (spot && spot->childCount() > 0) destroy(spot->child(0));
    }
    destroyTagged(names::rendermopo);
    childOn(m::bikeshopwindow, 1, false);
    childOn(m::bikeshopwindow, 0, false);
    click();
    park(names::partsmenu, kOffLow);
    park(m::bikeshopwindow, kOffLow);
    park(m::paintmenu, kAside);
    park(m::sellmenu, kAside);
    named(names::camerapivot).setPosition(kShopPivot);
    childOn(m::alapalkkiparent, 0, true);
    // Opening code 22 shows child 1 and opening code 51 shows child 2. Both go off before child 0,
    // the normal garage, comes on, whichever way the shop was entered.
    childOn(m::garageparent, 1, false);
    childOn(m::garageparent, 2, false);
    childOn(m::garageparent, 0, true);
    // Loading comes last, so the clearing of spots and tagged objects above cannot catch the moped
    // that is put on the stand here.
    stand().loadmymoped();
}

}  // namespace game
