// Every message the game sends by name reaches a method some class registers: a misspelt or
// renamed message would otherwise reach nothing, silently. Names that wait for a class still
// to be built are listed apart and must not be registered yet (the list shrinks as they land).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/registry.h"
#include "game/common/messages.h"

namespace {

bool awaited(std::string_view name) {
    return std::find(game::messages::awaited.begin(), game::messages::awaited.end(), name) !=
           game::messages::awaited.end();
}

TEST(MessageNames, EverySentNameIsAMethodOfSomeClassUnlessItsClassIsAwaited) {
    const engine::Registry& r = engine::Registry::get();
    for (std::string_view name : game::messages::all) {
        if (awaited(name))
            EXPECT_FALSE(r.knowsMethod(name)) << name << " is registered now: take it off the list";
        else
            EXPECT_TRUE(r.knowsMethod(name)) << "no class registers " << name;
    }
    for (std::string_view name : game::messages::awaited)
        EXPECT_NE(std::find(std::begin(game::messages::all), std::end(game::messages::all), name),
                  std::end(game::messages::all))
            << name << " is awaited but never sent";
}

}  // namespace
