/*
 * Checks a rounded card in three layers of tests. The decision what to paint is a plain function
 * of size, settings, theme and ancestors, and is tested as a table. The painted colours are then
 * read from rendered pixels. Last come the tests of the picture that a card keeps of its body:
 * repeated paints make it, it has to look like the direct paint within a small tolerance, and a
 * change of theme, size or parent must show at the very next paint. The card's content is painted
 * each time and is not part of the picture.
 */
#include "theme/TemplateConstantsV2.h"
#include "ThemedWidgetTest.h"
#include "ui/widgets/CardImageCache.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

namespace RoundedPanelBaseTests
{
using Plan = RoundedPanelBase::PaintPlan;
using Fill = Plan::Fill;
namespace Panel = TemplateConstantsV2::RoundedPanel;

/** A card that records whether its content was asked for. */
struct ProbeCard final : RoundedPanelBase
{
    // One count per paint of the card. The tests use it to show that the content is still painted
    // when the body comes from the kept picture.
    void paintContent (juce::Graphics&) override { ++contentPaints; }
    using RoundedPanelBase::cornerRadius;
    int contentPaints = 0;
};

juce::Colour pixelAt (juce::Component& component, int x, int y)
{
    // Paints the whole card afresh for a single pixel, so each call also counts as one paint of
    // the card. Tests that count paints or wait for the picture rely on this.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image.getPixelAt (x, y);
}

void expectNear (juce::Colour actual, juce::Colour expected, const std::string& what)
{
    // Allows 3 steps per channel, since a gradient's centre pixel need not hit the exact mix of
    // its two colours.
    const auto near = [] (int a, int b) { return std::abs (a - b) <= 3; };
    EXPECT_TRUE (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
                 && near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha()))
        << what << ": " << actual.toDisplayString (true) << " instead of " << expected.toDisplayString (true);
}

class RoundedPanelBaseTest : public TessaryTest::ThemedWidgetTest
{
};

TEST (RoundedPanelPlan, DecidesBackingFillAndBorderFromSettingsThemeAndAncestors)
{
    // The first four values after the name are the input, the rest the expected plan. The name is
    // also printed when a row fails.
    struct Row
    {
        const char* what;
        RoundedPanelBase::Settings settings;
        bool themeBacking, enclosed;
        bool backing, stacked;
        Fill fill;
        bool border;
    };
    // settings: cornerRadius, borderWidth, fillSuppressed, backingEnabled, customGradientEnabled
    const Row rows[] = {
        { "plain card", { 15, 1.4f, false, false, false }, true, true, false, false, Fill::standard, true },
        { "backing, theme off", { 15, 1.4f, false, true, false }, false, true, false, false, Fill::standard, true },
        { "backing, base", { 15, 1.4f, false, true, false }, true, false, true, false, Fill::none, true },
        { "backing, stacked", { 15, 1.4f, false, true, false }, true, true, true, true, Fill::none, true },
        { "backing and custom gradient",
          { 15, 1.4f, false, true, true },
          true,
          false,
          true,
          false,
          Fill::customGradient,
          true },
        { "custom gradient, theme off",
          { 15, 1.4f, false, true, true },
          false,
          false,
          false,
          false,
          Fill::customGradient,
          true },
        { "invisible card never backs", { 15, 0.0f, true, true, false }, true, true, false, false, Fill::none, false },
        { "border only still backs", { 15, 1.4f, true, true, false }, true, false, true, false, Fill::none, true },
        { "fill only, no border", { 15, 0.0f, false, true, false }, true, true, true, true, Fill::none, false },
        { "negative border", { 15, -1.0f, false, false, false }, true, false, false, false, Fill::standard, false },
    };
    // A backing needs the setting, the theme and a card that shows at least a fill or a border. It
    // takes the place of the standard fill, but a custom gradient is still painted over it.
    // Stacked only applies to a card that has a backing and is enclosed by another: the plain card
    // is enclosed too, yet its plan is not stacked.
    for (const auto& row : rows)
    {
        int walks = 0;
        const auto plan = RoundedPanelBase::planPaint (200.0f, 100.0f, row.settings, row.themeBacking,
                                                       [&]
                                                       {
                                                           ++walks;
                                                           return row.enclosed;
                                                       });
        EXPECT_EQ (plan.backing, row.backing) << row.what;
        EXPECT_EQ (plan.stacked, row.stacked) << row.what;
        EXPECT_EQ (plan.fill, row.fill) << row.what;
        EXPECT_EQ (plan.border, row.border) << row.what;
        // The callback stands for the walk up the parents, which costs time at each paint. It may
        // run once when a backing is painted and not at all otherwise.
        EXPECT_EQ (walks, row.backing ? 1 : 0) << row.what << ": the chain is walked only for a backing";
    }
}

