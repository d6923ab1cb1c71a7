#pragma once
// The ride-start component on "bikespawn": boots a ride scene (loading overlay, first-run values,
// tutorial and daily-task objects, the player's name), spawns the chosen moped at "spawnplace"
// and is the one place every subsystem asks for HUD popups. The popup family lives in
// bikespawn_popups.cpp.
#include <optional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/material.h"

namespace game {

class bikespawn : public engine::Component {
  public:
    int kehunmaara = 0;
    int moponumero = 0;
    engine::Template loadingicon;
    engine::Template woblingicon, stuntalko, wheelieicon, newroundicon, rouletteicon;
    engine::Template loadingicon2;
    // The paint materials of a shown model, set in the scene (bikespawn_partvariants.cpp).
    engine::Asset<engine::Material> chassismaterial, vanne1material, vanne2material, bodymaterial,
        seatmaterial;
    float storedchassis1 = 0, storedchassis2 = 0, storedchassis3 = 0;
    float storedrim11 = 0, storedrim12 = 0, storedrim13 = 0;
    float storedrim21 = 0, storedrim22 = 0, storedrim23 = 0;
    float storedbody1 = 0, storedbody2 = 0, storedbody3 = 0;
    float storedseat1 = 0, storedseat2 = 0, storedseat3 = 0;
    float coins = 0;
    engine::Template coinprefab, coinprefabflip, coinprefabviesti, coinprefab2, coinprefaballgears,
        coinprefabliput, coinprefabshift, coinprefabsuttaus, coinprefabbonus, coinprefabcheckpoint;
    float laptime = 0;
    int parts1 = 0, parts2 = 0, parts3 = 0;
    int expkerroin = 1;
    int number = 1;
    engine::Template explosion;
    engine::Template playerrigid;
    int howmanytrick = 0;
    int olimanual = 0;
    std::string loadingtext = "Loading...";
    engine::Ref<engine::GameObject> nearestspawnpoint;
    int multicoins = 0;
    std::string stats;
    std::string viesti;
    int roulettepalkka = 100;
    int stuntbonus = 2;
    std::string taskicoinii;

    // --- ride start ---
    void start() override;
    void Start2();
    engine::Sequence lataamopo();
    engine::Sequence lataamopo2();
    void onkomopoa();
    void onkomopoa2();
    void makeloading();
    void makeloading2();
    void checknearestpoint();
    void restarttianow();
    void createplayermoped();
    void tuunaaomamopo();
    engine::Sequence kaanna();
    void teemopoaa();
    engine::Sequence lataaromut3();
    void createrigid();
    void openpacketseries();
    void newplayergarage();
    engine::Sequence newplayer22();
    engine::Sequence newplayer33();
    void givemoney();
    void resetcareer();

    // --- popups, table A: placed on the screen ---
    void spawncoins();
    void spawncoinsflip();
    void spawncoinssuttauss();
    void spawncoinscheckpoint();
    void spawncoinscheckpointb();
    void spawncoinscheckpointc();
    void spawncoinscheckpointd();
    void spawncoinsendo();
    void spawnviesti1();
    void spawnviesti2();
    void spawnviesti3();
    void spawndailybonus();
    void spawnshiftcoins();
    void spawnshiftcoins2();
    void spawncoinsstats();
    void spawnnaytacoinit();
    // --- table B: at a local position under the canvas ---
    void spawnhidden();
    void spawncoinsexp();
    void spawncoinsexp2();
    void uuskunkku(std::string nimi);
    void spawncoinsbowling();
    void spawncoinsrobbery();
    void spawncoinsbowling2();
    void spawncoinsbowling3();
    void spawncantpaint();
    void spawncoinsnear();
    void spawncoinsjaikiinni();
    void spawncoinssaikiinni();
    void spawncoinslevel();
    void spawncoinsstuntarea();
    void spawnhowmanytrick();
    void spawnnearcone();
    void spawnexp();
    void spawnexp2();
    void spawnexp3();
    void spawndrifttext();
    void spawndrifttext2();
    void spawncoinslap();
    void spawnliput5();
    void spawnliput();
    void spawnennatys();
    void spawntaski();
    void spawnennatyshajosirengas();
    void getaway();
    void spawnmaainfo2();
    void spawncoinswheelie();
    void spawnkuluttipensaa();
    void spawnkuluttipensaa2();
    void spawncheckpoint();
    void spawnsecretkey();
    void spawnsecretcoin();
    void spawncheckpoint2();
    void osuuconeennyt();
    void spawncheckpointreset();
    void spawnkuljetus();
    void spawntail();
    void spawntail2();
    void multilavaan();
    void multilavaan2();
    void multiendoon();
    void spawnstuntcoins3();
    void spawnstorebike2();
    void spawnstorebike();
    void spawnkisaalkaa();
    void spawnkisaalkaa2();
    void spawnkisaalkaa3();
    void spawnottilipun();
    void spawnmenettilipun();
    void spawnstuntcoins5();
    void spawnratalapi();
    void spawnstuntcoinscircle();
    void spawnstuntcoinscircle2();
    void spawnstuntcoinscircle3();
    void spawnstuntcoinscircle4();
    void spawncoinspoltto();
    // The praise popup of a wheelie, level 0 to 6 (bikespawn_praise.cpp).
    void spawnaakehu(int maara);
    // --- table C: HUD icons ---
    void makestuntstart();
    void makewobling();
    void newround();
    void wheeliebonus();
    void makeroulette();
    // --- built-in part variants and paint of a shown moped (bikespawn_partvariants.cpp) ---
    void changeparts();
    engine::Sequence changeparts3();
    void changeparts2();
    void changepartsmenu();
    void colorize();
    // --- explosions ---
    void createexplosion();
    void createexplosiontakarengas();
    void createenemyexplosion();

  private:
    // The six variant parts of the ride moped, without paint.
    void rideVariants();
    // How a text popup differs from its template.
    struct Popup {
        std::optional<std::string> text;
        bool hideFirst = false;
        bool textOnFirstChild = false;
        std::optional<int> mode;
        std::optional<float> mytime, maxtime;
        int fontSize = 0;
        std::string tag;
    };
    void boot(bool atCrashPoint);
    engine::Sequence spawnSequence(std::string_view place, bool second);
    void recheck(std::string_view place);
    engine::GameObject* spawnHeld(std::string_view place, std::string_view rotationFrom);
    engine::GameObject* spawnFacing(engine::GameObject& at);
    // Creates the template at the canvas's pose and puts it under the canvas keeping its local
    // values; nullptr when the template or the canvas is missing.
    engine::GameObject* underCanvas(const engine::Template& t, bool hideFirst = false);
    engine::GameObject* underCanvas(std::string_view templateName);
    void finish(engine::GameObject& o, const Popup& p);
    void atLocal(const engine::Template& t, float y, Popup p);
    void atScreen(const engine::Template& t, float fx, float fy, Popup p);
    void icon(const engine::Template& t, float y, const char* name,
              std::optional<std::string> text = {});
    void notice(const char* text);
    // The spawn sequences of the latest start step; a newer start step supersedes older ones.
    uint64_t spawnSeq_ = 0;
};

}  // namespace game
