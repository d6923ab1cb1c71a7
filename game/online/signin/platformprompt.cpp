/*
 * Mirrors the embedded platform's prompt state onto a panel by polling it each frame, and passes
 * the player's yes or no back. Both buttons' methods go through answer.
 */
#include "game/online/signin/platformprompt.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/Text.h"
#include "game/menus/menu_click.h"
#include "services/hub/Services.h"
#include "services/platform/EmbeddedPlatform.h"

namespace game {

namespace {
services::EmbeddedPlatform* embedded(engine::Component& c) {
    return services::Services::of(c.engine()).embeddedPlatform();
}
}  // namespace

void platformprompt::update() {
    engine::GameObject* p = panel.get();
    if (!p) return;
    services::EmbeddedPlatform* platform = embedded(*this);
    // Without an embedded platform this is false, so a panel left on is switched off.
    const bool waiting = platform && platform->promptShown();
    // Work is done only when the state changes, so the question is written once per prompt, before
    // the panel shows.
    if (waiting == p->activeSelf()) return;
    if (waiting)
        if (engine::Text* q = question.get())
            q->text = "Sign in to the games platform as " + platform->profile().userName + "?";
    p->setActive(waiting);
}

void platformprompt::answer(bool yes) {
    menuClick(*this);
    if (services::EmbeddedPlatform* platform = embedded(*this)) platform->answerPrompt(yes);
    // Hides the panel at once instead of waiting for the next update.
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void platformprompt::accept() { answer(true); }
void platformprompt::cancel() { answer(false); }

REGISTER_COMPONENT(platformprompt) {
    REGISTER_FIELD(panel);
    REGISTER_FIELD(question);
    c.method("accept", &platformprompt::accept);
    c.method("cancel", &platformprompt::cancel);
}

}  // namespace game
