// The garage's name and status entries and the moped nudge, on the real garage.
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/game/online/gallery_fixture.h"

namespace {

using namespace gallery_test;

// Each test starts the game, loads scene 0, types into named input fields, clicks named buttons
// and reads the outcome from the saved prefs, object positions, texts or the log. open() must come
// first, because the fixture holds no engine until startGame() makes one. The helpers find an
// object by name on every call, so a test can destroy one and go on.
struct Entries : Stand {
    void open() {
        startGame();
        e->loadSceneNow(0);
        e->runFrames(2);
    }
    // Active or not (the capture overlay starts switched off).
    engine::GameObject& object(const std::string& name) {
        for (engine::GameObject* o : e->scene().objects())
            if (o->name() == name && !o->destroyed()) return *o;
        throw engine::MissingObject(name);
    }
    void press(const std::string& name) { object(name).getComponent<engine::Button>()->click(); }
    engine::InputField& field(const std::string& name) {
        return *object(name).getComponent<engine::InputField>();
    }
};

// The length counts UTF-16 units, not bytes or characters: the accented letter has two bytes but
// one unit and is refused, while the emoji is one character made of a surrogate pair, so two
// units, and is taken.
TEST_F(Entries, NameNeedsTwoUtf16UnitsAndSpacesCount) {
    struct Case {
        const char* name;
        bool taken;
    };
    open();
    const engine::Vec3 parked{9990, 9990, 0};
    for (Case c : {Case{"A", false}, Case{"\xC3\xA9", false}, Case{" ", false}, Case{"AB", true},
                   Case{"  ", true}, Case{"\xF0\x9F\x98\x80", true}}) {
        SCOPED_TRACE(c.name);
        // Pref and panel are set back in each round; otherwise the parked panel and stored name of
        // "AB" would still stand when the next case is judged.
        e->prefs().setString("myname", "Before");
        object("namemenu").setLocalPosition({0, 0, 0});
        field("InputFieldname").setText(c.name);
        press("namesave");
        EXPECT_EQ(e->prefs().getString("myname"), c.taken ? c.name : "Before");
        const engine::Vec3 open{0, 0, 0};
        EXPECT_EQ(object("namemenu").localPosition(), c.taken ? parked : open);
        if (c.taken) {
            EXPECT_EQ(object("nametext").getComponent<engine::Text>()->text, c.name);
        }
    }
}

TEST_F(Entries, StatusIsStoredAsTypedEvenEmptyAndTheFieldCleared) {
    open();
    for (const char* status : {"Out riding", ""}) {
        // Storing "old" first tells an empty status that was written from a press that wrote
        // nothing.
        e->prefs().setString("statusmessage", "old");
        field("InputFieldstatus").setText(status);
        press("statussave");
        EXPECT_EQ(e->prefs().getString("statusmessage"), status);
        EXPECT_EQ(field("InputFieldstatus").text(), "");
    }
}

TEST_F(Entries, ShortMessageIsNotSent) {
    open();
    object("writemenu").setLocalPosition({0, 0, 0});
    field("inputwrite").setText("x");
    press("writesend");
    EXPECT_EQ(object("writemenu").localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(object("tools").activeSelf());
}

TEST_F(Entries, NudgesMoveTheMopedOnTheStandAndNothingWithoutOne) {
    open();
    engine::Vec3 at = object("mopo1").localPosition();
    press("nudgeup");
    press("nudgeup");
    press("nudgedown");
    press("nudgeright");
    press("nudgeright");
    press("nudgeleft");
    engine::Vec3 now = object("mopo1").localPosition();
    // Two ups less one down, and two rights less one left, leave one step each way: 0.2 on y and
    // 0.1 on x.
    EXPECT_NEAR(now.y - at.y, 0.2f, 1e-5f);
    EXPECT_NEAR(now.x - at.x, 0.1f, 1e-5f);

    e->scene().destroy(&object("mopo1"));
    e->runFrames(1);
    // Cleared after the frame that follows the destruction, so the check sees lines from the press
    // onwards.
    engine::logtail::clear();
    press("nudgeup");
    e->runFrames(1);
    EXPECT_FALSE(engine::logtail::contains("stopped"));
}

}  // namespace
