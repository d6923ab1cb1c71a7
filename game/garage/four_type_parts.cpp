/*
 * Builds the model names for a part type, moped and level, and pairs each with the scene names it
 * belongs to. Level 0 may pick a moped's own wheels, while higher levels use models shared by all
 * mopeds; exhausts are named per moped at every level. tagsOf and modelsOf must use the same type
 * numbers, since one finds the old models and the other names the new ones.
 */
#include "game/garage/four_type_parts.h"

#include <string>

#include "game/common/names.h"

namespace game::four_type {

namespace {

bool among(int m, std::initializer_list<int> set) {
    for (int x : set)
        if (x == m) return true;
    return false;
}

// The mopeds whose level-0 wheels are their own: the small-wheeled, the old classic and the
// big scooters.
std::string ownRims(int m) {
    if (m == 3) return "monkey";
    if (m == 4) return "pv";
    if (among(m, {8, 13, 14, 15, 16})) return "iso";
    // An empty result means the moped has no rims of its own and modelsOf falls back to the
    // numbered ones.
    return {};
}

std::vector<Placement> wheels(const std::string& front, const std::string& rear) {
    return {{front, names::wheelFront, names::wheelFront1},
            {rear, names::wheelBack, names::wheelBack1}};
}

}  // namespace

std::vector<std::string_view> tagsOf(int k) {
    switch (k) {
        case 0:
            return {"etuvanne", "takavanne"};
        case 1:
            return {"etukumi", "takakumi"};
        case 2:
            return {"putkiparent"};
        case 3:
            return {"jarrulevy", "jarrucaliber"};
        default:
            return {};
    }
}

std::vector<Placement> modelsOf(int k, int m, int n) {
    const std::string num = std::to_string(n);
    switch (k) {
        case 0: {
            // Moped 3 at level 0 gets "vanneparentetumonkey" in front; at level 2 it gets
            // "vanneparentetu02" like any other moped.
            const std::string own = n == 0 ? ownRims(m) : std::string();
            if (!own.empty()) return wheels("vanneparentetu" + own, "vanneparenttaka" + own);
            return wheels("vanneparentetu0" + num, "vanneparenttaka0" + num);
        }
        case 1:
            // Mopeds 3 and 4 have their own rims but not their own tyres, so they take the
            // numbered tyres even at level 0.
            if (n == 0 && among(m, {8, 13, 14, 15, 16}))
                return wheels("vannekehaetuiso", "vannekehatakaiso");
            return wheels("vannekehaetu0" + num, "vannekehataka0" + num);
        case 2:
            // The moped number comes before the level: moped 5 at level 2 gives "putkiparent52".
            return {{"putkiparent" + std::to_string(m) + num, names::putkenpaikka,
                     names::putkenpaikka}};
        case 3: {
            // This set differs from the big-wheel one: 8 is not in it and 22 to 26 are. Moped 22
            // at level 1 gets "jarrulevyparentd1", moped 8 gets "jarrulevyparent1".
            const std::string d = among(m, {13, 14, 15, 16, 22, 23, 24, 25, 26}) ? "d" : "";
            return {{"jarrulevyparent" + d + num, "etujarrulevyparent", "etujarrulevyparent"},
                    {"caliberparent" + d + num, "etujarrulevyparent", "caliberparent"}};
        }
        default:
            return {};
    }
}

}  // namespace game::four_type
