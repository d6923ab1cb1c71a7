// The opening codes of the garage's panels, windows and boards.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/garage/rendercamera.h"
#include "game/garage/sellmenu.h"
#include "game/menus/menu_names.h"
#include "game/menus/showoptions2.h"
#include "game/online/backend/playfaboma.h"

namespace game {

namespace m = menunames;

namespace {

// Opens the garage's panels by number: the wanted panel is moved to the origin or its slide-in is
// played, and panels that would overlap it are moved far off to the side. Panels are neither
// created nor destroyed by this, so their contents last between openings. Some codes also change
// the garage behind the panel, through the stand's working flag, the camera or the rider, and
// closeCode is what puts much of that back. partsPanel and statisticsWindow hold the two longer
// openings, with wholeText and tenthsText shaping the numbers for the second.
constexpr engine::Vec3 kOrigin{0, 0, 0};
constexpr engine::Vec3 kAside{9990, 150, 0};
constexpr engine::Vec3 kFarAside{99990, 150, 0};
constexpr engine::Vec3 kOffLow{9990, 0, 0};
constexpr engine::Vec3 kOffCorner{9990, 9990, 0};
constexpr engine::Vec3 kStatsOff{99990, 0, 0};

// A record as the statistics window shows it: the nearest whole number, halves away from zero,
// and nothing at all for 0.
std::string wholeText(double x) {
    // 12.5 becomes "13", while 0.4 rounds to 0 and gives an empty text. The test is made on the
    // rounded number, so small values vanish as well as an exact 0.
    const long long n = std::llround(x);
    return n == 0 ? std::string() : std::to_string(n);
}

// A distance with one decimal (halves away from zero), no ".0", no digit before the point
// below 1, and nothing for 0.
std::string tenthsText(double x) {
    // Works in whole tenths to keep the rounding in one place: 12.34 becomes 123 and reads "12.3",
    // 12.0 becomes 120 and reads "12", and 0.26 becomes 3 and reads ".3".
    const long long t = std::llround(x * 10.0);
    if (t == 0) return {};
    std::string s = t < 0 ? "-" : "";
    // The sign has already been written, so the digits are taken from the positive amount;
    // otherwise the remainder of a negative number would bring a second minus. -0.5 gives "-.5".
    const long long a = t < 0 ? -t : t;
    if (a / 10 != 0) s += std::to_string(a / 10);
    if (a % 10 != 0) s += "." + std::to_string(a % 10);
    return s;
}

}  // namespace

// Returns true for a code handled here and false, with nothing changed, for any other. The numbers
// are separate from those of closeCode: 222 opens the sell panel here and parks it there.
bool showoptions2::panelCode(int code) {
    engine::Prefs& p = prefs();
    switch (code) {
        case 1:
            childOn(m::maalaamo, 0, false);
            click();
            park(m::decalsmenu, kAside);
            park(m::levelwindow, kOrigin);
            childOn(m::maalaamo, 0, false);
            // Makes the moped on the stand the stored one. Later readers of this key, such as
            // paintModeEnter and the statistics window, go by the stored number.
            p.setInt(keys::mopo, stand().mopo);
            engine::log("mopo:", p.getInt(keys::mopo));
            return true;
        case 2:
            partsPanel();
            return true;
        case 4:
            click();
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            park(m::sellmenu, kAside);
            childOn(names::riderparent, 0, false);
            // Stays 0 until a closing code sets it to 1 again; closing code 4 does that and also
            // takes the pivot back from x 1 to 0.13.
            stand().working = 0;
            named(names::camerapivot).setPosition({1, -4.8f, 40.31f});
            return true;
        case 5:
            statisticsWindow();
            return true;
        case 6:
            park(m::dailyrankingmenu, kOrigin);
            click();
            park(m::mystatswindow, kStatsOff);
            park(names::bikemenu, kFarAside);
            park(names::partsmenu, kAside);
            return true;
        case 8: {
            click();
            // The panel is first put far below the screen, and its slide-in is played after the
            // stored name has been filled in, so the old text is not seen on the way.
            park(m::namemenu, {0, -9999, 0});
            const std::string name = p.getString(keys::myname);
            setInputFieldText(named(names::inputFieldname), name);
            setLabel(named(names::nametext), name);
            play(m::namemenu);
            return true;
        }
        // The shop is entered with garage child 1 in place of child 0, and closeBikeShop reverses
        // this. Code 51 opens the same window with child 2.
        case 22:
            childOn(m::bikeshopwindow, 1, true);
            childOn(m::bikeshopwindow, 0, true);
            click();
            childOn(names::riderparent, 0, false);
            park(names::partsmenu, kOffLow);
            park(m::bikeshopwindow, kOrigin);
            park(m::paintmenu, kAside);
            park(m::sellmenu, kAside);
            childOn(m::alapalkkiparent, 0, false);
            childOn(m::garageparent, 0, false);
            childOn(m::garageparent, 1, true);
            setLabel(*named(m::buybike).child(0), "Buy");
            return true;
        case 51:
            // The moped on the stand goes before the garage view changes. It may be missing
            // already, for instance during painting, and is then passed over.
            if (auto shown = find(names::mopo1)) destroy(shown.get());
            childOn(m::bikeshopwindow, 1, false);
            childOn(m::bikeshopwindow, 0, false);
            // Clears the texts numbered 1 to 6, which could still show what was last looked at in
            // the shop.
            for (int i = 1; i <= 6; ++i)
                setLabel(named(std::string(names::bikeshoptext) + std::to_string(i)), "");
            click();
            park(names::partsmenu, kOffLow);
            park(m::bikeshopwindow, kOrigin);
            park(m::paintmenu, kAside);
            park(m::sellmenu, kAside);
            childOn(m::alapalkkiparent, 0, false);
            childOn(m::garageparent, 0, false);
            childOn(m::garageparent, 2, true);
            return true;
        // Five boards share the lookup of the backend component, and the code then selects one
        // request. A new board needs both a case label and a line below, or the press would click
        // and load nothing.
        case 66:
        case 6601:
        case 6602:
        case 6603:
        case 6605: {
            click();
            playfaboma& backend = engine::need(named(m::playfab).getComponent<playfaboma>(),
                                               "no backend component on playfab");
            if (code == 66) backend.gotoleadernow3();
            if (code == 6601) backend.gotoleadernow30();
            if (code == 6602) backend.gotoleadernow300();
            if (code == 6603) backend.gotoleadernow3000();
            if (code == 6605) backend.gotoleadernow30000();
            return true;
        }
        case 222:
            click();
            park(m::sellmenu, kOrigin);
            // The price check runs once the panel has been moved into view; the other panels are
            // cleared away after it.
            engine::need(named(m::sellmenu).getComponent<sellmenu>(), "no sell panel").checkprize();
            park(names::partsmenu, kAside);
            park(m::paintmenu, kAside);
            childOn(names::riderparent, 0, false);
            return true;
        case 512:
            click();
            childOn(m::helmetparent, 0, false);
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            play(m::taskwindow);
            park(m::taskwindow, kOrigin);
            childOn(names::riderparent, 0, false);
            park(m::ridermenu, kOffCorner);
            return true;
        case 559:
            park(m::dailyrankingmenu, kOrigin);
            click();
            park(names::bikemenu, kFarAside);
            park(names::partsmenu, kAside);
            engine::need(named(m::playfab).getComponent<playfaboma>(),
                         "no backend component on playfab")
                .gotoleadernowsaveta();
            return true;
        case 600:
            click();
            park(m::dailyrankingmenu, kOrigin);
            park(m::mystatswindow, kStatsOff);
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            park(m::sellmenu, kAside);
            // Closing code 6 sets this to 1 again and parks the same ranking menu. Opening codes 6
            // and 559 show that menu without touching the flag.
            stand().working = 0;
            return true;
        // These codes just show child 0 of a ranking menu that is already open. Code 6666 does the
        // same and also clears the panels around it.
        case 666:
        case 6661:
            childOn(m::dailyrankingmenu, 0, true);
            click();
            return true;
        case 6666:
            childOn(m::dailyrankingmenu, 0, true);
            click();
            park(m::mystatswindow, kStatsOff);
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            park(m::sellmenu, kAside);
            return true;
        case 2221:
            click();
            park(names::bikemenu, kOrigin);
            park(names::partsmenu, kAside);
            childOn(names::riderparent, 0, false);
            childOn(m::maalaamo, 0, false);
            park(m::decalsmenu, kAside);
            return true;
        case 559111:
            park(m::statsmenu, kOrigin);
            click();
            park(names::bikemenu, kFarAside);
            park(names::partsmenu, kAside);
            return true;
        case 595959: {
            park(m::ridermenu, kOrigin);
            click();
            childOn(names::riderparent, 0, true);
            park(names::bikemenu, kFarAside);
            park(names::partsmenu, kAside);
            park(m::decalsmenu, kAside);
            childOn(m::maalaamo, 0, false);
            // partscamera has to be set before this code is used, since it is followed without a
            // test.
            engine::GameObject& cam = *partscamera;
            cam.setActive(true);
            engine::GameObject& mark = named(m::kamerapaikkaukko);
            cam.setPosition(mark.position());
            // The position is copied from the mark as a world position but the rotation as local
            // angles, so the view matches the mark as long as the parents of both are turned the
            // same way.
            cam.setLocalEulerAngles(mark.localEulerAngles());
            return true;
        }
        case 5959595:
            park(m::decalsmenu, kOrigin);
            click();
            childOn(names::riderparent, 0, false);
            park(names::bikemenu, kFarAside);
            park(names::partsmenu, kAside);
            return true;
        default:
            return false;
    }
}

// Brings up the parts panel from the normal garage or straight out of a paint mode. The panel
// slides in first and is fixed in place by the kohdilleenparts sequence 1.1 seconds later.
void showoptions2::partsPanel() {
    play(names::partsmenu);
    childOn(names::canvas, 2, true);
    childOn(names::canvas, 3, false);
    childOn(m::helmetparent, 0, false);
    childOn(names::riderparent, 0, false);
    for (int k = 0; k <= 3; ++k) childOn(m::helmetparent, k, false);
    park(m::ridermenu, kOffCorner);
    // A missing "mopo1" means that the moped is in pieces or was removed for helmet painting.
    // Without the teardown the pieces would stay and no moped would return to the stand.
    if (!find(names::mopo1)) {
        // The moped is laid out for painting: put the paint panels away first.
        click();
        park(m::paintmenu, kAside);
        park(m::buyspecialpaintmenu, kAside);
        park(m::buydecalsmenu, kAside);
        stagingTeardown();
    }
    click();
    park(m::paintmenu, kAside);
    park(m::buydecalsmenu, kAside);
    childOn(names::riderparent, 0, false);
    childOn(m::maalaamo, 0, false);
    childOn(m::maalaamo, 1, false);
    // The player was switched off at the end of the previous slide-in, by kohdilleenparts or
    // kohdilleenpaint, so it has to be on again for the clip to run. The message below arranges
    // for the next switch-off.
    enableAnimation(names::partsmenu, true);
    obj().sendMessage(messages::kohdilleenparts);
}

// Fills all the labels first and moves the window into view at the end, so figures from an earlier
// opening are not shown.
void showoptions2::statisticsWindow() {
    engine::Prefs& p = prefs();
    setLabel(named(names::nametext), p.getString(keys::myname));
    click();
    // A record of 0 leaves just the unit, " M.", because wholeText returns nothing for 0. 84.6
    // reads "85 M.".
    setLabel(named(m::wheelieRecord), wholeText(p.getFloat(keys::myrecord)) + " M.");
    setLabel(named(m::wheelieRecord2), wholeText(p.getFloat(keys::myrecord2)) + " M.");
    setLabel(named(m::maxWheeliespeed), wholeText(p.getInt(keys::fastest)) + " Km/h");
    const int hidden = p.getInt(keys::howmanyhiddenfound);
    // Zero is written out here because wholeText would leave the place before the slash empty. A
    // count of 7 reads "7/35".
    setLabel(named(m::hiddensfound), hidden < 1 ? "0/35" : wholeText(hidden) + "/35");
    // Each moped has its own odometer key, made from the stored moped number, so the distance
    // shown belongs to that moped and not to all of them together.
    const float v = p.getFloat(keys::numbered(keys::odometer, p.getInt(keys::mopo)));
    // The 0 in front supplies the digit that tenthsText leaves out: 0.26 gives ".3" and reads "0.3
    // Km.", and a distance of 0 reads "0 Km.". 12.34 needs no help and reads "12.3 Km.".
    setLabel(named(m::drivenkm), (v < 1 ? "0" : "") + tenthsText(v) + " Km.");
    play(m::mystatswindow);
    park(m::mystatswindow, kOrigin);
}

}  // namespace game
