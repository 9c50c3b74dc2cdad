#include "ui/editor/RightSlidePanelHost.h"

#include "support/GuiTest.h"
#include "support/ImageDifference.h"
#include "support/MessageLoop.h"
#include "theme/ScopedPaletteColour.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/presets/AnimationCurves.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

class RightSlidePanelHostTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        parent.setSize (960, 780);
        parent.addChildComponent (host);
        host.clock = [this] { return nowMs; };
        host.onShown = [this] { ++shownCount; };
        host.onHidden = [this] { ++hiddenCount; };
        host.setContentPanel (std::make_unique<juce::Component>());
    }

    /** Moves the clock to the time and runs one animation step. */
    void stepAt (juce::int64 timeMs)
    {
        nowMs = timeMs;
        host.advanceSlide();
    }

    juce::Component parent;
    RightSlidePanelHost host;
    juce::int64 nowMs = 1000;
    int shownCount = 0;
    int hiddenCount = 0;
};

/** An opaque parent with sharp, coloured detail everywhere (the worst case for a resampled
    capture), counting its paints. */
class StripedParent : public juce::Component
{
public:
    StripedParent() { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::darkslateblue);

        for (int x = 0; x < getWidth(); x += 14)
        {
            g.setColour (juce::Colour::fromHSV ((float) (x % 97) / 97.0f, 0.9f, 0.95f, 1.0f));
            g.fillRect (x, 0, 5, getHeight());
        }

        g.setColour (juce::Colours::white);

        for (int y = 0; y < getHeight(); y += 23)
            g.fillRect (0, y, getWidth(), 2);
    }

    int paints = 0;
};

/** A drawer over a striped parent, as the editor holds one. */
class DrawerOverEditorTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        parent.setSize (960, 780);
        parent.addAndMakeVisible (sibling);
        sibling.setBounds (0, 0, 960, 780);
        parent.addChildComponent (host);
        host.clock = [this] { return nowMs; };
        host.setContentPanel (std::make_unique<juce::Component>());
        host.layoutInParent();
    }

    void stepAt (juce::int64 timeMs)
    {
        nowMs = timeMs;
        host.advanceSlide();
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::RGB, parent.getWidth(), parent.getHeight(), true);
        juce::Graphics g (image);
        parent.paintEntireComponent (g, true);
        return image;
    }

    /** The sibling right behind the host. */
    juce::Component* behindHost() const
    {
        const auto index = parent.getIndexOfChildComponent (&host);
        return index > 0 ? parent.getChildComponent (index - 1) : nullptr;
    }

    juce::Component parent;
    StripedParent sibling;
    RightSlidePanelHost host;
    juce::int64 nowMs = 1000;
};

int largestChannelDifference (const juce::Image& a, const juce::Image& b, double& mean)
{
    int largest = 0;
    double sum = 0.0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d[] = { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                              std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) };

            for (auto v : d)
            {
                largest = std::max (largest, v);
                sum += v;
            }
        }

    mean = sum / (4.0 * a.getWidth() * a.getHeight());
    return largest;
}