TEST (RoundedPanelPlan, RadiusIsTheSmallestOfTheSettingAndHalfEachSide)
{
    // A card of 400 by 20 can only round by 20 / 2 = 10, although 15 is set; at 24 by 300 the
    // width decides, with 12. An empty card gets 0.
    const struct
    {
        float w, h, corner, radius;
    } rows[] = {
        { 400, 300, 15, 15 }, { 400, 20, 15, 10 }, { 24, 300, 15, 12 }, { 0, 0, 15, 0 }, { 100, 100, 10, 10 }
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (
            RoundedPanelBase::planPaint (row.w, row.h, { row.corner, 1.0f, false, false, false }, false, {}).radius,
            row.radius)
            << row.w << " x " << row.h;
}

TEST (RoundedPanelPlan, TheAncestorWalkSkipsInvisibleCardsAndOtherComponents)
{
    RoundedPanelBase outer, invisible, inner;
    juce::Component plain;
    // A card counts as invisible here when it draws neither fill nor border. Both calls are
    // needed, since one of the two alone leaves something to see.
    invisible.setFillSuppressed (true);
    invisible.setBorderWidth (0.0f);

    // The chain from the outside in is outer, plain, invisible, inner. The components are added
    // without being shown, so the answer depends on what a card would draw and not on JUCE's
    // visibility flag.
    outer.addChildComponent (plain);
    plain.addChildComponent (invisible);
    invisible.addChildComponent (inner);
    EXPECT_TRUE (RoundedPanelBase::hasVisibleCardAncestor (inner))
        << "found through an invisible card and a plain component";

    // Now no card above inner draws anything, so the walk reaches the end of the chain and finds
    // none.
    outer.setFillSuppressed (true);
    outer.setBorderWidth (0.0f);
    EXPECT_FALSE (RoundedPanelBase::hasVisibleCardAncestor (inner));
    EXPECT_FALSE (RoundedPanelBase::hasVisibleCardAncestor (outer)) << "the walk starts at the parent";
}

TEST_F (RoundedPanelBaseTest, PaintsTheThemeColoursAndAlwaysCallsTheContent)
{
    ProbeCard card;
    card.setBounds (0, 0, 400, 300);
    card.setBorderWidth (1.4f);
    // The centre of a diagonal gradient is the mix of its two colours.
    expectNear (pixelAt (card, 200, 150), Panel::BG_GRADIENT_1.interpolatedWith (Panel::BG_GRADIENT_2, 0.5f),
                "standard fill");
    // A single call of pixelAt has painted the card up to here.
    EXPECT_EQ (card.contentPaints, 1);
    EXPECT_EQ (pixelAt (card, 0, 0).getAlpha(), 0) << "the rounded corner stays clear";

    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightPanelBacking = true;
    setTheme (seeds);
    // Stops the test if the seed did not switch the backing on, because the colours below are only
    // used with it.
    ASSERT_TRUE (Panel::MOBILE_BACKING_ENABLED);

    // The card has no parent yet, so it gets the base backing and not the stacked one.
    card.setBackingEnabled (true);
    expectNear (pixelAt (card, 200, 150),
                Panel::MOBILE_BACKING_BASE_FILL_1.interpolatedWith (Panel::MOBILE_BACKING_BASE_FILL_2, 0.5f),
                "base backing as the fill");

    RoundedPanelBase host;
    host.setBounds (0, 0, 500, 400);
    // Only the card is rendered below, not the host. The stacked colours therefore come from the
    // parent link alone, not from something painted behind the card.
    host.addAndMakeVisible (card);
    const auto stacked =
        Panel::MOBILE_BACKING_STACKED_FILL_1.interpolatedWith (Panel::MOBILE_BACKING_STACKED_FILL_2, 0.5f);
    expectNear (pixelAt (card, 200, 150), stacked, "stacked backing inside a visible card");

    ProbeCard empty;
    host.addAndMakeVisible (empty);
    empty.setBounds (0, 0, 0, 0);
    // An image needs a size of at least one pixel, so the empty card cannot go through pixelAt;
    // its paint is called directly on a small image.
    juce::Image image (juce::Image::ARGB, 1, 1, true);
    juce::Graphics g (image);
    empty.paint (g);
    EXPECT_EQ (empty.contentPaints, 1) << "a card of zero size still calls its content";
}

TEST_F (RoundedPanelBaseTest, CustomGradientUsesThePaletteWithItsAlphas)
{
    struct GradientCard final : RoundedPanelBase
    {
        // Passes an alpha of 1 for both gradient colours, which is why the expected colours are
        // taken at 255 below.
        GradientCard() { setCustomGradient (true, 1.0f, 1.0f); }
    } card;
    card.setBounds (0, 0, 300, 300);
    const auto& palette = Theme::ThemeManager::getInstance().getPalette();
    expectNear (pixelAt (card, 150, 150),
                palette.darkPurpleBlack.withAlpha ((juce::uint8) 255)
                    .interpolatedWith (palette.backgroundColour1.withAlpha ((juce::uint8) 255), 0.5f),
                "custom gradient");
}

/** A backdrop with some colour and alpha in every pixel, so that a blend shows its arithmetic. */
juce::Image makeBackdrop (int width, int height)
{
    // The software image type keeps the blending the same on each platform; copies made from this
    // image are used for both paints that are compared.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xc0203a80u), 0.0f, 0.0f, juce::Colour (0x60f0a020u),
                                             (float) width, (float) height * 0.3f, false));
    g.fillAll();
    return image;
}

