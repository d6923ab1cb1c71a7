// Registry entries of the drive-train, gearbox and start-up fields and operations, so scenes,
// templates, messages and bound controls reach them by name.
#include "engine/assets/fields.h"
#include "engine/render/render_fields.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/bike_fields.h"

namespace game {

// Fills the class builder with bindings from names to members and reads no bike's values while
// doing so: a field entry says where a value lives, a method entry which operation to run. Values
// held directly by BikeControl and values held in its parts, such as drive or chassis, go into one
// flat set of names, so a user of a name need not know which part owns it. registerBalance fills a
// builder of the same type with other names, so look there too before adding one.
void BikeControl::registerDriveTrain(engine::ClassBuilder<BikeControl>& c) {
    using B = BikeControl;
    // The macro gets nothing but the identifier, so renaming the member also changes the name that
    // scenes and templates must use.
    REGISTER_FIELD(tarkasti);
    // A C++ member pointer cannot reach into a nested object, so a part's field names its owner
    // first; registerBalance does the same by hand with lambdas such as the one returning
    // b.input.jarrutti.
    BIKE_PART_FIELD(stunts, suttauslopetuslaskuri);
    REGISTER_FIELD(sound1);
    BIKE_PART_FIELD(effects, onkojarruvalo);
    REGISTER_FIELD(turbopressure);
    REGISTER_FIELD(moottorinkoko);
    REGISTER_FIELD(voihajota);
    REGISTER_FIELD(dailyrecord);
    REGISTER_FIELD(mydailyrecord);
    REGISTER_FIELD(manta);
    REGISTER_FIELD(jarrut);
    REGISTER_FIELD(isbuttonson);
    REGISTER_FIELD(hyppyennatys);
    REGISTER_FIELD(ajoi);
    REGISTER_FIELD(academy);
    REGISTER_FIELD(maa);
    REGISTER_FIELD(shadow);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(myrecord);
    REGISTER_FIELD(myrecord2);
    REGISTER_FIELD(myrecord3);
    REGISTER_FIELD(landing);
    REGISTER_FIELD(badlanding);
    REGISTER_FIELD(fastestspeed);
    REGISTER_FIELD(odometer);
    // savetaodo stores this one under the odometer key numbered by mopo and odometer under the
    // plain key, so the two must not be swapped.
    REGISTER_FIELD(odometer2);
    REGISTER_FIELD(gearing);
    REGISTER_FIELD(alko);
    REGISTER_FIELD(totalwheelies);
    REGISTER_FIELD(istuntmode);
    REGISTER_FIELD(mylevel);
    REGISTER_FIELD(coinobject);
    REGISTER_FIELD(levelcalculator);
    REGISTER_FIELD(bikecamru);
    REGISTER_FIELD(cameraa);
    // nollaa and palauta take their position and rotation from find(names::spawnplace), not from
    // this field.
    REGISTER_FIELD(spawnplace);
    REGISTER_FIELD(laptime);
    REGISTER_FIELD(energyparent);
    REGISTER_FIELD(energyslider);
    REGISTER_FIELD(enerkiamerkki);
    REGISTER_FIELD(bikespawn);
    REGISTER_FIELD(sound5);
    REGISTER_FIELD(nosmaaralaskuri);
    REGISTER_FIELD(tachometer);
    REGISTER_FIELD(tyretext);
    REGISTER_FIELD(tyreslider);
    REGISTER_FIELD(wheelbackkii);
    REGISTER_FIELD(wheelbackkipaikka);
    REGISTER_FIELD(mymain1);
    REGISTER_FIELD(mymain2);
    REGISTER_FIELD(playerr);
    REGISTER_FIELD(stuntosa1);
    REGISTER_FIELD(stuntosa2);
    REGISTER_FIELD(stuntosa3);
    REGISTER_FIELD(stuntosa4);
    REGISTER_FIELD(stuntosa5);
    REGISTER_FIELD(stuntosa6);
    REGISTER_FIELD(stuntosa7);
    REGISTER_FIELD(stuntosa8);
    REGISTER_FIELD(stuntosa10kasi2);
    REGISTER_FIELD(stuntosa11);
    REGISTER_FIELD(stuntosa12);
    REGISTER_FIELD(lefthandle);
    REGISTER_FIELD(righthandle);
    REGISTER_FIELD(outfitit);
    BIKE_PART_FIELD(chassis, alkupaikka);
    BIKE_PART_FIELD(chassis, alkusuunta);
    // Despite the like names, this and the next three belong to BikeControl itself, while the two
    // above belong to chassis.
    REGISTER_FIELD(alkupaikkaleftFoot);
    REGISTER_FIELD(alkupaikkarightFoot);
    REGISTER_FIELD(alkupaikkaleftarm);
    REGISTER_FIELD(alkupaikkarightarm);
    BIKE_PART_FIELD(drive, wantedRPM);
    BIKE_PART_FIELD(balance, kaantymisarvo);
    BIKE_PART_FIELD(drive, normalsliparvo);
    BIKE_PART_FIELD(drive, kiekkakerroin);
    BIKE_PART_FIELD(balance, energyarvo);
    BIKE_PART_FIELD(balance, maxenergyarvo);
    REGISTER_FIELD(boostnitro);
    BIKE_PART_FIELD(drive, w_rotate);
    BIKE_PART_FIELD(effects, ledivalo);
    BIKE_PART_FIELD(effects, onoff);
    BIKE_PART_FIELD(effects, jarruvalo);
    REGISTER_FIELD(noenergyleft);
    REGISTER_FIELD(energyy);
    BIKE_PART_FIELD(drive, slip);
    REGISTER_FIELD(randomstunt);
    BIKE_PART_FIELD(flight, pyorii);
    BIKE_PART_FIELD(crashes, kaatui);
    BIKE_PART_FIELD(crashes, paussitimer);
    REGISTER_FIELD(onkoisopyora);
    // Here the name is a separate string: renaming the C++ method leaves callers by name working,
    // but a misspelt string still compiles.
    c.method("laskearvoo", &B::laskearvoo);
    c.method("manualnow", &B::manualnow);
    c.method("automaticnow", &B::automaticnow);
    c.method("manualnow2", &B::manualnow2);
    c.method("ShiftUp", &B::ShiftUp);
    c.method("ShiftDown", &B::ShiftDown);
    c.method("vaiheup", &B::vaiheup);
    c.method("vaihedown", &B::vaihedown);
    // brakingBurnout sends this message in each frame its conditions hold, for example accelFwd
    // 0.6, painaajarruanyttt 1, Wheelie and Endo 0 and automaatti 2, so it must bear being run
    // repeatedly.
    c.method("tarkastanopeus", &B::tarkastanopeus);
    c.method("tarkastanopeus2", &B::tarkastanopeus2);
    c.method("tarkastanopeus3", &B::tarkastanopeus3);
    c.method("vaihareal", &B::vaihareal);
    c.method("kytkinta", &B::kytkinta);
    c.method("paastaakytkimen", &B::paastaakytkimen);
    c.method("paastaakytkimen2", &B::paastaakytkimen2);
    c.method("ottaalahot", &B::ottaalahot);
    c.method("loysaanyt", &B::loysaanyt);
    c.method("paukkuviive", &B::paukkuviive);
    c.method("paukkuviive2", &B::paukkuviive2);
    c.method("paukkee2", &B::paukkee2);
    c.method("tarkastarengas", &B::tarkastarengas);
    c.method("findparts2", &B::findparts2);
    c.method("tarkastaalkulevel", &B::tarkastaalkulevel);
    c.method("lataaeventit", &B::lataaeventit);
    c.method("lataaromut", &B::lataaromut);
    c.method("joinas", &B::joinas);
    c.method("nollaamoninpeli", &B::nollaamoninpeli);
    c.method("vaihaonlineenemy", &B::vaihaonlineenemy);
    c.method("testscoree", &B::testscoree);
    c.method("activatenos", &B::activatenos);
}

}  // namespace game
