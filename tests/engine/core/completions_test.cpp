// The completion queue outside services answer through, and timed sequences waiting on a
// request.
#include <atomic>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/core/request.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Completions = CoreTest;

// Collects answers in the order they ran, and serves as an owner whose lifetime decides whether an
// answer is still delivered.
struct Asker : engine::Component {
    std::vector<int> answers;
};

TEST_F(Completions, AnswersPostedFromAnotherThreadRunOnTheGameThreadAtTheNextFrameInOrder) {
    auto& q = engine_.system<engine::Completions>();
    auto* a = scene().create("a")->addComponent<Asker>();
    std::thread::id gameThread = std::this_thread::get_id();
    // Atomic because, if the rule under test were broken, it would be written on another thread.
    std::atomic<bool> wrongThread = false;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            q.post(engine::Owner::of(a), [&, a, i] {
                if (std::this_thread::get_id() != gameThread) wrongThread = true;
                a->answers.push_back(i);
            });
    });
    // Joining before the frame means the five answers are surely queued when the drain comes, so
    // the result does not depend on timing.
    worker.join();
    EXPECT_TRUE(a->answers.empty()) << "nothing runs before the frame drains the queue";
    engine_.frame();
    EXPECT_EQ(a->answers, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(wrongThread);
}

TEST_F(Completions, AnswerForAComponentThatIsGoneIsDropped) {
    auto& q = engine_.system<engine::Completions>();
    // Answers that must be dropped add 1, and those that must run add 100 and 1000. A total of
    // 1100 therefore shows that both wanted answers ran once and that none of the others did.
    int ran = 0;
    // Freed before the drain, marked in the same frame, removed as a component, and an
    // object owner whose scene was replaced by a load.
    auto* freed = scene().create("freed")->addComponent<Asker>();
    q.post(engine::Owner::of(freed), [&] { ++ran; });
    scene().destroy(freed->gameObject());
    engine_.frame();  // frees it at the end; the answer waits for the next drain
    auto* marked = scene().create("marked")->addComponent<Asker>();
    q.post(engine::Owner::of(marked), [&] { ++ran; });
    scene().destroy(marked->gameObject());
    auto* removed = scene().create("removed")->addComponent<Asker>();
    q.post(engine::Owner::of(removed), [&] { ++ran; });
    // Destroys the component alone and leaves its object in the scene; the owner is the component,
    // so the answer is dropped all the same.
    scene().destroy(removed);
    auto* alive = scene().create("alive")->addComponent<Asker>();
    q.post(engine::Owner::of(alive), [&] { ran += 100; });
    q.post(engine::Owner(), [&] { ran += 1000; });  // no owner: always answered
    engine_.frame();
    EXPECT_EQ(ran, 1100);

    auto* gone = scene().create("gone");
    // The delay of one frame keeps the answer queued across the scene load, which takes its owner
    // away.
    q.post(engine::Owner::of(gone), [&] { ++ran; }, 1);
    engine_.loadSceneNow(0);
    engine_.runFrames(3);
    EXPECT_EQ(ran, 1100);
    // A dropped answer leaves the queue too, instead of waiting there for an owner that will not
    // return.
    EXPECT_EQ(q.pending(), 0u);
}

TEST_F(Completions, LatencyInFramesAndAFailingAnswerDoesNotStopTheOthers) {
    engine::logtail::clear();
    auto& q = engine_.system<engine::Completions>();
    std::vector<std::string> seen;
    // A latency of 3 skips three drains: the answer is still out after frames 1 to 3 and runs in
    // the fourth. The default latency runs in the first.
    q.post({}, [&] { seen.push_back("late"); }, 3);
    // Posted between the other two, so the answer behind it shows that the drain went on after the
    // exception, which ends up as one log line.
    q.post({}, [&] { throw std::runtime_error("bad answer"); });
    q.post({}, [&] { seen.push_back("now"); });
    engine_.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
    EXPECT_EQ(logCount("bad answer"), 1);
    engine_.runFrames(2);
    EXPECT_EQ(seen.size(), 1u);
    engine_.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "late"}));
}

TEST_F(Completions, PumpsRunBeforeEachDrainAndTheirAnswersLandInIt) {
    auto& q = engine_.system<engine::Completions>();
    int pumped = 0, answered = 0;
    // The pump posts with no latency from inside the frame. Were it run after the drain, answered
    // would lag one behind pumped.
    uint64_t id = q.addPump([&] {
        ++pumped;
        q.post({}, [&] { ++answered; });
    });
    engine_.runFrames(2);
    EXPECT_EQ(pumped, 2);
    EXPECT_EQ(answered, 2) << "a transfer finished by the pump answers in the same drain";
    q.removePump(id);
    engine_.frame();
    EXPECT_EQ(pumped, 2);
    EXPECT_EQ(answered, 2);
}

