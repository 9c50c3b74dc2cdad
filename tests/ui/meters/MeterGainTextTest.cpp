/*
 * Checks how typed gain text becomes a number, how that number reaches a slider, and how a value
 * is written back as text. Parsing yields an optional that is empty when the text does not begin
 * with a number; applying then returns false and leaves the slider alone.
 */
#include "ui/meters/MeterGainText.h"

#include <gtest/gtest.h>

namespace
{
TEST (MeterGainText, TypedTextGivesANumberOnlyWhenItBeginsWithOne)
{
    struct Case
    {
        const char* typed;
        std::optional<double> expected;
    };
    // A comma counts as the decimal point, one leading sign and outer spaces are accepted, and
    // reading stops at the first character that no longer fits, so 1.2.3 gives 1.2.
    const Case cases[] = {
        { "-3,5", -3.5 },       { " 2.25 ", 2.25 },      { "+4", 4.0 },           { "3-", 3.0 },
        { "12dB", 12.0 },       { ".5", 0.5 },           { "-.5", -0.5 },         { "1.2.3", 1.2 },
        { "100", 100.0 },       { "", std::nullopt },    { "-", std::nullopt },   { "+", std::nullopt },
        { ".", std::nullopt },  { "--", std::nullopt },  { "-.", std::nullopt },  { "+-", std::nullopt },
        { "+.", std::nullopt }, { "-+3", std::nullopt }, { "abc", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MeterGainText::parse (c.typed), c.expected) << "\"" << c.typed << "\"";
}

TEST (MeterGainText, ATypedValueIsClampedToTheSliderAndJunkLeavesItAlone)
{
    juce::Slider slider;
    slider.setRange (-24.0, 24.0, 0.1);
    slider.setValue (-6.0);
    int notifications = 0;
    slider.onValueChange = [&] { ++notifications; };

    EXPECT_TRUE (MeterGainText::applyTo (slider, "-3,5"));
    EXPECT_DOUBLE_EQ (slider.getValue(), -3.5);
    EXPECT_EQ (notifications, 1) << "synchronously, so the attachment passes it on at once";

    EXPECT_TRUE (MeterGainText::applyTo (slider, "100"));
    EXPECT_DOUBLE_EQ (slider.getValue(), 24.0);

    // Relies on the 24.0 left by the clamped 100 above, so a write caused by junk would show.
    for (const char* junk : { "", "-", "+.", "--" })
    {
        EXPECT_FALSE (MeterGainText::applyTo (slider, junk)) << junk;
        EXPECT_DOUBLE_EQ (slider.getValue(), 24.0) << junk;
    }
}

TEST (MeterGainText, ValuesShowOneDecimal)
{
    EXPECT_EQ (MeterGainText::formatOneDecimal (-3.5), "-3.5");
    EXPECT_EQ (MeterGainText::formatOneDecimal (0.0), "0.0");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ (MeterGainText::formatOneDecimal (-0.04), "0.0");
    EXPECT_EQ (MeterGainText::formatOneDecimal (12.25), "12.3");
    EXPECT_EQ (MeterGainText::formatOneDecimal (-98.96), "-99.0");
}
} // namespace
