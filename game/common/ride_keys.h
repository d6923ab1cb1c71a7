#pragma once
// Preferences keys the moped reads when a ride starts: the garage's ride statistics, the
// moped's tuning and parts, the control choices and the ride records.
#include <string_view>

#include "game/common/keys.h"

namespace game::keys {

// Ride statistics the garage writes for the moped last shown or tuned (one set, no number).
inline constexpr std::string_view arvospeed = "arvospeed";
inline constexpr std::string_view arvoacc = "arvoacc";
inline constexpr std::string_view arvowheelie = "arvowheelie";
inline constexpr std::string_view arvogrip = "arvogrip";
inline constexpr std::string_view arvobraking = "arvobraking";
inline constexpr std::string_view arvoendo = "arvoendo";
inline constexpr std::string_view maxkekespeed = "maxkekespeed";
inline constexpr std::string_view maxkekevaihe = "maxkekevaihe";

// Per moped (word + number): tuning and parts.
inline constexpr std::string_view turbopaine = "turbopaine";
inline constexpr std::string_view moottorinkoko = "moottorinkoko";
inline constexpr std::string_view osa2juu = "osa2juu";
inline constexpr std::string_view osa3juu = "osa3juu";
inline constexpr std::string_view gearingarvo = "gearingarvo";
inline constexpr std::string_view swingarm = "swingarm";
inline constexpr std::string_view odometer = "odometer";  // also alone: all mopeds together

// Control choices, records and counters of the ride.
inline constexpr std::string_view isbuttonson = "isbuttonson";
inline constexpr std::string_view dailyrecord = "dailyrecord";
inline constexpr std::string_view myrecord3 = "myrecord3";
inline constexpr std::string_view landing = "landing";
inline constexpr std::string_view badlanding = "badlanding";
inline constexpr std::string_view fastest = "fastest";
inline constexpr std::string_view ajoi = "ajoi";
inline constexpr std::string_view academy = "academy";
inline constexpr std::string_view outfit = "outfit";
inline constexpr std::string_view pelasi = "pelasi";
inline constexpr std::string_view playedthegame = "playedthegame";
inline constexpr std::string_view totalwheelie = "totalwheelie";
inline constexpr std::string_view kaatuilaskuri2 = "kaatuilaskuri2";
inline constexpr std::string_view helmetis = "helmetis";

}  // namespace game::keys
