#include "ThemedWidgetTest.h"
#include "support/ImageDifference.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace CardLendingTests
{
class CardLendingTest : public TessaryTest::ThemedWidgetTest
{
};

/** A panel card with one card over it, near its top-left corner so that the panel's rounded
    corner and border lie under the card (a stale or misplaced picture of them shows). */
struct Scene
{
    explicit Scene (bool stands)
    {
        panel.setBounds (0, 0, 420, 360);
        panel.setBorderWidth (1.4f);
        card.setBorderWidth (1.4f);
        card.getLending().setStandsOverParentCard (stands);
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

/** Composing the panel's part under the card first and blending once truncates each channel at
    other points than blending the panel and then the card: a level or two apart at most. */
constexpr int COMPOSING_TOLERANCE = 2;
constexpr int DIRECT_TOLERANCE = 4;

TEST_F (CardLendingTest, TheComposedCardMatchesBothCardsBlendedInTurnThroughEveryChange)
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

    Scene standing (true), inTurn (false);

    for (const auto& change : changes)
    {
        change.apply (standing);
        change.apply (inTurn);

        const auto firstStanding = paintScene (standing);
        const auto firstInTurn = paintScene (inTurn);
        // A changed body is painted directly on its first paint; the other card may still come
        // from its picture, which parts from a direct paint by a step per layer.
        EXPECT_LE (TessaryTest::compareImages (firstStanding, firstInTurn).largest, DIRECT_TOLERANCE)
            << change.what << ", first paint";

        const auto standingImage = paintScene (standing);
        const auto inTurnImage = paintScene (inTurn);
        ASSERT_TRUE (standing.card.holdsBodyPicture() && standing.panel.holdsBodyPicture()) << change.what;
        ASSERT_TRUE (inTurn.card.holdsBodyPicture() && inTurn.panel.holdsBodyPicture()) << change.what;

        const auto d = TessaryTest::compareImages (standingImage, inTurnImage);
        EXPECT_LE (d.largest, COMPOSING_TOLERANCE) << change.what << " (" << d.differing << " pixels differ)";
        EXPECT_GT (TessaryTest::compareImages (standingImage, makeBackdrop()).largest, 0)
            << change.what << ": something was drawn";
    }
}

TEST_F (CardLendingTest, ThePanelLeavesOutOnlyTheVisibleCardsStandingOverIt)
{
    struct Row
    {
        const char* what;
        bool stands, visible, leftOut;
    };
    const Row rows[] = {
        { "a card standing over it", true, true, true },
        { "a card that does not stand over it", false, true, false },
        { "a hidden card standing over it", true, false, false },
    };

    for (const auto& row : rows)
    {
        Scene scene (row.stands);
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
/** An opaque still picture behind a panel, which the cards over the panel may stand over; it
    leaves their areas out of its paint as the editor's background does, and notes whether its
    last paint reached `probe`. */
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
        if (const auto device = DeviceImageBlit::findDeviceOriginAt (g, 1.0f); offered && device.has_value())
            leaveOutStandingCards (g, device->scale);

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

    /** Lets the picture go and makes another of other pixels at the same number (the number
        counts a picture's changes; another picture is told apart by its image). */
    void remakePicture()
    {
        picture = {};
        picture = juce::Image (juce::Image::ARGB, 440, 380, true, juce::SoftwareImageType());
        juce::Graphics g (picture);
        g.setGradientFill (
            juce::ColourGradient (juce::Colours::crimson, 0.0f, 0.0f, juce::Colours::teal, 440.0f, 0.0f, false));
        g.fillAll();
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
    explicit BackdropScene (bool stands)
    {
        root.setBounds (0, 0, 440, 380);
        backdrop.setBounds (root.getLocalBounds());
        root.addAndMakeVisible (backdrop);
        scene.panel.setTopLeftPosition (10, 10);
        root.addAndMakeVisible (scene.panel);
        scene.card.getLending().setStandsOverBackdrop (stands ? &backdrop : nullptr);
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

TEST_F (CardLendingTest, ABackdropACardStandsOverIsComposedUnderItAndLeftOutOfItsOwnPaint)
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
        { "the backdrop's picture made anew after the card's was made",
          [] (BackdropScene& s)
          {
              s.paint (1.0f);
              s.paint (1.0f);
              s.backdrop.remakePicture();
          },
          1.0f, true },
        { "the card partly outside the panel", [] (BackdropScene& s) { s.scene.card.setTopLeftPosition (300, 260); },
          1.0f, true },
        { "no still picture offered", [] (BackdropScene& s) { s.backdrop.offered = false; }, 1.0f, false },
        { "the card hidden", [] (BackdropScene& s) { s.scene.card.setVisible (false); }, 1.0f, false },
        { "the card not standing over its panel",
          [] (BackdropScene& s) { s.scene.card.getLending().setStandsOverParentCard (false); }, 1.0f, false },
        { "two device pixels per unit", [] (BackdropScene&) {}, 2.0f, false },
    };

    for (const auto& row : rows)
    {
        BackdropScene standing (true), inTurn (false);
        row.apply (standing);
        row.apply (inTurn);

        // The second paint of each comes from the cards' pictures.
        standing.paint (row.scale);
        inTurn.paint (row.scale);
        const auto standingImage = standing.paint (row.scale);
        const auto inTurnImage = inTurn.paint (row.scale);

        const auto d = TessaryTest::compareImages (standingImage, inTurnImage);
        EXPECT_LE (d.largest, COMPOSING_TOLERANCE) << row.what << " (" << d.differing << " pixels differ)";
        EXPECT_EQ (! standing.backdrop.reachedProbe, row.leftOut) << row.what;
        EXPECT_TRUE (inTurn.backdrop.reachedProbe) << row.what;
        if (row.leftOut)
        {
            EXPECT_TRUE (standing.scene.card.holdsBodyPicture()) << row.what;
        }
    }
}

TEST_F (CardLendingTest, ACardAndItsBackdropMayGoInEitherOrder)
{
    {
        // The backdrop first: the card paints as if it had none.
        auto backdrop = std::make_unique<StillBackdrop>();
        Scene scene (true);
        scene.card.getLending().setStandsOverBackdrop (backdrop.get());
        backdrop.reset();
        EXPECT_FALSE (scene.card.getLending().backdropPartAt (1.0f).has_value());
        paintScene (scene);
    }
    {
        // The card first: the backdrop paints all of itself.
        BackdropScene scene (true);
        scene.paint (1.0f);
        scene.scene.panel.removeChildComponent (&scene.scene.card);
        scene.scene.card.getLending().setStandsOverBackdrop (nullptr);
        scene.paint (1.0f);
        EXPECT_TRUE (scene.backdrop.reachedProbe);
    }
}

/** A panel whose content covers all of it, so that content drawn where another draws the
    panel's part shows; its body is see-through, so that whatever lies under that part shows too. */
struct ContentPanel : RoundedPanelBase
{
    ContentPanel()
    {
        setBorderWidth (1.4f);
        setCustomGradient (true, 0.5f, 0.3f);
    }

    void paintContent (juce::Graphics& g) override
    {
        if (drawsContent)
            g.fillAll (juce::Colours::red.withAlpha (0.5f));
    }

    bool contentReachesBorrowers() const override { return reaches; }

    bool drawsContent = true;
    bool reaches = false;
};

/** A component inside the panel that draws the panel's part under itself when lent it (unless it
    is one that forgets to ask). */
struct Borrower : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        if (! asks)
            return;

        if (const auto lent = borrowed.lentPicture (g))
            g.drawImageAt (lent->composeUnder (juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true)), 0, 0);
    }

    BorrowedCard borrowed { *this };
    bool asks = true;
};

/** The panel with a see-through card standing over it and a borrower beside the card. */
struct LendingScene
{
    LendingScene()
    {
        panel.setBounds (0, 0, 420, 360);
        card.setBorderWidth (1.4f);
        card.setFillSuppressed (true);
        card.getLending().setStandsOverParentCard (true);
        card.setBounds (2, 3, 200, 150);
        panel.addAndMakeVisible (card);
        borrower.setBounds (220, 180, 150, 120);
        panel.addAndMakeVisible (borrower);
        borrower.borrowed.setCard (&panel);
    }

    /** Paints the panel as its parent would, three times: the picture is made at the second
        paint and lent from the third on. */
    juce::Image paintAsPictured()
    {
        juce::Image image;
        for (int i = 0; i < 3; ++i)
            image = paintScene();
        return image;
    }

    juce::Image paintScene (juce::Rectangle<int> area = { 0, 0, 420, 360 })
    {
        auto image = makeBackdrop();
        juce::Graphics g (image);
        g.reduceClipRegion (area); // as its parent clips it
        panel.paintEntireComponent (g, false);
        return image;
    }

    ContentPanel panel;
    RoundedPanelBase card;
    Borrower borrower;
};

int largestDifferenceIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    return TessaryTest::compareImages (a.getClippedImage (area), b.getClippedImage (area)).largest;
}

