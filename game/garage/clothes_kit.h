#pragma once
// What the rider shop and the clothes component share: the clothes keys, the rider's material
// slots, and table look-ups that refuse a number outside their table.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game::clothes {

using MaterialAsset = engine::Asset<engine::Material>;
using TextureAsset = engine::Asset<engine::Texture>;

// Clothes types: 0 gloves, 1 jeans, 2 boots, 3 jacket, 4 visor, 5 helmet design.
inline constexpr int kGloves = 0, kJeans = 1, kBoots = 2, kJacket = 3, kVisor = 4, kDesign = 5;
// The rider mesh's material slot each of the first four types dresses (slot 0 is the skin).
int slotOf(int type);
inline constexpr int kSlots = 5;
inline constexpr int kHelmetModels = 4;

inline std::string inUse(int type) {
    return "clothesinuse" + std::to_string(type);
}
inline std::string taken(int type, int item) {
    return "clothespaid" + std::to_string(type) + std::to_string(item);
}
inline std::string outfitUnlocked(int outfit) {
    return "outfitunlocked" + std::to_string(outfit);
}
inline constexpr std::string_view kOutfit = "outfit";
inline constexpr std::string_view kHelmetis = "helmetis";
inline constexpr std::string_view kHelmettype = "helmettype";
inline constexpr std::string_view kConfirm = "buyupgradesnow2";
inline constexpr std::string_view kSkinMesh = "Skin_Mesh";
inline constexpr std::string_view kHelmetparent = "helmetparent";
inline constexpr std::string_view kRidermenu = "ridermenu";
inline constexpr std::string_view kCoinText = "coins";

// Entry n of a table, or null with one log line naming the table when n is outside it (a
// stored number from an older or damaged save must not read past the table).
std::shared_ptr<engine::Material> entry(const std::vector<MaterialAsset>& table, int n,
                                        std::string_view what);
std::shared_ptr<engine::Texture> entry(const std::vector<TextureAsset>& table, int n,
                                       std::string_view what);

engine::MeshRenderer& renderer(engine::GameObject& o);
// Gives the object's renderer this material in slot 0; a null material leaves it as it is.
void wear(engine::GameObject& o, const std::shared_ptr<engine::Material>& m);
// Children 0..3 of a helmet holder hidden, then child `model` shown.
void showHelmet(engine::GameObject& holder, int model);
// The rider's slot 1 shows this outfit picture over its jacket; null leaves it as it is.
void showOutfit(engine::GameObject& mesh, const std::shared_ptr<engine::Texture>& picture);

}  // namespace game::clothes
