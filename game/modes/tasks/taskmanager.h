#pragma once
// The in-ride task button on the HUD ("taskmanager"): a press draws one of eight small tasks
// (wheelie, endo, drift, human bowling, plate scratch, fly, coins, fast wheelie), its title
// shows on child 1 and its progress fills the slider on child 0. A finished task is paid at
// once through the moped, counts toward "howmanytaskdone" and the next one is drawn 5 s later.
// Goals and pay grow with the tasks ever finished.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BikeControl;

class taskmanager : public engine::Component {
  public:
    int ready = 0;
    int tasknumber = 0;
    float taskgoal = 1;
    float taskmeter = 0;
    int howmanytaskdone = 0;
    engine::Ref<engine::GameObject> mopo;
    float maxspeed = 40;
    int moponumero = 0;
    engine::Ref<engine::GameObject> tekstikohta;   // the progress slider
    engine::Ref<engine::GameObject> tekstikohta2;  // the title

    void start() override;
    void fixedUpdate() override;

    void kaynnista();
    void taskitehtavat();
    void uusitaski();
    engine::Sequence laskeuusi();
    void pysayta();
    void otticoinin();
    void ihminenosuu();

    static constexpr int kKinds = 8;
    // The goal of a kind after n finished tasks.
    static float goalOf(int kind, int n);
    // The title of a kind; `drawn` is the title at the draw (the coin task's is singular then).
    static std::string titleOf(int kind, float maxspeed, bool drawn);
    // The speed the fast-wheelie task compares: the light mopeds' readout runs slow.
    static float taskSpeed(float speed, int mopedNumber);

  private:
    void setTitle(const std::string& s);
    void setSlider(float value, bool withMax);
    void setButtonInteractable(bool on);
    // This step's progress of the running kind from the moped's state.
    float stepProgress(const BikeControl& bike) const;
    void finish();
};

}  // namespace game