TEST (RightSlidePanelHostGeometry, BoundsInParent)
{
    const struct
    {
        const char* name;
        int parentWidth, parentHeight, panelWidth, topInset;
        float progress;
        Rect expected;
    } cases[] = {
        { "fully out", 960, 780, 420, 40, 0.0f, { 960, 40, 420, 740 } },
        { "fully in", 960, 780, 420, 40, 1.0f, { 540, 40, 420, 740 } },
        { "half way, truncated", 960, 780, 420, 40, 0.5013f, { 750, 40, 420, 740 } },
        { "parent narrower than the drawer", 300, 780, 420, 40, 1.0f, { 0, 40, 300, 740 } },
        { "parent shorter than the inset", 960, 30, 420, 40, 1.0f, { 540, 30, 420, 1 } },
        { "no width asked for", 960, 780, 0, 40, 1.0f, { 959, 40, 1, 740 } },
        { "negative width", 960, 780, -20, 40, 1.0f, { 959, 40, 1, 740 } },
        { "empty parent", 0, 0, 420, 40, 1.0f, { -1, 0, 1, 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (
            RightSlidePanelHost::boundsInParent (c.parentWidth, c.parentHeight, c.panelWidth, c.topInset, c.progress),
            c.expected)
            << c.name;
}

TEST (RightSlidePanelHostGeometry, ProgressOfASlide)
{
    using AnimationCurves::slideEasing;

    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.0f, true, 0), 0.0f);
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.0f, true, 150), slideEasing (150));
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.0f, true, 300), 1.0f);

    // A reversal starts where the drawer is and covers the rest in a full 300 ms, without a jump.
    const auto turnedAt = RightSlidePanelHost::slideProgressAt (0.0f, true, 100);
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (turnedAt, false, 0), turnedAt);
    EXPECT_FLOAT_EQ (RightSlidePanelHost::slideProgressAt (turnedAt, false, 150),
                     (1.0f - slideEasing (150)) * turnedAt);
    EXPECT_GT (RightSlidePanelHost::slideProgressAt (turnedAt, false, 299), 0.0f);
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (turnedAt, false, 300), 0.0f);

    const auto backIn = RightSlidePanelHost::slideProgressAt (0.4f, true, 150);
    EXPECT_FLOAT_EQ (backIn, 0.4f + 0.6f * slideEasing (150));
    EXPECT_EQ (RightSlidePanelHost::slideProgressAt (0.4f, true, 10000), 1.0f);
}

