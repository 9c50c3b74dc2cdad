/*
 * Checks a JUCE look-and-feel for pill-shaped text buttons in three ways: the colours it
 * registers, the rectangles it computes and the pixels it paints. The colour test writes different
 * fills into the shared theme value PILL_FILL and refreshes one look-and-feel after each write.
 * The geometry test calls the static bounds functions without a button. The painting test renders
 * one real button off screen, takes its idle image as the reference and compares the later states
 * with it.
 */
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"

#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace DialogPillButtonLookAndFeelTests
{
class DialogPillButtonLookAndFeelTest : public WidgetTest::WidgetGuiTest
{
protected:
    void TearDown() override
    {
        // PILL_FILL is global and the colour test overwrites it, so it is put back here, where it
        // also runs after a failed assertion; otherwise later tests would see the last fill of the
        // table.
        TemplateConstantsV2::DialogOverlay::PILL_FILL = savedFill;
        WidgetTest::WidgetGuiTest::TearDown();
    }

    juce::Image renderButton (juce::TextButton& button) { return WidgetTest::render (button, juce::Colours::black); }

    // Read while the fixture is constructed, before the test body can change the theme. GoogleTest
    // builds a new fixture for each test.
    const juce::Colour savedFill = TemplateConstantsV2::DialogOverlay::PILL_FILL;
};

TEST_F (DialogPillButtonLookAndFeelTest, TextContrastsWithThePillFillAndIsOpaque)
{
    using namespace TemplateConstantsV2;

    const struct
    {
        juce::Colour fill;
        juce::Colour expected;
    } cases[] = {
        { juce::Colours::black, TemplateConstantsV2Default::Text::PRIMARY.withAlpha ((juce::uint8) 0xff) },
        { juce::Colours::white, TemplateConstantsV2Default::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xff) },
        { juce::Colour (0xff0c0213u), TemplateConstantsV2Default::Text::PRIMARY.withAlpha ((juce::uint8) 0xff) },
        { juce::Colour (0x20ffffffu),
          TemplateConstantsV2Default::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xff) },
    };

    DialogPillButtonLookAndFeel lookAndFeel;

    for (const auto& c : cases)
    {
        // The fill must be set before the refresh, because the text colour is chosen during the
        // refresh. The last case, white at alpha 0x20, still expects dark text: the low alpha does
        // not turn the choice around.
        DialogOverlay::PILL_FILL = c.fill;
        lookAndFeel.refreshThemeColours();
        lookAndFeel.refreshThemeColours(); // twice: entries are replaced, not added

        EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::textColourOffId), c.expected) << c.fill.toString();
        EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::textColourOnId), c.expected);
        EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::textColourOffId).getAlpha(), 0xff);
        EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::buttonColourId), Button::TRANSPARENT_BG);
        EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::buttonOnColourId), Button::TRANSPARENT_BG);
    }
}

TEST_F (DialogPillButtonLookAndFeelTest, GeometryOfPillAndLabel)
{
    // The pill is inset by half a pixel on each side, so 120 x 32 gives 119 x 31, and a size of 0
    // stays 0 instead of becoming -1. The label loses 20 px left and right: width 41 leaves 1,
    // width 40 gives an empty rectangle. Its vertical inset is 4 px but shrinks on low buttons, to
    // 3 at height 10, 1 at height 2 and 0 at height 1.
    const struct
    {
        int width, height;
        juce::Rectangle<float> pill;
        juce::Rectangle<int> label;
    } cases[] = {
        { 120, 32, { 0.5f, 0.5f, 119.0f, 31.0f }, { 20, 4, 80, 24 } },
        { 120, 10, { 0.5f, 0.5f, 119.0f, 9.0f }, { 20, 3, 80, 4 } },
        { 41, 30, { 0.5f, 0.5f, 40.0f, 29.0f }, { 20, 4, 1, 22 } },
        { 40, 30, { 0.5f, 0.5f, 39.0f, 29.0f }, {} },
        { 50, 2, { 0.5f, 0.5f, 49.0f, 1.0f }, { 20, 1, 10, 0 } },
        { 50, 1, { 0.5f, 0.5f, 49.0f, 0.0f }, { 20, 0, 10, 1 } },
        { 0, 0, { 0.5f, 0.5f, 0.0f, 0.0f }, {} },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (DialogPillButtonLookAndFeel::getPillBounds (c.width, c.height), c.pill)
            << c.width << "x" << c.height;
        EXPECT_EQ (DialogPillButtonLookAndFeel::getLabelBounds (c.width, c.height), c.label)
            << c.width << "x" << c.height;
    }
}

