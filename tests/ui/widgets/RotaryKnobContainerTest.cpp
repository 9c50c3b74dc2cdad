/*
 * Checks a rotary knob with an editable value box and a name below it. Formatting and parsing are
 * tested as plain functions, then the same rules through the box, where a typed text either moves
 * the slider or is replaced by the current value. The layout tests measure names in the bold face
 * and choose label widths from that, so they don't depend on fixed glyph widths. The last tests
 * render the knob and compare pixels and label colours with the theme's.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/RotaryKnobContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace RotaryKnobContainerTests
{
namespace Knob = TemplateConstantsV2::RotaryKnob;

// Rounds up because component widths are whole pixels: a label of this width holds the text, and
// one pixel less might cut it.
int boldWidth (const juce::String& text, float height)
{
    return (int) std::ceil (AppFont::bold (height).getStringWidthFloat (text));
}

/** Types a text into the knob's value box and commits it, as the box's editor does. */
void typeValue (RotaryKnobContainer& knob, const juce::String& text)
{
    // The synchronous notification runs the knob's handler before this call returns, so a test can
    // check the slider and the box straight away.
    knob.getValueLabel().setText (text, juce::sendNotificationSync);
}

juce::Image render (juce::Component& component)
{
    // Starts from a transparent image, so whatever ink is found later was drawn by the component
    // or its children.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

class RotaryKnob : public TessaryTest::ThemedWidgetTest
{
};

TEST (RotaryKnobText, ValueTextAndEntry)
{
    // Halves round away from zero, so 2.5 gives "3" and -2.5 gives "-3". A negative value that
    // rounds to zero loses its sign: -0.04 with one decimal is "0.0".
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } texts[] = { { 12.3, 2, "12.30" }, { 2.5, 0, "3" },   { -2.5, 0, "-3" },     { 0.4, 0, "0" },
                  { -0.04, 1, "0.0" },  { 1.0, 1, "1.0" }, { -12.0, 1, "-12.0" }, { 1234.5678, 3, "1234.568" } };
    for (const auto& row : texts)
        EXPECT_EQ (RotaryKnobContainer::formatValue (row.value, row.decimals), row.text) << row.value;

    // The number at the start counts and the rest is ignored, so "12abc" is 12. The limits
    // themselves are accepted, but a number beyond them gives no value and is not clamped. Text
    // without a number gives no value either, even where 0 would lie in the range.
    const struct
    {
        const char* typed;
        double minimum, maximum;
        std::optional<double> value;
    } entries[] = {
        { "12abc", -24, 24, 12.0 }, { "24", -24, 24, 24.0 }, { "24.01", -24, 24, {} }, { "-30", -24, 24, {} },
        { "abc", -24, 24, {} },     { "abc", 20, 200, {} },  { "", 0, 1, {} },         { " 0.5", 0, 1, 0.5 },
    };
    for (const auto& row : entries)
        EXPECT_EQ (RotaryKnobContainer::parseEntry (row.typed, row.minimum, row.maximum), row.value) << row.typed;
}

TEST_F (RotaryKnob, TypedValuesSetTheKnobAndJunkRestoresTheBox)
{
    RotaryKnobContainer knob ("Gain");
    knob.setRange (-12.0, 12.0, 0.1);
    knob.setDecimalPlaces (1);
    knob.getSlider().setValue (3.0, juce::sendNotificationSync);
    ASSERT_EQ (knob.getValueLabel().getText(), "3.0");

    typeValue (knob, "12abc");
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 12.0);
    EXPECT_EQ (knob.getValueLabel().getText(), "12.0");

    for (const char* rejected : { "abc", "13", "dB", "" }) // 0 lies inside the range: junk is not 0
    {
        typeValue (knob, rejected);
        EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 12.0) << rejected;
        EXPECT_EQ (knob.getValueLabel().getText(), "12.0") << rejected;
    }

    // The slider already stands at 12, so this entry brings no change of value; the box has to be
    // rewritten without one.
    typeValue (knob, "12"); // the same value: the box still shows the formatted text
    EXPECT_EQ (knob.getValueLabel().getText(), "12.0");
    typeValue (knob, "-4.26"); // snapped to the interval
    // Steps count from the minimum: -4.26 lies 7.74 above -12, which is 77.4 steps of 0.1. The
    // nearest is 77, and -12 + 7.7 = -4.3.
    EXPECT_NEAR (knob.getSlider().getValue(), -4.3, 1.0e-9);
    EXPECT_EQ (knob.getValueLabel().getText(), "-4.3");
}

