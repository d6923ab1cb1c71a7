// The paint modes: the moped on the stand is taken apart into its paintable pieces under the
// paint place "maalauspaikka" (moped paint mode), the rider's helmet is shown alone (helmet paint
// mode), and leaving puts the stored moped back. Also the timed placements of the sliding
// panels, which lay a panel at "menuparent" once its slide-in is done.
#include <array>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/mesh_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/garage/rendercamera.h"
#include "game/menus/menu_names.h"
#include "game/menus/showoptions2.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace m = menunames;

namespace {

// Moves the garage in and out of its paint modes. On entering, stagePieces collects the moped's
// pieces by tag under the paint place, regroupPieces brings them into a fixed child order and
// leaves one showing, and then the moped object itself is destroyed. From then on the absence of
// "mopo1" is the sign that a paint mode is on, which paintModeEnter and partsPanel both test.
// Leaving goes through stagingTeardown, which clears the pieces and asks for the moped by message.
// The sequences at the end run on timers, so the panel placement and the reload happen after the
// calling code has returned.
constexpr engine::Vec3 kAside{9990, 150, 0};
constexpr engine::Vec3 kFarAside{99990, 150, 0};
constexpr engine::Vec3 kOffCorner{9990, 9990, 0};

// The paintable pieces, in the order they are laid out, and whether their own children's mesh
// colliders are switched on too.
struct StagedTag {
    // The tag by which the pieces are looked up in the whole scene, not just below the moped.
    std::string_view tag;
    bool children;
};
// The position in this table is also the child index under the paint place: tankki is entry 3 and
// is later reached as child(3). Reordering or inserting entries breaks the index numbers in
// regroupPieces and the cut at 6 in stagePieces.
constexpr std::array<StagedTag, 8> kStaged{{{"swingarm", false},
                                            {"chassis", true},
                                            {"rim", false},
                                            {"tankki", true},
                                            {"lokari", true},
                                            {"vannekeha", true},
                                            {"tapit", true},
                                            {"ratas2", true}}};

constexpr std::array<std::string_view, 8> kSelectors{
    "selectchassispaint", "selectvanne1paint", "selectback",  "selectbodypaint",
    "selectlokari",       "selectvanne2paint", "selecttapit", "selectratas"};

// Mopeds whose pegs and sprocket stay on the moped.
bool keepsPegs(int moped) { return moped == 4 || moped == 20; }
// These mopeds get the notice from spawncantpaint instead of being taken apart.
bool unpaintable(int moped) { return moped == 26 || moped == 27; }

void colliderOn(engine::GameObject& o) {
    // A piece without a mesh collider is laid out all the same.
    if (auto* c = o.getComponent<engine::MeshCollider>()) c->setEnabled(true);
}

// Inactive objects are skipped, including those hidden by a parent, and so are objects already
// marked as destroyed. The result is null when none is left, and callers test for that.
engine::GameObject* firstActiveNamed(engine::Scene& s, std::string_view name) {
    for (engine::GameObject* o : s.findAll(name))
        if (o->activeInHierarchy() && !o->destroyed()) return o;
    return nullptr;
}

}  // namespace

bool showoptions2::paintCode(int code) {
    switch (code) {
        case 3:
            paintModeEnter();
            return true;
        case 333:
            if (unpaintable(stand().mopo)) {
                // This path returns before the click and before the decals menu is moved, so the
                // notice is all that happens.
                rideStart().spawncantpaint();
                return true;
            }
            click();
            named(m::buydecalsmenu).setPosition(named(m::menuparent).position());
            childOn(m::maalaamo, 0, false);
            return true;
        case 555:
            childOn(names::canvas, 2, true);
            childOn(names::canvas, 3, false);
            // The pieces are cleared here without asking for the moped back, because this code
            // goes on to the rider's panel rather than to the parts.
            destroyChildren(m::maalauspaikka);
            childOn(m::paintmenu, 0, false);
            click();
            childOn(m::maalaamo, 0, false);
            childOn(m::maalaamo, 1, false);
            childOn(m::helmetparent, 0, false);
            childOn(names::riderparent, 0, true);
            play(m::ridermenu);
            obj().sendMessage(messages::kohdilleenclothes);
            park(m::paintmenu, kFarAside);
            park(names::partsmenu, kAside);
            return true;
        case 22213:
            helmetPaintMode();
            return true;
        default:
            return false;
    }
}

