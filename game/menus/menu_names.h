/*
 * Holds the fixed strings by which menu code finds scene objects, along with a few preference
 * keys. Each constant ties code to data: its identifier can be changed with its uses, but its text
 * must stay equal to the name in the scene or the key in the store. The compiler can't check that
 * match, so a misspelt text shows up only when the lookup runs. Being inline constexpr, the
 * constants can be included in many sources without clashing.
 */
#pragma once
// Objects of the garage and ride menus that only the menu dispatcher looks up by name.
#include <string_view>

namespace game::menunames {

inline constexpr std::string_view levelwindow = "levelwindow";
inline constexpr std::string_view paintmenu = "paintmenu";
inline constexpr std::string_view ridermenu = "ridermenu";
inline constexpr std::string_view menuparent = "menuparent";
inline constexpr std::string_view decalsmenu = "decalsmenu";
inline constexpr std::string_view buydecalsmenu = "buydecalsmenu";
inline constexpr std::string_view buyspecialpaintmenu = "buyspecialpaintmenu";
inline constexpr std::string_view sellmenu = "sellmenu";
inline constexpr std::string_view bikeshopwindow = "bikeshopwindow";
inline constexpr std::string_view buybike = "buybike";
inline constexpr std::string_view mystatswindow = "mystatswindow";
inline constexpr std::string_view dailyrankingmenu = "dailyrankingmenu";
inline constexpr std::string_view statsmenu = "statsmenu";
inline constexpr std::string_view taskwindow = "taskwindow";
inline constexpr std::string_view settingmenu = "settingmenu";
inline constexpr std::string_view namemenu = "namemenu";
inline constexpr std::string_view helmetparent = "helmetparent";
inline constexpr std::string_view maalaamo = "maalaamo";
inline constexpr std::string_view alapalkkiparent = "alapalkkiparent";
inline constexpr std::string_view garageparent = "garageparent";
inline constexpr std::string_view kamerapaikkaukko = "kamerapaikkaukko";
inline constexpr std::string_view playfab = "playfab";
inline constexpr std::string_view playerstats = "playerstats";
inline constexpr std::string_view playerpopup = "playerpopup";
inline constexpr std::string_view gallerymenu = "gallerymenu";
// A separate name from the one above, as with levelwindow and levelwindow2; the ending must not be
// dropped.
inline constexpr std::string_view gallerymenu2 = "gallerymenu2";
inline constexpr std::string_view levelwindow2 = "levelwindow2";
inline constexpr std::string_view levelmenu = "levelmenu";
inline constexpr std::string_view vastusmopo = "vastusmopo";
// Only the stem of a name: spot 3 is "garagespot3". A string_view can't be appended to, so the
// user has to build a std::string from it.
inline constexpr std::string_view garagespot = "garagespot";  // + 1 to 8
inline constexpr std::string_view buypaintmenu = "buypaintmenu";

// Paint staging and the paint shop.
inline constexpr std::string_view maalauspaikka = "maalauspaikka";
inline constexpr std::string_view osat1 = "osat1";
inline constexpr std::string_view osat2 = "osat2";
// One text serves two purposes, so renaming the template object here would also change the key,
// and a guard stored under the old key would no longer be found.
inline constexpr std::string_view painthelp = "painthelp";  // the hint's template and guard key
inline constexpr std::string_view tarroittaa = "tarroittaa";  // key, stored only
// The text begins with a capital, unlike its identifier and the other names here.
inline constexpr std::string_view particles = "Particles";
inline constexpr std::string_view selectspraysize1 = "selectspraysize1";
inline constexpr std::string_view selectspraysize2 = "selectspraysize2";
inline constexpr std::string_view vannekeha = "vannekeha";
inline constexpr std::string_view tapit = "tapit";
inline constexpr std::string_view ratas2 = "ratas2";

// The texts of the statistics window.
inline constexpr std::string_view wheelieRecord = "wheelie record";
inline constexpr std::string_view wheelieRecord2 = "wheelie record2";
inline constexpr std::string_view maxWheeliespeed = "max wheeliespeed";
inline constexpr std::string_view hiddensfound = "hiddensfound";
inline constexpr std::string_view drivenkm = "drivenkm";

}  // namespace game::menunames
