/*
 * Checks a pill button from three sides: its static geometry functions, its state (toggle, label,
 * pulse) and the pixels it paints. Most pixel tests render one button repeatedly and change its
 * state in between, so each check depends on the settings left by the ones before it, and an
 * earlier image often serves as the reference for a later one. The pulse is stepped by hand for
 * exact tick counts, and once by a simulated display to check its speed. The last part covers the
 * tinting of SVG icons.
 */
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/SvgIcon.h"

#include "theme/TemplateConstantsV2.h"

#include "support/SimulatedDisplay.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace HorizontalButtonTests
{
namespace Palette = TemplateConstantsV2;

// Two paths: one without a fill over the whole 24 by 24 box, and a white square from 4 to 20.
// Tinting has to recolour the square and still leave the unfilled path undrawn.
const char* const WHITE_SQUARE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24"><path d="M0 0h24v24H0z" fill="none"/><path fill="#ffffff" d="M4 4h16v16H4z"/></svg>)";

class HorizontalButtonTest : public WidgetTest::WidgetGuiTest
{
protected:
    /** The button over an opaque backdrop, so that opacities can be read back. */
    juce::Image renderOver (HorizontalButton& button) { return WidgetTest::render (button, BACKDROP); }

    // Opaque, so the expected result of a translucent fill can be computed with overlaidWith and a
    // faded pill with interpolatedWith.
    static constexpr juce::uint32 BACKDROP_ARGB = 0xff204060u;
    const juce::Colour BACKDROP { BACKDROP_ARGB };
};

TEST_F (HorizontalButtonTest, PillAreaUnderlineBarAndPulseGeometry)
{
    // A tab's pill gives up 6 px at the bottom, 30 to 24, unless 1 px or less would remain. The
    // bar is 2 px high, or as high as the button if that is less, and sits on the bottom edge: 30
    // - 2 = 28. Its side inset is 15 at width 100 and 6 at the narrow widths, so 30 leaves 30 - 12
    // = 18. At width 10 the sum would be 10 - 12 = -2, and the width stops at 0.
    const struct
    {
        float w, h;
        bool tab;
        juce::Rectangle<float> pill, bar;
    } cases[] = {
        { 100.0f, 30.0f, false, { 0.0f, 0.0f, 100.0f, 30.0f }, { 15.0f, 28.0f, 70.0f, 2.0f } },
        { 100.0f, 30.0f, true, { 0.0f, 0.0f, 100.0f, 24.0f }, { 15.0f, 28.0f, 70.0f, 2.0f } },
        { 100.0f, 7.0f, true, { 0.0f, 0.0f, 100.0f, 7.0f }, { 15.0f, 5.0f, 70.0f, 2.0f } }, // 7 - 6 is not > 1
        { 100.0f, 8.0f, true, { 0.0f, 0.0f, 100.0f, 2.0f }, { 15.0f, 6.0f, 70.0f, 2.0f } }, // 8 - 6 is
        { 30.0f, 1.5f, true, { 0.0f, 0.0f, 30.0f, 1.5f }, { 6.0f, 0.0f, 18.0f, 1.5f } },    // bar of H, inset 6
        { 12.0f, 20.0f, true, { 0.0f, 0.0f, 12.0f, 14.0f }, { 6.0f, 18.0f, 0.0f, 2.0f } },  // zero width
        { 10.0f, 20.0f, true, { 0.0f, 0.0f, 10.0f, 14.0f }, { 6.0f, 18.0f, 0.0f, 2.0f } },
    };

    // The expected values are decimal fractions that floats hold only approximately, so each edge
    // is compared with a small tolerance.
    const auto near = [] (juce::Rectangle<float> a, juce::Rectangle<float> b)
    {
        return std::abs (a.getX() - b.getX()) < 1.0e-4f && std::abs (a.getY() - b.getY()) < 1.0e-4f
               && std::abs (a.getWidth() - b.getWidth()) < 1.0e-4f
               && std::abs (a.getHeight() - b.getHeight()) < 1.0e-4f;
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (near (HorizontalButton::getPillArea (c.w, c.h, c.tab), c.pill))
            << c.w << "x" << c.h << " tab " << c.tab;
        EXPECT_TRUE (near (HorizontalButton::getUnderlineBar (c.w, c.h), c.bar))
            << c.w << "x" << c.h << ": " << HorizontalButton::getUnderlineBar (c.w, c.h).toString();
    }

    // The pulse grows from the centre and fades as it grows.
    const juce::Rectangle<float> pill (10.0f, 0.0f, 100.0f, 30.0f);
    // The full pulse is the pill inset by 1.4 on each side: 100 - 2.8 = 97.2 wide and 30 - 2.8 =
    // 27.2 high. Only the width follows the phase. At 0.5 it is 48.6, centred on the pill's x
    // centre of 60, so it starts at 60 - 24.3 = 35.7.
    EXPECT_TRUE (near (HorizontalButton::getPulseArea (pill, 0.0f), { 60.0f, 1.4f, 0.0f, 27.2f }));
    EXPECT_TRUE (near (HorizontalButton::getPulseArea (pill, 0.5f), { 35.7f, 1.4f, 48.6f, 27.2f }));
    // The alpha is 0.7 times the part of the sweep still to go, so 0.5 gives 0.35. A phase past
    // the end must give 0 and not a negative alpha, as 0.7 × (1 - 2) would.
    EXPECT_FLOAT_EQ (HorizontalButton::getPulseAlpha (0.0f), 0.7f);
    EXPECT_FLOAT_EQ (HorizontalButton::getPulseAlpha (0.5f), 0.35f);
    EXPECT_FLOAT_EQ (HorizontalButton::getPulseAlpha (2.0f), 0.0f);
}

TEST_F (HorizontalButtonTest, PulseSweepsWrapsOnTheFiftyFirstTickThenPauses)
{
    HorizontalButton button ("Migrate");
    button.setPulsing (true);
    EXPECT_TRUE (button.isTimerRunning());

    // Ticks are made by calling advancePulse directly, with no message loop running in between, so
    // the count is exact. Its result tells whether the button needs a repaint.
    for (int tick = 1; tick <= 50; ++tick)
    {
        EXPECT_TRUE (button.advancePulse());
        ASSERT_GT (button.getPulsePhase(), 0.0f) << "tick " << tick; // 50 × 0.02f stays below 1
    }

    EXPECT_TRUE (button.advancePulse()); // the 51st passes 1 and wraps
    EXPECT_EQ (button.getPulsePhase(), 0.0f);
    EXPECT_EQ (button.getPulsePauseTicks(), HorizontalButton::PULSE_PAUSE_TICKS);

    // The wrapping tick itself asked for a repaint, to clear the last pulse. From there the pause
    // counts down with the phase at 0, so nothing on screen changes.
    for (int tick = 0; tick < HorizontalButton::PULSE_PAUSE_TICKS; ++tick)
        ASSERT_FALSE (button.advancePulse()) << "pause tick " << tick; // still: no repaint

    EXPECT_TRUE (button.advancePulse());
    EXPECT_FLOAT_EQ (button.getPulsePhase(), 0.02f);

    // On twice keeps the sweep; off and on restarts at 0 but keeps a pause left from before.
    button.setPulsing (true);
    EXPECT_FLOAT_EQ (button.getPulsePhase(), 0.02f);

    // The phase already holds one tick, so these 50 make the 51 that reach the wrap and start a
    // new pause.
    for (int tick = 0; tick < 50; ++tick)
        button.advancePulse();

    ASSERT_EQ (button.getPulsePauseTicks(), HorizontalButton::PULSE_PAUSE_TICKS);
    // Uses up one tick of the pause, so that the count after the restart can be told from a fresh,
    // full pause.
    button.advancePulse();
    button.setPulsing (false);
    EXPECT_FALSE (button.isTimerRunning());
    button.setPulsing (true);
    EXPECT_EQ (button.getPulsePhase(), 0.0f);
    EXPECT_EQ (button.getPulsePauseTicks(), HorizontalButton::PULSE_PAUSE_TICKS - 1);
}

TEST_F (HorizontalButtonTest, LabelFollowsTheStateOnlyWhenAsked)
{
    HorizontalButton button ("Name");
    EXPECT_EQ (button.getButtonText(), "Name");
    EXPECT_TRUE (button.getClickingTogglesState());

    button.setStateTexts ("Off", "On");
    EXPECT_EQ (button.getButtonText(), "Off");

    int clicks = 0, stateChanges = 0;
    button.onClick = [&] { ++clicks; };
    button.onStateChange = [&] { ++stateChanges; };

    // A synchronous notification runs the click callback before setToggleState returns, which is
    // why the count can be checked at once. The label follows on this path, unlike on a real click
    // below.
    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (button.getButtonText(), "On");
    EXPECT_EQ (clicks, 1);

    // A click flips the state but leaves the label until the owner updates it.
    button.triggerClick();
    // triggerClick posts a message instead of clicking at once, so the message loop has to run
    // before the state can be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "On");
    button.updateButtonText();
    EXPECT_EQ (button.getButtonText(), "Off");

    // Restart the count: setSelected must change the state and the label without reporting a
    // click.
    clicks = 0;
    button.setSelected (true);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "On");
    EXPECT_EQ (clicks, 0);
}

