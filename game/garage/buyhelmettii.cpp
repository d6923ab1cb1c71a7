#include "game/garage/buyhelmettii.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/garage/clothes_kit.h"

namespace game {

using namespace clothes;

void buyhelmettii::start() {
    engine::guard(this, "buyhelmettii start", [&] {
        engine::Prefs& p = prefs();
        if (p.hasKey(kHelmetis))
            showHelmet(engine::need(helmett7.get(), "no helmet stand"), p.getInt(kHelmetis));
        else
            p.setInt(kHelmetis, 0);
        // Every helmet is free: the price marks of the other models go.
        if (helmetnumber > 0) {
            destroy(obj().child(2));
            destroy(obj().child(1));
        }
    });
}

void buyhelmettii::selectnow() {
    engine::guard(this, "selectnow", [&] {
        engine::Prefs& p = prefs();
        p.setInt(kHelmetis, helmetnumber);
        // The ride camera shows "helmettype" and the crash "helmetis": both name this model,
        // so the ride wears the helmet chosen here.
        p.setInt(kHelmettype, helmetnumber);
        showHelmet(engine::need(find(kHelmetparent).get(), "no helmet holder"), helmetnumber);
        showHelmet(engine::need(helmett7.get(), "no helmet stand"), helmetnumber);
    });
}

REGISTER_COMPONENT(buyhelmettii) {
    using C = buyhelmettii;
    REGISTER_FIELD(helmetnumber);
    REGISTER_FIELD(owned);
    REGISTER_FIELD(price);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(helmett7);
    c.method("selectnow", &C::selectnow);
}

}  // namespace game
