/*
 * Checks an arrow button both from outside, by comparing the ink near its top and bottom edges,
 * and through its look-and-feel, called directly. The first test is one sequence of clicks in
 * which each step starts from the toggle state the previous one left, so its steps cannot be
 * reordered. The second needs no clicks: it checks the geometry of the arrow's square and the
 * alpha of the two highlight states.
 */
#include "ui/widgets/ArrowButtonComponent.h"

#include "theme/TemplateConstantsV2.h"

#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace ArrowButtonComponentTests
{
class ClickCounter : public juce::Button::Listener
{
public:
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

/** Ink rows of the upper and lower third of the arrow: the head is the wider end. */
int inkIn (const juce::Image& image, juce::Rectangle<int> band)
{
    int count = 0;

    // The limit of 100 lies below 0x80 (128), the alpha of an arrow without highlight, so its
    // fully covered pixels count and faint edge pixels do not.
    for (int y = band.getY(); y < band.getBottom(); ++y)
        for (int x = band.getX(); x < band.getRight(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 100 ? 1 : 0;

    return count;
}

class ArrowButtonComponentTest : public WidgetTest::WidgetGuiTest
{
};

TEST_F (ArrowButtonComponentTest, DirectionFollowsTheToggleUnlessFixed)
{
    ArrowButtonComponent arrow;
    arrow.setBounds (0, 0, 60, 60);
    ClickCounter counter;
    arrow.getButton().addListener (&counter);

    EXPECT_EQ (arrow.getButton().getName(), "ArrowToggleButton");
    EXPECT_EQ (arrow.getButton().getBounds(), arrow.getLocalBounds());
    EXPECT_FALSE (arrow.isPointingUp());

    const auto down = WidgetTest::render (arrow);
    EXPECT_GT (inkIn (down, { 0, 40, 60, 20 }), inkIn (down, { 0, 0, 60, 20 })); // head at the bottom

    arrow.getButton().triggerClick();
    // triggerClick only posts a message, so the toggle state and the click count change once the
    // message loop has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (arrow.isPointingUp());
    EXPECT_EQ (counter.clicks, 1);

    const auto up = WidgetTest::render (arrow);
    WidgetTest::savePng (up, "tessary-arrow-up.png");
    EXPECT_GT (inkIn (up, { 0, 0, 60, 20 }), inkIn (up, { 0, 40, 60, 20 })); // head at the top

    arrow.getButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (arrow.isPointingUp());

    // Fixed: clicks still toggle the inner button but the arrow no longer turns.
    arrow.setFixedDirection (0);
    EXPECT_TRUE (arrow.isPointingUp());
    arrow.getButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (arrow.getButton().getToggleState());
    EXPECT_TRUE (arrow.isPointingUp());
    EXPECT_EQ (counter.clicks, 3);

    // The toggle is on here, which would point a following arrow up, so pointing down shows that
    // the fixed value wins.
    arrow.setFixedDirection (1);
    EXPECT_FALSE (arrow.isPointingUp());

    // The counter is declared after the arrow and so destroyed first; the button must not keep a
    // pointer to it.
    arrow.getButton().removeListener (&counter);
}

TEST_F (ArrowButtonComponentTest, ArrowSquareAndHighlightAlpha)
{
    using Laf = ArrowButtonComponent::ArrowButtonLookAndFeel;
    // The side is the shorter edge less one pixel at each end, 20 - 2 = 18, and the square is
    // centred: x = (40 - 18) / 2 = 11.
    EXPECT_EQ (Laf::getArrowSquare (40.0f, 20.0f), juce::Rectangle<float> (11.0f, 1.0f, 18.0f, 18.0f));
    EXPECT_EQ (Laf::getArrowSquare (20.0f, 40.0f), juce::Rectangle<float> (1.0f, 11.0f, 18.0f, 18.0f));
    // With no width the side stops at 0 instead of becoming -2.
    EXPECT_EQ (Laf::getArrowSquare (0.0f, 10.0f), juce::Rectangle<float> (0.0f, 5.0f, 0.0f, 0.0f));

    ArrowButtonComponent arrow;
    arrow.setBounds (0, 0, 48, 48);
    Laf lookAndFeel (arrow);

    const auto strongestAlpha = [&] (bool highlighted)
    {
        // The image starts transparent, so the alpha read back is what the arrow alone painted.
        juce::Image image (juce::Image::ARGB, 48, 48, true);
        juce::Graphics g (image);
        lookAndFeel.drawToggleButton (g, arrow.getButton(), highlighted, false);
        int best = 0;

        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());

        return best;
    };

    // The fully covered pixels carry the colour's own alpha.
    EXPECT_EQ (strongestAlpha (true), 0xe6);
    EXPECT_EQ (strongestAlpha (false), 0x80);
}
} // namespace ArrowButtonComponentTests
