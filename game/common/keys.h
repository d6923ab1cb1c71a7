#pragma once
// Preferences keys that several parts of the game read or write. A key that carries a number
// holds its decimal text glued to the word (see perMoped / numbered below).
#include <string>
#include <string_view>

namespace game::keys {

// Wallet, choice of moped and map, the player.
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view mopo = "mopo";
inline constexpr std::string_view maa = "maa";
inline constexpr std::string_view myname = "myname";
inline constexpr std::string_view exp = "exp";
inline constexpr std::string_view totalexp = "totalexp";
inline constexpr std::string_view currentlevel = "currentlevel";

// Records.
inline constexpr std::string_view myrecord = "myrecord";
inline constexpr std::string_view myrecord2 = "myrecord2";
inline constexpr std::string_view hyppyennatys = "hyppyennatys";

// First-run guards of the ride start and the daily wheelie task.
inline constexpr std::string_view controlinfo55a = "controlinfo55a";
inline constexpr std::string_view controlinfo = "controlinfo";
inline constexpr std::string_view dailytasklimit = "dailytasklimit";
inline constexpr std::string_view dailytaskdone = "dailytaskdone";
inline constexpr std::string_view keulamaara = "keulamaara";
inline constexpr std::string_view paivanumero = "paivanumero";

// Settings read at ride start.
inline constexpr std::string_view shadow2 = "shadow2";
inline constexpr std::string_view realistic = "realistic";
inline constexpr std::string_view gearss = "gearss";
inline constexpr std::string_view cameraSwitch = "Switch";
inline constexpr std::string_view joystikkii = "joystikkii";
inline constexpr std::string_view ismanual = "ismanual";
inline constexpr std::string_view pensa = "pensa";
inline constexpr std::string_view trafficoff = "trafficoff";

// Control choices made in the ride.
inline constexpr std::string_view steering = "steering";
inline constexpr std::string_view nappikaasu = "nappikaasu";
inline constexpr std::string_view invertedpois = "invertedpois";
inline constexpr std::string_view helmettype = "helmettype";

// New-player values.
inline constexpr std::string_view reaction = "reaction";
inline constexpr std::string_view besttime8 = "besttime8";
inline constexpr std::string_view besttime4 = "besttime4";
inline constexpr std::string_view besttime1 = "besttime1";
inline constexpr std::string_view difficult = "difficult";

// Per-moped key families: word + moped number.
inline constexpr std::string_view frontsus = "frontsus";
inline constexpr std::string_view backsus = "backsus";
// Small-part colours (colour number per moped) and their first-run guard.
inline constexpr std::string_view kahvavarijoo = "kahvavarijoo";
inline constexpr std::string_view tankovarijoo = "tankovarijoo";
inline constexpr std::string_view ratasvarijoo = "ratasvarijoo";
inline constexpr std::string_view penkkivarijoo = "penkkivarijoo";
inline constexpr std::string_view arvotalustettu2 = "arvotalustettu2";

// word + number, no separator ("frontsus" + 7 -> "frontsus7").
inline std::string numbered(std::string_view word, long long n) {
    std::string s(word);
    s += std::to_string(n);
    return s;
}
// number + word ("7exhaust").
inline std::string numberFirst(long long n, std::string_view word) {
    return std::to_string(n) + std::string(word);
}

// Garage: the first-run values behind "newplayergarages" and the player's other details.
inline constexpr std::string_view newplayergarages = "newplayergarages";
inline constexpr std::string_view liput = "liput";
inline constexpr std::string_view liput2 = "liput2";
inline constexpr std::string_view timeattack = "timeattack";
inline constexpr std::string_view timeattack2 = "timeattack2";
inline constexpr std::string_view timeattack3 = "timeattack3";
inline constexpr std::string_view layout = "layout";
inline constexpr std::string_view myemail = "myemail";

// Garage: what the moped on show leaves for the ride besides the main ride statistics.
inline constexpr std::string_view arvomaxwheeliespeed = "arvomaxwheeliespeed";
inline constexpr std::string_view arvowheeliegears = "arvowheeliegears";
inline constexpr std::string_view arvodura = "arvodura";
inline constexpr std::string_view durability = "durability";  // + moped number
inline constexpr std::string_view nelitahti = "nelitahti";
inline constexpr std::string_view mopedname = "mopedname";
inline constexpr std::string_view slider1 = "slider1";
inline constexpr std::string_view slider2 = "slider2";
inline constexpr std::string_view slider3 = "slider3";
// Moped number in front ("7nitroamount").
inline constexpr std::string_view nitroamount = "nitroamount";
inline constexpr std::string_view camshaftamount = "camshaftamount";
inline constexpr std::string_view wheelamount = "wheelamount";
inline constexpr std::string_view airamount = "airamount";

// Garage fine tuning: tyre pressure per moped and the guard of the first-run tuning.
inline constexpr std::string_view tyrepressure = "tyrepressure";
inline constexpr std::string_view arvotalustettu = "arvotalustettu";

// Part level k of a moped: "osa" + k + "juu" + moped ("osa2juu7").
inline std::string partLevel(int k, int moped) {
    return "osa" + std::to_string(k) + "juu" + std::to_string(moped);
}

// The installed turbo gauge model of a moped: word + number ("turbogauge7"), 0 none, 1 to 3.
inline constexpr std::string_view turbogauge = "turbogauge";

// Built-in part variants and paint of a moped: number + word ("7exhaust", "7bodycolor1").
// Variants 1 to 5, 0 = as modelled; paint channels 1 red, 2 blue, 3 green.
inline constexpr std::string_view exhaust = "exhaust";
inline constexpr std::string_view rim = "rim";
inline constexpr std::string_view brakeVariant = "brake";
inline constexpr std::string_view nitroVariant = "nitro";
inline constexpr std::string_view turbo = "turbo";
inline constexpr std::string_view suspension = "suspension";
inline constexpr std::string_view chassiscolor = "chassiscolor";  // + 1 .. 3
inline constexpr std::string_view rim1color = "rim1color";
inline constexpr std::string_view rim2color = "rim2color";
inline constexpr std::string_view bodycolor = "bodycolor";
inline constexpr std::string_view seatcolor = "seatcolor";

// Mode keys the ride launches store for the ride scenes.
inline constexpr std::string_view intense = "intense";
inline constexpr std::string_view stuntarea = "stuntarea";
inline constexpr std::string_view dailyevent = "dailyevent";

// Figures of the garage's statistics window (with the ride's records of ride_keys.h).
inline constexpr std::string_view howmanyhiddenfound = "howmanyhiddenfound";

}  // namespace game::keys
