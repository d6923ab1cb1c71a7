// The display-name update: "myname" as it is stored when the step runs, then the chain's next
// request. A name the backend refuses ends the chain here.
#include <functional>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/online/backend/playfaboma_views.h"
#include "services/backend/client/Backend.h"

namespace game {

using P = playfaboma;

// Turns a member-function step into a callable for updateDisplayNameThen. The null test sits
// inside the lambda, so a chain that passes nullptr, as paivitanimi and paivitanimi3cc do, still
// sends its name and simply stops after the answer.
void playfaboma::updateDisplayName(Step next) {
    updateDisplayNameThen([this, next] {
        if (next) (this->*next)();
    });
}

// `next` runs from the success callback and must hold a callable, since calling an empty
// std::function throws. The failure callback logs and never touches it.
void playfaboma::updateDisplayNameThen(std::function<void()> next) {
    backend().updateDisplayName(
        prefs().getString("myname"), engine::Owner::of(this),
        [next = std::move(next)](const services::Done&) { next(); },
        [](const services::BackendError& e) {
            engine::log("Got an error setting the display name");
            engine::log(e.report);
        });
}

// These steps differ only in what follows a successful update; the posts hand them on as their
// `next`, for example savetaleaderboard20, then paivitanimi20, then lataaleaderboard20.
void playfaboma::paivitanimi20000() { updateDisplayName(&P::lataaleaderboard20000); }
void playfaboma::apaivitanimi20000() { updateDisplayName(&P::alataaleaderboard20000); }
void playfaboma::paivitanimi2() { updateDisplayName(&P::lataaleaderboard2); }
void playfaboma::paivitanimi20() { updateDisplayName(&P::lataaleaderboard20); }
void playfaboma::paivitanimi200() { updateDisplayName(&P::lataaleaderboard200); }
void playfaboma::paivitanimi2000() { updateDisplayName(&P::lataaleaderboard2000); }
void playfaboma::paivitanimi3() { updateDisplayName(&P::lataaleaderboard3); }
void playfaboma::paivitanimi3c1() { updateDisplayName(&P::lataaleaderboard3c1); }
void playfaboma::paivitanimi3cc() { updateDisplayName(nullptr); }
void playfaboma::paivitanimi20saveta() { updateDisplayName(&P::savetastuntti); }
void playfaboma::apaivitanimi20saveta() { updateDisplayName(&P::asavetastuntti); }
void playfaboma::paivitanimi20savetaa() { updateDisplayName(&P::savetastunttiii); }
void playfaboma::paivitanimi() { updateDisplayName(nullptr); }

void playfaboma::paivitanimi3c() {
    // Stored before the request goes out, so the default stays even when the name is refused.
    // hasKey tests presence, so an existing value is kept whatever it is.
    if (!prefs().hasKey("myrecordbike2")) prefs().setString("myrecordbike2", "00");
    updateDisplayName(&P::lataaleaderboard3c);
}

void playfaboma::paivitanimi20lataaenemy() { updateDisplayName(&P::lataaenemyt); }
void playfaboma::paivitanimi20lataaenemyq() { updateDisplayName(&P::lataaenemytq); }

}  // namespace game