// Switches the screen over to painting, then takes the moped apart if it can be painted. For
// mopeds 26 and 27 the staging is skipped and a notice appears, but the paint panel still slides
// in. Calling it again while in paint mode first tears the old staging down.
void showoptions2::paintModeEnter() {
    engine::Prefs& p = prefs();
    // The key is written before the hint is built, so the hint appears on the first entry and not
    // again while the key is kept.
    if (!p.hasKey(m::painthelp)) {
        p.setInt(m::painthelp, 1);
        engine::GameObject& canvas = named(names::canvas);
        engine::GameObject& hint = engine::need(
            instantiate(m::painthelp, canvas.position(), canvas.rotation()), "no paint hint");
        hint.setParent(&canvas, false);
        hint.setLocalPosition({0, 140, 0});
    }
    // Children 0 to 7 of osat1 belong to moped painting and 0 to 3 of osat2 to helmet painting;
    // helmetPaintMode sets the two groups the other way round.
    for (int k = 0; k <= 7; ++k) childOn(m::osat1, k, true);
    for (int k = 0; k <= 3; ++k) childOn(m::osat2, k, false);
    for (std::string_view selector : kSelectors)
        engine::need(named(selector).getComponent<engine::Button>(), "selector is no button")
            .interactable = true;
    for (int k = 0; k <= 3; ++k) childOn(m::helmetparent, k, false);
    childOn(names::canvas, 2, false);
    childOn(names::canvas, 3, true);
    childOn(names::riderparent, 0, false);
    childOn(m::helmetparent, 0, false);
    park(m::ridermenu, kOffCorner);

    if (unpaintable(stand().mopo)) {
        rideStart().spawncantpaint();
    } else {
        if (!find(names::mopo1)) {
            // Already in paint mode: the pieces go and the moped comes back.
            click();
            park(m::paintmenu, kAside);
            stagingTeardown();
        }
        named(names::camerapivot).setLocalEulerAngles({0, 0, 0});
        named(names::mainCamera).setLocalPosition({0, 0, 13});
        click();
        park(names::partsmenu, kAside);
        park(m::buydecalsmenu, kAside);
        childOn(m::maalaamo, 1, false);
        const int moped = p.getInt(keys::mopo);
        // Staging has to come before the destroy below: it moves the pieces out to the paint
        // place, and pieces still hanging under the moped would go with it.
        stagePieces(moped);
        regroupPieces(moped);
        if (auto shown = find(names::mopo1)) destroy(shown.get());
        // The stand's settling sequences would put a moped back while the pieces are out.
        rendercamera& s = stand();
        s.stopSequence("viivettamopolle");
        s.stopSequence("viivettamopolle2");
        p.setInt(m::tarroittaa, 0);
    }
    enableAnimation(m::paintmenu, true);
    play(m::paintmenu);
    obj().sendMessage(messages::kohdilleenpaint);
}

// The first piece of each tag stays a direct child of the paint place and becomes the parent of
// the rest. With three rims at k 2, the first is child 2 and the other two end up below it. This
// needs an empty place at the start and at least one piece for each tag handled, or the child
// indexes no longer match the table.
void showoptions2::stagePieces(int moped) {
    engine::GameObject& place = named(m::maalauspaikka);
    for (int k = 0; k < static_cast<int>(kStaged.size()); ++k) {
        // For mopeds 4 and 20 the loop ends after six tags. Their tapit and ratas2 pieces stay on
        // the moped, and the paint place has just children 0 to 5.
        if (k >= 6 && keepsPegs(moped)) break;
        const std::vector<engine::GameObject*> pieces = scene().findAllWithTag(kStaged[k].tag);
        // Both members are set afresh for each tag, so after the loop they describe the last tag
        // handled and not all the pieces.
        count = 0;
        respawns.assign(pieces.begin(), pieces.end());
        for (engine::GameObject* piece : pieces) {
            piece->setParent(&place, true);
            colliderOn(*piece);
            if (kStaged[k].children)
                for (engine::GameObject* c : piece->children()) colliderOn(*c);
            if (count > 0) {
                // Further pieces of a tag hang under the first one laid out for it.
                piece->setParent(place.child(k), true);
                colliderOn(*piece);
            }
            ++count;
        }
    }
}

