/*
 * Holds String to its exact behaviour: when its block grows, which positions insert, remove and
 * find accept, and what appendFormat makes of each conversion. Refused calls must leave the text
 * as it was, and a string may serve as its own source even while its block moves. Capacities count
 * the terminating zero, lengths do not.
 */
#include "foundation/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

// A string built from text fits exactly: three characters and the zero make 4. Growth keeps a
// place spare: 30 characters and the zero stay within 32, but the 31st, which would just fill the
// block, already doubles it to 64.
TEST(String, GrowthPoints) {
    String s("abc");
    EXPECT_EQ(s.getCapacity(), 4u);
    s.append("d");
    EXPECT_EQ(s.getCapacity(), 8u);
    EXPECT_STREQ(s.getString(), "abcd");

    String d;
    EXPECT_EQ(d.getCapacity(), 32u);
    for (int i = 0; i < 30; i++) d.append("x");
    EXPECT_EQ(d.getCapacity(), 32u);
    d.append("x");
    EXPECT_EQ(d.getLength(), 31u);
    EXPECT_EQ(d.getCapacity(), 64u);

    String big;
    big.assign(std::string(100, 'y').c_str());
    EXPECT_EQ(big.getCapacity(), 128u);
}

TEST(String, Constructors) {
    String n("hello world", 5);
    EXPECT_STREQ(n.getString(), "hello");
    EXPECT_EQ(n.getCapacity(), 6u);
    String c(n);
    EXPECT_STREQ(c.getString(), "hello");
    EXPECT_EQ(c.getCapacity(), 6u);
    EXPECT_NE(c.getString(), n.getString());
    String e(1u);
    EXPECT_EQ(e.getLength(), 0u);
    EXPECT_STREQ(e.getString(), "");
}

// Inserting at the length appends, beyond it is refused. A removal reaching past the end is
// refused whole, not shortened: 4 + 3 is more than the 6 characters there, 4 + 2 just fits.
TEST(String, InsertRemoveFindBounds) {
    String s("abc");
    EXPECT_TRUE(s.insert(3, "de", 2));
    EXPECT_STREQ(s.getString(), "abcde");
    EXPECT_FALSE(s.insert(6, "x", 1));
    EXPECT_STREQ(s.getString(), "abcde");
    EXPECT_TRUE(s.insert(0, "_", 1));
    EXPECT_STREQ(s.getString(), "_abcde");

    EXPECT_FALSE(s.remove(4, 3));
    EXPECT_STREQ(s.getString(), "_abcde");
    EXPECT_TRUE(s.remove(4, 2));
    EXPECT_STREQ(s.getString(), "_abc");
    EXPECT_TRUE(s.remove(0, 1));
    EXPECT_STREQ(s.getString(), "abc");

    unsigned at = 99;
    EXPECT_TRUE(s.find('c', 0, &at));
    EXPECT_EQ(at, 2u);
    EXPECT_TRUE(s.find('a', 0, nullptr));
    EXPECT_FALSE(s.find('a', 1, &at));
    // The terminating zero at index 3 is not part of the text to search. A failed search leaves
    // the position alone, so it still holds the 2 found before.
    EXPECT_FALSE(s.find('\0', 3, &at));
    EXPECT_EQ(at, 2u);
}

TEST(String, AppendFormat) {
    struct Case {
        const char *format;
        const char *expected;
    };
    const Case cases[] = {
        {"a%qb", "ab"},      // unknown conversion: both characters dropped, argument unused
        {"tail%", "tail"},   // a lone '%' at the end stops
        {"%%", "%"},
        {"#line %d\n", "#line 7\n"},
        {"%x %X", "ff FF"},
        {"%s!", "word!"},
    };
    for (const Case &c : cases) {
        String s("pre:");
        // The arguments must match the conversions in type and number, so the formats that take
        // two integers or a string get calls of their own; the rest share one integer, which some
        // of them leave unused.
        if (strcmp(c.format, "%x %X") == 0) s.appendFormat(c.format, 255, 255);
        else if (strcmp(c.format, "%s!") == 0) s.appendFormat(c.format, "word");
        else s.appendFormat(c.format, 7);
        EXPECT_EQ(std::string(s.getString()), std::string("pre:") + c.expected) << c.format;
    }

    String g;
    g.appendFormat("%g, %g, %g", 1.5, -2.0, 0.25);
    EXPECT_STREQ(g.getString(), "1.5, -2, 0.25");

    String f;
    // Some 300 digits before the point, to show that a long number is not cut at a small buffer.
    // The expected text comes from snprintf, as the digits of the nearest double are not all
    // zeros.
    f.appendFormat("%f", 1e300);
    char expected[400];
    snprintf(expected, sizeof(expected), "%f", 1e300);
    EXPECT_GT(strlen(expected), 300u);
    EXPECT_STREQ(f.getString(), expected);
}

TEST(String, SelfAssignmentAndSelfAppend) {
    String s("abc");  // capacity 4: assigning three characters to itself must grow
    s = s;
    EXPECT_STREQ(s.getString(), "abc");
    EXPECT_EQ(s.getCapacity(), 8u);

    String t("xyz");
    t.append(t);
    EXPECT_STREQ(t.getString(), "xyzxyz");
    // The source is the string's own text: its first three characters go in after the first x,
    // giving x, xyz, yzxyz.
    t.insert(1, t.getString(), 3);
    EXPECT_STREQ(t.getString(), "xxyzyzxyz");
}

TEST(String, Concatenation) {
    String a("foo");
    String r1 = a + "bar";
    String r2 = "bar" + a;
    EXPECT_STREQ(r1.getString(), "foobar");
    EXPECT_STREQ(r2.getString(), "barfoo");
    EXPECT_STREQ(a.getString(), "foo");
}
