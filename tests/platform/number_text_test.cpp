// Numbers read from text.
#include "platform/number_text.h"

#include <gtest/gtest.h>

// Leading blanks are skipped and text without a number gives 0. An exponent needs digits, so "7E"
// is 7 while "1E2" is 100; "1e999", too large for a double, gives 0 and not infinity.
TEST(NumberText, TheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"  42 minutes", 42}, {"x5", 0},    {"", 0},   {"-3", -3},  {"2.5", 2.5},
                 {".5", 0.5},          {"1E2", 100}, {"7E", 7}, {"1e999", 0}};
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
}

// Only exact halves go to the even side: 2.5 gives 2 and 3.5 gives 4, but 12.51 gives 13.
TEST(NumberText, RoundedTakesHalvesToTheEvenNeighbour) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},    {"abc", 0}, {"  42", 42}, {"42abc", 42},       {"-17", -17},   {"+5", 5},
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"0.49", 0},         {"12.51x", 13}, {"1 2", 1},
        {".5", 0},  {"-", 0},   {"7:05", 7},  {"00032768", 32768},
    };
    for (const Case& c : cases) EXPECT_EQ(roundedLeadingNumber(c.text), c.expected) << c.text;
}
