#include "ThemedWidgetTest.h"
#include "ui/widgets/CardBackdrop.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace CarriedParentCardTests
{
class CarriedParentCardTest : public TessaryTest::ThemedWidgetTest
{
};

/** A panel card with one card over it, near its top-left corner so that the panel's rounded
    corner and border lie under the card (a stale or misplaced picture of them shows). */
struct Scene
{
    explicit Scene (bool carries)
    {
        panel.setBounds (0, 0, 420, 360);
        panel.setBorderWidth (1.4f);
        card.setBorderWidth (1.4f);
        card.setCarriesParentCard (carries);
        card.setBounds (2, 3, 200, 150);
        panel.addAndMakeVisible (card);
    }

    RoundedPanelBase panel, card;
};

/** A backdrop with colour and alpha changing over it, so every blend shows its arithmetic. */
juce::Image makeBackdrop()
{
    juce::Image image (juce::Image::ARGB, 440, 380, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xf0203a80u), 0.0f, 0.0f, juce::Colour (0xc0f0a020u), 440.0f,
                                             120.0f, false));
    g.fillAll();
    return image;
}

juce::Image paintScene (Scene& scene)
{
    auto image = makeBackdrop();
    juce::Graphics g (image);
    g.reduceClipRegion (scene.panel.getBounds()); // as its parent clips it
    scene.panel.paintEntireComponent (g, false);
    return image;
}

struct Difference
{
    int largest = 0;
    int pixels = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* u = p.getPixelPointer (x, y);
            const auto* v = q.getPixelPointer (x, y);
            int largest = 0;
            for (int c = 0; c < 4; ++c)
                largest = juce::jmax (largest, std::abs ((int) u[c] - (int) v[c]));
            d.largest = juce::jmax (d.largest, largest);
            d.pixels += largest > 0 ? 1 : 0;
        }
    return d;
}

/** Composing the panel's part under the card first and blending once truncates each channel at
    other points than blending the panel and then the card: a level or two apart at most. */
constexpr int COMPOSING_TOLERANCE = 2;
constexpr int DIRECT_TOLERANCE = 4;

TEST_F (CarriedParentCardTest, TheComposedCardMatchesBothCardsBlendedInTurnThroughEveryChange)
{
    struct Change
    {
        const char* what;
        std::function<void (Scene&)> apply;
    };
    auto light = Theme::ThemeSeeds::factory();
    light.backgroundBase = juce::Colour (0xffe8e4f0u);
    light.panelTint = juce::Colour (0xffc0d0ffu);
    light.sunlightPanelBacking = true;

    const Change changes[] = {
        { "as built", [] (Scene&) {} },
        { "a light theme with the backing", [&light] (Scene&) { setTheme (light); } },
        { "the panel resized", [] (Scene& s) { s.panel.setBounds (0, 0, 380, 300); } },
        { "the card resized", [] (Scene& s) { s.card.setSize (240, 120); } },
        { "the card moved", [] (Scene& s) { s.card.setTopLeftPosition (40, 60); } },
        { "the card's look changed", [] (Scene& s) { s.card.setCustomGradient (true, 0.9f, 0.2f); } },
        { "the panel's look changed", [] (Scene& s) { s.panel.setBorderWidth (3.0f); } },
        { "back to the factory theme", [] (Scene&) { resetTheme(); } },
    };

    Scene carried (true), inTurn (false);

    for (const auto& change : changes)
    {
        change.apply (carried);
        change.apply (inTurn);

        const auto firstCarried = paintScene (carried);
        const auto firstInTurn = paintScene (inTurn);
        // A changed body is painted directly on its first paint; the other card may still come
        // from its picture, which parts from a direct paint by a step per layer.
        EXPECT_LE (compare (firstCarried, firstInTurn).largest, DIRECT_TOLERANCE) << change.what << ", first paint";

        const auto carriedImage = paintScene (carried);
        const auto inTurnImage = paintScene (inTurn);
        ASSERT_TRUE (carried.card.holdsBodyPicture() && carried.panel.holdsBodyPicture()) << change.what;
        ASSERT_TRUE (inTurn.card.holdsBodyPicture() && inTurn.panel.holdsBodyPicture()) << change.what;

        const auto d = compare (carriedImage, inTurnImage);
        EXPECT_LE (d.largest, COMPOSING_TOLERANCE) << change.what << " (" << d.pixels << " pixels differ)";
        EXPECT_GT (compare (carriedImage, makeBackdrop()).largest, 0) << change.what << ": something was drawn";
    }
}

