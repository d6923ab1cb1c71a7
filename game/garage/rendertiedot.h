#pragma once
// The data record every moped model carries: its name, price, number and base statistics, and
// the computations that turn them, the fitted part levels and the chosen part variants into the
// ride statistic keys. The garage runs checkstatus on the moped it puts on the stand; a ride
// has no use for the record, which removes itself there after writing two keys.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class rendertiedot : public engine::Component {
  public:
    int endomaara = 30;
    int maxkekevaihe = 3;
    int maxkekevaihetotal = 3;
    int onkonelitahti = 0;
    std::string namee = "Scooter 50cc";
    int prize = 100000;
    int unlocked = 0;
    int mopo = 0;
    int speed = 60;
    int acc = 50;
    int wheelie = 50;
    int grip = 100;
    int durability = 100;
    int maxwheeliespeed = 40;
    int maxwheeliespeedtotal = 40;
    int maxwheeliespeed2 = 0;
    int boughtrim = 1, boughtmotor = 1, boughtchasis = 1, boughttyre = 1, boughtturbo = 1,
        boughtnitro = 1, boughtpipe = 1, boughtrauta = 1, boughthandle = 1, boughtjarru = 1,
        boughtsuspension = 1, boughtcdi = 1, boughtdisc = 1, boughtcaliber = 1, boughtpiston = 1,
        boughtcamshaft = 1, boughtbar = 1, boughtcage = 1;
    int totalspeed = 1, totalacc = 1, totalwheelie = 1, totalgrip = 1, totaldurability = 1,
        totalbrake = 1;
    int brake = 0;
    std::vector<engine::Ref<engine::GameObject>> respawns;
    float nitroamount = 1.0f, camshaftamount = 1.0f, wheelamount = 1.0f, airamount = 1.0f;
    int horsepower = 5;
    int weight = 5;
    int classtype = 1;
    std::string motortypetext = "49cc";
    float slider1 = 1.0f, slider2 = 1.0f, slider3 = 1.0f;
    int maxwheeliegear = 6;
    int gears = 6;
    int totalwheeliegear = 6;
    int osatype = 0;
    std::vector<int> osatkaytossa;

    void start() override;

    void checkstatus();
    void lataamopontunet();    // level computation: base statistics and part levels
    void paivitamopontunet();  // variant computation: the chosen part variants
    void calculatepowers2();   // the coin parts shop's statistic bars
    void tallennastatsit();
    void resettunes();
    void savetunes();
    void paivitamyyntitiedot();
    void paivitavarastotiedot();
    void calculatepowers() {}
    void lataamopontunetnaytille() {}
    void varikkotunet() {}

    engine::Sequence lataamunosatt();
    engine::Sequence tarkastaloading();
    engine::Sequence varitviiveel();
    engine::Sequence tallennatunet();

  private:
    void applyColours();
    void removeLoading();
    void refitParts();
};

}  // namespace game
