/*
 * Maps a category and level of the coin parts shop to preference keys, a price, preview pieces and
 * a field of the moped record. show() hides and shows children of named holders through only(),
 * then always realigns the rear wheel. The functions keep no state of their own, so the caller
 * passes in moped, category, level and paid flag.
 */
#include "game/garage/coin_parts.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/garage/rendertiedot.h"

namespace game::coin_parts {

namespace {

// The order must match the Category numbers, because word() uses the category as the index and
// these words become part of the stored keys.
constexpr std::string_view kWords[kCategories] = {"rim",        "exhaust", "brake",
                                                  "suspension", "turbo",   "nitro"};

}  // namespace

void only(engine::GameObject& holder, int k, int from, int to) {
    // A k outside from..to hides the whole range.
    for (int i = from; i <= to; ++i) engine::need(holder.child(i)).setActive(i == k);
}

std::string_view word(int category) {
    return category >= 0 && category < kCategories ? kWords[category] : std::string_view{};
}

std::string levelKey(int moped, int category) {
    return std::to_string(moped) + std::string(word(category));
}

std::string paidKey(int moped, int category, int level) {
    // Moped 3, category 1, level 2 gives "3exhaustpaid2", built on the level key "3exhaust".
    return levelKey(moped, category) + "paid" + std::to_string(level);
}

int price(int moped, int level, bool paid) {
    if (paid || level < 2) return 0;
    // Moped numbers start at 0, hence the + 1: moped 0 pays 5000 a level and moped 2 pays 15000.
    return 5000 * (moped + 1);
}

void alignRearWheel(const engine::Component& by) {
    engine::GameObject& wheel = *by.find("WheelBack1");
    const engine::Vec3 at = wheel.position();
    // Just x is taken from the anchor; the wheel keeps its own height and z.
    wheel.setPosition({by.find("takarenkaanpaikka")->position().x, at.y, at.z});
}

void show(const engine::Component& by, int category, int level) {
    if (level >= 1 && level <= kTopLevel) {
        switch (category) {
            case exhaust:
                only(*by.find("putkenpaikka1"), level - 1, 0, 4);
                break;
            case brakes:
                only(*by.find("chassisparent"), level - 1, 0, 4);
                break;
            case suspension:
                only(*by.find("iskarinpaikka"), level - 1, 0, 4);
                break;
            case nitro:
                only(*by.find("nitronpaikka"), level - 1, 0, 4);
                break;
            case turbo:
                // Every level from 2 up shows the one big turbo.
                only(*by.find("turbonpaikka"), level == 1 ? 0 : 1, 0, 1);
                break;
            case rims:
                // The rear wheel's rims are children 1..5 and the front wheel's are 0..4, so level
                // 3 shows rear child 3 and front child 2.
                only(*by.find("WheelBack1"), level, 1, 5);
                only(*by.find("WheelFront1"), level - 1, 0, 4);
                break;
            default:
                break;
        }
    }
    // This runs for a level outside 1..5 too, when no piece has changed.
    alignRearWheel(by);
}

int* recordField(rendertiedot& r, int category) {
    switch (category) {
        case rims:
            return &r.boughtrim;
        case exhaust:
            return &r.boughtmotor;
        case brakes:
            return &r.boughtchasis;
        case turbo:
            return &r.boughtturbo;
        case nitro:
            return &r.boughtnitro;
        default:
            return nullptr;
    }
}

}  // namespace game::coin_parts
