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
    c.field("helmetnumber", &C::helmetnumber);
    c.field("owned", &C::owned);
    c.field("price", &C::price);
    c.field("coins", &C::coins);
    c.field("helmett7", &C::helmett7);
    c.method("selectnow", &C::selectnow);
}

}  // namespace game