/** The largest difference of any channel between two images of one size. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // The channels are compared as premultiplied values, as the blend stores them. Plain
            // colour values would blow up a one-step difference wherever the alpha is low.
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            for (const auto& [u, v] :
                 { std::pair { p.getAlpha(), q.getAlpha() }, std::pair { p.getRed(), q.getRed() },
                   std::pair { p.getGreen(), q.getGreen() }, std::pair { p.getBlue(), q.getBlue() } })
                largest = juce::jmax (largest, std::abs ((int) u - (int) v));
        }
    return largest;
}

/** How a card is put on the target: its origin, scale and clip. */
struct Placing
{
    const char* what;
    juce::Point<int> origin;
    float scale;
    int clip; // 0 none, 1 two rectangles, 2 an ellipse
};

/** Paints in the card's place, clipped to its bounds as its parent would clip it. */
void paintPlaced (juce::Image& target, const Placing& placing, juce::Rectangle<int> bounds,
                  const std::function<void (juce::Graphics&)>& paint)
{
    juce::Graphics g (target);
    // The origin is set before the scale, so it is not scaled itself: a point p of the card lands
    // at origin + scale × p.
    g.setOrigin (placing.origin);
    g.addTransform (juce::AffineTransform::scale (placing.scale));
    g.reduceClipRegion (bounds);

    if (placing.clip == 1)
    {
        // The gap from 150 to 180 must stay free of the card. A picture copied without regard to
        // the clip would fill it.
        juce::RectangleList<int> list ({ 0, 0, 150, 400 });
        list.add ({ 180, 40, 400, 90 });
        g.reduceClipRegion (list);
    }
    else if (placing.clip == 2)
    {
        juce::Path ellipse;
        ellipse.addEllipse (10.0f, 10.0f, 300.0f, 200.0f);
        g.reduceClipRegion (ellipse);
    }

    paint (g);
}

