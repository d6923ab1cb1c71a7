#pragma once
// A bare scene around the backend component: "Canvas", the moped "mopo", "playfab" with the
// game's popup and row templates, a row list, ten score lines, the own-score line and the
// panels the boards show; the embedded backend (in memory, seeded) answers, and its call log
// says what each chain asked in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/backend/playfaboma.h"
#include "game/online/signin/LeaderboardManager.h"
#include "game/riding/BikeControl.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/hub/Services.h"
#include "tests/game/asset_engine.h"

namespace backend_test {

class Backend : public game_test::RideTest {
  protected:
    game::playfaboma* pf = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* list = nullptr;
    std::vector<engine::GameObject*> lines;

    Backend() {
        canvas = s.create("Canvas");
        standingMoped();
        list = s.create("rankingcontent", canvas);
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* line = s.create("line" + std::to_string(i), canvas);
            s.create("text", line)->addComponent<engine::Text>();
            line->setActive(false);
            lines.push_back(line);
        }
        for (const char* t : {"mydailyscore", "dailyleaderotsikko", "rankingtext", "pistetaulu"})
            text(t);
        s.create("dailyrankingmenu", canvas)->setLocalPosition({99990, 0, 0});
        pf = s.create("playfab")->addComponent<game::playfaboma>();
        pf->loading = {"loading"};
        pf->rankbutton = {"rankbutton"};
        pf->rankingcontent = list;
        for (auto* l : lines) pf->scoreobjektit.emplace_back(l);
        for (auto* p : {&pf->af, &pf->an, &pf->as1, &pf->eu, &pf->na, &pf->oc, &pf->sa, &pf->fi,
                        &pf->tyhja})
            p->name = "pic";
        pf->af.name = "af";
        pf->an.name = "an";
        pf->eu.name = "eu";
        pf->fi.name = "fi";
        pf->tyhja.name = "tyhja";
        e.prefs().setString("myname", "Tester");
        e.runFrames(1);
        backend().clearCalls();
    }

    engine::Text* text(const char* name) {
        return s.create(name, canvas)->addComponent<engine::Text>();
    }
    std::string textOf(const char* name) {
        return engine::need(s.find(name)->getComponent<engine::Text>(), "no text").text;
    }
    services::EmbeddedBackend& backend() { return *services::Services::of(e).embeddedBackend(); }
    // What the backend was asked, as "call detail", in order.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& c : backend().calls())
            out.push_back(c.detail.empty() ? c.name : c.name + " " + c.detail);
        return out;
    }
    void settle(double seconds = 0.5) { e.runSeconds(seconds); }
    // The live objects tagged or named "loading".
    int tagged() {
        int n = 0;
        for (auto* o : s.findAllWithTag("loading")) n += !o->destroyed();
        return n;
    }
    int named() {
        int n = 0;
        for (auto* o : s.objects()) n += o->name() == "loading" && !o->destroyed();
        return n;
    }
    // The rows made under the list, in order, by their text child.
    std::vector<std::string> rows(int textChild = 0) {
        std::vector<std::string> out;
        for (auto* r : list->children())
            if (!r->destroyed() && r->activeSelf())
                out.push_back(r->child(textChild)->getComponent<engine::Text>()->text);
        return out;
    }
};

}  // namespace backend_test
