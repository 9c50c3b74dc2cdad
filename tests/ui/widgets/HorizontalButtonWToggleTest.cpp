/*
 * Checks a pill with an optional icon and a nested toggle that is either a power switch or a
 * drop-down chevron. Layout and label size come from static functions and are tested on plain
 * numbers. Clicks are tested on a painted pill, because the nested toggle can be hit only after a
 * paint has stored its bounds. The last tests read pixels to find the toggle's face and the
 * position of icon and label.
 */
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include "theme/TemplateConstantsV2.h"

#include "support/MouseEvents.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace HorizontalButtonWToggleTests
{
const char* const GEAR_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24"><path d="M0 0h24v24H0z" fill="none"/><path fill="#ffffff" d="M3 3h18v18H3z"/></svg>)";

// The darkest channel decides, so a strongly coloured pixel fails however bright it is: (255, 100,
// 180) has a minimum of 100. Faint edge pixels fail too, which is one reason for the tolerances
// where this is used.
bool isWhite (juce::Colour c)
{
    return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 160;
}

class HorizontalButtonWToggleTest : public WidgetTest::WidgetGuiTest
{
protected:
    /** A pill with a nested toggle, painted once so that the toggle has its bounds. */
    std::unique_ptr<HorizontalButtonWToggle> makePainted (int kind, int width = 160)
    {
        auto pill = std::make_unique<HorizontalButtonWToggle> ("Loudness");
        pill->setBounds (0, 0, width, 32);
        pill->setVisible (true);
        pill->setNestedToggleEnabled (true);
        pill->setNestedToggleKind (kind);
        WidgetTest::render (*pill);
        return pill;
    }
};

TEST_F (HorizontalButtonWToggleTest, LayoutOfContentAndNestedToggle)
{
    // The toggle is a square with a 4 px margin: 32 - 8 = 24 on a side, starting at 40 - 4 - 24 =
    // 12. The content gets what is left between the margin and the toggle, 4 to 12.
    const auto narrow = HorizontalButtonWToggle::computeLayout (40.0f, 32.0f, true);
    EXPECT_EQ (narrow.nestedToggle, juce::Rectangle<float> (12.0f, 4.0f, 24.0f, 24.0f));
    EXPECT_EQ (narrow.content, juce::Rectangle<float> (4.0f, 0.0f, 8.0f, 32.0f));

    const auto plain = HorizontalButtonWToggle::computeLayout (120.0f, 28.0f, false);
    EXPECT_TRUE (plain.nestedToggle.isEmpty());
    EXPECT_EQ (plain.content, juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 28.0f));

    // At a font size of 12 the icon is 14 px wide. With it the label gets 100 - 14 - 4 = 82,
    // without it 100 - 4 = 96, so the 4 px are taken off in both cases.
    EXPECT_FLOAT_EQ (HorizontalButtonWToggle::getAvailableLabelWidth (100.0f, 12.0f, true), 82.0f);
    EXPECT_FLOAT_EQ (HorizontalButtonWToggle::getAvailableLabelWidth (100.0f, 12.0f, false), 96.0f);
}

TEST_F (HorizontalButtonWToggleTest, LabelShrinksInHalfStepsNeverBelowNine)
{
    const juce::String label ("Audio settings");
    const auto widthAt = [&] (float size) { return AppFont::bold (size).getStringWidthFloat (label); };

    const struct
    {
        // The rows cover a label that fits at once, two tighter widths, a width too small for any
        // size, and a preferred size that is already the minimum.
        float preferred, available;
    } cases[] = { { 16.0f, 1000.0f }, { 16.0f, 100.0f }, { 12.0f, 80.0f }, { 16.0f, 10.0f }, { 9.0f, 1.0f } };

    for (const auto& c : cases)
    {
        const auto size = HorizontalButtonWToggle::chooseLabelSize (label, c.preferred, c.available);
        SCOPED_TRACE (juce::String (c.preferred) + " in " + juce::String (c.available) + " -> " + juce::String (size));

        EXPECT_GE (size, 9.0f);
        // Half steps are exact in binary floating point, so the remainder can be compared with 0
        // without a tolerance.
        EXPECT_EQ (std::fmod (c.preferred - size, 0.5f), 0.0f);

        // At 9 the label may still be too wide, since shrinking stops there. The promise that it
        // fits holds only above that size.
        if (size > 9.0f)
        {
            EXPECT_LE (widthAt (size), c.available);
        }

        if (size < c.preferred && size > 9.0f)
        {
            EXPECT_GT (widthAt (size + 0.5f), c.available); // the first size that fits
        }
    }

    EXPECT_EQ (HorizontalButtonWToggle::chooseLabelSize (label, 16.0f, 1000.0f), 16.0f);
    EXPECT_EQ (HorizontalButtonWToggle::chooseLabelSize (label, 16.0f, 10.0f), 9.0f);
}

