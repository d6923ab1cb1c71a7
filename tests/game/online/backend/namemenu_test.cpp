// The name menu's proposal and save, the waiting popup's languages and timing, and the late
// endless boards.
#include "engine/core/random.h"
#include "tests/game/online/backend/backend_fixture.h"

namespace {

using backend_test::Backend;

// Puts the three objects the name menu works on under the fixture's canvas: the menu itself, its
// input field and the text that shows the name. The menu starts at its parked position, so a test
// can tell opening (moved to zero) from closing (moved back).
class NameMenu : public Backend {
  protected:
    engine::InputField* field = nullptr;
    NameMenu() {
        s.create("namemenu", canvas)->setLocalPosition({99990, 9990, 0});
        field = s.create("InputFieldname", canvas)->addComponent<engine::InputField>();
        text("nametext");
    }
    // Skips popups already destroyed, because the search by tag can still return them. Without a
    // live popup it gives "(none)", which reads clearly in a failed comparison.
    std::string popupText() {
        for (auto* o : s.findAllWithTag("loading"))
            if (!o->destroyed()) return o->child(0)->getComponent<engine::Text>()->text;
        return "(none)";
    }
};

TEST_F(NameMenu, ProposesANameFromTheDraw) {
    for (int drawn : {0, 4711, 999998}) {
        // The queued number replaces the next random draw, so 4711 must give exactly "Zireze4711".
        e.random().queue(drawn);
        pf->opennamemenu();
        EXPECT_EQ(field->text(), "Zireze" + std::to_string(drawn));
        EXPECT_EQ(s.find("namemenu")->localPosition(), (engine::Vec3{0, 0, 0}));
    }
}

TEST_F(NameMenu, SavingStoresWhatWasTypedEvenNothing) {
    field->setText("");
    pf->savename2();
    // The key itself is checked as well as its value, to prove that the empty name was really
    // written.
    EXPECT_TRUE(e.prefs().hasKey("myname"));
    EXPECT_EQ(e.prefs().getString("myname"), "");
    EXPECT_EQ(textOf("nametext"), "");
    EXPECT_EQ(s.find("namemenu")->localPosition(), (engine::Vec3{99990, 9990, 0}));
    settle();
    EXPECT_TRUE(calls().empty());  // the plain save starts no chain

    field->setText("Rider 9");
    pf->savename();
    EXPECT_EQ(e.prefs().getString("myname"), "Rider 9");
    settle();
    // Unlike savename2 above, savename goes on to the backend, and the login has to be the first
    // call of that chain.
    EXPECT_EQ(calls().front(), "loginWithCustomId");
}

TEST_F(NameMenu, TheWaitingPopupSpeaksTheStoredLanguage) {
    // A missing key counts as language 0. Values outside 0 to 6, here 7 and -1, fall back to
    // "Loading...".
    const std::pair<std::optional<int>, const char*> cases[] = {
        {std::nullopt, "Waiting for server"}, {0, "Waiting for server"},
        {1, "Ootetaan servua"},               {2, "Warten auf Server"},
        {3, "En attente du serveur"},         {4, "In attesa del server"},
        {5, "Esperando al servidor"},         {6, "Esperando pelo servidor"},
        {7, "Loading..."},                    {-1, "Loading..."}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(shown);
        if (language)
            e.prefs().setInt("language", *language);
        else
            e.prefs().deleteKey("language");
        pf->eiteemtnnn2();
        EXPECT_EQ(popupText(), shown);
        // The popup lasts about 8 s, so 8.5 s clears it before the next language is tried and
        // popupText() cannot pick up the old one.
        settle(8.5);
    }
}

TEST_F(NameMenu, ThePopupGoesAt400StepsAndTheBoardComesAt10Seconds) {
    // The waits add up to 7.9, 8.1, 9.9 and 10.1 s, which brackets both moments to within 0.2 s.
    // The popup's 400 steps make 8 s, or 0.02 s a step.
    pf->eiteemtnnn2c();
    EXPECT_EQ(tagged(), 1);
    settle(7.9);
    EXPECT_EQ(tagged(), 1);
    settle(0.2);
    EXPECT_EQ(tagged(), 0);
    settle(1.8);
    EXPECT_TRUE(calls().empty());
    settle(0.2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"getLeaderboard vant5lava from 0, 50"}));
}

TEST_F(NameMenu, TheLateEndlessBoardComesFourSecondsOn) {
    // With 0.5 stored the chain posts nothing: the one call expected below is the board read,
    // which falls between 3.9 and 4.1 s.
    e.prefs().setFloat("endlessrecord2a", 0.5f);
    pf->savetaleaderboard2cc();
    settle(3.9);
    EXPECT_TRUE(calls().empty());
    settle(0.2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"getLeaderboard endlessrecord2a from 0, 50"}));
}

}  // namespace
