#pragma once
// The ride's pause: the player's moped "mopo" frozen in place with its wheelie angle kept, and
// released again as it was. Shared by the game menu's openers and closers.
namespace game {

class showoptions2;

namespace ride_pause {

// The network rides (build indices 3, 5 and 6) and build index 8 never freeze the moped.
bool keepsRiding(int buildIndex);
// Freezes the moped; `hideRig` also hides its child 0. A moped stopped after its start-up had
// released it (crashed, or stopped at a goal) is left exactly as it is.
void freeze(const showoptions2& from, bool hideRig);
// Releases a moped the pause froze; one it left alone stays as it is.
void release(const showoptions2& from);

}  // namespace ride_pause
}  // namespace game
