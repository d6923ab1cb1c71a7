/*
 * Keeps one moped on the garage stand and swaps it as the player browses. The field mopo holds the
 * number in use; browsing changes it, stores it and calls loadmymoped, which destroys the object
 * named mopo1 and makes the next one through showHeld. The new moped is held still until a delayed
 * sequence releases it to physics, while another sequence checks later that a moped is still
 * there. The shop's preview carries the same tag as the stand moped, so disable removes both.
 */
#include "game/garage/rendercamera.h"

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/moped.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/garage/rendertiedot.h"
#include "game/ridestart/sound1.h"

namespace game {

namespace {

// Applied when a moped is made and again just before its release, so that it starts to settle from
// the same pose each time.
constexpr engine::Vec3 kStandAngles{0, 180, 25};
constexpr float kStandDrag = 12;

engine::Rigidbody& body(engine::GameObject& moped) {
    return engine::need(moped.getComponent<engine::Rigidbody>(), "moped has no rigid body");
}

rendertiedot& record(engine::GameObject& moped) {
    return engine::need(moped.getComponent<rendertiedot>(), "moped has no data record");
}

// A named object inside one moped, so that another moped in the scene (the shop's preview)
// cannot answer for it.
engine::GameObject* findInside(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    // Depth first: a whole branch is searched before the next child, and the first match wins.
    for (engine::GameObject* c : root.children())
        if (engine::GameObject* hit = findInside(*c, name)) return hit;
    return nullptr;
}

void park(engine::GameObject& o, engine::Vec3 at) {
    o.setLocalPosition(at);
}

}  // namespace

int rendercamera::standConstraints() {
    using namespace engine::RigidbodyConstraints;
    return FreezePositionX | FreezePositionZ | FreezeRotationY | FreezeRotationZ;
}

// Used as the y offset in loadmymoped. Moped 5 gives -0.01, 13 and every higher number 0.05, and
// an unlisted one such as 4 gives 0.
float rendercamera::standHeight(int moped) {
    if (moped == 5) return -0.01f;
    if (moped == 3) return -0.09f;
    if (moped >= 13) return 0.05f;
    return 0;
}

// ---------------------------------------------------------------- garage start

void rendercamera::start() {
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject& loading =
        engine::need(instantiate(loadingicon, canvas.position(), canvas.rotation()),
                     "no loading overlay template");
    loading.setParent(&canvas, true);
    loading.setLocalPosition({0, 0, 0});
    // The fixed name lets other code find the overlay whatever its template is called.
    loading.setName(std::string(names::loading));

    engine::log("tallentaamopo:", prefs().getInt(keys::mopo));
    // A damaged or foreign save may hold a number with no moped; the stand shows moped 0
    // then, and showing it stores 0 again.
    mopo = savedMopedNumber(prefs());
    // The volume is a static member, so this also undoes a value set before the garage was opened.
    engine::AudioListener::volume = 1;
    loadmymoped();
    // Sent before the first-run values are written below; findparts waits a second before it reads
    // the coins, so it still shows the value written there.
    obj().sendMessage(messages::findparts);

    engine::Prefs& p = prefs();
    // Only the presence of the key counts, not its value. writeFirstRunValues sets it, so a later
    // start with the same save takes this branch.
    if (p.hasKey(keys::newplayergarages)) {
        const std::string name = p.getString(keys::myname);
        setLabel(*find(names::nametext), name);
        setLabel(*canvas3nimi, name);
    } else {
        writeFirstRunValues();
        setLabel(*find(names::inputfieldtextt), p.getString(keys::myname));
    }
}

void rendercamera::writeFirstRunValues() {
    engine::Prefs& p = prefs();
    p.setInt(keys::nappikaasu, 1);
    p.setInt(keys::gearss, 1);
    p.setInt(keys::helmettype, 1);
    p.setInt(keys::pensa, 3);
    p.setInt(keys::liput, 3);
    p.setInt(keys::mopo, 0);
    p.setFloat(keys::timeattack, 999);
    p.setFloat(keys::timeattack2, 999);
    p.setFloat(keys::timeattack3, 999);
    p.setInt(keys::realistic, 0);
    p.setInt(keys::coins, 0);
    p.setInt(keys::newplayergarages, 1);
    p.setInt(keys::layout, 2);
    p.setInt(keys::cameraSwitch, 2);
    p.setInt(keys::isbuttonson, 1);
    // One draw serves both texts, so they carry the same number: 512 gives "Zireze512" and
    // "Zireze512tcom".
    const std::string r = std::to_string(random().range(110, 9999));
    p.setString(keys::myname, "Zireze" + r);
    p.setString(keys::myemail, "Zireze" + r + "tcom");
}

engine::Sequence rendercamera::findparts() {
    co_await engine::waitSeconds(1);
    coins = prefs().getInt(keys::coins);
    setLabel(*coinobject, std::to_string(coins));
}

// ---------------------------------------------------------------- the moped on the stand

void rendercamera::loadmymoped() {
    // The old moped goes before the new one takes the same name, since the delayed sequences and
    // other methods look it up by that name.
    if (auto old = find(names::mopo1)) destroy(old.get());
    const std::string name = mopedTemplateName(mopo);
    if (!engine().templates().exists(name)) {
        engine::log("no moped template ", name, ": the stand stays empty");
        return;
    }
    engine::GameObject& moped = showHeld(name, engine::Vec3{0, standHeight(mopo), 0});
    engine::Rigidbody& rb = body(moped);
    // Turns the steering to -15 degrees for show and keeps its own x angle. A moped without such a
    // piece is shown as it is.
    if (engine::GameObject* steer = findInside(moped, names::steer)) {
        const engine::Vec3 e = steer->localEulerAngles();
        steer->setLocalEulerAngles({e.x, -15, 0});
    }
    standRenderer();
    rb.constraints = standConstraints();
    // Both sequences run on after this method returns: the first looks for a lost moped after 2.2
    // seconds, the second frees this one after 2.
    obj().sendMessage(messages::viivettamopolle);
    obj().sendMessage(messages::viivettamopolle2);
    rb.drag = kStandDrag;
    rb.angularDrag = kStandDrag;
}

// The offset is added to the position of this object. The moped comes back kinematic, so physics
// does not move it until a caller or a later sequence clears that flag; the name and tag set here
// are what find and disable go by.
engine::GameObject& rendercamera::showHeld(const std::string& templateName, engine::Vec3 offset) {
    engine::GameObject& moped =
        engine::need(instantiate(templateName, obj().position() + offset, obj().rotation()),
                     "moped was not created");
    moped.setLocalEulerAngles(kStandAngles);
    moped.setName(std::string(names::mopo1));
    moped.setTag(std::string(names::rendermopo));
    body(moped).isKinematic = true;
    record(moped).checkstatus();
    return moped;
}

void rendercamera::standRenderer() {
    engine::need(find(names::jalustin)->getComponent<engine::MeshRenderer>(),
                 "stand has no renderer")
        .setEnabled(true);
}

engine::Sequence rendercamera::viivettamopolle() {
    co_await engine::waitSeconds(1.1f);
    standRenderer();
    // The second wait brings the check to 2.2 seconds, just after viivettamopolle2 has had its
    // turn at 2 seconds.
    co_await engine::waitSeconds(1.1f);
    // The coin shop's preview stands in for the stand moped while the shop is open.
    if (find(names::mopo1) || find(names::mopo33)) co_return;
    // The stand lost its moped (a sale): put the moped back, held where it is placed.
    const std::string name = mopedTemplateName(mopo);
    if (!engine().templates().exists(name)) co_return;
    // Made higher and a little to the side compared with loadmymoped. No release is started from
    // here, so it stays kinematic.
    engine::GameObject& moped = showHeld(name, engine::Vec3{0.5f, 1.1f, 0.2f});
    body(moped).constraints = standConstraints();
}

engine::Sequence rendercamera::viivettamopolle2() {
    co_await engine::waitSeconds(2);
    // Looked up after the wait rather than handed over, because the moped of two seconds ago may
    // have been replaced or removed by now.
    auto moped = find(names::mopo1);
    if (!moped) co_return;
    engine::Rigidbody& rb = body(*moped);
    rb.constraints = standConstraints();
    moped->setLocalEulerAngles(kStandAngles);
    // Last on purpose: the axes are frozen and the angles restored before physics takes over, so
    // the moped can only drop and pitch from a known pose.
    rb.isKinematic = false;
}

// The number is used as given, without a range check; a number that has no template leaves the
// stand empty.
void rendercamera::mopoa(int n) {
    mopo = n;
    prefs().setInt(keys::mopo, n);
    loadmymoped();
}

// Confirms the moped that showmopedinfo put into mopo: closes the window, then stores and shows
// that number.
void rendercamera::selectmopoa() {
    park(*find(names::mopobuyconfirm), {9990, 99990, 0});
    mopoa(mopo);
}

void rendercamera::showmopedinfo(int n) {
    park(*find(names::mopobuyconfirm), {0, 0, 0});
    // Only the field changes here; the saved number and the moped on the stand wait for
    // selectmopoa.
    mopo = n;
}

void rendercamera::clickSound() {
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitabuttonpush();
}

void rendercamera::nextmopo() {
    clickSound();
    // Wraps at the end: with 32 mopeds, 30 goes to 31 and 31 to 0. A number above the range also
    // returns to 0.
    mopo = mopo >= kMopedCount - 1 ? 0 : mopo + 1;
    park(*find(names::partsmenu), {9990, 150, 0});
    prefs().setInt(keys::mopo, mopo);
    loadmymoped();
}

void rendercamera::previousmopo() {
    clickSound();
    // The mirror of nextmopo: 0, or anything below it, goes to the last moped.
    mopo = mopo <= 0 ? kMopedCount - 1 : mopo - 1;
    prefs().setInt(keys::mopo, mopo);
    loadmymoped();
}

// ---------------------------------------------------------------- the shop's preview moped

void rendercamera::activate() {
    // Clears the stand moped as well as an earlier preview, so the new preview stands alone.
    disable();
    // Moped 0 has no preview; the tagged mopeds have already been removed by this point.
    if (mopo < 1) return;
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject& preview =
        engine::need(instantiate(mopedTemplateName(mopo), canvas.position(), canvas.rotation()),
                     "moped was not created");
    // Replaces the canvas pose used at creation: the preview goes 0.9 above this object's
    // position, turned sideways by 90 degrees.
    preview.setLocalPosition(obj().position() + engine::Vec3{0, 0.9f, 0});
    preview.setLocalEulerAngles({0, 90, 0});
    preview.setName(std::string(names::mopo33));
    // Tagged with the stand's mopeds so that closing the shop (or the next preview) takes it
    // away again instead of leaving one more moped in the garage each time.
    preview.setTag(std::string(names::rendermopo));
}

// Removes every moped carrying the shared tag and notes them in respawns, whose earlier entries
// are dropped first. It puts none back on the stand itself.
void rendercamera::disable() {
    respawns.clear();
    for (engine::GameObject* o : scene().findAllWithTag(names::rendermopo)) {
        respawns.emplace_back(o);
        destroy(o);
    }
}

// Works on the preview, so activate must have made one first.
void rendercamera::resettuness() {
    record(*find(names::mopo33)).resettunes();
}

// ---------------------------------------------------------------- short sequences

engine::Sequence rendercamera::heti() {
    co_await engine::waitSeconds(0.3f);
    engine::log("tallentaamopo:", prefs().getInt(keys::mopo));
}

engine::Sequence rendercamera::varmistakauppaa() {
    co_await engine::waitSeconds(0.1f);
    // A moped without these pieces simply keeps what it has.
    try {
        engine::GameObject& chassis = *find(names::chassisparent);
        engine::GameObject* piece = chassis.child(0);
        piece->child(1)->setActive(false);
        piece->child(2)->setActive(false);
        // Renamed last, so a moped that lacks one of the pieces keeps the old name. Once renamed,
        // this chassis is no longer found by a second run, which then does not touch it.
        chassis.setName(std::string(names::chassisparenti));
    } catch (const engine::MissingObject&) {
    }
}

engine::Sequence rendercamera::maalaabike() {
    co_await engine::waitSeconds(0.05f);
}

engine::Sequence rendercamera::maalaabike2() {
    co_await engine::waitSeconds(0.05f);
}

// ---------------------------------------------------------------- developer buttons

void rendercamera::deletee() {
    engine::Prefs& p = prefs();
    // Comes first, or it would wipe the values set below. It also drops the newplayergarages key
    // that start uses to recognise a known player.
    p.deleteAll();
    p.setInt(keys::coins, 900000);
    p.setInt(keys::liput, 28);
    p.setInt(keys::liput2, 4000);
    find(names::deletesave)->setPosition({9990, 9900, 0});
}

void rendercamera::moneyyy() {
    prefs().setInt(keys::coins, 90000000);
    find(names::moneybutton)->setPosition({9990, 9900, 0});
}

void rendercamera::setexp() {
    prefs().setInt(keys::exp, 6001);
}

REGISTER_COMPONENT(rendercamera) {
    using R = rendercamera;
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(respawns);
    REGISTER_FIELD(fp);
    REGISTER_FIELD(lp);
    REGISTER_FIELD(dragDistance);
    REGISTER_FIELD(dragDistance2);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(coinobject);
    REGISTER_FIELD(camera);
    REGISTER_FIELD(camerapivot);
    REGISTER_FIELD(canvas3nimi);
    REGISTER_FIELD(loadingicon);
    REGISTER_FIELD(toimii);
    REGISTER_FIELD(working);
    REGISTER_FIELD(category);
    REGISTER_FIELD(valittukauppamopo);
    REGISTER_FIELD(osakaytossa0);
    REGISTER_FIELD(osakaytossa1);
    REGISTER_FIELD(osakaytossa2);
    REGISTER_FIELD(osakaytossa3);
    REGISTER_FIELD(osakaytossa4);
    REGISTER_FIELD(osakaytossa5);
    REGISTER_FIELD(osakaytossa6);
    REGISTER_FIELD(osakaytossa7);
    REGISTER_FIELD(osakaytossa8);
    REGISTER_FIELD(osakaytossa9);
    REGISTER_FIELD(osankunto0);
    REGISTER_FIELD(osankunto1);
    REGISTER_FIELD(osankunto2);
    REGISTER_FIELD(osankunto3);
    REGISTER_FIELD(osankunto4);
    REGISTER_FIELD(osankunto5);
    REGISTER_FIELD(osankunto6);
    REGISTER_FIELD(maalaanyt);
    REGISTER_FIELD(siirtyy);

    // start and loadmymoped begin their sequences by message name, not by a direct call, so a
    // renamed sequence must keep matching its message.
    c.method("loadmymoped", &R::loadmymoped);
    c.method("mopoa", &R::mopoa);
    c.method("selectmopoa", &R::selectmopoa);
    c.method("showmopedinfo", &R::showmopedinfo);
    c.method("nextmopo", &R::nextmopo);
    c.method("previousmopo", &R::previousmopo);
    c.method("activate", &R::activate);
    c.method("disable", &R::disable);
    c.method("resettuness", &R::resettuness);
    c.method("deletee", &R::deletee);
    c.method("moneyyy", &R::moneyyy);
    c.method("setexp", &R::setexp);
    c.method("vahennaosienkuntoa", &R::vahennaosienkuntoa);
    c.method("tarkastakuntoo", &R::tarkastakuntoo);
    c.method("lataaosienkunnot", &R::lataaosienkunnot);
    c.method("vaihaosatnaytille", &R::vaihaosatnaytille);
    c.method("buybike", &R::buybike);
    c.method("mopoooo", &R::mopoooo);
    c.method("mopoiksi", &R::mopoiksi);
    c.method("mopoiksi2", &R::mopoiksi2);
    c.method("mopoiksi3", &R::mopoiksi3);
    c.method("leveluppaamopoa", &R::leveluppaamopoa);
    c.method("paivitamopotiedot", &R::paivitamopotiedot);
    c.method("findparts", &R::findparts);
    c.method("viivettamopolle", &R::viivettamopolle);
    c.method("viivettamopolle2", &R::viivettamopolle2);
    c.method("heti", &R::heti);
    c.method("varmistakauppaa", &R::varmistakauppaa);
    c.method("maalaabike", &R::maalaabike);
    c.method("maalaabike2", &R::maalaabike2);
    c.method("vaihaosat", &R::vaihaosat);
}

}  // namespace game