// Puts the later children into the order that the indexes below rely on and leaves child 3, the
// tankki, as the one piece showing. It must run straight after stagePieces with the same moped
// number, since that decides whether children 6 and 7 exist.
void showoptions2::regroupPieces(int moped) {
    engine::GameObject& place = named(m::maalauspaikka);
    place.child(5)->setName(std::string(m::vannekeha));
    if (engine::GameObject* rim = firstActiveNamed(scene(), m::vannekeha)) {
        // Moving the piece out and back puts it behind its siblings, if new children are added at
        // the end. With eight children, vannekeha then goes from 5 to 7, while tapit and ratas2
        // move up to 5 and 6. With six it returns to 5.
        rim->setParent(place.child(2), true);
        rim->setParent(&place, true);
    }
    if (keepsPegs(moped)) {
        place.child(5)->setActive(false);
    } else {
        place.child(5)->setName(std::string(m::tapit));
        place.child(5)->setParent(nullptr, true);
        // The repeat is needed: taking child 5 out moves the next one up into its place, so the
        // first call detaches tapit and the second ratas2. That leaves vannekeha at 5, and the two
        // are then added again behind it.
        place.child(5)->setParent(nullptr, true);
        if (engine::GameObject* pegs = firstActiveNamed(scene(), m::tapit))
            pegs->setParent(&place, true);
        for (engine::GameObject* s : scene().findAllWithTag(m::ratas2)) s->setParent(&place, true);
        place.child(5)->setActive(false);
    }
    for (int k = 0; k <= 4; ++k) place.child(k)->setActive(false);
    if (!keepsPegs(moped)) {
        place.child(6)->setActive(false);
        place.child(7)->setActive(false);
    }
    // Comes after the loop that hides children 0 to 4, which would otherwise switch this one off
    // again.
    place.child(3)->setActive(true);
}

// Clears both the staged pieces and the moped, so it can be entered from the normal garage or from
// moped paint mode. The paint panel is put straight at its place, without the slide-in and the
// timed message that paintModeEnter uses.
void showoptions2::helmetPaintMode() {
    destroyChildren(m::maalauspaikka);
    for (int k = 0; k <= 7; ++k) childOn(m::osat1, k, false);
    for (int k = 0; k <= 3; ++k) childOn(m::osat2, k, true);
    click();
    park(names::bikemenu, kOffCorner);
    park(names::partsmenu, kAside);
    park(m::paintmenu, kAside);
    childOn(names::canvas, 2, false);
    childOn(names::canvas, 3, false);
    childOn(names::riderparent, 0, false);
    named(names::camerapivot).setLocalEulerAngles({0, 0, 0});
    named(names::mainCamera).setLocalPosition({0, 0, 13});
    click();
    named(m::paintmenu).setPosition(named(m::menuparent).position());
    childOn(names::riderparent, 0, false);
    park(m::ridermenu, kOffCorner);
    childOn(m::helmetparent, 0, false);
    // The stored number picks the helmet child and is expected to lie in 0 to 3, the range the
    // other loops clear. Child 0 goes off first, so with 0 stored it ends up on.
    childOn(m::helmetparent, prefs().getInt(keys::helmetis), true);
    if (auto shown = find(names::mopo1)) destroy(shown.get());
}

void showoptions2::paintModeExit() {
    childOn(names::canvas, 2, true);
    childOn(names::canvas, 3, false);
    click();
    for (int k = 0; k <= 3; ++k) childOn(m::helmetparent, k, false);
    childOn(names::riderparent, 0, false);
    park(m::ridermenu, kOffCorner);
    park(m::paintmenu, kAside);
    stagingTeardown();
}

// Shared by leaving paint mode, entering it again and opening the parts panel. The moped is not
// back when this returns: the message leads to a reload after a delay, so "mopo1" can still be
// missing for a moment.
void showoptions2::stagingTeardown() {
    destroyChildren(m::maalauspaikka);
    childOn(m::paintmenu, 0, false);
    obj().sendMessage(messages::lataamunmopo);
}

// ---------------------------------------------------------------- timed placements

engine::Sequence showoptions2::kohdilleenparts() {
    co_await engine::waitSeconds(1.1f);
    // The player is switched off before the position is set, so that the slide-in clip cannot move
    // the panel afterwards.
    enableAnimation(names::partsmenu, false);
    named(names::partsmenu).setPosition(named(m::menuparent).position());
}

engine::Sequence showoptions2::kohdilleenpaint() {
    co_await engine::waitSeconds(1.1f);
    // The parts panel's player, as the game has always done; the paint panel's clip has ended.
    enableAnimation(names::partsmenu, false);
    named(m::paintmenu).setPosition(named(m::menuparent).position());
}

engine::Sequence showoptions2::kohdilleenclothes() {
    // The wait has to cover the slide-in started by paint code 555; a shorter one would cut the
    // clip off and make the panel jump.
    co_await engine::waitSeconds(1.1f);
    enableAnimation(m::ridermenu, false);
    named(m::ridermenu).setPosition(named(m::menuparent).position());
}

engine::Sequence showoptions2::lataamunmopo() {
    // Longer than the 1.1 seconds of the panel placements, so when partsPanel starts both, the
    // panel is laid in place before the moped is loaded.
    co_await engine::waitSeconds(1.3f);
    stand().loadmymoped();
    childOn(m::maalaamo, 0, false);
}

}  // namespace game
