#pragma once
// Scene-object and template names that form the contract between scenes, templates and code.
#include <string_view>

namespace game::names {

// Objects of every ride scene.
inline constexpr std::string_view mopo = "mopo";    // the player's moped in a ride
inline constexpr std::string_view mopo1 = "mopo1";  // the moped on show in the garage
inline constexpr std::string_view bikespawn = "bikespawn";
inline constexpr std::string_view canvas = "Canvas";
inline constexpr std::string_view mainCamera = "Main Camera";
inline constexpr std::string_view spawnplace = "spawnplace";
inline constexpr std::string_view spawnplace2 = "spawnplace2";
inline constexpr std::string_view sound1 = "sound1";
inline constexpr std::string_view sound5 = "sound5";
inline constexpr std::string_view switchhGear = "SwitchhGear";
inline constexpr std::string_view mynametext = "mynametext";
inline constexpr std::string_view skidmarks = "Skidmarks";
inline constexpr std::string_view scenariopohja = "scenariopohja";
inline constexpr std::string_view player = "Player";
inline constexpr std::string_view gamemenu = "gamemenu";
inline constexpr std::string_view playcontinueparent = "playcontinueparent";
inline constexpr std::string_view nametext = "nametext";
inline constexpr std::string_view inputfieldtextt = "inputfieldtextt";
inline constexpr std::string_view inputFieldname = "InputFieldname";
inline constexpr std::string_view calculatorparent = "calculatorparent";
inline constexpr std::string_view levelcalculator = "levelcalculator";
inline constexpr std::string_view loading = "loading";
inline constexpr std::string_view dailytask = "dailytask";
inline constexpr std::string_view tutohelper = "tutohelper";
inline constexpr std::string_view controlinfo = "controlinfo";
inline constexpr std::string_view enemy = "enemy";
inline constexpr std::string_view enemyplacee = "enemyplacee";
inline constexpr std::string_view wheelBackWheelCollider = "WheelBackWheelCollider";
inline constexpr std::string_view levelupparent = "levelupparent";
inline constexpr std::string_view textLevel = "Text_Level";
inline constexpr std::string_view upgradebutton = "upgradebutton";
inline constexpr std::string_view slot = "Slot";  // + moped number: the bike-list button
inline constexpr std::string_view levermenuwindow = "levermenuwindow";
inline constexpr std::string_view turbogaugeparent = "turbogaugeparent";

// The ride's controls and camera objects.
inline constexpr std::string_view trickmenu = "trickmenu";
inline constexpr std::string_view control = "Control";
inline constexpr std::string_view brake = "Brake";
inline constexpr std::string_view jarrupaikka0 = "jarrupaikka0";
inline constexpr std::string_view jarrupaikka1 = "jarrupaikka1";
inline constexpr std::string_view invertedtext = "invertedtext";
inline constexpr std::string_view nitrobutton = "nitrobutton";
inline constexpr std::string_view joystickparent = "joystickparent";
inline constexpr std::string_view mapkameraparent = "mapkameraparent";
inline constexpr std::string_view kamerakaantyy = "kamerakaantyy";
inline constexpr std::string_view clothes = "clothes";

// Small parts that every moped model carries, coloured by the levers window.
inline constexpr std::string_view kahva = "kahva";
inline constexpr std::string_view kahva2 = "kahva2";
inline constexpr std::string_view tanko = "tanko";
inline constexpr std::string_view ratasparent = "ratasparent";
inline constexpr std::string_view penkki = "penkki";

// Templates loaded by name.
inline constexpr std::string_view controltutorial3 = "controltutorial3";
inline constexpr std::string_view coinprefaball = "coinprefaball";
inline constexpr std::string_view explosion = "explosion";

// The garage: the stand, its camera rig, the moped on show and the preview moped.
inline constexpr std::string_view renderplace = "renderplace";
inline constexpr std::string_view jalustin = "jalustin";
inline constexpr std::string_view camerapivot = "camerapivot";
inline constexpr std::string_view rendermopo = "rendermopo";  // tag of the garage's mopeds
inline constexpr std::string_view mopo33 = "mopo33";          // the coin parts shop's preview
inline constexpr std::string_view steer = "Steer";
inline constexpr std::string_view chassisparent = "chassisparent";
inline constexpr std::string_view chassisparenti = "chassisparenti";
// Garage buttons, panels and windows.
inline constexpr std::string_view gotoplay = "gotoplay";
inline constexpr std::string_view exittmopo = "exittmopo";
inline constexpr std::string_view mopobuyconfirm = "mopobuyconfirm";
inline constexpr std::string_view finetuningmenuwindow = "finetuningmenuwindow";
inline constexpr std::string_view bikemenu = "bikemenu";
inline constexpr std::string_view partsmenu = "partsmenu";
inline constexpr std::string_view deletesave = "deletesave";
inline constexpr std::string_view moneybutton = "moneybutton";
inline constexpr std::string_view riderparent = "riderparent";
inline constexpr std::string_view bikeshoptext = "bikeshoptext";  // + 1 .. 6
// Statistic bars of the coin parts shop and its four amount sliders.
inline constexpr std::string_view scalespeed = "scalespeed";
inline constexpr std::string_view scaleacc = "scaleacc";
inline constexpr std::string_view scalewheelie = "scalewheelie";
inline constexpr std::string_view scalegrip = "scalegrip";
inline constexpr std::string_view scaledura = "scaledura";
inline constexpr std::string_view nitroslider = "nitroslider";
inline constexpr std::string_view camshaftslider = "camshaftslider";
inline constexpr std::string_view wheelslider = "wheelslider";
inline constexpr std::string_view airslider = "airslider";

// The first-ride tutorial's help text and the gear-mode buttons it is placed on.
inline constexpr std::string_view helptext1 = "helptext1";
inline constexpr std::string_view gearsparent = "gearsparent";

// Mounting objects of the built-in part variants: the ride moped's, then the garage moped's.
inline constexpr std::string_view putkenpaikka = "putkenpaikka";
inline constexpr std::string_view wheelBack = "WheelBack";
inline constexpr std::string_view wheelFront = "WheelFront";
inline constexpr std::string_view nitronpaikka = "nitronpaikka";
inline constexpr std::string_view turbonpaikka = "turbonpaikka";
inline constexpr std::string_view iskarinpaikka = "iskarinpaikka";
inline constexpr std::string_view putkenpaikka1 = "putkenpaikka1";
inline constexpr std::string_view wheelBack1 = "WheelBack1";
inline constexpr std::string_view wheelFront1 = "WheelFront1";
inline constexpr std::string_view steer1 = "Steer1";
inline constexpr std::string_view rendercamera = "rendercamera";

}  // namespace game::names