TEST_F (RotaryKnob, LaysOutKnobValueBoxAndName)
{
    RotaryKnobContainer knob ("Gain");
    knob.setBounds (0, 0, 100, 130);
    // The knob takes a square as wide as the component. The value box, 50 by 20, sits in its
    // centre: (100 - 50) / 2 = 25 and (100 - 20) / 2 = 40. The name starts 5 pixels below the
    // square.
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
    EXPECT_EQ (knob.getValueLabel().getBounds(), juce::Rectangle<int> (25, 40, 50, 20));
    EXPECT_EQ (knob.getNameLabel().getBounds(), juce::Rectangle<int> (0, 105, 100, 20));
    EXPECT_EQ (knob.getNameLabel().getText(), "GAIN");
    EXPECT_FLOAT_EQ (knob.getNameLabel().getFont().getHeight(), 14.0f);
}

TEST_F (RotaryKnob, NamesShrinkThenWrapBetweenWordsAndNeverOverflow)
{
    const struct
    {
        const char* what;
        const char* name;
        float fitsAt;      // the label is exactly as wide as the name's widest line at this size
        float nextUp;      // ... so that this size does not fit
        const char* lines; // as drawn, "|" between lines
        float shown;
    } rows[] = {
        { "one line at 11.5, not rounded up past the box", "Resonance", 11.5f, 12.0f, "RESONANCE", 11.5f },
        { "one line at 12.5, snapped down", "Resonance", 12.5f, 13.0f, "RESONANCE", 12.0f },
        { "two lines at 9.5", "High Shelf", 9.5f, 9.75f, "HIGH|SHELF", 9.5f },
        { "one word shrinks, never splits", "Crossfeeding", 8.0f, 8.25f, "CROSSFEEDING", 8.0f },
    };
    for (const auto& row : rows)
    {
        // The label width is computed from the wanted result: the widest expected line at fitsAt,
        // in whole pixels. The name therefore just fits at that size.
        const auto lines = juce::StringArray::fromTokens (row.lines, "|", "");
        int width = 0;
        for (const auto& line : lines)
            width = juce::jmax (width, boldWidth (line, row.fitsAt));
        int wider = 0;
        for (const auto& line : lines)
            wider = juce::jmax (wider, boldWidth (line, row.nextUp));
        // If rounding gave both sizes the same width, the larger one would fit too and the row
        // could not tell them apart.
        ASSERT_GT (wider, width) << row.what << ": the face must grow between the sizes";
        if (lines.size() == 2)
        {
            // Makes sure the second line is needed: on one line the name is too wide even at 11.0.
            ASSERT_GT (boldWidth (lines.joinIntoString (" "), 11.0f), width) << row.what;
        }

        RotaryKnobContainer knob (row.name);
        knob.setBounds (0, 0, width, 130);
        const auto& label = knob.getNameLabel();
        // The label's text stays one string with a space in it; the break between the lines shows
        // only in the layout.
        EXPECT_EQ (label.getText(), lines.joinIntoString (" ")) << row.what;
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), row.shown) << row.what;
        EXPECT_TRUE (label.getFont().isBold()) << row.what;
        const auto layout = label.getLayout();
        EXPECT_EQ (layout.lines, lines) << row.what;
        EXPECT_FLOAT_EQ (layout.fontHeight, row.shown) << row.what;
        // The fit comes from a smaller font or a second line, not from squeezing the letters.
        EXPECT_FLOAT_EQ (layout.horizontalScale, 1.0f) << row.what;
        EXPECT_LE (label.getBottom(), knob.getHeight()) << row.what;
        if (lines.size() == 2)
        {
            // For "HIGH|SHELF" this is 2.2 × 9.5 = 20.9, rounded up to 21.
            EXPECT_EQ (label.getHeight(), (int) std::ceil (2.2f * row.shown)) << row.what;
        }
    }

    RotaryKnobContainer shortName ("Gain");
    shortName.setBounds (0, 0, 60, 130);
    EXPECT_EQ (shortName.getNameLabel().getText(), "GAIN");
    EXPECT_FLOAT_EQ (shortName.getNameLabel().getFont().getHeight(), 14.0f);
}