/** The card's body painted from its picture equals the body painted directly, wherever it is put.

    The picture composes the layers over transparent pixels and is then blended once, where the
    direct paint blends each layer onto the target; every blend truncates each channel to a whole
    step, so the two orders may part by a step per layer (up to three layers plus the final blend). */
constexpr int PICTURE_TOLERANCE = 4;

// For each placing, paints the body directly on one copy of the backdrop and through the card on
// another, then compares the two. The card is the same for all placings, so a picture made for one
// of them meets the clip and scale of the next.
void expectPictureMatchesDirectPaint (RoundedPanelBase& card, const std::string& what)
{
    const Placing placings[] = { { "at the origin", { 0, 0 }, 1.0f, 0 },
                                 { "offset, clipped to two rectangles", { 37, 21 }, 1.0f, 1 },
                                 { "clipped to an ellipse (painted directly)", { 5, 9 }, 1.0f, 2 },
                                 { "at twice the scale", { 3, 4 }, 2.0f, 0 } };

    for (const auto& placing : placings)
    {
        // The backdrop has to reach past the scaled card: 400 by 300 at twice the scale from (3,
        // 4) ends at (803, 604), and 8 pixels more are left on the right and below.
        const auto size = card.getLocalBounds().toFloat() * placing.scale + placing.origin.toFloat();
        const auto backdrop = makeBackdrop ((int) size.getRight() + 8, (int) size.getBottom() + 8);

        auto reference = backdrop.createCopy();
        paintPlaced (reference, placing, card.getLocalBounds(),
                     [&card] (juce::Graphics& g) { card.resolveBody().paint (g); });

        auto pictured = backdrop.createCopy();
        for (int paint = 0; paint < 2; ++paint) // two paints in a row make the picture
        {
            // Starts from a clean backdrop for each paint; otherwise the second paint would blend
            // over the first and a translucent card would come out too dense.
            pictured = backdrop.createCopy();
            paintPlaced (pictured, placing, card.getLocalBounds(), [&card] (juce::Graphics& g) { card.paint (g); });
        }

        // This also holds for the ellipse: a paint that does not use the picture must not make the
        // card drop it.
        EXPECT_TRUE (card.holdsBodyPicture()) << what << ", " << placing.what;
        EXPECT_LE (largestDifference (reference, pictured), PICTURE_TOLERANCE) << what << ", " << placing.what;
        // Without this check two empty paints would count as a perfect match.
        EXPECT_GT (largestDifference (reference, backdrop), 0)
            << what << ", " << placing.what << ": the card drew something";
    }
}

TEST_F (RoundedPanelBaseTest, ThePictureOfTheBodyMatchesItsDirectPaint)
{
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightPanelBacking = true;
    setTheme (seeds);

    // The flags combine the possible layers, so that one, two or three of them are blended into
    // the picture. The last row is 21 pixels high, which limits the radius to 10.5 and puts half
    // pixels into the corners.
    struct Row
    {
        const char* what;
        int width, height;
        float border;
        bool suppressed, backing, custom, enclosed;
    };
    const Row rows[] = {
        { "standard fill and border", 400, 300, 1.4f, false, false, false, false },
        { "base backing", 400, 300, 1.4f, false, true, false, false },
        { "stacked backing", 400, 300, 1.4f, false, true, false, true },
        { "backing under a custom gradient", 300, 220, 1.4f, false, true, true, true },
        { "suppressed fill, border only", 300, 220, 1.0f, true, false, false, false },
        { "no border", 300, 220, 0.0f, false, false, true, false },
        { "pill", 260, 21, 1.4f, false, true, false, true },
    };

    for (const auto& row : rows)
    {
        // The host comes before the card and so is destroyed after it. It is created for each row,
        // but is the card's parent only in the enclosed ones.
        RoundedPanelBase host;
        host.setBounds (0, 0, 800, 600);
        RoundedPanelBase card;
        card.setBorderWidth (row.border);
        card.setFillSuppressed (row.suppressed);
        card.setBackingEnabled (row.backing);
        // The two alphas below 1 let what lies under the gradient show through, so a wrong order
        // of layers would change the result.
        card.setCustomGradient (row.custom, 0.7f, 0.45f);
        card.setBounds (0, 0, row.width, row.height);

        if (row.enclosed)
            host.addAndMakeVisible (card);

        expectPictureMatchesDirectPaint (card, row.what);
    }
}

