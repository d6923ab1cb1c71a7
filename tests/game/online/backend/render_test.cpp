// Board rendering: the row texts of each form, the own-score lines, flags, the clearing before
// the rows, the shared row counter, and the fixed best-time rows across other boards.
#include "game/online/backend/playfaboma_views.h"
#include "game/online/backend/rankbuttoniaa.h"
#include "tests/game/online/backend/backend_fixture.h"

namespace {

using backend_test::Backend;
namespace views = game::views;

// Makes a row whose id follows from its value, so the value 5 gives "id5" and two rows with equal
// values share an id. The last login is 365 days after the start of 1970, which the row button
// must show as 1971-01-01 00:00:00.
services::BoardEntry entry(std::optional<std::string> name, int32_t value,
                           std::vector<services::Location> at = {}) {
    services::BoardEntry e;
    e.playerId = "id" + std::to_string(value);
    e.displayName = std::move(name);
    e.value = value;
    e.locations = std::move(at);
    e.lastLogin = 86400.0 * 365;
    return e;
}
services::Board boardOf(std::vector<services::BoardEntry> entries) {
    services::Board b;
    b.version = 3;
    b.entries = std::move(entries);
    return b;
}

// Hands made boards straight to render() with one of the views, without any request, and reads
// back the texts in the scene.
class Render : public Backend {
  protected:
    // The answer of a request just made: the counter starts at 0.
    void show(const game::playfaboma::View& v, std::vector<services::BoardEntry> entries) {
        // A real request resets the counter before its answer comes. Tests that need a shared
        // counter call render() themselves.
        pf->howmanys = 0;
        pf->render(v, boardOf(std::move(entries)));
    }
    // Makes the rows that the best-time board fills in place instead of creating its own. They
    // start hidden and empty, as they are left when another board is shown.
    void addFixedRows(int n) {
        for (int i = 0; i < n; ++i) {
            auto* row = s.create("time8row", list);
            row->setTag("dailytag");
            s.create("text", row)->addComponent<engine::Text>();
            row->setActive(false);
        }
    }
    std::string line(int i) { return lines[i]->child(0)->getComponent<engine::Text>()->text; }
};

TEST_F(Render, RowTextsOfEachForm) {
    // The text sits in child 1 on the forms that have a flag and in child 0 on the others, and a
    // missing name reads "Noname" or "noname" by form. Times lose the sign and get a comma before
    // the last three digits from five digits on: -10000 gives "10,000", while -9999 is printed as
    // it is.
    const struct {
        const game::playfaboma::View* view;
        int32_t value;
        std::optional<std::string> name;
        int child;
        const char* text;
    } cases[] = {
        {&views::exp, 1234, "Ann", 1, "1   Ann    1234"},
        {&views::exp, 1234, std::nullopt, 1, "1   Noname    1234"},
        {&views::wheelie, 88, "Ann", 1, "1   Ann    88 M."},
        {&views::totalexp, 1234, std::nullopt, 0, "1   noname    1234"},
        {&views::vantorix6, 152, "Ann", 0, "1   Ann    152 M."},
        {&views::timeattack, -123456, "Ann", 0, "1   Ann    123,456 S."},
        {&views::timeattack, -12345, "Ann", 0, "1   Ann    12,345 S."},
        {&views::timeattack, -10000, "Ann", 0, "1   Ann    10,000 S."},
        {&views::timeattack, -9999, "Ann", 0, "1   Ann    -9999 S."},
        {&views::timeattack, -1234567, "Ann", 0, "1   Ann    1234,567 S."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        show(*c.view, {entry(c.name, c.value)});
        // The rows of the case before are removed with a delay; without this wait they could still
        // be counted.
        settle(0.05);
        EXPECT_EQ(rows(c.child), (std::vector<std::string>{c.text}));
    }
}

TEST_F(Render, NumbersGoOnFromTheSharedCounter) {
    pf->howmanys = 6;
    // Six rows already counted make this one number 7, and the counter moves on to 7 for the next
    // answer.
    pf->render(views::exp, boardOf({entry(std::nullopt, 1234)}));
    EXPECT_EQ(rows(1), (std::vector<std::string>{"7   Noname    1234"}));
    EXPECT_EQ(pf->howmanys, 7);
}

TEST_F(Render, FlagsByContinentThenCountry) {
    // FI has a picture of its own, which goes before the continent's; AQ and SE fall back to "an"
    // and "eu". With two locations the first decides, otherwise FI in the second would show. No
    // location gives the empty picture.
    const struct {
        std::vector<services::Location> at;
        const char* picture;
    } cases[] = {{{{"EU", "FI"}}, "fi"},
                 {{{"", "FI"}}, "fi"},
                 {{{"AN", "AQ"}}, "an"},
                 {{{"EU", "SE"}, {"AF", "FI"}}, "eu"},
                 {{}, "board_tyhja"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        show(views::exp, {entry("Ann", 5, c.at)});
        settle(0.05);
        // New rows are added at the end of the list, so the last child belongs to this case even
        // if older rows are still there.
        engine::GameObject* row = list->children().back();
        EXPECT_EQ(row->child(2)->getComponent<engine::Image>()->sprite.name, c.picture);
        auto* button = row->getComponent<game::rankbuttoniaa>();
        EXPECT_EQ(button->myid, "id5");
        EXPECT_EQ(button->myname, "Ann");
        EXPECT_EQ(button->lastlogin, "1971-01-01 00:00:00");
    }
    // Plain rows carry the id only; the stunt-area rows show the empty picture in child 0 when
    // it is one (the game's row has a text there).
    show(views::totalexp, {entry("Ann", 5)});
    settle(0.05);
    auto* plain = list->children().back()->getComponent<game::rankbuttoniaa>();
    EXPECT_EQ(plain->myid, "id5");
    EXPECT_EQ(plain->myname, "");
    EXPECT_EQ(plain->lastlogin, "");
}

TEST_F(Render, OwnScoreLines) {
    // A record at its starting value leaves the line blank: exp 1, timeattack 5, myrecord 1,
    // totalexp 0. Times show at most one decimal, so 83.96 becomes "84". The wheelie record rounds
    // 152.5 up to 153, unlike the posted values, which send halves to the even number.
    const struct {
        const game::playfaboma::View* view;
        const char* key;
        float value;
        const char* text;
    } cases[] = {
        {&views::exp, "exp", 1, ""},
        {&views::exp, "exp", 2, "My exp: 2"},
        {&views::timeattack, "timeattack", 5, ""},
        {&views::timeattack, "timeattack", 999, "My time: 999 S."},
        {&views::timeattack, "timeattack", 83.45f, "My time: 83.4 S."},
        {&views::timeattack, "timeattack", 83.96f, "My time: 84 S."},
        {&views::wheelie, "myrecord", 152.5f, "My record: 153m"},
        {&views::vantorix6, "myrecord", 1, ""},
        {&views::totalexp, "totalexp", 0, ""},
        {&views::academylevel, "academylevel", 3, "My level: 3"},
        {&views::stuntareacoins, "stuntareacoins", 2.25f, "My score: 2.25"},
        {&views::time8, "besttime8", 666, "My time: 666 S."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the other records as well, so the line can come from this case's key and no
        // other.
        e.prefs().deleteAll();
        // These three are stored as whole numbers and the rest as floats, so each must be written
        // with the matching setter.
        if (std::string(c.key) == "exp" || std::string(c.key) == "totalexp" ||
            std::string(c.key) == "academylevel")
            e.prefs().setInt(c.key, static_cast<int>(c.value));
        else
            e.prefs().setFloat(c.key, c.value);
        // No rows are needed, since the own line is written for an empty answer too.
        show(*c.view, {});
        EXPECT_EQ(textOf("mydailyscore"), c.text);
    }
}

TEST_F(Render, AnEmptyAnswerStillClearsAndWritesTheOwnLine) {
    e.prefs().setInt("exp", 9);
    show(views::exp, {entry("Ann", 5), entry("Bo", 4)});
    settle(0.05);
    pf->loginfabiinjalatausldeader3();  // a popup tagged "loading"
    EXPECT_EQ(tagged(), 1);
    textOf("dailyleaderotsikko");
    // A marker for the last check: the daily board without rows must leave the header as it finds
    // it.
    s.find("dailyleaderotsikko")->getComponent<engine::Text>()->text = "kept";
    show(views::exp, {});
    settle(0.05);
    EXPECT_TRUE(rows(1).empty());
    EXPECT_EQ(tagged(), 0);
    EXPECT_EQ(textOf("mydailyscore"), "My exp: 9");
    EXPECT_EQ(s.find("dailyrankingmenu")->localPosition(), (engine::Vec3{0, 0, 0}));
    show(views::daily, {});
    EXPECT_EQ(textOf("dailyleaderotsikko"), "kept");
}

TEST_F(Render, ScoreLinesNeedANameAndEndAtTheLastLine) {
    // A row without a name ends the list: Bo is the last one shown, and Cy behind the gap gets no
    // line although the row has a name.
    show(views::daily, {entry("Ann", 900), entry("Bo", 800), entry(std::nullopt, 700),
                        entry("Cy", 600)});
    EXPECT_EQ(line(0), "1   Ann:    900");
    EXPECT_EQ(line(1), "2   Bo:    800");
    EXPECT_FALSE(lines[2]->activeSelf());
    EXPECT_EQ(textOf("dailyleaderotsikko"), "");  // ended before its header

    // Milliseconds below zero, shown as minutes and seconds without a leading zero. Part seconds
    // are dropped, so -59999 gives 0:59, and -125000 gives 2:5. INT32_MIN has no positive
    // counterpart in 32 bits and must still come out right: 2147483 s are 35791 minutes and 23
    // seconds.
    const int32_t monthly[] = {0, -59999, -60000, -61000, -65000, -125000, INT32_MIN};
    const char* shown[] = {"0:0", "0:59", "1:0", "1:1", "1:5", "2:5", "35791:23"};
    std::vector<services::BoardEntry> rowsOf;
    for (int32_t v : monthly) rowsOf.push_back(entry("Ann", v));
    show(views::monthly2, rowsOf);
    for (size_t i = 0; i < std::size(shown); ++i) EXPECT_EQ(line(i), std::string("   ").insert(0, std::to_string(i + 1)) + "Ann:    " + shown[i]);
    EXPECT_EQ(textOf("dailyleaderotsikko"), "Monthly top times");

    // Two answers of requests in flight share the counter: the second goes on from 11 and
    // finds no line for it.
    std::vector<services::BoardEntry> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(entry("P" + std::to_string(i), 100 - i));
    pf->howmanys = 0;
    pf->render(views::daily, boardOf(ten));
    engine::logtail::clear();
    pf->render(views::daily, boardOf(ten));
    EXPECT_EQ(pf->howmanys, 10);
    // Still the first answer's last row, 100 - 9 = 91, so the second answer has overwritten
    // nothing.
    EXPECT_EQ(line(9), "10   P9:    91");
    EXPECT_TRUE(engine::logtail::contains("row 11 has no score line"));
}

TEST_F(Render, TextListsGrow) {
    textOf("rankingtext");
    s.find("rankingtext")->getComponent<engine::Text>()->text = "Top";
    // The rows are added behind the text already there, each with a line break in front. Here a
    // missing name does not end the list; it leaves an empty place, hence the two spaces in "2.
    // 900".
    show(views::endless, {entry("Ann", 1200), entry(std::nullopt, 900)});
    EXPECT_EQ(textOf("rankingtext"), "Top\n1. Ann 1200\n2.  900");
    show(views::traffic, {entry("Bo", 77)});
    EXPECT_EQ(textOf("pistetaulu"), "\n1. Bo: 77m");
}

TEST_F(Render, FixedRowsStayAcrossOtherBoards) {
    addFixedRows(3);
    // The last three digits are the thousandths, filled with zeros where needed: -987 gives
    // "0,987" and 0 gives "0,000".
    show(views::time8, {entry("Ann", -123456), entry(std::nullopt, -987), entry("Cy", 0)});
    settle(0.05);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1. Ann 123,456 S.", "2.  0,987 S.",
                                                "3. Cy 0,000 S."}));
    // Another board must hide the fixed rows, not destroy them, because the next best-time board
    // writes into them again.
    show(views::totalexp, {entry("Bo", 5)});
    settle(0.05);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1   Bo    5"}));
    // Three fixed rows and the one of the board now shown.
    EXPECT_EQ(list->childCount(), 4);  // the fixed rows are kept, hidden and empty
    engine::logtail::clear();
    // Four entries for three fixed rows: the fourth is dropped with a log line, and no row is
    // created for it.
    show(views::time8, {entry("Dee", -1001), entry("Eve", -2000), entry("Fay", -3000),
                        entry("Gus", -4000)});
    settle(0.05);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1. Dee 1,001 S.", "2. Eve 2,000 S.",
                                                "3. Fay 3,000 S."}));
    EXPECT_TRUE(engine::logtail::contains("row 4 has no fixed row"));
}

TEST_F(Render, AroundThePlayerTheFirstRowIsOne) {
    e.prefs().setInt("exp", 50);
    // With 0 here the chain asks for the rows around the player instead of the top of the board.
    pf->globalison = 0;
    pf->gotoleadernow4();
    settle();
    const auto shown = rows(1);
    ASSERT_FALSE(shown.empty());
    // Rows are numbered from 1 in the order they arrive, whatever the player's real place on the
    // board is.
    EXPECT_EQ(shown.front().rfind("1   ", 0), 0u);
    bool me = false;
    // The own row must carry the 50 stored above, so the chain has to post the record before it
    // reads the board.
    for (const auto& r : shown) me |= r.find("Tester    50") != std::string::npos;
    EXPECT_TRUE(me);
}

}  // namespace
