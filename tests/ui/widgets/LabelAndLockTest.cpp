/*
 * Exercises the text label and the padlock button through their getters and through the pixels
 * they paint. Labels are given raw colours, the theme is switched, and each checked label must
 * then show the new palette's colour for its role with its old alpha, or its unchanged explicit
 * colour. Text widths show that bold markers take no room. The lock is bound to a parameter tree,
 * so values travel both ways between its toggle and the tree, and its painted tint must follow.
 */
#include "AttachmentTestTree.h"
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/LockButtonComponent.h"

#include <gtest/gtest.h>

namespace LabelAndLockTests
{
namespace T = TemplateConstantsV2;

class LabelAndLock : public TessaryTest::ThemedWidgetTest
{
};

// Paints the component with its children onto a cleared, transparent image, so any alpha found
// later is the component's own ink. The image takes the component's size, so bounds must be set
// before the call.
juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

TEST_F (LabelAndLock, LabelColoursKeepTheirRoleThroughAThemeChange)
{
    // Alphas are stored in 8 bits: 0.5 becomes 128, hence the expected 128/255 rather than 0.5,
    // while 51/255 is 0.2.
    const struct
    {
        juce::Colour given;
        int role;
        float alpha;
    } rows[] = {
        { T::Text::PRIMARY, LabelComponent::primaryText, 1.0f },
        { T::Text::SECONDARY.withAlpha (0.5f), LabelComponent::secondaryText, 128.0f / 255.0f },
        { T::Text::HINT, LabelComponent::primaryText, 0.6f }, // white like the primary text: the first role wins
        { T::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 51), LabelComponent::accentPink, 0.2f },
        { juce::Colour (0xff123456), LabelComponent::explicitColour, 1.0f },
    };
    // The labels must outlive the loop, because the same objects are refreshed after the theme
    // change.
    std::vector<std::unique_ptr<LabelComponent>> labels;
    for (const auto& row : rows)
    {
        auto label = std::make_unique<LabelComponent> ("Level");
        label->setTextColour (row.given);
        EXPECT_EQ (label->getColourRole(), row.role) << row.given.toDisplayString (true);
        EXPECT_FLOAT_EQ (label->getRoleAlpha(), row.alpha) << row.given.toDisplayString (true);
        labels.push_back (std::move (label));
    }

    setTheme (Theme::FactoryThemePresets::get (7));
    // Stops the test if preset 7 leaves the secondary colour as it was, since the checks below
    // would then prove nothing. Both sides are made opaque so that only red, green and blue count.
    ASSERT_NE (T::Text::SECONDARY.withAlpha ((juce::uint8) 255), rows[1].given.withAlpha ((juce::uint8) 255));
    for (auto& label : labels)
        label->refreshThemeColours();

    EXPECT_EQ (labels[1]->getTextColour(), T::Text::SECONDARY.withAlpha ((juce::uint8) 128));
    // The inner label does the drawing, so the new colour has to reach it as well as the wrapper.
    EXPECT_EQ (labels[1]->getLabel().findColour (juce::Label::textColourId), labels[1]->getTextColour());
    EXPECT_EQ (labels[3]->getTextColour(), T::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 51));
    EXPECT_EQ (labels[4]->getTextColour(), juce::Colour (0xff123456)) << "an explicit colour never follows the theme";
}

