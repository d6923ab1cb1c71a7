#include "game/garage/levermenuparent.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/keys.h"
#include "game/common/names.h"

namespace game {

namespace {
// Mopeds the colour keys are written for on the first run; 30 and 31 read a missing key as 0.
constexpr int kFirstRunMopeds = 30;
constexpr int kSprocketPieces = 3;
}  // namespace

bool levermenuparent::hasTwoSlotSeat(int moped) {
    return moped == 3 || moped == 4 || moped == 22;
}

void levermenuparent::start() {
    if (prefs().hasKey(keys::arvotalustettu2)) return;
    prefs().setInt(keys::arvotalustettu2, 1);
    for (int m = 0; m < kFirstRunMopeds; ++m) {
        prefs().setInt(keys::numbered(keys::tankovarijoo, m), 0);
        prefs().setInt(keys::numbered(keys::kahvavarijoo, m), 0);
        prefs().setInt(keys::numbered(keys::ratasvarijoo, m), 0);
        prefs().setInt(keys::numbered(keys::penkkivarijoo, m), 0);
    }
}

void levermenuparent::readMopo() {
    mopo = prefs().getInt(keys::mopo);
}

std::shared_ptr<engine::Material> levermenuparent::colour(const std::vector<MaterialAsset>& table,
                                                          int num) const {
    // The tables are set in the scene; a stored number they do not hold is a broken scene or
    // save, and stops this colouring as a missing object would.
    if (num < 0 || num >= static_cast<int>(table.size()))
        throw engine::MissingObject("no colour " + std::to_string(num) + " in a table of " +
                                    std::to_string(table.size()));
    return table[static_cast<size_t>(num)].ptr;
}

void levermenuparent::paint(std::string_view part,
                            const std::shared_ptr<engine::Material>& m) const {
    engine::GameObject* o = find(part).get();
    if (!o) return;
    if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setSharedMaterial(m);
}

void levermenuparent::asennaosatyyppi0(int num) {
    readMopo();
    auto m = colour(vari, num);
    paint(names::kahva, m);
    paint(names::kahva2, m);
    prefs().setInt(keys::numbered(keys::kahvavarijoo, mopo), num);
}

void levermenuparent::asennaosatyyppi1(int num) {
    readMopo();
    prefs().setInt(keys::numbered(keys::tankovarijoo, mopo), num);
    paint(names::tanko, colour(vari, num));
}

void levermenuparent::asennaosatyyppi2(int num) {
    readMopo();
    prefs().setInt(keys::numbered(keys::ratasvarijoo, mopo), num);
    auto m = colour(vari, num);
    // Mopeds without a visible sprocket have no "ratasparent": the colouring just ends there,
    // and pieces coloured so far keep their new colour.
    engine::GameObject* sprocket = find(names::ratasparent).get();
    if (!sprocket) return;
    for (int i = 0; i < kSprocketPieces && i < sprocket->childCount(); ++i) {
        auto* r = sprocket->child(i)->getComponent<engine::MeshRenderer>();
        if (!r) return;
        r->setSharedMaterial(m);
    }
}

void levermenuparent::asennaosatyyppi3(int num) {
    readMopo();
    prefs().setInt(keys::numbered(keys::penkkivarijoo, mopo), num);
    auto m = colour(penkkivari, num);
    if (!hasTwoSlotSeat(mopo)) {
        paint(names::penkki, m);
        return;
    }
    mats = {penkkivari[static_cast<size_t>(num)], penkkivari[static_cast<size_t>(num)]};
    engine::GameObject* seat = find(names::penkki).get();
    if (!seat) return;
    if (auto* r = seat->getComponent<engine::MeshRenderer>()) r->setSharedMaterials({m, m});
}

REGISTER_COMPONENT(levermenuparent) {
    using L = levermenuparent;
    REGISTER_FIELD(vari);
    REGISTER_FIELD(penkkivari);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(mats);
    c.method("asennaosatyyppi0", &L::asennaosatyyppi0);
    c.method("asennaosatyyppi1", &L::asennaosatyyppi1);
    c.method("asennaosatyyppi2", &L::asennaosatyyppi2);
    c.method("asennaosatyyppi3", &L::asennaosatyyppi3);
}

}  // namespace game
