#pragma once
// An option row: the buttons of one garage choice are siblings under one parent, in option
// order; the chosen one's picture turns white and the others' grey.
namespace engine {
class GameObject;
}

namespace game {

// Greys the pictures of children from..to of the parent, then whitens the chosen object's.
// A child without a picture stops the operation there.
void tintRow(engine::GameObject& parent, int from, int to, engine::GameObject& chosen);

}  // namespace game
