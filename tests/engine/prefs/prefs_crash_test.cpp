// A game killed in the middle of a frame keeps every frame it committed, and only whole frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace engine {
namespace {

using testing::PrefsTestDir;

constexpr int kKeys = 100;

// The child: frame N writes "k0".."k99" = N, commits, then tells the parent N was committed.
// It goes on until it is killed.
[[noreturn]] void rideUntilKilled(const std::filesystem::path& file, int out) {
    Prefs p(file);
    for (int frame = p.getInt("k0") + 1;; ++frame) {
        for (int k = 0; k < kKeys; ++k) p.setInt("k" + std::to_string(k), frame);
        p.commit();
        if (write(out, &frame, sizeof frame) != sizeof frame) _exit(1);
    }
}

TEST(PrefsCrash, KillMidFrameKeepsEveryCommittedFrame) {
    PrefsTestDir dir;
    int lastCommitted = 0;
    // Several kills at different points of a frame; each run starts from the previous one's file.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            rideUntilKilled(dir.file(), fds[1]);
        }
        close(fds[1]);
        int frame = 0;
        const int framesBeforeKill = 20 + round * 7;
        for (int n = 0; n < framesBeforeKill; ++n)
            ASSERT_EQ(read(fds[0], &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
        if (round % 2) usleep(200 * round);  // land somewhere else inside the next frame
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) {
        }
        close(fds[0]);
        EXPECT_GT(frame, lastCommitted);
        lastCommitted = frame;

        Prefs p(dir.file(), dir.reporter());
        ASSERT_TRUE(p.persistent());
        EXPECT_TRUE(dir.lines.empty()) << dir.lines.front();
        const int stored = p.getInt("k0");
        // The frame after the last report may have committed just before the kill.
        EXPECT_GE(stored, lastCommitted);
        EXPECT_LE(stored, lastCommitted + 1);
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(p.getInt("k" + std::to_string(k)), stored) << k;
        lastCommitted = stored;
    }
}

}  // namespace
}  // namespace engine