TEST_F (CarriedParentCardTest, ThePanelLeavesOutOnlyTheVisibleCardsThatCarryIt)
{
    struct Row
    {
        const char* what;
        bool carries, visible, leftOut;
    };
    const Row rows[] = {
        { "a carrying card", true, true, true },
        { "a card that does not carry", false, true, false },
        { "a hidden carrying card", true, false, false },
    };

    for (const auto& row : rows)
    {
        Scene scene (row.carries);
        scene.card.setVisible (row.visible);

        // The panel alone, twice (its picture is made on the second paint), over transparent pixels.
        juce::Image image;
        for (int paint = 0; paint < 2; ++paint)
        {
            image = juce::Image (juce::Image::ARGB, 420, 360, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            scene.panel.paint (g);
        }

        const auto inside = scene.card.getBounds().reduced (2);
        int drawnInside = 0;
        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
                drawnInside += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

        EXPECT_EQ (drawnInside == 0, row.leftOut) << row.what << ": " << drawnInside << " pixels drawn under it";
        EXPECT_GT (image.getPixelAt (300, 250).getAlpha(), 0) << row.what << ": the panel outside the card";
        EXPECT_GT (image.getPixelAt (scene.card.getRight(), 100).getAlpha(), 0)
            << row.what << ": the panel right beside the card";
    }
}
/** An opaque still picture behind a panel, which the cards over the panel may carry; it leaves
    their areas out of its paint as the editor's background does, and notes whether its last
    paint reached `probe`. */
class StillBackdrop : public juce::Component, public CardBackdrop
{
public:
    StillBackdrop() { setOpaque (true); }

    std::optional<Still> getStill() const override
    {
        return offered ? std::optional<Still> (Still { picture, generation }) : std::nullopt;
    }

    const juce::Component& getBackdropComponent() const noexcept override { return *this; }

    void paint (juce::Graphics& g) override
    {
        if (const auto placement = DeviceImageBlit::findPlacement (g);
            offered && placement.has_value() && placement->scale == 1.0f)
            excludeCarriers (g, placement->scale);

        reachedProbe = g.clipRegionIntersects (probe);
        g.drawImageAt (picture, 0, 0);
    }

    void changePicture()
    {
        juce::Graphics g (picture);
        g.setGradientFill (
            juce::ColourGradient (juce::Colours::darkgreen, 0.0f, 0.0f, juce::Colours::orange, 0.0f, 380.0f, false));
        g.fillAll();
        ++generation;
    }

    juce::Image picture = makeBackdrop().convertedToFormat (juce::Image::RGB).convertedToFormat (juce::Image::ARGB);
    juce::uint32 generation = 0;
    bool offered = true;
    juce::Rectangle<int> probe;
    bool reachedProbe = false;
};

/** The panel with its card over the backdrop, in one root as the editor holds them. */
struct BackdropScene
{
    explicit BackdropScene (bool carries)
    {
        root.setBounds (0, 0, 440, 380);
        backdrop.setBounds (root.getLocalBounds());
        root.addAndMakeVisible (backdrop);
        scene.panel.setTopLeftPosition (10, 10);
        root.addAndMakeVisible (scene.panel);
        scene.card.setCarriedBackdrop (carries ? &backdrop : nullptr);
    }

    juce::Image paint (float scale)
    {
        backdrop.probe = backdrop.getLocalArea (&scene.card, scene.card.getLocalBounds().reduced (2))
                             .getIntersection (backdrop.getLocalArea (&scene.panel, scene.panel.getLocalBounds()));
        return root.createComponentSnapshot (root.getLocalBounds(), true, scale);
    }

    juce::Component root;
    StillBackdrop backdrop;
    Scene scene { true };
};

TEST_F (CarriedParentCardTest, ACarriedBackdropIsComposedUnderTheCardAndLeftOutOfItsOwnPaint)
{
    struct Row
    {
        const char* what;
        std::function<void (BackdropScene&)> apply;
        float scale;
        bool leftOut;
    };
    const Row rows[] = {
        { "as built", [] (BackdropScene&) {}, 1.0f, true },
        { "the card moved", [] (BackdropScene& s) { s.scene.card.setTopLeftPosition (60, 90); }, 1.0f, true },
        { "the backdrop's picture changed", [] (BackdropScene& s) { s.backdrop.changePicture(); }, 1.0f, true },
        { "the card partly outside the panel", [] (BackdropScene& s) { s.scene.card.setTopLeftPosition (300, 260); },
          1.0f, true },
        { "no still picture offered", [] (BackdropScene& s) { s.backdrop.offered = false; }, 1.0f, false },
        { "the card hidden", [] (BackdropScene& s) { s.scene.card.setVisible (false); }, 1.0f, false },
        { "the card not carrying its panel", [] (BackdropScene& s) { s.scene.card.setCarriesParentCard (false); }, 1.0f,
          false },
        { "two device pixels per unit", [] (BackdropScene&) {}, 2.0f, false },
    };

    for (const auto& row : rows)
    {
        BackdropScene carried (true), inTurn (false);
        row.apply (carried);
        row.apply (inTurn);

        // The second paint of each comes from the cards' pictures.
        carried.paint (row.scale);
        inTurn.paint (row.scale);
        const auto carriedImage = carried.paint (row.scale);
        const auto inTurnImage = inTurn.paint (row.scale);

        const auto d = compare (carriedImage, inTurnImage);
        EXPECT_LE (d.largest, COMPOSING_TOLERANCE) << row.what << " (" << d.pixels << " pixels differ)";
        EXPECT_EQ (! carried.backdrop.reachedProbe, row.leftOut) << row.what;
        EXPECT_TRUE (inTurn.backdrop.reachedProbe) << row.what;
        if (row.leftOut)
        {
            EXPECT_TRUE (carried.scene.card.holdsBodyPicture()) << row.what;
        }
    }
}

TEST_F (CarriedParentCardTest, ACardAndItsBackdropMayGoInEitherOrder)
{
    {
        // The backdrop first: the card paints as if it had none.
        auto backdrop = std::make_unique<StillBackdrop>();
        Scene scene (true);
        scene.card.setCarriedBackdrop (backdrop.get());
        backdrop.reset();
        EXPECT_FALSE (scene.card.backdropPartAt (1.0f).has_value());
        paintScene (scene);
    }
    {
        // The card first: the backdrop paints all of itself.
        BackdropScene scene (true);
        scene.paint (1.0f);
        scene.scene.panel.removeChildComponent (&scene.scene.card);
        scene.scene.card.setCarriedBackdrop (nullptr);
        scene.paint (1.0f);
        EXPECT_TRUE (scene.backdrop.reachedProbe);
    }
}
} // namespace CarriedParentCardTests
