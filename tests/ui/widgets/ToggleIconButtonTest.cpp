/*
 * Checks an icon button's colours, icon building, ripple timing and state cycling by reading
 * single pixels and the button's own fields. Probe paints the button into a transparent image,
 * with hover and press passed as arguments, and the tests compare its pixels with colours layered
 * from the template constants in paint order. Clicks travel through the message loop, so a test
 * pumps messages until the new state or the callback arrives. States that are only a starting
 * point are set without notification.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

namespace ToggleIconButtonTests
{
namespace T = TemplateConstantsV2;
using Style = ToggleIconButtonComponent::DesignStyle;

/** Paints the button's look for a hover and press state without a mouse. */
struct Probe final : ToggleIconButtonComponent
{
    // The image takes the button's size, so set a size first. Pixels that the button does not
    // paint stay transparent.
    juce::Image shot (bool hovered = false, bool down = false)
    {
        juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics g (image);
        // Calling paintButton directly leaves the button's own mouse state alone; on or off still
        // comes from its toggle state.
        paintButton (g, hovered, down);
        return image;
    }
};

/** The diagonal gradient's colour at a pixel of a w × h button. */
juce::Colour diagonalAt (juce::Colour first, juce::Colour second, float w, float h, float x, float y)
{
    // Projects the point onto the diagonal: the dot product with (w, h) over its squared length.
    // For (7.5, 20.5) in 40 × 40 this is (300 + 820) / 3200 = 0.35, so 35% of the way to the
    // second colour.
    return first.interpolatedWith (second, (x * w + y * h) / (w * w + h * h));
}

// Blending rounds each channel, so exact equality would be too strict. Checks on the icon pass a
// wider 10 or 20, and the one that expects two equal shots passes 1.
bool near (juce::Colour actual, juce::Colour expected, int tolerance = 6)
{
    return WidgetTest::nearlyEqual (actual, expected, tolerance);
}

class ToggleIconButton : public TessaryTest::ThemedWidgetTest
{
};

// One button goes through all the steps, so each part starts from the state that the part before
// it left; reordering them changes what is tested.
TEST_F (ToggleIconButton, StylesPaintTheirOffOnAndHoverColours)
{
    // (7, 20) lies on the disc and off the icon; (20, 12) on the power icon's bar.
    constexpr float W = 40.0f;
    const auto disc = juce::Point<int> (7, 20);
    // A pixel is sampled at its centre, hence 7.5 and 20.5 for the pixel (7, 20).
    const auto pinkAtDisc = diagonalAt (T::Button::PINK_GRADIENT_1, T::Button::PINK_GRADIENT_2, W, W, 7.5f, 20.5f);

    Probe button;
    button.setSize (40, 40);
    auto off = button.shot();
    EXPECT_TRUE (near (off.getPixelAt (disc.x, disc.y), T::Button::DARK_FILL)) << "style 0, off: the dark disc";
    EXPECT_TRUE (near (off.getPixelAt (20, 12), T::Button::ICON_COLOR, 20)) << "the power icon in the icon colour";

    const auto hovered = button.shot (true);
    const auto hoverFill =
        diagonalAt (T::Button::NESTED_HOVER_FILL_1, T::Button::NESTED_HOVER_FILL_2, W, W, 7.5f, 20.5f);
    // The layers go from the bottom up: dark fill, hover gradient, overlay. Translucent layers in
    // another order would give another colour.
    EXPECT_TRUE (near (hovered.getPixelAt (disc.x, disc.y),
                       T::Button::DARK_FILL.overlaidWith (hoverFill).overlaidWith (T::Button::HOVER_OVERLAY)))
        << "style 0, hovered: hover fill and overlay";

    // triggerClick posts a message instead of clicking at once, so the toggle state changes only
    // while messages are pumped.
    button.triggerClick();
    TessaryTest::pumpMessagesUntil ([&button] { return button.getToggleState(); }, 1000);
    ASSERT_TRUE (button.isOn()) << "clicking toggles";
    EXPECT_TRUE (near (button.shot().getPixelAt (disc.x, disc.y), T::Button::DARK_FILL.overlaidWith (pinkAtDisc)))
        << "style 0, on: the pink disc";

    // Style 4 is pink in both states; only the ring differs.
    button.setDesignStyle (ToggleIconButtonComponent::accentCircle);
    // The button is still on from the click above, so the on shot comes first and the state is
    // cleared after it.
    const auto onShot = button.shot();
    button.setToggleState (false, juce::dontSendNotification);
    const auto offShot = button.shot();
    EXPECT_TRUE (near (offShot.getPixelAt (disc.x, disc.y), T::Button::DARK_FILL.overlaidWith (pinkAtDisc)));
    EXPECT_TRUE (near (onShot.getPixelAt (disc.x, disc.y), offShot.getPixelAt (disc.x, disc.y), 1));
    EXPECT_GT (onShot.getPixelAt (20, 1).getPerceivedBrightness(), offShot.getPixelAt (20, 1).getPerceivedBrightness())
        << "the 2.5-pixel primary-text ring when on";

    // Style 1 dims its icon while off: 148, 209 when hovered, full colour when on.
    button.setDesignStyle (ToggleIconButtonComponent::graphCircle);
    // A second button without its icon shows what lies under the icon at (20, 12). Laying the icon
    // colour over that pixel at alpha 148 gives the expected dimmed colour.
    auto noIcon = std::make_unique<Probe>();
    noIcon->setSize (40, 40);
    noIcon->setDesignStyle (ToggleIconButtonComponent::graphCircle);
    noIcon->currentIcon.reset();
    const auto backdrop = noIcon->shot().getPixelAt (20, 12);
    EXPECT_TRUE (near (button.shot().getPixelAt (20, 12),
                       backdrop.overlaidWith (T::Button::ICON_COLOR.withAlpha ((juce::uint8) 148)), 10));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (button.shot().getPixelAt (20, 12), T::Button::ICON_COLOR, 20)) << "style 1, on: full colour";
}

