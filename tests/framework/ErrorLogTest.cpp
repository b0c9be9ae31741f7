/*
 * Checks that messages added to the error log are split into lines, counted as entries, joined
 * again with line ends, and gone after clearing.
 */
#include "foundation/ErrorLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string joined()
{
    // The joined text is the caller's to free, so it is copied first.
    char *text = joinErrors();
    std::string s = text;
    free(text);
    return s;
}

}  // namespace

TEST(ErrorLogTest, MessagesSplitIntoLines)
{
    // Line ends in a row after text close one entry, but a leading one makes an empty entry: "\nq"
    // counts 2.
    struct Case {
        std::vector<const char *> messages;
        const char *joined;
        unsigned entries;
    } cases[] = {
        {{"a\r\n\r\nb\n"}, "a\nb\n", 2},
        {{"x\ny", "z"}, "x\ny\nz\n", 3},
        {{"No multisample support (GL_ARB_multisample)\n"}, "No multisample support (GL_ARB_multisample)\n", 1},
        {{"\nq"}, "\nq\n", 2},
        {{"\n"}, "\n", 1},
        {{""}, "", 0},
        {{}, "", 0},
    };
    for (const Case &c : cases) {
        clearErrors();
        for (const char *m : c.messages) addError(m);
        EXPECT_EQ(joined(), c.joined);
        EXPECT_EQ(errorLog.getCount(), c.entries);
    }
}

TEST(ErrorLogTest, ClearEmptiesAndTheLogGrowsAgain)
{
    addError("first");
    clearErrors();
    EXPECT_EQ(joined(), "");
    addError("second");
    EXPECT_EQ(joined(), "second\n");
    clearErrors();
}
