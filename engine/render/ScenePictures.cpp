/*
 * Keeps shared pictures in a map by name; setting a null picture erases the entry, and an unknown
 * name finds null.
 */
#include "engine/render/ScenePictures.h"

namespace engine {

void ScenePictures::set(const std::string& name, std::shared_ptr<Texture> picture) {
    if (!picture) {
        pictures_.erase(name);
        return;
    }
    pictures_[name] = std::move(picture);
}

std::shared_ptr<Texture> ScenePictures::find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

}  // namespace engine
