#include "foundation/Latin1Text.h"

#include <gtest/gtest.h>

namespace {

// UTF-8 as the file system gives it, and what the console shows of it.
TEST(Latin1Text, Utf8ShowsAsLatin1WhereItCanElseAsAQuestionMark) {
    const struct {
        const char *utf8, *latin1;
    } cases[] = {
        {"plain.dem", "plain.dem"},
        {"na\xC3\xAFve", "na\xEFve"},
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},            // the first and the last above ASCII
        {"5\xE2\x82\xAC", "5?"},                     // a character beyond Latin-1: one mark
        {"\xF0\x9F\x98\x80!", "?!"},                 // four bytes, one character
        {"a\xEFz", "a?z"},                            // a Latin-1 byte that is no UTF-8
        {"\xC3", "?"},                                // cut short at the end
        {"\xE2\x82x", "??x"},                         // cut short in the middle
        {"\xC1\xA1\x80", "???"},                      // an overlong form and a stray continuation
    };
    for (const auto &c : cases) EXPECT_EQ(utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(Latin1Text, EveryLatin1CharacterGoesToUtf8AndBack) {
    std::string all;
    for (int c = 1; c < 256; c++) all += static_cast<char>(c);
    std::string utf8 = latin1ToUtf8(all.c_str());
    EXPECT_EQ(utf8.size(), 127u + 2 * 128u);
    EXPECT_EQ(latin1ToUtf8("na\xEFve"), "na\xC3\xAFve");
    EXPECT_EQ(utf8ToLatin1(utf8.c_str()), all);
}

}  // namespace
