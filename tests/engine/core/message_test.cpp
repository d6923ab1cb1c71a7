// Messages by method name and repeated calls.
#include <limits>

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Messages = CoreTest;

TEST_F(Messages, ReachEveryComponentWithTheMethodWithItsArgument) {
    auto* o = scene().create("o");
    auto* a = o->addComponent<Probe>();
    auto* b = o->addComponent<Probe>();
    b->setEnabled(false);  // disabled components still get messages
    EXPECT_EQ(o->sendMessage("add", 3), 2);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(b->count, 3);
    o->sendMessage("add", 2.0f);  // a float reaches an int method as its whole part
    EXPECT_EQ(a->count, 5);
    o->sendMessage("setSpeed", 4);
    EXPECT_FLOAT_EQ(a->speed, 4.0f);
    o->sendMessage("say", std::string("brum"));
    EXPECT_EQ(a->text, "brum");
    o->sendMessage("add");  // no argument: the method gets 0
    EXPECT_EQ(a->count, 5);
    EXPECT_EQ(o->sendMessage("ping"), 2);
    EXPECT_EQ(countOf("o:ping"), 2);
}

// A receiver is optional: a method some class has, sent where no component takes it, is quiet.
// A name no class has at all is a fault in the sender: logged, once per name.
TEST_F(Messages, NoReceiverIsNotAnErrorButANameNoClassHasIsSaidOnce) {
    auto* o = scene().create("o");
    o->addComponent<Probe>();
    engine::logtail::clear();
    EXPECT_EQ(scene().create("bare")->sendMessage("ping"), 0);
    EXPECT_TRUE(engine::logtail::lines().empty());
    EXPECT_EQ(o->sendMessage("nobodyHasThis", 1), 0);
    EXPECT_EQ(o->broadcastMessage("nobodyHasThis"), 0);
    EXPECT_EQ(logCount("nobodyHasThis"), 1);
}

TEST_F(Messages, InactiveObjectsGetNone) {
    auto* root = scene().create("root", nullptr, false);
    auto* p = probe("kid", root);
    EXPECT_EQ(p->obj().sendMessage("add", 1), 0);
    EXPECT_EQ(p->count, 0);
    root->setActive(true);
    EXPECT_EQ(root->broadcastMessage("add", 1), 1);
    EXPECT_EQ(p->count, 1);
}

TEST_F(Messages, AWrongArgumentOrAThrowingReceiverStopsOnlyThatCall) {
    auto* o = scene().create("o");
    auto* a = o->addComponent<Probe>();
    EXPECT_EQ(o->sendMessage("add", std::string("three")), 1);
    EXPECT_EQ(a->count, 0);
    EXPECT_TRUE(engine::logtail::contains("add wants a whole number, got \"three\""));
    // A number past the int range (or not a number) is refused, not cast into a wild count.
    for (float f : {3e9f, -3e9f, 2147483648.0f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        o->sendMessage("add", f);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(logCount("add wants a whole number within the int range"), 5);
    o->sendMessage("add", -2147483648.0f);  // the limit itself is a whole number
    EXPECT_EQ(a->count, std::numeric_limits<int>::min());
    a->count = 0;
    o->sendMessage("fail");
    EXPECT_EQ(logCount("Probe on \"o\": fail failed: probe failure"), 1);
    o->sendMessage("add", 1);
    EXPECT_EQ(a->count, 1);
}

TEST_F(Messages, RepeatedCallsWaitTheDelayThenRepeatEachPeriod) {
    auto* p = probe("p");
    p->invokeRepeating("ping", 0.5f, 0.25f);
    EXPECT_TRUE(p->isInvoking("ping"));
    engine_.runFrames(29);
    EXPECT_EQ(countOf("p:ping"), 0);
    engine_.frame();  // 0.5 s
    EXPECT_EQ(countOf("p:ping"), 1);
    engine_.runFrames(15);  // 0.75 s
    EXPECT_EQ(countOf("p:ping"), 2);
    engine_.runFrames(15);  // 1.0 s
    EXPECT_EQ(countOf("p:ping"), 3);
    p->cancelInvoke("ping");
    EXPECT_FALSE(p->isInvoking("ping"));
    engine_.runFrames(60);
    EXPECT_EQ(countOf("p:ping"), 3);
}

TEST_F(Messages, InvokeOnceAndCancelAll) {
    auto* p = probe("p");
    p->invoke("ping", 0.1f);
    p->invokeRepeating("add", 0, 0.1f);
    engine_.runFrames(6);  // 0.1 s
    EXPECT_EQ(countOf("p:ping"), 1);
    EXPECT_FALSE(p->isInvoking("ping"));
    p->cancelInvoke();
    EXPECT_FALSE(p->isInvoking("add"));
    engine_.runFrames(30);
    EXPECT_EQ(countOf("p:ping"), 1);
    p->invoke("noSuchMethod", 0);
    EXPECT_TRUE(engine::logtail::contains("no method \"noSuchMethod\" on Probe"));
}

TEST_F(Messages, RepeatedCallsPauseWhileInactiveWithoutABurstAfterwards) {
    auto* p = probe("p");
    p->invokeRepeating("ping", 0, 0.5f);
    engine_.frame();
    EXPECT_EQ(countOf("p:ping"), 1);
    p->obj().setActive(false);
    engine_.runFrames(300);  // five seconds away
    EXPECT_EQ(countOf("p:ping"), 1);
    p->obj().setActive(true);
    engine_.runFrames(10);
    EXPECT_EQ(countOf("p:ping"), 2);  // one overdue call, not ten
}

TEST_F(Messages, DestroyedOwnersStopTheirCalls) {
    auto* p = probe("p");
    p->invokeRepeating("ping", 0, 0.1f);
    scene().destroy(&p->obj());
    engine_.runFrames(30);
    EXPECT_EQ(countOf("p:ping"), 0);
}

}  // namespace
}  // namespace coretest