TEST_F (ToggleIconButton, StylesOutsideTheTableAndTinyButtonsFallBackQuietly)
{
    Probe reference, odd;
    for (auto* b : { &reference, &odd })
        b->setSize (30, 30);
    odd.setDesignStyle ((Style) 9);
    // The two buttons differ only in their style, so equality at each pixel shows that style 9
    // gets the look of a new button.
    const auto a = reference.shot(), b = odd.shot();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << "style 9 paints like style 0";

    Probe tiny;
    tiny.setSize (12, 12);
    tiny.setDesignStyle (ToggleIconButtonComponent::flat);
    // A padding of 6 on both sides leaves 12 - 2 * 6 = 0 px for the icon, and the flat style draws
    // nothing else here.
    tiny.setIconPadding (6.0f);
    EXPECT_TRUE (WidgetTest::findInk (tiny.shot(), { 0, 0, 12, 12 }, 0).isEmpty()) << "no room for the icon";
}

TEST_F (ToggleIconButton, IconsAreBuiltOnceAndKeptOnEmptyText)
{
    ToggleIconButtonComponent button;
    // The address stands for the icon's identity: if it stays the same, the icon was kept and not
    // replaced.
    const auto* icon = button.currentIcon.get();
    ASSERT_NE (icon, nullptr);
    button.setIconFromSvg (button.iconSvgText);
    EXPECT_EQ (button.currentIcon.get(), icon) << "the same text rebuilds nothing";
    button.setIconFromSvg ({});
    EXPECT_EQ (button.currentIcon.get(), icon) << "an empty text keeps the icon";
    // A failed parse drops the old icon, unlike an empty text, which changes nothing.
    button.setIconFromSvg ("not an icon");
    EXPECT_EQ (button.currentIcon, nullptr) << "a text that does not parse leaves no icon";
}

