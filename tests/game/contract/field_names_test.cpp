// The names files use for fields stay put: a field registered under its member's own name is
// renamed along with the member, and a file setting the old name would then fail to load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/registry.h"

namespace {

TEST(FieldNames, EveryPinnedFieldIsStillRegisteredUnderItsName) {
    std::ifstream in(GAME_TEST_DATA "/game/field_names.txt");
    ASSERT_TRUE(in) << "no pinned list";
    const engine::Registry& r = engine::Registry::get();
    int checked = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string cls, field;
        ASSERT_TRUE(words >> cls >> field) << "bad line: " << line;
        const engine::ClassInfo* info = r.find(cls);
        if (!info) {
            ADD_FAILURE() << "class " << cls << " is no longer registered";
            continue;
        }
        EXPECT_NE(info->field(field), nullptr) << cls << " no longer has a field \"" << field << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
