#pragma once
// The police on a small town: 200 x 200 of flat street on a navigation surface, a stand-in
// moped (a disabled BikeControl on "mopo" that the test places and sets), the star row with its
// five images and the police group of seven cars (child 0 on, 1 to 6 off), each with its agent,
// siren, light and four wheels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/modes/police/policecar.h"
#include "game/modes/police/tahtiparent.h"
#include "game/modes/police/tiesulkuparent.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace police_test {

using engine::Vec3;

class PoliceTest : public game_test::RideTest {
  protected:
    PoliceTest() : RideTest("POLICE_LOG") {
        e.system<engine::AudioDevice>().setMode(engine::AudioMode::Recording);
        engine::GameObject* town = e.scene().create("streets");
        auto* ground = e.scene().create("ground", town);
        ground->setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({200, 1, 200});
        town->addComponent<engine::NavSurface>();
    }

    void addMoped(Vec3 at = {0, 0, 90}) {
        standingMoped();
        bike->ready = 1;
        mopo->setTag("Player");
        mopo->setPosition(at);
    }

    void addStars() {
        engine::GameObject* row = e.scene().create("tahtiparent");
        stars = row->addComponent<game::tahtiparent>();
        stars->tahti = {"star"};
        engine::Ref<engine::Image>* images[] = {&stars->tahti0, &stars->tahti1, &stars->tahti2,
                                                &stars->tahti3, &stars->tahti4};
        for (int k = 0; k < 5; ++k) {
            star[k] =
                e.scene().create("tahti" + std::to_string(k), row)->addComponent<engine::Image>();
            star[k]->sprite = {"star2"};
            *images[k] = star[k];
        }
    }

    // A police car at `at`: waiting or free, its agent enabled or not as the scene has it.
    game::policecar& car(Vec3 at, int waiting, engine::GameObject* parent = nullptr,
                         bool agentOn = true) {
        engine::GameObject* o = e.scene().create("policecar", parent);
        o->setPosition(at);
        auto* a = o->addComponent<engine::NavAgent>();
        a->speed = 6;
        a->setEnabled(agentOn);
        auto* siren = o->addComponent<engine::AudioSource>();
        siren->clip = engine::ClipAsset::load("siren");
        siren->loop = true;
        auto* p = o->addComponent<game::policecar>();
        p->oottaa = waiting;
        p->mylight = e.scene().create("light", o)->addComponent<engine::Light>();
        engine::Ref<engine::GameObject>* wheels[] = {&p->rengas1, &p->rengas2, &p->rengas3,
                                                     &p->rengas4};
        for (auto* w : wheels) *w = e.scene().create("wheel", o);
        if (stars) p->tahtiparent = stars->gameObject();
        return *p;
    }

    // The group of seven: child 0 on, the others off until their stage.
    void addGroup() {
        group = e.scene().create("policeparent");
        for (int k = 0; k < 7; ++k) {
            game::policecar& c = car({-60.0f + 20 * k, 0, -80}, 0, group, false);
            if (k > 0) c.gameObject()->setActive(false);
        }
        stars->policeparent = group;
    }
    game::policecar& member(int k) { return *group->child(k)->getComponent<game::policecar>(); }

    // The car at the origin and the moped `d` ahead of it along z, with no frame between.
    void placeAt(game::policecar& c, float d) {
        c.obj().setPosition({0, 0, 0});
        mopo->setPosition({0, 0, d});
    }

    engine::AudioSource& siren(game::policecar& c) {
        return *c.getComponent<engine::AudioSource>();
    }

    game::tahtiparent* stars = nullptr;
    engine::Image* star[5] = {};
    engine::GameObject* group = nullptr;
};

}  // namespace police_test
