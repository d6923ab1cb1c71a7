#pragma once
// The coin parts shop's six categories: key words, rows of "partsmenu", preview pieces on the
// shop's preview moped, and how a level shows there.
#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {
class rendertiedot;
}

namespace game::coin_parts {

// Category numbers, as the level buttons carry them; the row of category c is child c of
// "partsmenu" and its level-L button child L of the row.
enum Category { rims = 0, exhaust = 1, brakes = 2, suspension = 3, turbo = 4, nitro = 5 };
inline constexpr int kCategories = 6;
inline constexpr int kTopLevel = 5;

std::string_view word(int category);
// The stored level N + word, and the paid flag N + word + "paid" + L.
std::string levelKey(int moped, int category);
std::string paidKey(int moped, int category, int level);

// Every unpaid level from 2 up costs the same on one moped; level 1 is free.
int price(int moped, int level, bool paid);

// Child k of the holder shown and the others of from..to hidden.
void only(engine::GameObject& holder, int k, int from, int to);

// Level L of the category on the preview pieces (a level outside 1..5 shows nothing new),
// then the rear-wheel alignment.
void show(const engine::Component& by, int category, int level);
// The preview moped's rear wheel stands over the moped's rear-wheel anchor.
void alignRearWheel(const engine::Component& by);
// The preview record's field of the category (none for suspension).
int* recordField(rendertiedot& r, int category);

}  // namespace game::coin_parts
