#pragma once
// A police car of the town ride: it moves on the navigation mesh and follows the moped. A
// waiting car stands until the rider wheelies or speeds near it, then chases and starts the
// wanted-level stars; a free car follows from the start and chases when the rider shows off
// within reach. A chasing car sounds its siren louder the nearer it is, flashes its light,
// slows as it closes in and knocks the rider off within 3.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {
class NavAgent;
class Light;
}  // namespace engine

namespace game {

class policecar : public engine::Component {
  public:
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::GameObject> kohde;
    float distance = 0;
    int isgoing = 0;
    int onkokohdetta = 0;
    int oottaa = 0;
    int munvauhti = 30;
    int ready2 = 1;
    engine::Ref<engine::GameObject> rengas1, rengas2, rengas3, rengas4;
    engine::Ref<engine::Light> mylight;
    engine::Ref<engine::GameObject> tahtiparent;
    engine::Vec3 alkupaikka{};

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void checkifgo();
    void vauhtia() { munvauhti += 10; }
    engine::Sequence findparts();
    engine::Sequence findparts2();
    engine::Sequence findparts3();
    engine::Sequence targettii();
    engine::Sequence warrppii();

    // The chase rules' distances.
    static constexpr float kWaitingReach = 80;
    static constexpr float kFreeReach = 300;
    static constexpr float kWaitingHold = 100;
    static constexpr float kKnockDown = 3;
    static constexpr float kWheelsStill = 7.2f;

  private:
    void startChase(bool fromWaiting);
    void siren(bool on);
    void knockDown();
    void follow();
};

}  // namespace game
