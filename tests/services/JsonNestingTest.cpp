/*
 * Feeds a table of JSON texts to both forms of parseBounded() and checks which are accepted. The
 * rows sit on either side of three limits: 64 nested brackets pass and 65 fail, 18 integer digits
 * pass and 19 fail, 4 exponent digits pass and 5 fail. Further rows show that brackets and digits
 * inside strings or keys do not count towards them.
 */
#include "services/JsonNesting.h"

#include <gtest/gtest.h>

TEST (JsonNesting, RefusesDeepNestingAndNumbersTheParserCannotRead)
{
    // Digits count as written, not by value: -9223372036854775808 fits in 64 signed bits but has
    // 19 digits, and 1.5E-00001 has a five-digit exponent, so both are refused. Fraction digits
    // are not held to 18: the long fraction has 29 and passes.
    const struct
    {
        const char* name;
        juce::String text;
        bool accepted;
    } cases[] = {
        { "plain object", R"({"a": [1, 2.5, -3e-2, {"b": null}]})", true },
        { "64 levels", juce::String::repeatedString ("[", 64) + juce::String::repeatedString ("]", 64), true },
        { "65 levels", juce::String::repeatedString ("[", 65) + juce::String::repeatedString ("]", 65), false },
        { "brackets inside a string", "[\"" + juce::String::repeatedString ("[", 100) + "\"]", true },
        { "integer of 18 digits", "[999999999999999999]", true },
        { "integer of 19 digits", "[1000000000000000000]", false },
        { "negative integer of 19 digits", "[-9223372036854775808]", false },
        { "19 integer digits before a fraction", "[1234567890123456789.5]", false },
        { "19 integer digits before an exponent", "[1234567890123456789e2]", false },
        { "long fraction", "[0.12345678901234567890123456789]", true },
        { "exponent of 4 digits", "[1e9999, 2E-1234, 3e+0001]", true },
        { "exponent of 5 digits", "[1e10000]", false },
        { "signed exponent of 5 digits", "[1.5E-00001]", false },
        { "long number as a key", R"({"12345678901234567890": 1})", true },
        { "long number inside a string with an escaped quote", R"(["\"12345678901234567890"])", true },
        { "number after a closing string", R"({"a": "x", "b": 12345678901234567890})", false },
        { "long number after a single-quoted string holding a double quote", "['\"', 12345678901234567890]", false },
        { "long number inside a single-quoted string", "['12345678901234567890']", true },
        { "minus, white space and a digit", "[- 5, -0.5]", true },
        { "minus before a non-digit and 18 digits", "[-|912999999999999999]", false },
        { "minus before a quote and digits", "[-\"12345678901234567\"]", false },
        { "minus before a character beyond ASCII",
          juce::String::fromUTF8 ("[-\xe4\xb8\x80"
                                  "999999999999999]"),
          false },
        { "minus at the end", "[-", false },
        { "minus before a zero byte",
          juce::String::fromUTF8 ("[-\0"
                                  "99999999999999999]",
                                  21),
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::var parsed;
        const auto result = JsonNesting::parseBounded (c.text, parsed);
        EXPECT_EQ (result.wasOk(), c.accepted) << result.getErrorMessage();
        // Void can stand for a refusal because every accepted row is an object or an array.
        EXPECT_EQ (parsed.isVoid(), ! c.accepted);
        // This form returns no message, so a void result is the only sign of refusal.
        EXPECT_EQ (JsonNesting::parseBounded (c.text).isVoid(), ! c.accepted);
    }
}