TEST_F (ToggleIconButton, TextsReplaceTheIconPerState)
{
    Probe button;
    button.setSize (60, 40);
    button.setDesignStyle (ToggleIconButtonComponent::outlineCircle);
    // Only the on text is set. That is enough to suppress the icon in both states, so the off
    // state shows nothing in the middle.
    button.onText = "ON";
    // Keeps clear of the edges, so the outline does not count as ink.
    const juce::Rectangle<int> centre (10, 8, 40, 24);
    EXPECT_TRUE (WidgetTest::findInk (button.shot(), centre, 100).isEmpty()) << "off: neither label nor icon";
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (WidgetTest::findInk (button.shot(), centre, 100).isEmpty()) << "on: the label";
}

TEST_F (ToggleIconButton, RipplePulsesWhileOffAndPausesBetweenCycles)
{
    // The full radius is 20 - 1.4 = 18.6, so half progress gives 9.3. The alpha values fit a hold
    // at 0.85 followed by a linear fade from 0.25 to 1: at 0.5, (1 - 0.5) / 0.75 leaves two
    // thirds.
    const auto shape = ToggleIconButtonComponent::rippleAt (40.0f, 0.5f);
    EXPECT_FLOAT_EQ (shape.radius, (20.0f - 1.4f) * 0.5f);
    EXPECT_NEAR (shape.alpha, 0.85f * 2.0f / 3.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (ToggleIconButtonComponent::rippleAt (40.0f, 0.2f).alpha, 0.85f);
    EXPECT_NEAR (ToggleIconButtonComponent::rippleAt (40.0f, 1.0f).alpha, 0.0f, 1.0e-6f);

    float progress = 0.0f;
    int pause = 0;
    int growing = 0;
    // Ends at the tick that sets the pause, which growing does not count: 59 and that one make 60.
    while (ToggleIconButtonComponent::advanceRipple (progress, pause) && pause == 0)
        ++growing;
    EXPECT_EQ (growing + 1, 60) << "60 growing ticks, the last one restarting";
    int paused = 0;
    // Goes on with the same progress and pause. Paused ticks return false, and the first true ends
    // the count.
    while (! ToggleIconButtonComponent::advanceRipple (progress, pause))
        ++paused;
    EXPECT_EQ (paused, 30);

    Probe button;
    button.setSize (40, 40);
    button.setRippleEnabled (true);
    // Set by hand, so the shot shows a half-grown ripple without running any ticks.
    button.rippleProgress = 0.5f;
    const auto rippling = button.shot();
    button.setToggleState (true, juce::dontSendNotification);
    const auto onWithRipple = button.shot();
    button.setRippleEnabled (false);
    button.setToggleState (true, juce::dontSendNotification);
    const auto onPlain = button.shot();
    // (14, 20) lies about 6 px from the centre, inside the 9.3 px ripple of progress 0.5.
    EXPECT_EQ (onWithRipple.getPixelAt (14, 20), onPlain.getPixelAt (14, 20)) << "no ripple while on";
    EXPECT_NE (rippling.getPixelAt (14, 20), onPlain.getPixelAt (14, 20));
}

TEST_F (ToggleIconButton, MultiStateClicksCycleThroughTheStateIcons)
{
    ToggleIconButtonComponent button;
    button.multiStateEnabled = true;
    // The third text is empty but still gets its entry in stateIcons, so texts and icons keep the
    // same indexes.
    button.stateIconSvgs = { button.iconSvgText, button.iconSvgText, {} };
    button.refreshThemeColours();
    ASSERT_EQ (button.stateIcons.size(), 3u);
    std::vector<int> reported;
    button.onStateIndexChanged = [&reported] (int index) { reported.push_back (index); };

    for (int i = 0; i < 3; ++i)
    {
        button.triggerClick();
        // Each click is awaited before the next, so the indexes arrive one at a time: 1, 2, then
        // back to 0.
        TessaryTest::pumpMessagesUntil ([&] { return (int) reported.size() == i + 1; }, 1000);
    }
    EXPECT_EQ (reported, (std::vector<int> { 1, 2, 0 }));
    // Three clicks would leave a plain toggle on; here they move only the index, and the button
    // stays off.
    EXPECT_FALSE (button.isOn());
    EXPECT_FALSE (button.getToggleState());
}
} // namespace ToggleIconButtonTests
