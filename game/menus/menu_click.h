#pragma once
// The button click of the menus, played by the shared sound player when the scene has one.
namespace engine {
class Component;
}

namespace game {

void menuClick(const engine::Component& from);

}  // namespace game
