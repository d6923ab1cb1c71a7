// Registry entries of the drive-train, gearbox and start-up fields and operations, so scenes,
// templates, messages and bound controls reach them by name.
#include "engine/assets/fields.h"
#include "engine/render/render_fields.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeControl::registerDriveTrain(engine::ClassBuilder<BikeControl>& c) {
    using B = BikeControl;
    c.field("tarkasti", &B::tarkasti);
    c.field("suttauslopetuslaskuri", [](B& b) -> int& { return b.stunts.suttauslopetuslaskuri; });
    c.field("sound1", &B::sound1);
    c.field("onkojarruvalo", [](B& b) -> int& { return b.effects.onkojarruvalo; });
    c.field("turbopressure", &B::turbopressure);
    c.field("moottorinkoko", &B::moottorinkoko);
    c.field("voihajota", &B::voihajota);
    c.field("dailyrecord", &B::dailyrecord);
    c.field("mydailyrecord", &B::mydailyrecord);
    c.field("manta", &B::manta);
    c.field("jarrut", &B::jarrut);
    c.field("isbuttonson", &B::isbuttonson);
    c.field("hyppyennatys", &B::hyppyennatys);
    c.field("ajoi", &B::ajoi);
    c.field("academy", &B::academy);
    c.field("maa", &B::maa);
    c.field("shadow", &B::shadow);
    c.field("coins", &B::coins);
    c.field("myrecord", &B::myrecord);
    c.field("myrecord2", &B::myrecord2);
    c.field("myrecord3", &B::myrecord3);
    c.field("landing", &B::landing);
    c.field("badlanding", &B::badlanding);
    c.field("fastestspeed", &B::fastestspeed);
    c.field("odometer", &B::odometer);
    c.field("odometer2", &B::odometer2);
    c.field("gearing", &B::gearing);
    c.field("alko", &B::alko);
    c.field("totalwheelies", &B::totalwheelies);
    c.field("istuntmode", &B::istuntmode);
    c.field("mylevel", &B::mylevel);
    c.field("coinobject", &B::coinobject);
    c.field("levelcalculator", &B::levelcalculator);
    c.field("bikecamru", &B::bikecamru);
    c.field("cameraa", &B::cameraa);
    c.field("spawnplace", &B::spawnplace);
    c.field("laptime", &B::laptime);
    c.field("energyparent", &B::energyparent);
    c.field("energyslider", &B::energyslider);
    c.field("enerkiamerkki", &B::enerkiamerkki);
    c.field("bikespawn", &B::bikespawn);
    c.field("sound5", &B::sound5);
    c.field("nosmaaralaskuri", &B::nosmaaralaskuri);
    c.field("tachometer", &B::tachometer);
    c.field("tyretext", &B::tyretext);
    c.field("tyreslider", &B::tyreslider);
    c.field("wheelbackkii", &B::wheelbackkii);
    c.field("wheelbackkipaikka", &B::wheelbackkipaikka);
    c.field("mymain1", &B::mymain1);
    c.field("mymain2", &B::mymain2);
    c.field("playerr", &B::playerr);
    c.field("stuntosa1", &B::stuntosa1);
    c.field("stuntosa2", &B::stuntosa2);
    c.field("stuntosa3", &B::stuntosa3);
    c.field("stuntosa4", &B::stuntosa4);
    c.field("stuntosa5", &B::stuntosa5);
    c.field("stuntosa6", &B::stuntosa6);
    c.field("stuntosa7", &B::stuntosa7);
    c.field("stuntosa8", &B::stuntosa8);
    c.field("stuntosa10kasi2", &B::stuntosa10kasi2);
    c.field("stuntosa11", &B::stuntosa11);
    c.field("stuntosa12", &B::stuntosa12);
    c.field("lefthandle", &B::lefthandle);
    c.field("righthandle", &B::righthandle);
    c.field("outfitit", &B::outfitit);
    c.field("alkupaikka", &B::alkupaikka);
    c.field("alkusuunta", &B::alkusuunta);
    c.field("alkupaikkaleftFoot", &B::alkupaikkaleftFoot);
    c.field("alkupaikkarightFoot", &B::alkupaikkarightFoot);
    c.field("alkupaikkaleftarm", &B::alkupaikkaleftarm);
    c.field("alkupaikkarightarm", &B::alkupaikkarightarm);
    c.field("wantedRPM", [](B& b) -> float& { return b.drive.wantedRPM; });
    c.field("kaantymisarvo", [](B& b) -> float& { return b.balance.kaantymisarvo; });
    c.field("normalsliparvo", [](B& b) -> float& { return b.drive.normalsliparvo; });
    c.field("kiekkakerroin", [](B& b) -> float& { return b.drive.kiekkakerroin; });
    c.field("energyarvo", &B::energyarvo);
    c.field("maxenergyarvo", &B::maxenergyarvo);
    c.field("boostnitro", &B::boostnitro);
    c.field("w_rotate", [](B& b) -> float& { return b.drive.w_rotate; });
    c.field("ledivalo", [](B& b) -> int& { return b.effects.ledivalo; });
    c.field("onoff", [](B& b) -> int& { return b.effects.onoff; });
    c.field("jarruvalo", [](B& b) -> engine::Ref<engine::Light>& { return b.effects.jarruvalo; });
    c.field("noenergyleft", &B::noenergyleft);
    c.field("energyy", &B::energyy);
    c.field("slip", [](B& b) -> float& { return b.drive.slip; });
    c.field("randomstunt", &B::randomstunt);
    c.field("pyorii", [](B& b) -> int& { return b.flight.pyorii; });
    c.field("kaatui", [](B& b) -> int& { return b.crashes.kaatui; });
    c.field("paussitimer", [](B& b) -> float& { return b.crashes.paussitimer; });
    c.field("onkoisopyora", &B::onkoisopyora);
    c.method("laskearvoo", &B::laskearvoo);
    c.method("manualnow", &B::manualnow);
    c.method("automaticnow", &B::automaticnow);
    c.method("manualnow2", &B::manualnow2);
    c.method("ShiftUp", &B::ShiftUp);
    c.method("ShiftDown", &B::ShiftDown);
    c.method("vaiheup", &B::vaiheup);
    c.method("vaihedown", &B::vaihedown);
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