// A two-line name used to be split again from its own wrapped text on the next resize.
TEST_F (RotaryKnob, ALayoutAfterAnyResizeOrRenameEqualsAFreshOne)
{
    RotaryKnobContainer knob ("Low Frequency");
    knob.setBounds (0, 0, 40, 130);
    // The resizes below only test something if the name starts out on two lines.
    ASSERT_EQ (knob.getNameLabel().getLayout().lines.size(), 2);

    const auto fresh = [] (const juce::String& name, int width)
    {
        // Builds a knob that has had one name and one width only, so nothing from an earlier
        // layout can influence it.
        auto other = std::make_unique<RotaryKnobContainer> (name);
        other->setBounds (0, 0, width, 130);
        return other;
    };
    const auto expectSame = [] (const RotaryKnobContainer& a, const RotaryKnobContainer& b, const char* what)
    {
        EXPECT_EQ (a.getNameLabel().getText(), b.getNameLabel().getText()) << what;
        EXPECT_EQ (a.getNameLabel().getFont(), b.getNameLabel().getFont()) << what;
        EXPECT_EQ (a.getNameLabel().getBounds(), b.getNameLabel().getBounds()) << what;
    };

    knob.setBounds (0, 0, 200, 130);
    EXPECT_EQ (knob.getNameLabel().getLayout().lines, juce::StringArray ("LOW FREQUENCY"))
        << "widening gives one line again";
    expectSame (knob, *fresh ("Low Frequency", 200), "widened");

    // The step from 40 to 41 pixels lays the name out again while it is already wrapped, which
    // must start from the full name and not from its lines.
    knob.setBounds (0, 0, 40, 130);
    knob.setBounds (0, 0, 41, 130);
    expectSame (knob, *fresh ("Low Frequency", 41), "resized while on two lines");

    // The detour over another name must leave nothing behind, neither its font size nor its line
    // break.
    knob.setLabelText ("Crossfeed Level");
    knob.setLabelText ("Low Frequency");
    expectSame (knob, *fresh ("Low Frequency", 41), "renamed there and back");
}

TEST_F (RotaryKnob, DrawsTheValueArcOnlyWhileEnabled)
{
    RotaryKnobContainer knob ("Gain");
    knob.setBounds (0, 0, 100, 130);
    knob.getSlider().setValue (1.0, juce::sendNotificationSync);

    // The top of the arcs: the knob area's centre (50, 50) minus the radius (100 − 13.2) / 2.
    const int topY = (int) std::lround (50.0 - 43.4);
    // The top of the arcs is at 50 - 43.4 = 6.6, rounded to row 7. The same pixel is read twice:
    // in the fill colour while enabled, in the track colour once disabled.
    auto image = render (knob);
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (50, topY), Knob::ARC_FILL, 40))
        << image.getPixelAt (50, topY).toDisplayString (true);
    EXPECT_FALSE (WidgetTest::findInk (image, knob.getValueLabel().getBounds()).isEmpty()) << "value text";
    EXPECT_FALSE (WidgetTest::findInk (image, knob.getNameLabel().getBounds()).isEmpty()) << "name text";

    knob.setEnabled (false);
    image = render (knob);
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (50, topY), Knob::ARC_TRACK, 12))
        << "grey track only: " << image.getPixelAt (50, topY).toDisplayString (true);
    EXPECT_FALSE (WidgetTest::findInk (image, knob.getValueLabel().getBounds()).isEmpty()) << "the value still shows";
}

TEST_F (RotaryKnob, FollowsTheThemeAtTheNextPaintOrRefresh)
{
    RotaryKnobContainer knob ("Gain");
    knob.setBounds (0, 0, 100, 130);
    setTheme (Theme::FactoryThemePresets::get (7)); // light
    knob.refreshThemeColours();
    // The expected colours are read after the switch, so both sides of the comparison belong to
    // the light theme.
    EXPECT_EQ (knob.getValueLabel().findColour (juce::Label::textColourId), Knob::VALUE_TEXT);
    EXPECT_EQ (knob.getNameLabel().findColour (juce::Label::textColourId), Knob::LABEL_TEXT);

    resetTheme();
    render (knob); // no refresh: the paint re-reads the colours
    EXPECT_EQ (knob.getValueLabel().findColour (juce::Label::textColourId), Knob::VALUE_TEXT);
}
} // namespace RotaryKnobContainerTests
