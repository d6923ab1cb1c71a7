#pragma once
// Which mesh an object shows; the MeshRenderer beside it draws it.
#include <memory>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
  public:
    Asset<Mesh> mesh;  // {"mesh": "box"}

    Mesh* get() const { return mesh.get(); }
    void setMesh(std::shared_ptr<Mesh> m) {
        mesh.name = m ? m->name : std::string();
        mesh.ptr = std::move(m);
    }
};

}  // namespace engine
