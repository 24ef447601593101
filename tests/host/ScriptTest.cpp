/*
 * Checks how a script is cut into numbered lines and words, and how quoted text is unwrapped,
 * without starting the game.
 */
#include "Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvix::host::ScriptLine;
using orvix::host::splitScript;

TEST(ScriptTest, EveryKindOfWhiteSpaceMakesABlankLine) {
    const std::vector<ScriptLine> lines =
        splitScript("wait 1\n\f\n\v\n \t\v\f\r\n\r\n  # a note\n\ftap\v3\f4\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 7);
    EXPECT_EQ(lines[1].text, "tap\v3\f4");
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"tap", "3", "4"}));
    EXPECT_TRUE(splitScript("\f").empty());
}

// Only the outer pair of quotes goes. A lone quote cannot both open and close, so it is refused.
TEST(ScriptTest, QuotesKeepTheBlanksAtTheEnds) {
    const struct {
        const char* written;
        bool ok;
        const char* text;
    } cases[] = {
        {"delete", true, "delete"},   {"\"delete \"", true, "delete "},
        {"\"\"", true, ""},           {"\" \"x\" \"", true, " \"x\" "},
        {"a \"b\"", true, "a \"b\""}, {"\"", false, ""},
        {"\"open", false, ""},
    };
    for (const auto& c : cases) {
        std::string text = "untouched";
        EXPECT_EQ(orvix::host::unquoteText(c.written, text), c.ok) << c.written;
        // A refused text must leave the output string as it was.
        if (c.ok)
            EXPECT_EQ(text, c.text) << c.written;
        else
            EXPECT_EQ(text, "untouched") << c.written;
    }
}

}  // namespace