TEST_F (RoundedPanelBaseTest, ThePictureFollowsThePaletteSizeAndStackingOnTheNextPaint)
{
    RoundedPanelBase host;
    host.setBounds (0, 0, 500, 400);
    ProbeCard card;
    card.setBounds (0, 0, 400, 300);
    // The backing is allowed from the start, but the theme does not have it yet, so the first
    // colours expected are those of the standard fill.
    card.setBackingEnabled (true);

    const auto paintTwice = [&card]
    {
        // The first result is thrown away: that paint only repeats the body so that the second one
        // can make and use the picture.
        pixelAt (card, 200, 150);
        return pixelAt (card, 200, 150);
    };
    const auto mix = [] (juce::Colour a, juce::Colour b) { return a.interpolatedWith (b, 0.5f); };

    expectNear (paintTwice(), mix (Panel::BG_GRADIENT_1, Panel::BG_GRADIENT_2), "standard fill");
    ASSERT_TRUE (card.holdsBodyPicture());

    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightPanelBacking = true;
    setTheme (seeds);
    // The card holds a picture with the old colours at this point. One paint is enough to show the
    // new ones, so the picture must be checked against the current body before it is used.
    expectNear (pixelAt (card, 200, 150), mix (Panel::MOBILE_BACKING_BASE_FILL_1, Panel::MOBILE_BACKING_BASE_FILL_2),
                "the theme's backing on the first paint after the change");
    EXPECT_FALSE (card.holdsBodyPicture()) << "a changed body is pictured only when asked for again";
    expectNear (paintTwice(), mix (Panel::MOBILE_BACKING_BASE_FILL_1, Panel::MOBILE_BACKING_BASE_FILL_2),
                "base backing from the picture");

    // The size and the palette stay the same here; only the new parent changes the body, from the
    // base backing to the stacked one.
    host.addAndMakeVisible (card);
    expectNear (pixelAt (card, 200, 150),
                mix (Panel::MOBILE_BACKING_STACKED_FILL_1, Panel::MOBILE_BACKING_STACKED_FILL_2),
                "stacked once placed in a visible card");

    seeds.panelTint = juce::Colour (0xff2080c0u);
    setTheme (seeds);
    expectNear (paintTwice(), mix (Panel::MOBILE_BACKING_STACKED_FILL_1, Panel::MOBILE_BACKING_STACKED_FILL_2),
                "a new tint");

    card.setBounds (0, 0, 200, 100);
    // The old picture was 400 by 300 and would be filled at this point. The new card ends here, so
    // its rounded corner must leave the pixel clear.
    expectNear (pixelAt (card, 199, 99), juce::Colours::transparentBlack, "the new size's corner");
    // The paints so far are 2 and 1, then 2 and 1, then 2 and 1, which makes 9. The count covers
    // both direct paints and those from the picture.
    EXPECT_EQ (card.contentPaints, 9) << "the content is painted at every paint";

    card.setVisible (false);
    EXPECT_FALSE (card.holdsBodyPicture()) << "a hidden card lets its picture go";
}
} // namespace RoundedPanelBaseTests
