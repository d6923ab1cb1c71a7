// Which display names the backends take: well-formed UTF-8 without control characters, 1 to 64
// bytes. A name the check lets through is stored and then sent inside every board that holds
// it, so anything a JSON writer would refuse must be refused here.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "services/backend/common/rules.h"

namespace {

using services::backend::displayNameProblem;

struct NameCase {
    const char* what;
    std::string name;
    const char* problem;  // empty: taken
};

TEST(DisplayNames, TakesWellFormedTextAndRefusesEveryOtherByteSequence) {
    const NameCase cases[] = {
        {"plain", "Zireze42", ""},
        {"two-byte letters", "Tuulikki \xc3\xa4\xc3\xb6", ""},
        {"the first letter past the C1 controls", "\xc2\xa0x", ""},
        {"three-byte sign", "\xe2\x82\xac", ""},
        {"the last three-byte code point", "\xef\xbf\xbf", ""},
        {"the highest code point", "\xf4\x8f\xbf\xbf", ""},
        {"four-byte picture", "\xf0\x9f\x9b\xb5 rider", ""},
        {"exactly 64 bytes", std::string(64, 'x'), ""},
        {"empty", "", "the display name is empty"},
        {"65 bytes", std::string(65, 'x'), "the display name is too long"},
        {"overlong A", "\xc1\x81", "the display name is not UTF-8 text"},
        {"overlong NUL", std::string("a\xc0\x80", 3), "the display name is not UTF-8 text"},
        {"overlong slash in three bytes", "\xe0\x80\xaf", "the display name is not UTF-8 text"},
        {"overlong in four bytes", "\xf0\x8f\xbf\xbf", "the display name is not UTF-8 text"},
        {"a surrogate", "\xed\xa0\x80", "the display name is not UTF-8 text"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "the display name is not UTF-8 text"},
        {"a five-byte lead", "\xf8\x88\x80\x80\x80", "the display name is not UTF-8 text"},
        {"a stray continuation", "ab\x80", "the display name is not UTF-8 text"},
        {"a cut sequence", "ab\xe2\x82", "the display name is not UTF-8 text"},
        {"a lead before ASCII", "\xc3x", "the display name is not UTF-8 text"},
        {"a tab", "tab\there", "the display name holds control characters"},
        {"delete", "del\x7f", "the display name holds control characters"},
        {"a C1 control", "c1\xc2\x85", "the display name holds control characters"},
        {"the line separator", "ls\xe2\x80\xa8", "the display name holds control characters"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(displayNameProblem(c.name), c.problem) << c.what;
        // Whatever is taken must be text the JSON library writes without an error.
        if (!*c.problem) {
            EXPECT_NO_THROW((void)nlohmann::json(c.name).dump()) << c.what;
        }
    }
}

}  // namespace
