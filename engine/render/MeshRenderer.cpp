/*
 * Keeps a renderer's material slots and decides which material each sub-mesh draws with. Files may
 * fill the slot list, the single first material, or both; mergeFirst() folds the single one into
 * slot 0 before the slots are read. The shared setters replace slots, while material() and
 * materials() put clones in them and remember those by address.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/assets/fields.h"

namespace engine {

namespace {
Asset<Material> slot(std::shared_ptr<Material> m) {
    std::string name = m ? m->name : std::string();
    return {std::move(name), std::move(m)};
}
}  // namespace

// Const because the const getters need it too. Emptying firstMaterial makes the merge happen once;
// otherwise each later call would put the old material back over slot 0.
void MeshRenderer::mergeFirst() const {
    auto* self = const_cast<MeshRenderer*>(this);
    if (!self->firstMaterial.ptr) return;
    if (self->sharedMaterialList.empty())
        self->sharedMaterialList.push_back(self->firstMaterial);
    else
        self->sharedMaterialList[0] = self->firstMaterial;
    self->firstMaterial = {};
}

void MeshRenderer::setup() {
    mergeFirst();
}

int MeshRenderer::materialCount() const {
    mergeFirst();
    return static_cast<int>(sharedMaterialList.size());
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    mergeFirst();
    return sharedMaterialList.empty() ? nullptr : sharedMaterialList[0].ptr;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    mergeFirst();
    if (sharedMaterialList.empty())
        sharedMaterialList.push_back(slot(std::move(m)));
    else
        sharedMaterialList[0] = slot(std::move(m));
}

std::vector<std::shared_ptr<Material>> MeshRenderer::sharedMaterials() const {
    mergeFirst();
    std::vector<std::shared_ptr<Material>> out;
    for (auto& a : sharedMaterialList) out.push_back(a.ptr);
    return out;
}

void MeshRenderer::setSharedMaterials(const std::vector<std::shared_ptr<Material>>& ms) {
    // Dropped unmerged, or the next merge would overwrite slot 0 of the new list.
    firstMaterial = {};
    sharedMaterialList.clear();
    for (auto& m : ms) sharedMaterialList.push_back(slot(m));
}

std::shared_ptr<Material> MeshRenderer::material() {
    mergeFirst();
    // Gives materials() a slot to clone, so that index 0 below exists.
    if (sharedMaterialList.empty()) sharedMaterialList.push_back(slot(defaultMaterial()));
    return materials()[0];
}

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
    mergeFirst();
    // Slots added since the last call get a null record and so are cloned below.
    ownedCopies_.resize(sharedMaterialList.size(), nullptr);
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < sharedMaterialList.size(); ++i) {
        auto& s = sharedMaterialList[i];
        // A clone of another renderer shares that renderer's copy until it asks for its own.
        if (!s.ptr || ownedCopies_[i] != s.ptr.get()) {
            // An empty slot clones the default material. The next call finds the recorded address
            // in the slot and returns the same copy.
            s = slot((s.ptr ? s.ptr : defaultMaterial())->clone());
            ownedCopies_[i] = s.ptr.get();
        }
        out.push_back(s.ptr);
    }
    return out;
}

const Material* MeshRenderer::drawnMaterial(int subMesh) const {
    // One step only: a renderer that itself follows another is not followed further.
    if (const MeshRenderer* src = materialsOf.get(); src && src != this && !src->materialsOf.get())
        return src->drawnMaterial(materialSlot + std::max(0, subMesh));
    mergeFirst();
    if (sharedMaterialList.empty()) return defaultMaterial().get();
    // Three slots and sub-mesh 5 give slot 2. The empty check above keeps size() - 1 from wrapping
    // round.
    size_t i = std::min(static_cast<size_t>(std::max(0, subMesh)), sharedMaterialList.size() - 1);
    const auto& m = sharedMaterialList[i].ptr;
    return m ? m.get() : defaultMaterial().get();
}

REGISTER_COMPONENT(MeshRenderer) {
    c.field("materials", &MeshRenderer::sharedMaterialList);
    c.field("material", &MeshRenderer::firstMaterial);
    REGISTER_FIELD(castShadows);
    REGISTER_FIELD(receiveShadows);
    REGISTER_FIELD(materialsOf);
    REGISTER_FIELD(materialSlot);
}

}  // namespace engine
