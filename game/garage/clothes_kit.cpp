/*
 * Shared helpers that put clothing on a rider's meshes. Callers look up a material or texture with
 * entry and pass the result to wear or showOutfit, which do nothing on null, so a bad stored
 * number leaves the piece unchanged. showHelmet works on child objects instead and swaps whole
 * models.
 */
#include "game/garage/clothes_kit.h"

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/MeshRenderer.h"

namespace game::clothes {

int slotOf(int type) {
    switch (type) {
        case kGloves:
            return 2;
        case kJeans:
            return 3;
        case kBoots:
            return 4;
        // The jacket takes this branch, and so does every type without a slot of its own, such as
        // the visor.
        default:
            return 1;
    }
}

namespace {

template <class A>
decltype(A::ptr) pick(const std::vector<A>& table, int n, std::string_view what) {
    // An entry inside the table can still hold no asset, so it is refused like a number out of
    // range. With 4 entries, 3 is the last number accepted.
    if (n < 0 || n >= static_cast<int>(table.size()) || !table[static_cast<size_t>(n)].ptr) {
        engine::log("clothes: ", what, " ", n, " is not in the table of ", table.size(),
                    "; that piece stays as it is");
        return nullptr;
    }
    return table[static_cast<size_t>(n)].ptr;
}

}  // namespace

std::shared_ptr<engine::Material> entry(const std::vector<MaterialAsset>& table, int n,
                                        std::string_view what) {
    return pick(table, n, what);
}

std::shared_ptr<engine::Texture> entry(const std::vector<TextureAsset>& table, int n,
                                       std::string_view what) {
    return pick(table, n, what);
}

engine::MeshRenderer& renderer(engine::GameObject& o) {
    return engine::need(o.getComponent<engine::MeshRenderer>(), "a rider piece has no renderer");
}

void wear(engine::GameObject& o, const std::shared_ptr<engine::Material>& m) {
    if (m) renderer(o).setSharedMaterial(m);
}

void showHelmet(engine::GameObject& holder, int model) {
    for (int k = 0; k < kHelmetModels; ++k) holder.child(k)->setActive(false);
    holder.child(model)->setActive(true);
}

void showOutfit(engine::GameObject& mesh, const std::shared_ptr<engine::Texture>& picture) {
    if (!picture) return;
    auto slots = renderer(mesh).materials();
    if (slots.size() < 2) throw engine::MissingObject("\"" + mesh.name() + "\" has no jacket slot");
    // The texture changes on the material already in slot 1; the material itself is not replaced,
    // hence the check for two slots above.
    slots[1]->texture = picture;
}

}  // namespace game::clothes