TEST_F (HorizontalButtonWToggleTest, APressOnTheNestedToggleNeverReachesThePill)
{
    // Both kinds share one on/off state but report it through different callbacks, so each kind
    // must call its own and leave the other alone.
    for (const int kind : { HorizontalButtonWToggle::powerSwitch, HorizontalButtonWToggle::dropDownChevron })
    {
        auto pill = makePainted (kind);
        int powerCalls = 0, menuCalls = 0, pillClicks = 0;
        bool lastState = false;
        pill->onNestedToggle = [&] (bool on)
        {
            ++powerCalls;
            lastState = on;
        };
        pill->onNestedMenuToggle = [&] (bool on)
        {
            ++menuCalls;
            lastState = on;
        };
        pill->onClick = [&] { ++pillClicks; };

        const auto centre = pill->getNestedToggleBounds().getCentre();
        TessaryTest::clickAt (*pill, centre);

        EXPECT_TRUE (pill->isNestedToggleOn());
        EXPECT_TRUE (lastState);
        EXPECT_EQ (powerCalls, kind == HorizontalButtonWToggle::powerSwitch ? 1 : 0);
        EXPECT_EQ (menuCalls, kind == HorizontalButtonWToggle::dropDownChevron ? 1 : 0);
        EXPECT_EQ (pillClicks, 0);
        EXPECT_FALSE (pill->getToggleState());
        EXPECT_FALSE (pill->isDown());

        // A press on the pill released over the nested toggle does not click either.
        pill->mouseDown (TessaryTest::mouseEventAt (*pill, { 20.0f, 16.0f }));
        EXPECT_TRUE (pill->isDown());
        // The release has to end the pressed look even though it does not count as a click.
        pill->mouseUp (TessaryTest::mouseEventAt (*pill, centre));
        EXPECT_EQ (pillClicks, 0);
        EXPECT_FALSE (pill->isDown());

        // Press and release on the pill: an ordinary click.
        TessaryTest::clickAt (*pill, { 20.0f, 16.0f });
        EXPECT_EQ (pillClicks, 1);

        // Following the parameter calls nothing.
        pill->setNestedToggleOn (true);
        pill->setNestedToggleOn (false);
        // The sum still counts the one real click above. The first setter call finds the toggle
        // already on, the second really changes it, and neither may report back, or a parameter
        // that sets the toggle would be told of its own change.
        EXPECT_EQ (powerCalls + menuCalls, 1);
    }
}

TEST_F (HorizontalButtonWToggleTest, AnOwnerMayDeleteThePillFromTheNestedCallback)
{
    auto pill = makePainted (HorizontalButtonWToggle::powerSwitch);
    // The callback resets the unique_ptr during the press, so the call is made through a plain
    // pointer. The toggle acts on mouseDown, and the pill no longer exists when its callback
    // returns.
    auto* raw = pill.get();
    raw->onNestedToggle = [&pill] (bool) { pill.reset(); };

    raw->mouseDown (TessaryTest::mouseEventAt (*raw, raw->getNestedToggleBounds().getCentre()));
    EXPECT_EQ (pill, nullptr);
}

TEST_F (HorizontalButtonWToggleTest, NestedToggleBoundsComeFromTheLastPaint)
{
    HorizontalButtonWToggle pill ("Loudness");
    pill.setBounds (0, 0, 160, 32);
    pill.setVisible (true);
    pill.setNestedToggleEnabled (true);
    int calls = 0;
    pill.onNestedToggle = [&] (bool) { ++calls; };

    // Not painted yet: a press where the toggle will be reaches the pill.
    pill.mouseDown (TessaryTest::mouseEventAt (pill, { 144.0f, 16.0f }));
    EXPECT_EQ (calls, 0);
    EXPECT_TRUE (pill.isDown());
    // No release was sent, so the pressed state is cleared by hand; otherwise the image below
    // would show a pill held down.
    pill.setState (juce::Button::buttonNormal);

    const auto image = WidgetTest::render (pill, juce::Colours::black);
    EXPECT_EQ (pill.getNestedToggleBounds(), juce::Rectangle<float> (132.0f, 4.0f, 24.0f, 24.0f));

    // Off: the dark face; on: the pink face.
    const auto offFace = image.getPixelAt (137, 10);
    pill.setNestedToggleOn (true);
    const auto onImage = WidgetTest::render (pill, juce::Colours::black);
    WidgetTest::savePng (onImage, "tessary-pill-nested.png");
    EXPECT_GT (onImage.getPixelAt (137, 10).getRed(), offFace.getRed() + 40);
}

TEST_F (HorizontalButtonWToggleTest, IconAndLabelAreCentredAsAGroup)
{
    HorizontalButtonWToggle pill ("Colours");
    pill.setBounds (0, 0, 200, 32);
    pill.setFontSize (12.0f);
    pill.setMainIconFromSvg (GEAR_SVG);
    const auto image = WidgetTest::render (pill, juce::Colours::black);
    // The search area leaves out the outer 6 px at the sides and 4 px at top and bottom, so the
    // pill's border cannot count as ink.
    const auto ink = WidgetTest::findPixels (image, { 6, 4, 188, 24 }, isWhite);

    // Icon (14 px) + 4 px + label, centred in the pill.
    const auto labelWidth = AppFont::bold (12.0f).getStringWidthFloat ("Colours");
    const auto group = 4.0f + 14.0f + labelWidth;
    WidgetTest::savePng (image, "tessary-pill-icon.png");
    // The icon's visible square begins 14 × 3 / 24 = 1.75 px inside the icon, so the ink starts a
    // little right of the group's edge; the tolerance of 2 allows for that.
    EXPECT_NEAR (ink.getX(), 100.0f - group / 2.0f, 2.0f) << ink.toString() << " group " << group;
    EXPECT_NEAR (ink.getRight(), 100.0f + group / 2.0f, 3.0f);

    // An empty label still draws its icon, centred with the gap counted.
    pill.setButtonText ({});
    const auto iconOnly =
        WidgetTest::findPixels (WidgetTest::render (pill, juce::Colours::black), { 6, 4, 188, 24 }, isWhite);
    // (the square of the icon covers 3 to 21 of its 24 units)
    EXPECT_NEAR (iconOnly.getX(), 100.0f - 9.0f + 14.0f * 3.0f / 24.0f, 1.0f);
    EXPECT_NEAR (iconOnly.getWidth(), 14.0f * 18.0f / 24.0f, 1.0f);
}
} // namespace HorizontalButtonWToggleTests
