// A save folder that cannot take writes (read-only, or on a full disk) still gives the player
// their saved progress; the session plays on in memory, says once that it is not saved, and
// writes everything as soon as the folder takes writes again.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_dir.h"
#include "tests/engine/prefs/prefs_test_vfs.h"

namespace engine {
namespace {

using testing::FaultyDisk;
using testing::PrefsTestDir;

void writeSave(const std::filesystem::path& file) {
    Prefs p(file);
    p.setInt("coins", 1200);
    p.setString("myname", "Zireze42");
    p.setFloat("myrecord", 31.5f);
    p.setInt("rides", 3);
}

void commitTimes(Prefs& p, int n) {
    for (int i = 0; i < n; ++i) p.commit();
}

TEST(PrefsUnwritable, SavedValuesAreReadAndTheSessionIsWrittenOnceTheFolderTakesWrites) {
    for (const auto mode : {FaultyDisk::Mode::ReadOnlyFolder, FaultyDisk::Mode::Full}) {
        SCOPED_TRACE(mode == FaultyDisk::Mode::Full ? "full disk" : "read-only folder");
        PrefsTestDir dir;
        writeSave(dir.file());
        const std::string before = testing::readBytes(dir.file());
        FaultyDisk disk;
        disk.mode = mode;
        {
            Prefs p(dir.file(), dir.reporter());
            ASSERT_EQ(dir.lines.size(), 1u);
            EXPECT_NE(dir.lines[0].find("cannot save to " + dir.file().string()), std::string::npos)
                << dir.lines[0];
            EXPECT_EQ(p.getInt("coins"), 1200);
            EXPECT_EQ(p.getString("myname"), "Zireze42");
            EXPECT_EQ(p.getFloat("myrecord"), 31.5f);
            EXPECT_TRUE(p.savingFails());

            p.setInt("rides", 4);
            p.setInt("coins", 1500);
            p.deleteKey("myrecord");
            commitTimes(p, Prefs::kRetryCommits * 2);  // retries fail quietly
            EXPECT_EQ(dir.lines.size(), 1u);
            EXPECT_EQ(p.getInt("rides"), 4);
            EXPECT_TRUE(p.savingFails());
            EXPECT_EQ(testing::readBytes(dir.file()), before);

            disk.mode = FaultyDisk::Mode::Fine;
            p.setInt("rides", 5);
            commitTimes(p, Prefs::kRetryCommits);
            EXPECT_FALSE(p.savingFails());
            EXPECT_TRUE(p.persistent());
            ASSERT_EQ(dir.lines.size(), 2u);
            EXPECT_NE(dir.lines[1].find("again"), std::string::npos) << dir.lines[1];
            p.setInt("exp", 10);  // from now on every commit lands
        }
        Prefs p(dir.file(), dir.reporter());
        EXPECT_EQ(p.getInt("coins"), 1500);
        EXPECT_EQ(p.getInt("rides"), 5);
        EXPECT_EQ(p.getInt("exp"), 10);
        EXPECT_EQ(p.getString("myname"), "Zireze42");
        EXPECT_FALSE(p.hasKey("myrecord"));
        EXPECT_FALSE(std::filesystem::exists(dir.file().string() + ".corrupt-1"));
    }
}

// A disk that fills up in the middle of a session: commits fail (reported once), nothing is
// lost from memory, and the pending frames land when there is room again.
TEST(PrefsUnwritable, DiskFillingDuringPlayKeepsChangesUntilACommitLands) {
    PrefsTestDir dir;
    FaultyDisk disk;
    {
        Prefs p(dir.file(), dir.reporter());
        p.setInt("coins", 10);
        p.commit();
        disk.mode = FaultyDisk::Mode::Full;
        for (int frame = 1; frame <= 5; ++frame) {
            p.setInt("coins", 10 + frame);
            p.commit();
        }
        EXPECT_TRUE(p.savingFails());
        EXPECT_TRUE(p.dirty());
        EXPECT_EQ(dir.lines.size(), 1u);
        disk.mode = FaultyDisk::Mode::Fine;
        p.commit();
        EXPECT_FALSE(p.savingFails());
        EXPECT_FALSE(p.dirty());
    }
    Prefs p(dir.file(), dir.reporter());
    EXPECT_EQ(p.getInt("coins"), 15);
}

// Without a save folder nothing is expected to be saved, so nothing is reported as failing.
TEST(PrefsUnwritable, MemoryOnlyStoreDoesNotCountAsFailing) {
    Prefs p;
    p.setInt("coins", 1);
    p.commit();
    EXPECT_FALSE(p.savingFails());
}

}  // namespace
}  // namespace engine
