// The praise popup that the ride asks for when a wheelie ends: the word by level, the stars by
// the popup's own behaviour.
#include <array>

#include "engine/core/failure.h"
#include "game/common/labels.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/kehu.h"

namespace game {

namespace {

constexpr std::array<const char*, 7> kWords = {"Ok!",        "Nice!",    "Good!", "Great!",
                                               "Excellent!", "Perfect!", "Super!"};

}  // namespace

void bikespawn::spawnaakehu(int maara) {
    engine::guard(this, "praise", [&] {
        kehunmaara = maara;
        engine::GameObject* o = underCanvas("kehu");
        o->setName("kehu");
        engine::need(o->getComponent<game::kehu>(), "praise without kehu").aktivoiny(kehunmaara);
        if (kehunmaara >= 0 && kehunmaara < static_cast<int>(kWords.size()))
            setLabel(*o->child(0), kWords[static_cast<size_t>(kehunmaara)]);
    });
}

}  // namespace game
