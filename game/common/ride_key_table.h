#pragma once
// Every key the ride start and the ride keep in the preferences store: the ones they write,
// with the value type each holds, and the ones they only read. The behaviour behind a key
// lives with the code that writes it; this is the one place to see the ride's part of the save.
#include <string_view>

#include "game/common/keys.h"
#include "game/common/ride_keys.h"

namespace game::keys {

enum class KeyType { Int, Float, Text };

// How a key word meets the moped number: alone, word + number, number + word, or the part
// key "osa" + type + "juu" + number.
enum class KeyForm { Plain, NumberAfter, NumberBefore, PartLevel };

struct RideKey {
    std::string_view word;
    KeyType type;
    KeyForm form = KeyForm::Plain;
};

// Keys the ride start and the ride write. The career reset and the remove-all button delete
// every key of the store, these included.
inline constexpr RideKey rideWrites[] = {
    // First-run guards and values of the ride start.
    {controlinfo55a, KeyType::Int},
    {dailytasklimit, KeyType::Int},
    {dailytaskdone, KeyType::Int},
    {controlinfo, KeyType::Int},
    {pelasi, KeyType::Int},
    {playedthegame, KeyType::Int},
    {ajoi, KeyType::Float},
    // Wallet, records and counters.
    {coins, KeyType::Int},
    {myrecord, KeyType::Float},
    {myrecord2, KeyType::Float},
    {totalwheelie, KeyType::Float},
    {hyppyennatys, KeyType::Float},
    {kaatuilaskuri2, KeyType::Float},
    {dailyrecord, KeyType::Float},
    {odometer, KeyType::Float},
    {odometer, KeyType::Float, KeyForm::NumberAfter},
    // Control choices made in the ride.
    {steering, KeyType::Int},
    {nappikaasu, KeyType::Int},
    {invertedpois, KeyType::Int},
    {cameraSwitch, KeyType::Int},
    {turbogauge, KeyType::Int, KeyForm::NumberAfter},
    // The packet-series launch and the new-player values.
    {maa, KeyType::Int},
    {trafficoff, KeyType::Int},
    {myname, KeyType::Text},
    {reaction, KeyType::Float},
    {besttime8, KeyType::Float},
    {besttime4, KeyType::Float},
    {besttime1, KeyType::Float},
    {difficult, KeyType::Int},
};

// Keys the ride start and the ride only read; the garage, the modes and the settings write
// them. ("coins" and "maa" are read too, and written above.)
inline constexpr RideKey rideReads[] = {
    {mopo, KeyType::Int},
    {paivanumero, KeyType::Int},
    {ismanual, KeyType::Int},
    {realistic, KeyType::Int},
    {gearss, KeyType::Int},
    {isbuttonson, KeyType::Int},
    {shadow2, KeyType::Int},
    {joystikkii, KeyType::Int},
    {helmettype, KeyType::Int},
    {helmetis, KeyType::Int},
    {academy, KeyType::Int},
    {fastest, KeyType::Int},
    {myrecord3, KeyType::Float},
    {landing, KeyType::Float},
    {badlanding, KeyType::Float},
    {outfit, KeyType::Int},
    {arvospeed, KeyType::Int},
    {arvoacc, KeyType::Int},
    {arvowheelie, KeyType::Int},
    {arvoendo, KeyType::Int},
    {arvogrip, KeyType::Int},
    {maxkekespeed, KeyType::Int},
    {maxkekevaihe, KeyType::Int},
    {frontsus, KeyType::Float, KeyForm::NumberAfter},
    {backsus, KeyType::Float, KeyForm::NumberAfter},
    {turbopaine, KeyType::Float, KeyForm::NumberAfter},
    {moottorinkoko, KeyType::Int, KeyForm::NumberAfter},
    {gearingarvo, KeyType::Int, KeyForm::NumberAfter},
    {swingarm, KeyType::Int, KeyForm::NumberAfter},
    {kahvavarijoo, KeyType::Int, KeyForm::NumberAfter},
    {tankovarijoo, KeyType::Int, KeyForm::NumberAfter},
    {ratasvarijoo, KeyType::Int, KeyForm::NumberAfter},
    {penkkivarijoo, KeyType::Int, KeyForm::NumberAfter},
    {"", KeyType::Int, KeyForm::PartLevel},
    {exhaust, KeyType::Int, KeyForm::NumberBefore},
    {rim, KeyType::Int, KeyForm::NumberBefore},
    {brakeVariant, KeyType::Int, KeyForm::NumberBefore},
    {nitroVariant, KeyType::Int, KeyForm::NumberBefore},
    {turbo, KeyType::Int, KeyForm::NumberBefore},
    {suspension, KeyType::Int, KeyForm::NumberBefore},
    // Paint: number + word + channel 1 to 3 ("7bodycolor1").
    {chassiscolor, KeyType::Float, KeyForm::NumberBefore},
    {rim1color, KeyType::Float, KeyForm::NumberBefore},
    {rim2color, KeyType::Float, KeyForm::NumberBefore},
    {bodycolor, KeyType::Float, KeyForm::NumberBefore},
    {seatcolor, KeyType::Float, KeyForm::NumberBefore},
    {pensa, KeyType::Int},
};

}  // namespace game::keys