TEST_F (HorizontalButtonTest, OpacitiesFillsAndTheUnderlineBarFromPixels)
{
    HorizontalButton button ("SPECTRUM");
    button.setBounds (0, 0, 140, 32);

    // Off: the dark fill at a point inside the pill, away from the label; the label has ink.
    const auto off = renderOver (button);
    WidgetTest::savePng (off, "tessary-pill-off.png");
    // Left of the label area used below, which starts at x = 30, and at half the height of 32, so
    // the point shows the fill without text or border.
    const juce::Point<int> probe (12, 16);
    const auto darkOverBackdrop = BACKDROP.overlaidWith (Palette::Button::DARK_FILL);
    EXPECT_TRUE (WidgetTest::nearlyEqual (off.getPixelAt (probe.x, probe.y), darkOverBackdrop, 2))
        << off.getPixelAt (probe.x, probe.y).toString();
    EXPECT_FALSE (
        WidgetTest::findPixels (off, { 30, 6, 80, 20 }, [] (juce::Colour c) { return c.getBrightness() > 0.7f; })
            .isEmpty());

    // Disabled: the whole pill at half opacity over the backdrop.
    button.setEnabled (false);
    // The reference is the enabled image, already blended with the backdrop. Fading the whole pill
    // to half equals mixing that image and the backdrop half and half, so no fill colour needs to
    // be known here.
    const auto disabled = renderOver (button);
    EXPECT_TRUE (WidgetTest::nearlyEqual (disabled.getPixelAt (probe.x, probe.y),
                                          BACKDROP.interpolatedWith (off.getPixelAt (probe.x, probe.y), 0.5f), 2))
        << disabled.getPixelAt (probe.x, probe.y).toString();

    // Hovered: the hover fill over the dark one; held down (still hovered): that at 0.8.
    button.setEnabled (true);
    // The state is set directly, with no mouse involved. The hovered image then serves as the
    // reference for the pressed one, which is the same pill mixed at 0.8 with the backdrop.
    button.setState (juce::Button::buttonOver);
    const auto over = renderOver (button);
    EXPECT_NE (over.getPixelAt (probe.x, probe.y), off.getPixelAt (probe.x, probe.y));
    button.setState (juce::Button::buttonDown);
    const auto down = renderOver (button);
    EXPECT_TRUE (WidgetTest::nearlyEqual (down.getPixelAt (probe.x, probe.y),
                                          BACKDROP.interpolatedWith (over.getPixelAt (probe.x, probe.y), 0.8f), 2));
    button.setState (juce::Button::buttonNormal);

    // On: the pink gradient fills the pill.
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = renderOver (button);
    EXPECT_GT (on.getPixelAt (probe.x, probe.y).getRed(), off.getPixelAt (probe.x, probe.y).getRed() + 40);

    // Outline only and on: no fill, and a pink label.
    button.setOutlineOnly (true);
    // The dark fill is still there; it is the pink gradient that outline only removes. The probe
    // therefore reads the same as for a button that is off, although the toggle is on.
    const auto outline = renderOver (button);
    EXPECT_TRUE (WidgetTest::nearlyEqual (outline.getPixelAt (probe.x, probe.y), darkOverBackdrop, 2));
    const auto pink = Palette::Button::TEXT_PINK;
    EXPECT_FALSE (WidgetTest::findPixels (outline, { 30, 6, 80, 20 },
                                          [pink] (juce::Colour c) { return WidgetTest::nearlyEqual (c, pink, 8); })
                      .isEmpty());

    // Underline tab, on and disabled: the pill fades, the bar stays opaque accent pink.
    button.setOutlineOnly (false);
    button.setUnderlineTabStyle (true);
    button.setEnabled (false);
    const auto tab = renderOver (button);
    // At a height of 32 the tab's pill ends at 32 - 6 = 26 and the bar starts at 32 - 2 = 30. Row
    // 27 lies in the gap and must show the bare backdrop, while row 30 shows the bar at full
    // strength although the button is disabled.
    const auto bar = HorizontalButton::getUnderlineBar (140.0f, 32.0f);
    EXPECT_TRUE (WidgetTest::nearlyEqual (tab.getPixelAt (70, (int) bar.getY()),
                                          BACKDROP.overlaidWith (Palette::CorePalette::ACCENT_PINK), 1));
    EXPECT_TRUE (WidgetTest::nearlyEqual (tab.getPixelAt (70, 30),
                                          BACKDROP.overlaidWith (Palette::CorePalette::ACCENT_PINK), 1));
    EXPECT_EQ (tab.getPixelAt (70, 27), BACKDROP); // between pill and bar
}

