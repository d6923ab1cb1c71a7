// What reaches the file and when: nothing before commit(), everything of a frame at commit().
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace engine {
namespace {

using testing::PrefsTestDir;

// Checks when values written to a Prefs store become visible, and to whom. Sets and deletes show
// at once through the same object and mark it dirty, while the file changes at commit() or when
// the object is destroyed with changes pending. To see what is really on disk, the tests open
// another Prefs on the same file and read through that. A store built without a path follows the
// same calls but keeps its values in memory.
TEST(PrefsCommit, ChangesReachTheFileOnlyAtCommit) {
    PrefsTestDir dir;
    Prefs game(dir.file(), dir.reporter());
    EXPECT_TRUE(game.persistent());
    EXPECT_EQ(game.file(), dir.file());
    game.setInt("coins", 100);
    game.setString("myname", "rider");
    game.setFloat("myrecord", 12.5f);
    EXPECT_TRUE(game.dirty());
    game.commit();
    EXPECT_FALSE(game.dirty());

    // The second frame mixes an overwrite, a delete and a new key, so that each kind of change is
    // seen to wait for the commit.
    game.setInt("coins", 250);
    game.deleteKey("myname");
    game.setInt("mopo", 3);
    EXPECT_TRUE(game.dirty());
    EXPECT_EQ(game.getInt("coins"), 250);  // reads see the change at once
    {
        // This store is opened while the first still holds uncommitted changes, so it must find
        // the state of the first commit.
        Prefs disk(dir.file(), dir.reporter());
        EXPECT_EQ(disk.getInt("coins"), 100);
        EXPECT_EQ(disk.getString("myname"), "rider");
        EXPECT_FALSE(disk.hasKey("mopo"));
    }
    game.commit();
    {
        Prefs disk(dir.file(), dir.reporter());
        EXPECT_EQ(disk.getInt("coins"), 250);
        EXPECT_FALSE(disk.hasKey("myname"));
        EXPECT_EQ(disk.getInt("mopo"), 3);
        // This key was not touched in the second frame, so a commit must leave unchanged keys in
        // place.
        EXPECT_EQ(disk.getFloat("myrecord"), 12.5f);
    }

    // Clearing everything is a pending change too: the file still gives 250 until the next commit.
    game.deleteAll();
    {
        Prefs disk(dir.file(), dir.reporter());
        EXPECT_EQ(disk.getInt("coins"), 250);
    }
    game.commit();
    {
        Prefs disk(dir.file(), dir.reporter());
        EXPECT_FALSE(disk.hasKey("coins"));
        EXPECT_FALSE(disk.hasKey("myrecord"));
    }
    EXPECT_TRUE(dir.lines.empty());
}

// A frame's values are written in multi-row batches; every count must land whole, including
// the ones just around a batch size.
TEST(PrefsCommit, FramesOfAnySizeLandWhole) {
    for (const int count : {1, 2, 3, 63, 64, 65, 100, 127, 128, 129, 300}) {
        SCOPED_TRACE(count);
        PrefsTestDir dir;
        {
            Prefs p(dir.file(), dir.reporter());
            // This key is committed first so that the delete below has to remove a row already in
            // the file, in the same commit as the new values.
            p.setInt("gone", 1);
            p.commit();
            for (int i = 0; i < count; ++i) {
                const std::string key = "key" + std::to_string(i);
                // The type follows i % 3, so one commit mixes all three: key0 is the int 0, key1
                // the float 1.5 and key2 the string "2".
                if (i % 3 == 0) p.setInt(key, i);
                if (i % 3 == 1) p.setFloat(key, i + 0.5f);
                if (i % 3 == 2) p.setString(key, std::to_string(i));
            }
            p.deleteKey("gone");
            p.commit();
        }
        Prefs p(dir.file(), dir.reporter());
        EXPECT_FALSE(p.hasKey("gone"));
        // The key just past the last one must not exist; with a count of 64 that is key64.
        EXPECT_FALSE(p.hasKey("key" + std::to_string(count)));
        for (int i = 0; i < count; ++i) {
            const std::string key = "key" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    // The default of -1 is never a stored value, so a missing key cannot pass as a
                    // match, not even for i = 0.
                    ASSERT_EQ(p.getInt(key, -1), i);
                    break;
                case 1:
                    ASSERT_EQ(p.getFloat(key, -1.0f), i + 0.5f);
                    break;
                default:
                    ASSERT_EQ(p.getString(key), std::to_string(i));
            }
        }
    }
}

TEST(PrefsCommit, ClosingCommitsWhatIsPending) {
    PrefsTestDir dir;
    {
        Prefs p(dir.file(), dir.reporter());
        // No commit() follows; the end of this scope destroys the store, and that has to write the
        // value.
        p.setInt("exp", 77);
    }
    Prefs p(dir.file(), dir.reporter());
    EXPECT_EQ(p.getInt("exp"), 77);
}

TEST(PrefsCommit, RewritingTheSameValueLeavesNothingToCommit) {
    PrefsTestDir dir;
    Prefs p(dir.file(), dir.reporter());
    p.setInt("coins", 5);
    p.setFloat("speed", -0.0f);
    p.commit();
    p.setInt("coins", 5);
    // Deleting a key that does not exist changes nothing, so it must not mark the store dirty.
    p.deleteKey("never-set");
    EXPECT_FALSE(p.dirty());
    p.setFloat("speed", 0.0f);  // a different float, although it compares equal
    EXPECT_TRUE(p.dirty());
}

TEST(PrefsCommit, MemoryOnlyStoreKeepsValuesWithoutAFile) {
    Prefs p;
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(p.file().empty());
    p.setInt("a", 1);
    // With no file to write, commit() still clears the dirty state and keeps the values.
    p.commit();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.getInt("a"), 1);
}

}  // namespace
}  // namespace engine