TEST_F (DialogPillButtonLookAndFeelTest, EveryStatePaintsAlikeAndDisabledLabelsFadeByHalf)
{
    // Declared before the button so that it outlives it, even when an ASSERT leaves the test
    // early.
    DialogPillButtonLookAndFeel lookAndFeel;
    juce::TextButton button ("Save");
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 120, 32);

    const auto idle = renderButton (button);
    WidgetTest::savePng (idle, "tessary-dialog-pill.png");

    // A palette colour where it must be: the pill fill in the middle of the left cap.
    EXPECT_TRUE (WidgetTest::nearlyEqual (idle.getPixelAt (10, 16), TemplateConstantsV2::DialogOverlay::PILL_FILL, 2));

    const auto labelArea = DialogPillButtonLookAndFeel::getLabelBounds (120, 32);
    const auto bright = [] (juce::Colour c) { return c.getBrightness() > 0.5f; };
    EXPECT_FALSE (WidgetTest::findPixels (idle, labelArea, bright).isEmpty());

    for (const auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
    {
        button.setState (state);
        const auto image = renderButton (button);

        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), idle.getPixelAt (x, y)) << "state " << (int) state;
    }

    // Back to the normal state first, so that being disabled is the only difference from the idle
    // image.
    button.setState (juce::Button::buttonNormal);
    button.setEnabled (false);
    const auto disabled = renderButton (button);

    EXPECT_EQ (disabled.getPixelAt (10, 16), idle.getPixelAt (10, 16)); // the pill is unchanged
    // Antialiased glyph edges mix text and fill, so with light text on a darker pill the brightest
    // pixel is one the text covers completely.
    const auto brightest = [&] (const juce::Image& image)
    {
        float best = 0.0f;

        for (int y = labelArea.getY(); y < labelArea.getBottom(); ++y)
            for (int x = labelArea.getX(); x < labelArea.getRight(); ++x)
                best = juce::jmax (best, image.getPixelAt (x, y).getBrightness());

        return best;
    };
    // A fully covered pixel of the label: the text at half its alpha over the pill.
    const auto text = lookAndFeel.findColour (juce::TextButton::textColourOffId);
    const auto fill = TemplateConstantsV2::DialogOverlay::PILL_FILL;
    EXPECT_NEAR (brightest (idle), text.getBrightness(), 0.01f);
    EXPECT_NEAR (brightest (disabled), fill.interpolatedWith (text, 128.0f / 255.0f).getBrightness(), 0.01f);

    // 40 px wide: a pill without a label.
    button.setEnabled (true);
    button.setBounds (0, 0, 40, 32);
    const auto narrow = renderButton (button);
    // The searched area, x 4 to 35 and y 8 to 23, lies inside the pill, so a bright pixel there
    // would be label text.
    EXPECT_TRUE (WidgetTest::findPixels (narrow, { 4, 8, 32, 16 }, bright).isEmpty());
    EXPECT_TRUE (
        WidgetTest::nearlyEqual (narrow.getPixelAt (20, 16), TemplateConstantsV2::DialogOverlay::PILL_FILL, 2));

    button.setLookAndFeel (nullptr);
}
} // namespace DialogPillButtonLookAndFeelTests