TEST_F (HorizontalButtonTest, DarkAndAccentPillsFromPixels)
{
    const juce::Point<int> probe (12, 16);
    const juce::Rectangle<int> labelArea { 30, 6, 80, 20 };
    const auto pink = Palette::Button::TEXT_PINK;
    // Glyph edges blend with the fill, so one pixel close to the colour is enough to say that the
    // label is drawn in it.
    const auto hasInkOf = [&] (const juce::Image& image, juce::Colour colour)
    {
        return ! WidgetTest::findPixels (image, labelArea,
                                         [colour] (juce::Colour c) { return WidgetTest::nearlyEqual (c, colour, 8); })
                     .isEmpty();
    };

    // An ordinary pill with the same text and size, painted off and on, is the reference for both
    // styles below.
    HorizontalButton plain ("CLOSE");
    plain.setBounds (0, 0, 140, 32);
    const auto plainOff = renderOver (plain);
    plain.setToggleState (true, juce::dontSendNotification);
    const auto plainOn = renderOver (plain);
    const auto darkOverBackdrop = BACKDROP.overlaidWith (Palette::Button::DARK_FILL);

    // Dark: the dark fill whatever the state; a pink label while off, the normal one while on.
    HorizontalButton dark ("CLOSE");
    dark.setBounds (0, 0, 140, 32);
    dark.setDarkStyle (true);
    EXPECT_TRUE (dark.isDarkStyle());
    const auto darkOff = renderOver (dark);
    WidgetTest::savePng (darkOff, "tessary-pill-dark.png");
    EXPECT_TRUE (WidgetTest::nearlyEqual (darkOff.getPixelAt (probe.x, probe.y), darkOverBackdrop, 2));
    EXPECT_TRUE (hasInkOf (darkOff, pink));
    EXPECT_FALSE (hasInkOf (plainOff, pink)) << "the plain pill's label is not pink";

    dark.setToggleState (true, juce::dontSendNotification);
    const auto darkOn = renderOver (dark);
    EXPECT_TRUE (WidgetTest::nearlyEqual (darkOn.getPixelAt (probe.x, probe.y), darkOverBackdrop, 2));
    EXPECT_FALSE (hasInkOf (darkOn, pink));
    EXPECT_TRUE (hasInkOf (darkOn, Palette::Button::TEXT_NORMAL));

    // Hovering still shows on the dark pill.
    dark.setToggleState (false, juce::dontSendNotification);
    // The toggle was switched off again first, so that hovering is the only difference from the
    // image compared with.
    dark.setState (juce::Button::buttonOver);
    EXPECT_NE (renderOver (dark).getPixelAt (probe.x, probe.y), darkOff.getPixelAt (probe.x, probe.y));

    // Accent: the pink fill and active border of an "on" pill, while off, with the normal label.
    HorizontalButton accent ("CLOSE");
    accent.setBounds (0, 0, 140, 32);
    accent.setAccentStyle (true);
    EXPECT_TRUE (accent.isAccentStyle());
    const auto accentOff = renderOver (accent);
    WidgetTest::savePng (accentOff, "tessary-pill-accent.png");
    EXPECT_FALSE (accent.getToggleState());
    // One point in the fill and two on the border, at the left edge and at the top. Comparing with
    // the plain pill that is on covers fill and border without naming their colours.
    for (const auto& point : { probe, juce::Point<int> (1, 16), juce::Point<int> (70, 1) })
        EXPECT_TRUE (
            WidgetTest::nearlyEqual (accentOff.getPixelAt (point.x, point.y), plainOn.getPixelAt (point.x, point.y), 2))
            << point.toString() << ": " << accentOff.getPixelAt (point.x, point.y).toString();
    EXPECT_GT (accentOff.getPixelAt (probe.x, probe.y).getRed(), plainOff.getPixelAt (probe.x, probe.y).getRed() + 40);
}

