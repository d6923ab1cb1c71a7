/*
 * Turns a part type, a moped and a version into the models to attach. names picks the template
 * name stems by moped group, row supplies the tags and the usual anchor and parent, and modelsOf
 * joins the two, appending the version and overriding the placement of a rear or fender model. The
 * type index k is the shared key, so the rows of the table and the cases in names must keep the
 * same order. tagsOf and modelsOf check its range before they use row, which does not. All the
 * data is constant, so calls may come in any order.
 */
#include "game/garage/sixteen_type_parts.h"

#include <initializer_list>
#include <string>

namespace game::sixteen_type {

namespace {

using Set = std::initializer_list<int>;
// kScooters, kBigBikes and the pair 7 and 9 share no number, so the order in which names tests
// them does not change the result. A moped added to two of them would make it matter.
constexpr Set kScooters = {8, 15, 21, 22, 30};
constexpr Set kBigBikes = {10, 11, 13, 16, 17, 18, 19, 23, 24, 25, 26, 29};
// Overlaps the scooters on 8, 21 and 30 but leaves out 15 and 22, which therefore get the plain
// names in cases 3 and 4.
constexpr Set kSmallFrames = {7, 8, 9, 21, 30};
// The big bikes without moped 10, which has the big-bike rims and tyres but the ordinary disc and
// caliper names.
constexpr Set kBigBrakes = {11, 13, 16, 17, 18, 19, 23, 24, 25, 26, 29};

bool in(int m, Set set) {
    for (int x : set)
        if (x == m) return true;
    return false;
}

// A moped's own name part from a table of mopeds, or the fallback.
struct Own {
    int moped;
    const char* name;
};
// The first matching row wins and its name replaces the whole fallback. Case 1 uses the result as
// a suffix, cases 12 and 13 as the full stem. The table only has to live through the call, since
// the result is a string of its own.
std::string ownOr(int m, std::initializer_list<Own> table, std::string fallback) {
    for (const Own& o : table)
        if (o.moped == m) return o.name;
    return fallback;
}

struct TypeRow {
    std::vector<std::string_view> tags;
    std::string_view anchor;
    std::string_view parent;  // of the single model (the wheels and the fender have their own)
};

// Indexes the table directly, so k must already be within 0..kTypes-1. The table is built on the
// first call and then kept, so the returned reference stays valid.
const TypeRow& row(int k) {
    static const TypeRow rows[kTypes] = {
        {{"etuvanne", "takavanne"}, "WheelFront", "WheelFront1"},
        {{"putkiparent"}, "putkenpaikka", "putkenpaikka"},
        {{"etukumi", "takakumi"}, "WheelFront", "WheelFront1"},
        {{"tanko"}, "tangonpaikka", "tangonpaikka"},
        {{"tupet"}, "tuppiparent", "tuppiparent"},
        {{"keula"}, "etupumppujenpaikka", "etupumppujenpaikka"},
        {{"takaiskari"}, "takaiskarinpaikka", "takaiskarinpaikka"},
        {{"etualaputki"}, "etuputkienalapaikka", "etuputkienalapaikka"},
        {{"etualasuoja"}, "etusuojienpaikka", "etusuojienpaikka"},
        {{"etumaski"}, "etumaskinpaikka", "etumaskinpaikka"},
        {{"jarrulevy"}, "etujarrulevyparent", "etujarrulevyparent"},
        {{"jarrucaliber"}, "caliberparent", "caliberparent"},
        {{"alkukayra"}, "alkukayranpaikka", "alkukayranpaikka"},
        {{"penkki"}, "penkinpaikka", "penkinpaikka"},
        {{"tankki", "lokari"}, "katteidenpaikka", "katteidenpaikka"},
        {{"leverparent"}, "leverpaikka", "leverpaikka"},
    };
    return rows[k];
}

// The template names of type k on moped m, without the version number.
std::vector<std::string> names(int k, int m, bool fourStroke) {
    // Order inside a result matters: modelsOf takes the second name as the rear model for types 0
    // and 2 and as the fender for type 14.
    switch (k) {
        case 0: {
            // Moped 8 gives etuvanneparentskootteri and takavanneparentskootteri; moped 3 is in no
            // group and gives the bare stems.
            const std::string g = in(m, {7, 9})      ? "monkey"
                                  : in(m, kScooters) ? "skootteri"
                                  : in(m, kBigBikes) ? "h2"
                                                     : "";
            return {"etuvanneparent" + g, "takavanneparent" + g};
        }
        case 1:
            // Finer than the groups: scooter 15 has its own name, while big bikes 26 and 29 have
            // no row and use plain putkiparent. Moped 18 in version 3 ends up as
            // putkiparentdiavel3.
            return {"putkiparent" + ownOr(m,
                                          {{7, "monkey"},
                                           {8, "skootteri"},
                                           {21, "skootteri"},
                                           {22, "skootteri"},
                                           {30, "skootteri"},
                                           {15, "scooteriso"},
                                           {16, "bmw"},
                                           {17, "hyper"},
                                           {18, "diavel"},
                                           {19, "diavel"},
                                           {9, "pv"},
                                           {10, "v2"},
                                           {11, "h2"},
                                           {24, "h2"},
                                           {25, "h2"},
                                           {13, "duc"},
                                           {23, "motogp"},
                                           {3, "apr"},
                                           {28, "apr"}},
                                          "")};
        case 2: {
            // The suffixes differ from those of the rims for the same groups (bike against h2,
            // skooter against skootteri), so the two cases cannot share one string.
            const std::string g = in(m, {7, 9})      ? "monkey"
                                  : in(m, kBigBikes) ? "bike"
                                  : in(m, kScooters) ? "skooter"
                                                     : "";
            return {"etukumiparent" + g, "takakumiparent" + g};
        }
        case 3:
            return {in(m, kSmallFrames) ? "tankoparentmonkey" : "tankoparent"};
        case 4:
            return {in(m, kSmallFrames) ? "tupitmonkey" : "tupit"};
        case 5:
            return {m == 7 ? "keulamonkey" : "keula"};
        case 6:
            return {"takaiskariparent"};
        case 7:
            return {m == 7 ? "alaputkimonkey" : "alaputki"};
        case 8:
            return {"etusuojaparent"};
        case 9:
            return {"etumaskiparent"};
        case 10:
            return {in(m, kBigBrakes) ? "diskparenth2" : "diskparent"};
        case 11:
            return {in(m, kBigBrakes) ? "caliberparenth2" : "caliberparent"};
        case 12:
            // The rows hold full names because moped 23 does not follow the common stem.
            // fourStroke matters only for mopeds without a row: moped 3 with it set, in version 2,
            // gives alkukayraparent4t2.
            return {ownOr(m,
                          {{7, "alkukayraparentmonkey"},
                           {9, "alkukayraparentpv"},
                           {10, "alkukayraparentv2"},
                           {17, "alkukayraparenthyper"},
                           {23, "alkukayramotogp"},
                           {18, "alkukayraparentdiavel"},
                           {19, "alkukayraparentdiavel"}},
                          fourStroke ? "alkukayraparent4t" : "alkukayraparent2t")};
        case 13:
            // A moped without a row gets its number in the name, so moped 21 in version 2 becomes
            // penkkiparent212. Spellings do not follow the exhaust table: moped 8 is scootteri
            // here and skootteri there.
            return {ownOr(m,
                          {{7, "penkkiparentmonkey"},
                           {8, "penkkiparentscootteri"},
                           {9, "penkkiparentpv"},
                           {10, "penkkiparentv2"},
                           {13, "penkkiparentduc"},
                           {15, "penkkiparentskootteriiso"},
                           {16, "penkkiparentbmw"},
                           {17, "penkkiparenthyper"},
                           {18, "penkkiparentdiavel"},
                           {19, "penkkiparentmonster"},
                           {23, "penkkimotogp"},
                           {24, "penkkiparenthonda"},
                           {25, "penkkiparentr1"},
                           {26, "penkkiparentrc8"},
                           {29, "penkkiparentbusa"}},
                          "penkkiparent" + std::to_string(m))};
        case 14:
            // With a single name, modelsOf never reaches the fender placement for moped 23, though
            // tagsOf still lists both tags for the type.
            if (m == 23) return {"kateparentmotogp"};
            return {"kateparent" + std::to_string(m), "lokariparent" + std::to_string(m)};
        case 15:
            return {"leverparent"};
        default:
            return {};
    }
}

}  // namespace

std::vector<std::string_view> tagsOf(int k) {
    // The check has to come before row. The returned vector is a copy, but its views point at
    // string literals and stay valid.
    if (k < 0 || k >= kTypes) return {};
    return row(k).tags;
}

std::vector<Placement> modelsOf(int k, int m, int n, bool fourStroke) {
    if (k < 0 || k >= kTypes) return {};
    const std::string v = std::to_string(n);
    std::vector<std::string> base = names(k, m, fourStroke);
    std::vector<Placement> out;
    for (size_t i = 0; i < base.size(); ++i) {
        Placement p{base[i] + v, row(k).anchor, row(k).parent};
        // The row holds the front placement, so the second model is redirected to the rear wheel.
        // Type 0 on moped 7 in version 4 yields etuvanneparentmonkey4 at WheelFront and
        // takavanneparentmonkey4 at WheelBack.
        if (i == 1 && (k == 0 || k == 2)) p = {base[i] + v, "WheelBack", "WheelBack1"};
        if (i == 1 && k == 14) p = {base[i] + v, "lokaripaikka", "lokaripaikka"};
        out.push_back(p);
    }
    return out;
}

bool keepsScale(int k, int m) {
    if (k == 1 || k == 6) return true;
    // True exactly when case 2 of names adds no suffix, so a tyre group added there needs the same
    // test here. Moped 3 keeps the scale; mopeds 7, 8 and 10 do not.
    return k == 2 && !in(m, {7, 9}) && !in(m, kBigBikes) && !in(m, kScooters);
}

}  // namespace game::sixteen_type
