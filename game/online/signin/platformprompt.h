#pragma once
// The embedded games platform's sign-in prompt on screen: while the platform waits for the
// player's answer, the panel shows which profile signs in, with a sign-in button, a "Not now"
// button and a close button (both answer no). Sits on an object of the garage's canvas that
// stays on; the panel is its own child and is switched on and off with the platform's prompt.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class platformprompt : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> question;

    void update() override;
    void accept();
    void cancel();

  private:
    void answer(bool yes);
};

}  // namespace game