TEST_F (HorizontalButtonTest, PulseIsDrawnOnlyWhileOff)
{
    HorizontalButton button ("Migrate");
    button.setBounds (0, 0, 140, 32);
    const auto still = WidgetTest::render (button, juce::Colours::black);

    button.setPulsing (true);

    // 25 ticks of 0.02 bring the phase to 0.5. The pulse is then about half the pill's width
    // around x = 70, roughly 36 to 104, so x = 8 is still outside it.
    for (int tick = 0; tick < 25; ++tick)
        button.advancePulse();

    const auto pulsing = WidgetTest::render (button, juce::Colours::black);
    const juce::Point<int> centre (70, 4); // inside the pulse, above the label
    EXPECT_GT (pulsing.getPixelAt (centre.x, centre.y).getRed(), still.getPixelAt (centre.x, centre.y).getRed() + 20);
    EXPECT_EQ (pulsing.getPixelAt (8, 16), still.getPixelAt (8, 16)); // outside the half-grown pulse

    button.setToggleState (true, juce::dontSendNotification);
    const auto onPulsing = WidgetTest::render (button, juce::Colours::black);
    // Both images are taken with the toggle on, so the pulse is the only thing that could make
    // them differ.
    button.setPulsing (false);
    const auto onStill = WidgetTest::render (button, juce::Colours::black);
    EXPECT_EQ (onPulsing.getPixelAt (centre.x, centre.y), onStill.getPixelAt (centre.x, centre.y));
}