TEST_F (CardLendingTest, WhatACardLeavesOutForOthersStaysOutOfItsContent)
{
    struct Row
    {
        const char* what;
        juce::Rectangle<int> area;
        bool reaches, contentShows;
    };
    const Row rows[] = {
        { "under the card standing over it", { 4, 5, 196, 146 }, false, false },
        { "under its borrower", { 222, 182, 146, 116 }, false, false },
        { "under a borrower its content reaches", { 222, 182, 146, 116 }, true, true },
    };

    for (const auto& row : rows)
    {
        LendingScene withContent, without;
        withContent.panel.reaches = without.panel.reaches = row.reaches;
        without.panel.drawsContent = false;

        const auto d = largestDifferenceIn (withContent.paintAsPictured(), without.paintAsPictured(), row.area);
        EXPECT_EQ (d > 0, row.contentShows) << row.what << ": " << d;
        EXPECT_EQ (withContent.panel.getLending().lendsTo (withContent.borrower), ! row.reaches) << row.what;
    }
}

TEST_F (CardLendingTest, ABorrowersPartIsLentOnlyToItsOwnPaint)
{
    LendingScene scene;
    auto image = scene.paintAsPictured();
    ASSERT_TRUE (scene.panel.getLending().lendsTo (scene.borrower));

    struct Row
    {
        const char* what;
        bool sameImage;
        juce::Point<int> origin;
        float scale;
        bool lent;
    };
    const Row rows[] = {
        { "the same image at the borrower's place", true, { 220, 180 }, 1.0f, true },
        { "the same image a pixel beside it", true, { 221, 180 }, 1.0f, false },
        { "another image at the borrower's place", false, { 220, 180 }, 1.0f, false },
        { "the same image at twice the scale", true, { 220, 180 }, 2.0f, false },
    };

    for (const auto& row : rows)
    {
        auto other = image.createCopy();
        juce::Graphics g (row.sameImage ? image : other);
        g.addTransform (juce::AffineTransform::scale (row.scale));
        g.setOrigin (row.origin);
        EXPECT_EQ (scene.panel.getLending().lentPictureFor (scene.borrower, g).has_value(), row.lent) << row.what;
    }
}

TEST_F (CardLendingTest, ALendThatNoPaintOfItsBorrowerTookIsCounted)
{
    struct Row
    {
        const char* what;
        bool asks;
        juce::Rectangle<int> repainted;
        bool lent, unclaimed;
    };
    const Row rows[] = {
        { "a borrower that draws its part", true, { 0, 0, 420, 360 }, true, false },
        { "a borrower that forgets it", false, { 0, 0, 420, 360 }, true, true },
        { "a repaint away from the borrower", false, { 0, 0, 200, 150 }, false, false },
    };

    for (const auto& row : rows)
    {
        LendingScene scene;
        scene.borrower.asks = row.asks;
        for (int i = 0; i < 3; ++i)
            scene.paintScene (row.repainted);

        EXPECT_EQ (scene.panel.getLending().lendsTo (scene.borrower), row.lent) << row.what;
        EXPECT_EQ (scene.panel.getLending().getUnclaimedLends() > 0, row.unclaimed) << row.what;
    }
}
} // namespace CardLendingTests
