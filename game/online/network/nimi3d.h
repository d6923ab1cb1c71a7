#pragma once
// The name tag over another player's moped: the owner's description "#07 'Rider'" without its
// first five characters, set once, 2 m above the moped, turned to the camera every frame.
#include <string>

#include "engine/core/component.h"

namespace game {

class nimi3d : public engine::Component {
  public:
    void start() override;
    void update() override;
    // The tag's text of an owner: actor 7 "Rider" gives "Rider'", actor 123 "'Rider'".
    static std::string tagText(int actor, const std::string& nickname);
};

}  // namespace game
