// The part variants on the moped on show: every moped model carries each variant as an inactive
// child of the piece it belongs to, and the garage switches the children to the variants held
// in osakaytossa0 .. osakaytossa9.
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/garage/garage_keys.h"
#include "game/garage/moped_pieces.h"
#include "game/garage/rendercamera.h"

namespace game {

namespace {

void show(engine::GameObject& holder, int k, bool on) {
    holder.child(k)->setActive(on);
}

bool keepsItsChain(int moped) {
    return moped == 14 || moped == 15 || moped == 18 || moped == 23;
}

}  // namespace

int* rendercamera::variantField(int type) {
    int* fields[10] = {&osakaytossa0, &osakaytossa1, &osakaytossa2, &osakaytossa3, &osakaytossa4,
                       &osakaytossa5, &osakaytossa6, &osakaytossa7, &osakaytossa8, &osakaytossa9};
    return type >= 0 && type < 10 ? fields[type] : nullptr;
}

void rendercamera::vaihaosatnaytille() {
    engine::GameObject& moped = *find(names::mopo1);
    engine::GameObject& exhaust = needPiece(moped, names::putkenpaikka);
    engine::GameObject& rear = *needPiece(moped, names::wheelBack).child(0);
    engine::GameObject& front = *needPiece(moped, names::wheelFront).child(0);
    engine::GameObject& sprocket = needPiece(moped, names::ratasparent);
    engine::GameObject& disc = needPiece(moped, "etujarrulevyparent");
    engine::GameObject& caliper = needPiece(moped, "caliberparent");
    for (int i = 0; i < 5; ++i) {
        show(exhaust, i, false);
        show(rear, i + 2, false);
        show(rear, i + 8, false);
        show(front, i + 1, false);
        show(front, i + 7, false);
        show(sprocket, i, false);
        show(disc, i, false);
        show(caliper, i, false);
    }
    // Child 0 of the wheelie bar and of the crash cage is their mount: it always shows.
    engine::GameObject& bar = needPiece(moped, "takarauta");
    engine::GameObject& cage = needPiece(moped, "takarauta2");
    show(bar, 1, false);
    show(cage, 1, false);

    show(disc, osakaytossa4, true);
    show(caliper, osakaytossa5, true);
    show(bar, osakaytossa8, true);
    show(cage, osakaytossa9, true);
    show(exhaust, osakaytossa0, true);

    if (mopo == 24) {
        // This moped's rims are whole wheels of their own.
        for (std::string_view w : {"wheel4", "wheel3"}) {
            engine::GameObject& wheel = needPiece(moped, w);
            for (int i = 0; i < 5; ++i) show(wheel, i, false);
            show(wheel, osakaytossa1, true);
        }
    } else {
        show(rear, osakaytossa1 + 2, true);
        show(rear, osakaytossa1 + 8, true);
        show(front, osakaytossa1 + 1, true);
        show(front, osakaytossa1 + 7, true);
    }

    show(sprocket, osakaytossa2, true);
    if (keepsItsChain(mopo)) return;
    engine::GameObject& chain = needPiece(moped, "ketjuparent");
    for (int i = 0; i < 3; ++i) show(chain, i, false);
    show(chain, osakaytossa3, true);
    if (osakaytossa3 == 2) sprocket.setLocalScale({1.4f, 1.4f, 1});
    if (osakaytossa3 == 1) sprocket.setLocalScale({0.8f, 0.8f, 1});
    if (osakaytossa3 == 0) sprocket.setLocalScale({1, 1, 1});
}

engine::Sequence rendercamera::vaihaosat() {
    co_await engine::waitSeconds(0.02f);
    for (int t = 0; t < 10; ++t)
        *variantField(t) = prefs().getInt(garage_keys::variantInUse(t, mopo));
    if (!find(names::mopo1)) obj().sendMessage(messages::viivettamopolle);
}

}  // namespace game
