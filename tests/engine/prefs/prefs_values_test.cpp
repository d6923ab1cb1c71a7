// Typed reads, writes and deletes, in memory and after a restart from the file.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace engine {
namespace {

using testing::PrefsTestDir;

using Op = std::function<void(Prefs&)>;

// One row of the table: steps to run on a store and what "k" must read as afterwards. At most one
// of i, f and s is set, since a key holds one value of one type.
struct ReadCase {
    const char* name;
    std::vector<Op> ops;   // touch key "k" (and others)
    std::optional<int> i;  // expected typed reads of "k"; nullopt: the default
    std::optional<float> f;
    std::optional<std::string> s;
};

Op setInt(const char* k, int v) {
    // The lambda copies the pointers, not the text, so the arguments must outlive the Op; the
    // table passes string literals, which do.
    return [=](Prefs& p) { p.setInt(k, v); };
}
Op setFloat(const char* k, float v) {
    return [=](Prefs& p) { p.setFloat(k, v); };
}
Op setString(const char* k, const char* v) {
    return [=](Prefs& p) { p.setString(k, v); };
}
Op deleteKey(const char* k) {
    return [=](Prefs& p) { p.deleteKey(k); };
}
Op deleteAll() {
    return [](Prefs& p) { p.deleteAll(); };
}

// Reads do not convert between types: after setString("k", "7") the row expects getInt and
// getFloat to give their defaults, not 7. The rows with an empty string and a zero check that such
// values still count as present.
const ReadCase kReadCases[] = {
    {"missing", {setInt("other", 1)}, {}, {}, {}},
    {"int", {setInt("k", 42)}, 42, {}, {}},
    {"float", {setFloat("k", 2.5f)}, {}, 2.5f, {}},
    {"string", {setString("k", "abc")}, {}, {}, "abc"},
    {"empty string is a value", {setString("k", "")}, {}, {}, ""},
    {"zero int is a value", {setInt("k", 0)}, 0, {}, {}},
    {"float replaces int", {setInt("k", 1), setFloat("k", 3.25f)}, {}, 3.25f, {}},
    {"string replaces float", {setFloat("k", 1.0f), setString("k", "7")}, {}, {}, "7"},
    {"int replaces string", {setString("k", "x"), setInt("k", -3)}, -3, {}, {}},
    {"deleted key", {setInt("k", 5), setInt("other", 6), deleteKey("k")}, {}, {}, {}},
    {"delete of a missing key", {deleteKey("k")}, {}, {}, {}},
    {"set after delete", {setInt("k", 5), deleteKey("k"), setString("k", "back")}, {}, {}, "back"},
    {"delete all", {setInt("k", 5), setFloat("f", 1.0f), deleteAll()}, {}, {}, {}},
    {"set after delete all", {setInt("k", 5), deleteAll(), setInt("k", 9)}, 9, {}, {}},
    {"delete all then delete",
     {setInt("k", 5), deleteAll(), setInt("k", 9), deleteKey("k")},
     {},
     {},
     {}},
};

void expectReads(const Prefs& p, const ReadCase& c) {
    // This asks whether an expectation is set, not whether it is nonzero: the row expecting int 0
    // still requires hasKey to be true.
    EXPECT_EQ(p.hasKey("k"), c.i || c.f || c.s);
    EXPECT_EQ(p.getInt("k"), c.i.value_or(0));
    // Reading with a second default tells a stored zero from a missing key. For a stored 0 both
    // int reads give 0, while for a missing key they give 0 and -1.
    EXPECT_EQ(p.getInt("k", -1), c.i.value_or(-1));
    EXPECT_EQ(p.getFloat("k"), c.f.value_or(0.0f));
    EXPECT_EQ(p.getFloat("k", -1.5f), c.f.value_or(-1.5f));
    EXPECT_EQ(p.getString("k"), c.s.value_or(""));
    EXPECT_EQ(p.getString("k", "def"), c.s.value_or("def"));
}

TEST(PrefsValues, TypedReadsInMemory) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        Prefs p;
        for (const Op& op : c.ops) op(p);
        expectReads(p, c);
    }
}

