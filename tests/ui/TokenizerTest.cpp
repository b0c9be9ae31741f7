#include "framework/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> tokens(const char *text, bool (*isIdentifier)(char) = isAlphabetical) {
    Tokenizer t;
    t.setString(text);
    std::vector<std::string> out;
    while (char *s = t.next(isIdentifier)) out.push_back(s);
    return out;
}

using Tokens = std::vector<std::string>;

TEST(Tokenizer, SplitsNumbersWordsAndSingleCharacters) {
    struct Case {
        const char *text;
        Tokens expected;
    } cases[] = {
        {"setpos 1.5,-2", {"setpos", "1.5", ",", "-", "2"}},
        {"a1_b", {"a1_b"}},
        {"1a", {"1", "a"}},
        {"  \t\r\n", {}},
        {"", {}},
        {"1.2.3x", {"1.2.3", "x"}},
        {"_x9 ;", {"_x9", ";"}},
        {"pos2", {"pos2"}},
        // A number is read whole, its exponent included; a letter without
        // digits after it is a word of its own.
        {"1e3 1.5e-3,2E+38", {"1e3", "1.5e-3", ",", "2E+38"}},
        {"-1.77492003e+38", {"-", "1.77492003e+38"}},
        {".5 .x", {".5", ".", "x"}},
        {"2e 3e+ 4e-x", {"2", "e", "3", "e", "+", "4", "e", "-", "x"}},
        {"0x10", {"0", "x10"}},
        // Bytes above 127 are in no class: each one is a token of its own.
        {"\xe9\xe9", {"\xe9", "\xe9"}},
    };
    for (const Case &c : cases) EXPECT_EQ(tokens(c.text), c.expected) << c.text;
}

TEST(Tokenizer, RestOfLineStartsAtTheSeparatorAndEndsAfterTheLineBreak) {
    Tokenizer t;
    t.setString("demorec  my file.dem\r\nnext");
    EXPECT_STREQ(t.next(isAlphabetical), "demorec");
    EXPECT_STREQ(t.restOfLine(), "  my file.dem\r\n");
    EXPECT_STREQ(t.restOfLine(), "next");
    EXPECT_EQ(t.restOfLine(), nullptr);

    t.setString("a\n\rb\n\nc");
    EXPECT_STREQ(t.restOfLine(), "a\n\r");
    EXPECT_STREQ(t.restOfLine(), "b\n");
    EXPECT_STREQ(t.restOfLine(), "\n");
    EXPECT_STREQ(t.restOfLine(), "c");
}

TEST(Tokenizer, NothingLeftAfterTheLastToken) {
    Tokenizer t;
    t.setString("demorec");
    EXPECT_STREQ(t.next(isAlphabetical), "demorec");
    EXPECT_EQ(t.restOfLine(), nullptr);
    EXPECT_EQ(t.next(isAlphabetical), nullptr);
    EXPECT_EQ(t.restOfLine(), nullptr);
}

TEST(Tokenizer, TokensStayValidForAsManyCallsAsTheRingHasBuffers) {
    Tokenizer t(2);
    t.setString("short muchlongertoken x");
    char *a = t.next(isAlphabetical);
    char *b = t.next(isAlphabetical);
    EXPECT_STREQ(a, "short");
    EXPECT_STREQ(b, "muchlongertoken");
    char *c = t.next(isAlphabetical);
    EXPECT_EQ(c, a);  // the ring came round to the first buffer
    EXPECT_STREQ(c, "x");
    EXPECT_STREQ(b, "muchlongertoken");

    // A new text starts from the beginning and a longer token regrows a buffer.
    t.setString("abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(t.next(isAlphabetical), "abcdefghijklmnopqrstuvwxyz");
}

}  // namespace
