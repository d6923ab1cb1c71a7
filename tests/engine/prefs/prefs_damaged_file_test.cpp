// A save file that cannot be read is kept aside untouched and reported; the game starts empty.
// A file that cannot be opened at all leaves the game running on memory.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace engine {
namespace {

using testing::PrefsTestDir;
using testing::readBytes;
using testing::writeBytes;

// Puts unusable files where a Prefs store expects its save and checks what opening it does. Each
// entry of the damage table writes one bad file; the first test then opens a store on it, compares
// the file set aside with the bytes saved beforehand, and reopens to see that the new store lasts.
// Reports are collected in dir.lines, where one line per failed opening is expected. The last test
// covers paths that cannot be opened, where the store falls back to memory and nothing is renamed.
void sql(const std::filesystem::path& file, const char* statements) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only the function it stands in and needs a void return type; the calling
    // test carries on after a failure here.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void writeGoodStore(const std::filesystem::path& file) {
    // No commit() is needed: the store is destroyed on return, which writes the values, so callers
    // can edit the finished file at once.
    Prefs p(file);
    // Enough long values to fill several pages.
    for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(i), std::string(100, 'v'));
}

struct Damage {
    const char* name;
    // Has to leave a file at the given path, since the test reads its bytes before opening the
    // store.
    std::function<void(const std::filesystem::path&)> make;
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::filesystem::path& f) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(f, bytes);
     }},
    {"text file", [](const std::filesystem::path& f) { writeBytes(f, "coins=100\n"); }},
    {"truncated to half",
     [](const std::filesystem::path& f) {
         writeGoodStore(f);
         // The header at the front survives, but pages it counts on are gone.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     }},
    {"truncated inside the header",
     [](const std::filesystem::path& f) {
         writeGoodStore(f);
         // An SQLite header is 100 bytes long, so 60 bytes do not even hold that.
         std::filesystem::resize_file(f, 60);
     }},
    {"scribbled page",
     [](const std::filesystem::path& f) {
         writeGoodStore(f);
         std::string bytes = readBytes(f);
         // With pages of 4096 bytes this overwrites the start of the second page, apart from its
         // first eight bytes.
         for (size_t i = 4096 + 8; i < 4096 + 600; ++i) bytes[i] = static_cast<char>(i * 37);
         writeBytes(f, bytes);
     }},
    {"zeroed cells that only a full check finds",
     [](const std::filesystem::path& f) {
         writeGoodStore(f);
         std::string bytes = readBytes(f);
         // This clears 200 bytes inside the fourth page; the 300 values of 100 characters make the
         // file long enough to have one.
         std::fill(bytes.begin() + 4096 * 3 + 200, bytes.begin() + 4096 * 3 + 400, '\0');
         writeBytes(f, bytes);
     }},
    {"keys out of order, which only the full check finds",
     [](const std::filesystem::path& f) {
         // Lookups then miss the row: writes add a second "key150" and after a restart the
         // older one wins, so committed values would silently go back.
         writeGoodStore(f);
         std::string bytes = readBytes(f);
         const size_t at = bytes.find("key150");
         ASSERT_NE(at, std::string::npos);
         // The new key has the same length, so no offset in the file shifts and only the sort
         // order is broken.
         bytes.replace(at, 6, "key999");
         writeBytes(f, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& f) {
         // This is a sound SQLite database, so the file has to be refused for what it holds and
         // not because it cannot be read.
         sql(f,
             "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"prefs table of another program",
     [](const std::filesystem::path& f) {
         // Even the table name and its key column match here, so finding a table called prefs is
         // not enough to accept a file.
         sql(f,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('k', 1);");
     }},
};

TEST(PrefsDamagedFile, IsKeptAsideReportedAndReplacedByAnEmptyStore) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        PrefsTestDir dir;
        d.make(dir.file());
        // The bytes are taken before the store is opened, because opening moves the file away.
        const std::string before = readBytes(dir.file());
        const std::filesystem::path aside = dir.file().string() + ".corrupt-1";
        {
            Prefs p(dir.file(), dir.reporter());
            ASSERT_EQ(dir.lines.size(), 1u);
            EXPECT_EQ(dir.lines[0].find('\n'), std::string::npos) << dir.lines[0];
            // The space after the path matters: the name of the file set aside begins with the
            // same path, so without it that name alone would satisfy the check.
            EXPECT_NE(dir.lines[0].find(dir.file().string() + " "), std::string::npos)
                << dir.lines[0];
            EXPECT_NE(dir.lines[0].find(aside.string()), std::string::npos) << dir.lines[0];
            EXPECT_TRUE(p.persistent());
            // key1 comes from the damaged good stores and k from the other program's prefs table;
            // neither may be carried over.
            EXPECT_FALSE(p.hasKey("key1"));
            EXPECT_FALSE(p.hasKey("k"));
            p.setInt("coins", 9);
        }
        EXPECT_EQ(readBytes(aside), before);
        Prefs p(dir.file(), dir.reporter());
        EXPECT_EQ(p.getInt("coins"), 9);
        // The replacement opens without complaint, so the count stays at the one report from the
        // first opening.
        EXPECT_EQ(dir.lines.size(), 1u);
    }
}

TEST(PrefsDamagedFile, EarlierDamagedFilesAreNeverOverwritten) {
    PrefsTestDir dir;
    const std::string file = dir.file().string();
    // Number 1 is taken beforehand, so the two damaged saves below must move on to 2 and 3.
    writeBytes(file + ".corrupt-1", "first");
    writeBytes(file, "second damaged save");
    { Prefs p(dir.file(), dir.reporter()); }
    writeBytes(file, "third damaged save");
    { Prefs p(dir.file(), dir.reporter()); }
    EXPECT_EQ(readBytes(file + ".corrupt-1"), "first");
    EXPECT_EQ(readBytes(file + ".corrupt-2"), "second damaged save");
    EXPECT_EQ(readBytes(file + ".corrupt-3"), "third damaged save");
    EXPECT_EQ(dir.lines.size(), 2u);
}

TEST(PrefsDamagedFile, UnopenableStoreWorksInMemoryAndMovesNothing) {
    PrefsTestDir dir;
    writeBytes(dir.dir() / "plainfile", "x");
    const std::filesystem::path cases[] = {
        dir.dir() / "plainfile" / "prefs.db",  // parent is not a directory
        dir.dir() / "missing" / "prefs.db",    // parent does not exist
        dir.dir(),                             // the path is a directory
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        // The lines are cleared for each path so that the count of one below belongs to this case
        // alone.
        dir.lines.clear();
        Prefs p(path, dir.reporter());
        ASSERT_EQ(dir.lines.size(), 1u);
        EXPECT_NE(dir.lines[0].find(path.string()), std::string::npos) << dir.lines[0];
        EXPECT_FALSE(p.persistent());
        p.setInt("coins", 3);
        p.commit();
        EXPECT_EQ(p.getInt("coins"), 3);
        EXPECT_FALSE(p.dirty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.dir()));
    // In the third case the path is the directory itself, which must not be renamed aside as a
    // damaged file would be.
    EXPECT_FALSE(std::filesystem::exists(dir.dir().string() + ".corrupt-1"));
    EXPECT_EQ(readBytes(dir.dir() / "plainfile"), "x");
}

}  // namespace
}  // namespace engine