// The file must end up with the same values whether the steps were committed one by one
// (each change meets the older value on disk) or all in one frame.
TEST(PrefsValues, TypedReadsAfterRestart) {
    // Committing per step makes a delete or a type change act on a row already in the file; a
    // single commit has to fold the same steps into one final state.
    for (const bool commitEachStep : {true, false}) {
        for (const ReadCase& c : kReadCases) {
            SCOPED_TRACE(std::string(c.name) + (commitEachStep ? ", committed per step" : ""));
            // A new directory for each row, or keys left by the previous row would show up in this
            // one.
            PrefsTestDir dir;
            {
                // The inner block destroys the first store before the second opens the same file,
                // so the later reads can come only from disk.
                Prefs p(dir.file(), dir.reporter());
                for (const Op& op : c.ops) {
                    op(p);
                    if (commitEachStep) p.commit();
                }
                p.commit();
            }
            Prefs p(dir.file(), dir.reporter());
            expectReads(p, c);
            // Both stores report into the same list, so this covers the writing session as well as
            // the reopening.
            EXPECT_TRUE(dir.lines.empty());
        }
    }
}

// Keys and strings are arbitrary text: quotes, SQL, NULs, long and non-ASCII text go through
// the file unchanged, and floats and ints come back bit for bit.
TEST(PrefsValues, ArbitraryTextAndExactNumbersSurviveRestart) {
    using namespace std::string_literals;
    // The s suffix keeps the full length: as a plain literal, "nul\0inside" would end at the NUL
    // and become the key "nul".
    const std::string keys[] = {""s,
                                "it's"s,
                                "a\"b"s,
                                "x'); DROP TABLE prefs; --"s,
                                "nul\0inside"s,
                                "mopo\xE2\x82\xAC"s,
                                std::string(10000, 'q'),
                                "\xFF\xFE not utf-8"s};
    // These are values that a detour through text or rounding could change: the smallest denormal,
    // both ends of the range, and negative zero. 16777217 has no exact float and is already
    // 16777216 here, so that is the value that must come back.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            16777217.0f,
                            123456.789f};
    const int ints[] = {INT_MIN, INT_MAX, -1, 0, 1};

    PrefsTestDir dir;
    {
        Prefs p(dir.file(), dir.reporter());
        // The value repeats the key's bytes, so the same awkward text is tested as a key and as a
        // string, and a mix-up between two keys would show.
        for (const std::string& k : keys) p.setString(k, "v:" + k);
        for (size_t i = 0; i < std::size(floats); ++i)
            p.setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) p.setInt("i" + std::to_string(i), ints[i]);
        p.commit();
    }
    Prefs p(dir.file(), dir.reporter());
    // On failure the key's length is printed instead of the key, which may be 10000 characters
    // long or not valid text.
    for (const std::string& k : keys) EXPECT_EQ(p.getString(k), "v:" + k) << k.size();
    // Comparing bits matters for -0.0f, which compares equal to 0.0f. The default 99 is not among
    // the stored numbers, so a lost key cannot pass as a match, as it could with a default of 0.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(p.getFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(p.getInt("i" + std::to_string(i), 99), ints[i]);
    EXPECT_TRUE(dir.lines.empty());
}

// The file cannot hold a NaN (it comes back as nothing), so no non-finite float is taken: the
// key keeps its value in the session and after a restart alike, and each key is reported once.
TEST(PrefsValues, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    PrefsTestDir dir;
    {
        Prefs p(dir.file(), dir.reporter());
        p.setFloat("myrecord", 12.5f);
        p.setInt("coins", 7);
        // Committing first leaves the store clean, so the dirty() check after the loop shows that
        // refused writes add nothing to be saved.
        p.commit();
        for (float f : bad) {
            // The three keys cover a key holding a float, a key holding an int, which must also
            // keep its type, and a key that does not exist and must not be created.
            p.setFloat("myrecord", f);
            p.setFloat("coins", f);
            p.setFloat("fresh", f);
            EXPECT_EQ(p.getFloat("myrecord"), 12.5f);
            EXPECT_EQ(p.getInt("coins"), 7);
            EXPECT_FALSE(p.hasKey("fresh"));
        }
        EXPECT_FALSE(p.dirty());
        // Three bad values on three keys make nine refusals but three lines, one per key. The
        // first line names "myrecord" because that key is tried first.
        ASSERT_EQ(dir.lines.size(), 3u);
        EXPECT_NE(dir.lines[0].find("\"myrecord\""), std::string::npos) << dir.lines[0];
    }
    Prefs p(dir.file(), dir.reporter());
    EXPECT_EQ(p.getFloat("myrecord"), 12.5f);
    EXPECT_EQ(p.getInt("coins"), 7);
    EXPECT_FALSE(p.hasKey("fresh"));
}

}  // namespace
}  // namespace engine