// A request finished by hand: the wait asks done(), and the cancel count tells an abandoned wait
// from a completed one.
struct FakeRequest : engine::Request {
    bool finished = false;
    int cancels = 0;
    bool done() const override { return finished; }
    void cancel() override { ++cancels; }
};

struct RequestWaiter : engine::Component {
    std::shared_ptr<FakeRequest> req = std::make_shared<FakeRequest>();
    int64_t resumedAt = -1;
    // Suspends at the wait and notes the frame in which it went on; resumedAt stays -1 until then.
    engine::Sequence fetch() {
        co_await engine::waitFor(req);
        resumedAt = time().frameCount;
    }
};

TEST_F(Completions, SequenceWaitsForItsRequestAndAnAbandonedWaitCancelsIt) {
    auto* w = scene().create("w")->addComponent<RequestWaiter>();
    w->startSequence(w->fetch());
    engine_.runFrames(5);
    EXPECT_EQ(w->resumedAt, -1);
    // The answer arrives through the queue at the start of a frame; the wait ends that frame.
    engine_.system<engine::Completions>().post({}, [w] { w->req->finished = true; });
    engine_.frame();
    EXPECT_EQ(w->resumedAt, engine_.time().frameCount);
    // A wait that ended normally must not cancel its request afterwards.
    EXPECT_EQ(w->req->cancels, 0);

    const char* ways[] = {"destroy", "deactivate", "stop", "scene load"};
    for (const char* way : ways) {
        auto* v = scene().create("v")->addComponent<RequestWaiter>();
        // A second owner of the request, because the component may be freed below and its cancel
        // count is read after that.
        auto req = v->req;
        v->startSequence(v->fetch(), "fetch");
        // Makes sure the sequence is suspended in its wait before it is abandoned.
        engine_.frame();
        std::string how = way;
        if (how == "destroy") scene().destroy(v->gameObject());
        if (how == "deactivate") v->obj().setActive(false);
        if (how == "stop") v->stopSequence("fetch");
        if (how == "scene load") engine_.loadScene(0);
        // Two frames give a requested scene load and the end-of-frame freeing time to happen. The
        // count must then be exactly 1, so a wait ended in more than one way still cancels once.
        engine_.runFrames(2);
        EXPECT_EQ(req->cancels, 1) << way;
    }
}

TEST(LocalClock, CivilDatesAndWeekdays) {
    struct Case {
        int y, mo, d, h;
        int offset;  // seconds east of UTC
        int ly, lmo, ld, lh;
        const char* weekday;
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 1970, 1, 1, 0, "Thursday"},
        {2000, 2, 29, 12, 0, 2000, 2, 29, 12, "Tuesday"},
        {2026, 12, 27, 18, 0, 2026, 12, 27, 18, "Sunday"},
        {2026, 12, 31, 22, 3 * 3600, 2027, 1, 1, 1, "Friday"},  // local new year
        {2027, 1, 1, 2, -5 * 3600, 2026, 12, 31, 21, "Thursday"},
        {1969, 12, 31, 23, 0, 1969, 12, 31, 23, "Wednesday"},
    };
    for (const Case& c : cases) {
        // The date is read as UTC and turned into seconds, and the offset is applied on the way
        // back. 22:00 on 31 December at +3 h becomes 01:00 on 1 January 2027. The 1969 case covers
        // a negative time, -3600 s.
        double utc = engine::Clock::fromCivil(c.y, c.mo, c.d, c.h);
        engine::LocalTime t = engine::Clock::civil(utc, c.offset);
        EXPECT_EQ(t.year, c.ly);
        EXPECT_EQ(t.month, c.lmo);
        EXPECT_EQ(t.day, c.ld);
        EXPECT_EQ(t.hour, c.lh);
        EXPECT_STREQ(engine::Clock::weekdayName(t.weekday), c.weekday) << c.y << "-" << c.mo;
    }
}

TEST_F(Completions, SetClockRunsOnWithTheFramesNotTheTimeScale) {
    auto& clock = engine_.system<engine::Clock>();
    EXPECT_FALSE(clock.isSet());
    // One second before midnight with no offset. 59 frames fall short of that second and the 60th
    // completes it; at a time scale of 0.25 it would take 240.
    clock.set(engine::Clock::fromCivil(2026, 3, 1, 23, 59, 59), 0);
    engine_.time().timeScale = 0.25f;
    engine_.runFrames(59);
    EXPECT_EQ(clock.local().day, 1);
    engine_.frame();
    EXPECT_EQ(clock.local().month, 3);
    EXPECT_EQ(clock.local().day, 2);
    EXPECT_STREQ(engine::Clock::weekdayName(clock.local().weekday), "Monday");
    // Thirty days on from 2 March is 1 April, as March has 31 days.
    clock.advance(86400 * 30);
    EXPECT_EQ(clock.utc().month, 4);
    EXPECT_EQ(clock.utc().day, 1);
}

}  // namespace
}  // namespace coretest
