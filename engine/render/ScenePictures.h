#pragma once
// Pictures made while the scene runs (a download, a camera's render texture), held by name so
// that UI images show them: an Image whose sprite names a picture held here draws that
// picture instead of the asset of that name. The pictures go with their scene.
//
//   scene.system<engine::ScenePictures>().set("gallery/3", texture);
//   image->sprite.name = "gallery/3";
#include <map>
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "engine/render/texture.h"

namespace engine {

class Scene;

class ScenePictures : public SceneSystem {
  public:
    explicit ScenePictures(Scene&) {}
    // Replaces any picture of that name (the old one is released once nothing draws it).
    void set(const std::string& name, std::shared_ptr<Texture> picture);
    void remove(const std::string& name) { pictures_.erase(name); }
    std::shared_ptr<Texture> find(const std::string& name) const;
    size_t size() const { return pictures_.size(); }

  private:
    std::map<std::string, std::shared_ptr<Texture>> pictures_;
};

}  // namespace engine
