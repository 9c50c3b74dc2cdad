#include "theme/TemplateConstantsV2.h"
#include "ThemedWidgetTest.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

namespace
{
using Plan = RoundedPanelBase::PaintPlan;
using Fill = Plan::Fill;
namespace Panel = TemplateConstantsV2::RoundedPanel;

/** A card that records whether its content was asked for. */
struct ProbeCard final : RoundedPanelBase
{
    void paintContent (juce::Graphics&) override { ++contentPaints; }
    using RoundedPanelBase::cornerRadius;
    int contentPaints = 0;
};

juce::Colour pixelAt (juce::Component& component, int x, int y)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image.getPixelAt (x, y);
}

void expectNear (juce::Colour actual, juce::Colour expected, const std::string& what)
{
    const auto near = [] (int a, int b) { return std::abs (a - b) <= 3; };
    EXPECT_TRUE (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
                 && near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha()))
        << what << ": " << actual.toDisplayString (true) << " instead of " << expected.toDisplayString (true);
}

class RoundedPanelBaseTest : public TessaryTest::ThemedWidgetTest
{
};
} // namespace

TEST (RoundedPanelPlan, DecidesBackingFillAndBorderFromSettingsThemeAndAncestors)
{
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
        EXPECT_EQ (walks, row.backing ? 1 : 0) << row.what << ": the chain is walked only for a backing";
    }
}

TEST (RoundedPanelPlan, RadiusIsTheSmallestOfTheSettingAndHalfEachSide)
{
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
    invisible.setFillSuppressed (true);
    invisible.setBorderWidth (0.0f);

    outer.addChildComponent (plain);
    plain.addChildComponent (invisible);
    invisible.addChildComponent (inner);
    EXPECT_TRUE (RoundedPanelBase::hasVisibleCardAncestor (inner))
        << "found through an invisible card and a plain component";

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
    EXPECT_EQ (card.contentPaints, 1);
    EXPECT_EQ (pixelAt (card, 0, 0).getAlpha(), 0) << "the rounded corner stays clear";

    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightPanelBacking = true;
    setTheme (seeds);
    ASSERT_TRUE (Panel::MOBILE_BACKING_ENABLED);

    card.setBackingEnabled (true);
    expectNear (pixelAt (card, 200, 150),
                Panel::MOBILE_BACKING_BASE_FILL_1.interpolatedWith (Panel::MOBILE_BACKING_BASE_FILL_2, 0.5f),
                "base backing as the fill");

    RoundedPanelBase host;
    host.setBounds (0, 0, 500, 400);
    host.addAndMakeVisible (card);
    const auto stacked =
        Panel::MOBILE_BACKING_STACKED_FILL_1.interpolatedWith (Panel::MOBILE_BACKING_STACKED_FILL_2, 0.5f);
    expectNear (pixelAt (card, 200, 150), stacked, "stacked backing inside a visible card");

    ProbeCard empty;
    host.addAndMakeVisible (empty);
    empty.setBounds (0, 0, 0, 0);
    juce::Image image (juce::Image::ARGB, 1, 1, true);
    juce::Graphics g (image);
    empty.paint (g);
    EXPECT_EQ (empty.contentPaints, 1) << "a card of zero size still calls its content";
}

TEST_F (RoundedPanelBaseTest, CustomGradientUsesThePaletteWithItsAlphas)
{
    struct GradientCard final : RoundedPanelBase
    {
        GradientCard() { setCustomGradient (true, 1.0f, 1.0f); }
    } card;
    card.setBounds (0, 0, 300, 300);
    const auto& palette = Theme::ThemeManager::getInstance().getPalette();
    expectNear (pixelAt (card, 150, 150),
                palette.darkPurpleBlack.withAlpha ((juce::uint8) 255)
                    .interpolatedWith (palette.backgroundColour1.withAlpha ((juce::uint8) 255), 0.5f),
                "custom gradient");
}