TEST_F (LabelAndLock, AsteriskPairsSwitchBoldAndAreNotLaidOut)
{
    // Gives the widest line at 2000 px, wide enough that these short texts do not wrap. Marked and
    // unmarked text match only if the asterisks add no width and the bold run measures the same.
    const auto widthOf = [] (const juce::String& text)
    {
        LabelComponent label (text);
        const auto& layout = label.getWrappedLayout (2000);
        float width = 0.0f;
        for (int i = 0; i < layout.getNumLines(); ++i)
            width = juce::jmax (width, layout.getLine (i).getLineBoundsX().getLength());
        return width;
    };
    // Pairs are taken from the left: four asterisks switch bold on and off again, while three make
    // one pair and leave one asterisk to show.
    const struct
    {
        const char *text, *shown;
    } rows[] = {
        { "plain **bold** plain", "plain bold plain" },
        { "a*b", "a*b" },                           // a lone asterisk stays
        { "**open to the end", "open to the end" }, // an unclosed pair: bold to the end
        { "x****y", "xy" },
        { "x***y", "x*y" },
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (widthOf (row.text), widthOf (row.shown)) << row.text;

    LabelComponent shown ("Crossfeed");
    shown.setBounds (0, 0, 120, 24);
    EXPECT_FALSE (WidgetTest::findInk (render (shown), { 0, 0, 120, 24 }).isEmpty()) << "the inner label draws it";

    LabelComponent wrapped ("one two three four five six seven eight nine ten");
    const int oneLine = wrapped.getPreferredHeightForWidth (2000);
    const int narrow = wrapped.getPreferredHeightForWidth (60);
    EXPECT_GT (narrow, 2 * oneLine) << "wraps onto several lines with the extra leading";
    // A width of 0 is measured as 1, so a label without a size yet still gets a usable height.
    EXPECT_EQ (wrapped.getPreferredHeightForWidth (0), wrapped.getPreferredHeightForWidth (1));
}

TEST_F (LabelAndLock, PadlockSitsInItsSquareAndTakesTheStateTint)
{
    // The side is 0.9 of the shorter edge, 0.9 × 14 = 12.6, centred at (10, 7).
    const auto area = LockButtonComponent::LockButtonLookAndFeel::padlockArea (20.0f, 14.0f);
    EXPECT_FLOAT_EQ (area.getWidth(), 12.6f);
    EXPECT_FLOAT_EQ (area.getHeight(), 12.6f);
    EXPECT_FLOAT_EQ (area.getCentreX(), 10.0f);
    EXPECT_FLOAT_EQ (area.getCentreY(), 7.0f);

    using Look = LockButtonComponent::LockButtonLookAndFeel;
    // The first flag picks the hue, the second raises the alpha: 102 to 204 when off, 178 to 242
    // when on.
    EXPECT_EQ (Look::tintFor (false, false), T::Text::PRIMARY.withAlpha ((juce::uint8) 102));
    EXPECT_EQ (Look::tintFor (false, true), T::Text::PRIMARY.withAlpha ((juce::uint8) 204));
    EXPECT_EQ (Look::tintFor (true, false), T::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) 178));
    EXPECT_EQ (Look::tintFor (true, true), T::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) 242));

    // Declared before the lock so that it is destroyed after it; the lock's binding refers to this
    // tree.
    TessaryTest::ParameterTreeHost host (TessaryTest::makeAttachmentTestLayout());
    LockButtonComponent lock;
    lock.setBounds (0, 0, 40, 28);
    lock.setParameterAttachment (host.parameters, "gain"); // replaced by the next binding
    lock.setParameterAttachment (host.parameters, "lock");

    // Returns the ink's bounds and its most opaque pixel. Antialiased edges are fainter than the
    // body, so that pixel carries the full tint.
    const auto ink = [&lock]
    {
        const auto image = render (lock);
        const auto bounds = WidgetTest::findInk (image, image.getBounds(), 20);
        juce::Colour strongest;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                    strongest = image.getPixelAt (x, y);
        return std::pair { bounds, strongest };
    };
    auto [bounds, colour] = ink();
    EXPECT_NEAR (bounds.toFloat().getCentreX(), 20.0f, 1.5f) << "centred";
    // The shorter edge is 28, so the padlock is 25.2 high and touches at most 26 rows when
    // centred.
    EXPECT_LE (bounds.getHeight(), 26);
    EXPECT_NEAR (colour.getAlpha(), 102, 4);

    TessaryTest::setPlainValue (host.parameters, "lock", 1.0f); // a preset or the host
    std::tie (bounds, colour) = ink();
    EXPECT_TRUE (lock.getToggle().getToggleState());
    EXPECT_TRUE (WidgetTest::nearlyEqual (colour, T::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) 178), 4))
        << colour.toDisplayString (true);

    TessaryTest::setPlainValue (host.parameters, "gain", 5.0f);
    EXPECT_TRUE (lock.getToggle().getToggleState()) << "the first binding is gone";
    // The synchronous notification writes the parameter before the next line reads it.
    lock.getToggle().setToggleState (false, juce::sendNotificationSync);
    EXPECT_LT (host.parameters.getRawParameterValue ("lock")->load(), 0.5f);
}
} // namespace LabelAndLockTests
