#pragma once
// Outside pages the menus open: the address is the setting of that name (links.licence,
// links.privacy, links.store, links.groupChat, links.videoChannel). A missing address, or one
// that is not http or https, opens nothing and logs the setting's name, never its value.
#include <string_view>

namespace engine {
class Component;
}

namespace game {

bool openLink(const engine::Component& from, std::string_view setting);

}  // namespace game
