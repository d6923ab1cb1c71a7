#pragma once
// Draws the MeshFilter's mesh with one material per sub-mesh (the last material covers any
// further sub-meshes). Shared materials batch across renderers; material()/materials() give
// this renderer its own copies, which change it alone.
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    // The slots (file field "materials"); code changes them through the calls below so that
    // clones of this object copy what it shows.
    std::vector<Asset<Material>> sharedMaterialList;
    Asset<Material> firstMaterial;  // file field "material": taken into slot 0
    bool castShadows = true;
    bool receiveShadows = true;
    // A piece that dresses like another renderer (a rider's limbs in the body's clothes): its
    // sub-mesh i draws with that renderer's slot materialSlot + i, whatever it holds then.
    Ref<MeshRenderer> materialsOf;
    int materialSlot = 0;

    void setup() override;

    // The shared material in slot 0 (what files name); setting it drops an own copy there.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(const std::vector<std::shared_ptr<Material>>& ms);
    // This renderer's own copy of slot 0 (made on first use).
    std::shared_ptr<Material> material();
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(const std::vector<std::shared_ptr<Material>>& ms) { setSharedMaterials(ms); }
    int materialCount() const;
    // The material drawn on sub-mesh i (default material when there are none).
    const Material* drawnMaterial(int subMesh) const;

  private:
    void mergeFirst() const;
    std::vector<const Material*> ownedCopies_;  // copies this renderer made, by slot
};

}  // namespace engine