TEST_F (HorizontalButtonTest, SvgIconsAreTintedOrEmpty)
{
    // Empty text, text that is not XML, and well-formed XML whose root is not an svg element all
    // have to give null, so callers must check the result before drawing.
    EXPECT_EQ (Theme::SvgIcon::createTintedDrawableFromSvg ({}, juce::Colours::red), nullptr);
    EXPECT_EQ (Theme::SvgIcon::createTintedDrawableFromSvg ("not a document", juce::Colours::red), nullptr);
    EXPECT_EQ (Theme::SvgIcon::createTintedDrawableFromSvg ("<html><body/></html>", juce::Colours::red), nullptr);

    const auto colour = juce::Colour (0xff33cc77u);
    auto icon = Theme::SvgIcon::createTintedDrawableFromSvg (WHITE_SQUARE_SVG, colour);
    ASSERT_NE (icon, nullptr);

    juce::Image image (juce::Image::ARGB, 24, 24, true);
    {
        // The inner scope destroys the Graphics first, so drawing has ended before the pixels are
        // read.
        juce::Graphics g (image);
        icon->drawWithin (g, { 0.0f, 0.0f, 24.0f, 24.0f }, juce::RectanglePlacement::centred, 1.0f);
    }
    // (12, 12) is inside the square and takes the exact tint. (1, 1) is covered by the unfilled
    // path alone and must stay transparent; a tint that also filled that path would turn the icon
    // into a solid block.
    EXPECT_EQ (image.getPixelAt (12, 12), colour);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
}
TEST_F (HorizontalButtonTest, ThePulseSweepsAtTheSameSpeedAtAnyDisplayRate)
{
    // 0.02 of a sweep per 16 ms of the wall clock, however many intervals each callback stands for.
    for (const auto refreshHz : { 144.0, 60.0, 30.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        // Declared before the button, so the display is in place when the pulse starts and is
        // destroyed after the button.
        TessaryTest::SimulatedDisplay display (refreshHz);
        HorizontalButton button ("Pulse");
        button.setPulsing (true);
        display.runFor (400.0);

        // 400 ms is 25 intervals of 16 ms, which makes a phase of about 0.5, well short of the
        // wrap. The tolerance of 0.03 is one and a half steps, for time that has passed but is not
        // yet applied by a callback.
        const auto expected = 0.02f * (float) (display.getElapsedMs() / HorizontalButton::PULSE_INTERVAL_MS);
        EXPECT_NEAR (button.getPulsePhase(), expected, 0.03f);
    }
}

} // namespace HorizontalButtonTests