TEST (RightSlidePanelHostGeometry, OpaqueMiddle)
{
    const struct
    {
        const char* name;
        Rect host;
        int parentWidth, parentHeight;
        Rect expected;
    } cases[] = {
        { "fully in: all but an 8 px margin", { 540, 40, 420, 740 }, 960, 780, { 548, 48, 404, 724 } },
        { "sliding: cut at the parent's edge", { 800, 40, 420, 740 }, 960, 780, { 808, 48, 152, 724 } },
        { "only the margin inside", { 955, 40, 420, 740 }, 960, 780, {} },
        { "too narrow", { 540, 40, 16, 740 }, 960, 780, {} },
        { "too short", { 540, 40, 420, 16 }, 960, 780, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (RightSlidePanelHost::opaqueMiddleInParent (c.host, c.parentWidth, c.parentHeight), c.expected)
            << c.name;
}

TEST_F (RightSlidePanelHostTest, SlidesInAndOut)
{
    host.layoutInParent();
    host.show();

    EXPECT_TRUE (host.isShown());
    EXPECT_TRUE (host.isVisible());
    EXPECT_TRUE (host.isSliding());
    EXPECT_EQ (host.getBounds(), Rect (960, 40, 420, 740));
    EXPECT_EQ (host.getContentPanel()->getBounds(), Rect (0, 0, 420, 740));

    stepAt (1150);
    EXPECT_EQ (host.getX(), 960 - (int) std::trunc (420.0f * AnimationCurves::slideEasing (150)));
    EXPECT_TRUE (host.getGlassCard().hasBackground()) << "the parent behind is captured on every tick";

    stepAt (1300);
    EXPECT_EQ (host.getSlideProgress(), 1.0f);
    EXPECT_EQ (host.getBounds(), Rect (540, 40, 420, 740));
    EXPECT_FALSE (host.isSliding());
    EXPECT_EQ (shownCount, 1);

    // Showing a fully shown drawer changes nothing.
    host.show();
    EXPECT_FALSE (host.isSliding());

    host.hide();
    EXPECT_FALSE (host.isShown());
    EXPECT_TRUE (host.isVisible()) << "visible until it is out";
    stepAt (1600);
    EXPECT_EQ (host.getSlideProgress(), 0.0f);
    EXPECT_FALSE (host.isVisible());
    EXPECT_EQ (hiddenCount, 1);

    // Hiding a hidden drawer changes nothing.
    host.hide();
    EXPECT_FALSE (host.isSliding());
    EXPECT_EQ (shownCount, 1);
    EXPECT_EQ (hiddenCount, 1);
}

TEST_F (RightSlidePanelHostTest, HideDuringTheSlideInTurnsBack)
{
    host.layoutInParent();
    host.show();
    stepAt (1100);
    const auto turnedAt = host.getSlideProgress();
    ASSERT_GT (turnedAt, 0.0f);

    host.hide();
    stepAt (1100);
    EXPECT_EQ (host.getSlideProgress(), turnedAt) << "no jump";

    stepAt (1399);
    EXPECT_GT (host.getSlideProgress(), 0.0f) << "a full 300 ms from the hide";
    EXPECT_TRUE (host.isVisible());

    stepAt (1400);
    EXPECT_EQ (host.getSlideProgress(), 0.0f);
    EXPECT_FALSE (host.isVisible());

    stepAt (1500); // a stray tick after the end changes nothing
    EXPECT_EQ (shownCount, 0);
    EXPECT_EQ (hiddenCount, 1);
}

TEST_F (RightSlidePanelHostTest, WithoutAParentNothingMoves)
{
    parent.removeChildComponent (&host);
    host.show();
    EXPECT_TRUE (host.isShown());
    EXPECT_FALSE (host.getGlassCard().hasBackground()) << "no first capture without a parent";

    stepAt (1400);
    EXPECT_FALSE (host.isSliding()) << "the tick stops the timer";
    EXPECT_EQ (host.getSlideProgress(), 0.0f);
    EXPECT_EQ (shownCount, 0);
}

TEST_F (RightSlidePanelHostTest, ShowFromAWorkerThreadRunsOnTheMessageThread)
{
    std::thread ([this] { host.show(); }).join();
    EXPECT_FALSE (host.isShown()) << "posted, not run";

    TessaryTest::pumpMessagesUntil ([this] { return host.isShown(); }, 1000);
    EXPECT_TRUE (host.isShown());

    // A host deleted before the posted call runs is left alone.
    auto doomed = std::make_unique<RightSlidePanelHost>();
    parent.addChildComponent (*doomed);
    std::thread ([&doomed] { doomed->show(); }).join();
    doomed.reset();
    TessaryTest::pumpMessages (20);
}

TEST_F (RightSlidePanelHostTest, AClosedDrawerLetsItsPicturesGo)
{
    parent.setOpaque (true);
    host.layoutInParent();
    juce::Image out (juce::Image::ARGB, 420, 740, true);
    const auto paintHost = [&]
    {
        juce::Graphics g (out);
        host.paintEntireComponent (g, true);
    };

    host.show();
    stepAt (1150);
    stepAt (1300);
    paintHost();
    ASSERT_TRUE (host.getGlassCard().getCachedCard().isValid());
    ASSERT_TRUE (host.getGlassCard().getBlurredBackground().isValid());

    host.hide();
    stepAt (1450);
    EXPECT_TRUE (host.getGlassCard().getCachedCard().isValid()) << "kept while it slides out";
    stepAt (1600);
    ASSERT_FALSE (host.isVisible());
    EXPECT_FALSE (host.getGlassCard().getCachedCard().isValid());
    EXPECT_FALSE (host.getGlassCard().getBlurredBackground().isValid());
    EXPECT_FALSE (host.getGlassCard().hasBackground());

    // In again: captured and composed anew.
    host.show();
    stepAt (1750);
    stepAt (1900);
    paintHost();
    EXPECT_TRUE (host.getGlassCard().hasBackground());
    EXPECT_EQ (out.getPixelAt (210, 370).getAlpha(), 255);
}

TEST_F (RightSlidePanelHostTest, PaintsTheFrostedCardOnlyWhileIn)
{
    parent.setOpaque (true);
    host.layoutInParent();

    juce::Image out (juce::Image::ARGB, 420, 740, true);
    {
        juce::Graphics g (out);
        host.paintEntireComponent (g, true);
    }
    EXPECT_EQ (out.getPixelAt (210, 370).getAlpha(), 0) << "fully out: nothing";

    host.show();
    stepAt (1300);

    {
        juce::Graphics g (out);
        host.paintEntireComponent (g, true);
    }
    EXPECT_EQ (out.getPixelAt (210, 370).getAlpha(), 255) << "the frosted card fills the drawer";
}

TEST_F (DrawerOverEditorTest, RendersTheParentOncePerSlide)
{
    host.show();
    EXPECT_EQ (sibling.paints, 1) << "the parent picture, which also gives the first capture";

    for (juce::int64 t = 1008; t < 1300; t += 8)
        stepAt (t);
    EXPECT_TRUE (host.hasParentPicture());

    stepAt (1300);
    EXPECT_EQ (sibling.paints, 1) << "every tick cuts its capture from the parent picture, the last one too";
    EXPECT_FALSE (host.hasParentPicture()) << "dropped when the slide ends";
    EXPECT_TRUE (host.getGlassCard().hasBackground());

    host.hide();
    stepAt (1400);
    stepAt (1600);
    EXPECT_EQ (sibling.paints, 2) << "one parent picture for the slide-out";

    // A slide-out that turns back a slide-in keeps the slide-in's parent picture.
    host.show();
    stepAt (1650);
    host.hide();
    stepAt (1700);
    EXPECT_EQ (sibling.paints, 3);
}

TEST_F (DrawerOverEditorTest, CapturesFromTheParentPictureMatchTheLiveParent)
{
    // What a tick once captured: the live parent under the drawer, with a card set up as the
    // drawer's. Captures of areas wider on the left are cut to the same width on the right.
    const auto liveCapture = [this] (Rect area, int width)
    {
        FrostedGlassCard card;
        card.setBlurRadius (host.getGlassCard().getBlurRadius());
        card.setCaptureScale (host.getGlassCard().getCaptureScale());
        card.setSaturation (0.55f);
        card.setHideDuringCapture (&host);
        card.setBounds (0, 0, host.getWidth(), host.getHeight());
        card.captureBackgroundForArea (&parent, area);
        const auto image = card.getBlurredBackground();
        return image.getClippedImage (image.getBounds().withLeft (image.getWidth() - width)).createCopy();
    };

    host.show();

    // A sliver at the edge, then positions on the quarter-size grid and between it.
    for (const auto t : { 1030, 1050, 1121, 1190, 1260 })
    {
        stepAt (t);
        const auto area = host.getBounds().getIntersection (parent.getLocalBounds());
        const auto& ours = host.getGlassCard().getBlurredBackground();
        const auto live = liveCapture (area, ours.getWidth());
        ASSERT_EQ (ours.getBounds(), live.getBounds()) << "at " << t;

        // The parent picture was rendered on the quarter-size grid of the drawer's full extent, the live
        // capture on the grid of its current edge: the two sample the parent up to three quarters
        // of a logical pixel apart, which is how much the live capture itself moves when the
        // drawer moves by one to three pixels between two ticks. Bars of full contrast every
        // 14 px, under the resolution of a quarter-size picture, are the worst case for that.
        double ourMean = 0.0, jitterMean = 0.0;
        const auto ourLargest = largestChannelDifference (ours, live, ourMean);
        int jitterLargest = 0;

        for (int shift = 1; shift <= 3; ++shift)
        {
            double mean = 0.0;
            jitterLargest = std::max (
                jitterLargest, largestChannelDifference (
                                   liveCapture (area.withLeft (area.getX() - shift), ours.getWidth()), live, mean));
            jitterMean = std::max (jitterMean, mean);
        }

        EXPECT_LE (ourMean, jitterMean + 1.0) << "at " << t;
        EXPECT_LE (ourLargest, jitterLargest + 6) << "at " << t;
        EXPECT_LT (ourMean, 12.0) << "at " << t;
    }
}

TEST_F (DrawerOverEditorTest, CoversOnlyWhatItPaintsOpaque)
{
    host.show();
    stepAt (1150);

    const auto covered = host.getOpaqueAreaInParent();
    ASSERT_FALSE (covered.isEmpty());
    EXPECT_TRUE (RightSlidePanelHost::opaqueMiddleInParent (host.getBounds(), 960, 780).contains (covered));
    ASSERT_NE (behindHost(), nullptr);
    EXPECT_TRUE (behindHost()->isOpaque());
    EXPECT_EQ (behindHost()->getBounds(), covered);

    // Every pixel the host paints over the covered area is opaque...
    juce::Image drawer (juce::Image::ARGB, host.getWidth(), host.getHeight(), true);
    {
        juce::Graphics g (drawer);
        host.paintEntireComponent (g, true);
    }
    const auto local = covered - host.getPosition();
    int translucent = 0;

    for (int y = local.getY(); y < local.getBottom(); ++y)
        for (int x = local.getX(); x < local.getRight(); ++x)
            translucent += drawer.getPixelAt (x, y).getAlpha() != 255 ? 1 : 0;

    EXPECT_EQ (translucent, 0);

    // ...so the frame is the same as with the parent painting everything under the drawer.
    const auto withCover = render();
    behindHost()->setVisible (false);
    const auto withoutCover = render();
    double mean = 0.0;
    EXPECT_EQ (largestChannelDifference (withCover, withoutCover, mean), 0);
}

TEST_F (DrawerOverEditorTest, UncoversWheneverTheDrawerMayShowThrough)
{
    host.show();
    stepAt (1150);
    ASSERT_FALSE (host.getOpaqueAreaInParent().isEmpty());

    // Hidden for a capture of the parent, the host must not leave a hole in it.
    host.setAlpha (0.0f);
    EXPECT_TRUE (host.getOpaqueAreaInParent().isEmpty());
    host.setAlpha (1.0f);
    EXPECT_FALSE (host.getOpaqueAreaInParent().isEmpty());

    // Whatever the parent brings to the front, the cover stays right behind the host.
    juce::Component popup;
    parent.addAndMakeVisible (popup);
    host.toFront (false);
    EXPECT_TRUE (behindHost() != nullptr && behindHost()->isOpaque());
    sibling.toFront (false);
    EXPECT_TRUE (behindHost() != nullptr && behindHost()->isOpaque());
    parent.removeChildComponent (&popup);

    // A translucent parent picture gives a translucent card: nothing is covered.
    sibling.setVisible (false);
    host.hide();
    host.show();
    stepAt (1200);
    EXPECT_TRUE (host.getOpaqueAreaInParent().isEmpty());
    sibling.setVisible (true);

    // Out of the parent, or fully out, nothing is covered.
    host.hide();
    stepAt (1600);
    EXPECT_TRUE (host.getOpaqueAreaInParent().isEmpty());
    host.show();
    stepAt (1700);
    parent.removeChildComponent (&host);
    EXPECT_TRUE (host.getOpaqueAreaInParent().isEmpty());
    EXPECT_EQ (parent.getNumChildComponents(), 1) << "the cover leaves with the host";
}

TEST_F (DrawerOverEditorTest, PanelChromeDrawnOnceLooksAsDrawnOverTheCard)
{
    // The panel's fill and border drawn into a clear image and that over the card, against both
    // drawn over the card: Porter-Duff "over" is associative, so only 8-bit rounding may differ.
    RoundedPanelBase chrome;
    chrome.setBorderWidth (1.4f);
    chrome.setFillSuppressed (false);
    chrome.setSize (420, 740);

    juce::Image direct (juce::Image::ARGB, 420, 740, true);
    {
        juce::Graphics g (direct);
        sibling.paintEntireComponent (g, true);
        chrome.paintEntireComponent (g, true);
    }

    juce::Image layer (juce::Image::ARGB, 420, 740, true);
    {
        juce::Graphics g (layer);
        chrome.paintEntireComponent (g, true);
    }

    juce::Image composed (juce::Image::ARGB, 420, 740, true);
    {
        juce::Graphics g (composed);
        sibling.paintEntireComponent (g, true);
        g.drawImageAt (layer, 0, 0);
    }

    double mean = 0.0;
    EXPECT_LE (largestChannelDifference (direct, composed, mean), 2);
}

/** A part that keeps pictures drawn with palette colours, shown at a size where all of it shows. */
struct PictureKeeper
{
    virtual ~PictureKeeper() = default;
    virtual juce::Image paint() = 0;
    /** What a theme change does to it in the editor. */
    virtual void refreshTheme() = 0;
};

/** A drawer fully in over a plain parent: its panel chrome and its frosted card. */
struct ShownDrawer final : PictureKeeper
{
    ShownDrawer()
    {
        parent.setSize (320, 240);
        parent.addChildComponent (host);
        host.clock = [this] { return nowMs; };
        host.setContentPanel (std::make_unique<juce::Component>());
        host.layoutInParent();
        host.show();
        nowMs += AnimationCurves::SLIDE_DURATION_MS;
        host.advanceSlide();
    }

    juce::Image paint() override
    {
        juce::Image image (juce::Image::ARGB, host.getWidth(), host.getHeight(), true);
        juce::Graphics g (image);
        host.paintEntireComponent (g, true);
        return image;
    }

    void refreshTheme() override { host.refreshThemeColours(); }

    juce::Component parent;
    RightSlidePanelHost host;
    juce::int64 nowMs = 1000;
};

/** A dialog's frosted card (its own border and glow), which its owner captures again on a theme
    change. */
struct ShownDialogCard final : PictureKeeper
{
    ShownDialogCard()
    {
        parent.setSize (200, 160);
        card.setBounds (parent.getLocalBounds());
        refreshTheme();
    }

    juce::Image paint() override
    {
        juce::Image image (juce::Image::ARGB, card.getWidth(), card.getHeight(), true);
        juce::Graphics g (image);
        card.paint (g);
        return image;
    }

    void refreshTheme() override { card.captureBackgroundForArea (&parent, parent.getLocalBounds()); }

    juce::Component parent;
    FrostedGlassCard card;
};

bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    return TessaryTest::compareImages (a, b).differing == 0;
}

TEST_F (RightSlidePanelHostTest, TheDrawersAndTheDialogCardsPicturesFollowEveryPaletteColour)
{
    struct Kind
    {
        const char* name;
        std::function<std::unique_ptr<PictureKeeper>()> make;
    };
    const Kind kinds[] = {
        { "drawer", [] { return std::make_unique<ShownDrawer>(); } },
        { "dialog card", [] { return std::make_unique<ShownDialogCard>(); } },
    };
    constexpr auto numKinds = std::size (kinds);

    std::vector<std::unique_ptr<PictureKeeper>> warm;
    std::vector<juce::Image> factory;
    for (const auto& kind : kinds)
    {
        warm.push_back (kind.make());
        factory.push_back (warm.back()->paint());
    }
    std::vector<int> coloursDrawn (numKinds, 0);

    std::vector<size_t> drawnWith;
    TessaryTest::forEachLiveColourChangedAlone (
        [&] (const TessaryTest::PaletteEntry& entry)
        {
            drawnWith.clear();
            for (size_t k = 0; k < numKinds; ++k)
            {
                // One made now shows whether this one draws with the colour at all.
                const auto expected = kinds[k].make()->paint();
                if (sameBytes (expected, factory[k]))
                    continue;

                drawnWith.push_back (k);
                warm[k]->refreshTheme();
                EXPECT_TRUE (sameBytes (warm[k]->paint(), expected))
                    << kinds[k].name << " kept a picture of the old " << entry.group << "::" << entry.name;
            }
        },
        [&] (const TessaryTest::PaletteEntry& entry)
        {
            for (const auto k : drawnWith)
            {
                ++coloursDrawn[k];
                warm[k]->refreshTheme();
                EXPECT_TRUE (sameBytes (warm[k]->paint(), factory[k]))
                    << kinds[k].name << " kept a picture of the changed " << entry.group << "::" << entry.name;
            }
        });

    for (size_t k = 0; k < numKinds; ++k)
        EXPECT_GT (coloursDrawn[k], 0) << kinds[k].name;
}
} // namespace
