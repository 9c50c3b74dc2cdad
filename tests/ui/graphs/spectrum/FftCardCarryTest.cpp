#include "SpectrumViewTestSupport.h"

#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace FftCardCarryTests
{
using namespace SpectrumViewTest;

class FftCardCarryTest : public SpectrumGuiTest
{
};

namespace
{

/** A card whose content may draw a frame over the view's edges, as a locked tile's outline
    runs into the view's corners. */
struct FramedCard : RoundedPanelBase
{
    void paintContent (juce::Graphics& g) override
    {
        if (framed)
        {
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (9.0f), 13.0f, 3.0f);
        }
    }

    bool contentReachesCarriers() const override { return framed; }

    bool framed = false;
};

/** A card with the FFT container on it, the view switched on and fed a tone, so that the card's
    corner, border and fill, the plot's background and the curves all lie where the view is. */
struct Scene
{
    Scene (juce::AudioProcessorValueTreeState& state, bool carries)
        : container (state)
    {
        card.setBounds (0, 0, 460, 340);
        card.setBorderWidth (1.4f);
        container.setBounds (6, 8, 440, 320);
        card.addAndMakeVisible (container);
        if (! carries)
            container.view.setCarriedCard (nullptr);

        container.view.setEnabled (true);
        container.view.setSampleRate (48000.0);
        for (int i = 0; i < 16384; ++i)
        {
            const auto s = 0.5f * std::sin (0.07f * (float) i);
            container.view.pushSample (s, 0.3f * s);
        }
        TessaryTest::pumpMessages (5);
    }

    FramedCard card;
    SharedFftContainer container;
};

/** A backdrop with colour and alpha changing over it, so every blend shows its arithmetic. */
juce::Image paintScene (Scene& scene, float scale)
{
    const auto w = juce::roundToInt (480.0f * scale), h = juce::roundToInt (360.0f * scale);
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xf0203a80u), 0.0f, 0.0f, juce::Colour (0xc0f0a020u),
                                             (float) w, 120.0f, false));
    g.fillAll();
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (scene.card.getBounds()); // as its parent clips it
    scene.card.paintEntireComponent (g, false);
    return image;
}

bool lends (Scene& scene, juce::Image& image, float scale)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    return scene.card.lentPictureFor (scene.container.view, g).has_value();
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            for (int c = 0; c < 4; ++c)
                largest = std::max (largest,
                                    std::abs ((int) p.getPixelPointer (x, y)[c] - (int) q.getPixelPointer (x, y)[c]));
    return largest;
}

/** Composing the card's part with the plot's background first and blending once truncates each
    channel at other points than blending the card and then the background. */
constexpr int COMPOSING_TOLERANCE = 2;
} // namespace

TEST_F (FftCardCarryTest, TheViewDrawsTheCardUnderItAsTheCardWouldThroughEveryChange)
{
    struct Row
    {
        const char* what;
        std::function<void (Scene&)> apply;
        float scale;
        bool lent;
    };

    const Row rows[] = {
        { "as built", [] (Scene&) {}, 1.0f, true },
        { "the card's look changed", [] (Scene& s) { s.card.setCustomGradient (true, 0.9f, 0.2f); }, 1.0f, true },
        { "the container moved", [] (Scene& s) { s.container.setTopLeftPosition (12, 14); }, 1.0f, true },
        { "the card resized", [] (Scene& s) { s.card.setSize (470, 350); }, 1.0f, true },
        { "at twice the scale", [] (Scene&) {}, 2.0f, true },
        { "the view hidden", [] (Scene& s) { s.container.view.setVisible (false); }, 1.0f, false },
        { "the view faded", [] (Scene& s) { s.container.view.setAlpha (0.5f); }, 1.0f, false },
        { "the card's content over the view", [] (Scene& s) { s.card.framed = true; }, 1.0f, false },
    };

    for (const auto& row : rows)
    {
        Scene carried (state, true), inTurn (state, false);
        row.apply (carried);
        row.apply (inTurn);

        // The card's picture is made at its second paint; from the third on both come from it.
        for (int i = 0; i < 2; ++i)
        {
            paintScene (carried, row.scale);
            paintScene (inTurn, row.scale);
        }

        auto carriedImage = paintScene (carried, row.scale);
        const auto inTurnImage = paintScene (inTurn, row.scale);
        ASSERT_TRUE (carried.card.holdsBodyPicture()) << row.what;

        EXPECT_EQ (lends (carried, carriedImage, row.scale), row.lent) << row.what;
        EXPECT_LE (largestDifference (carriedImage, inTurnImage), COMPOSING_TOLERANCE) << row.what;
    }
}

TEST_F (FftCardCarryTest, APaintOfTheViewAloneDrawsNoCard)
{
    Scene carried (state, true), inTurn (state, false);
    for (int i = 0; i < 3; ++i)
    {
        paintScene (carried, 1.0f);
        paintScene (inTurn, 1.0f);
    }

    // Into another image than the card's latest paint: a snapshot shows the view by itself.
    const auto area = carried.container.view.getLocalBounds();
    EXPECT_EQ (largestDifference (carried.container.view.createComponentSnapshot (area),
                                  inTurn.container.view.createComponentSnapshot (area)),
               0);
}

TEST_F (FftCardCarryTest, TheCardAndTheViewMayGoInEitherOrder)
{
    for (const bool cardFirst : { true, false })
    {
        auto card = std::make_unique<RoundedPanelBase>();
        auto container = std::make_unique<SharedFftContainer> (state);
        card->setBounds (0, 0, 300, 200);
        container->setBounds (4, 4, 280, 180);
        card->addAndMakeVisible (*container);

        juce::Image image (juce::Image::ARGB, 300, 200, true, juce::SoftwareImageType());
        for (int i = 0; i < 3; ++i)
        {
            juce::Graphics g (image);
            card->paintEntireComponent (g, false);
        }

        if (cardFirst)
        {
            card.reset();
            container.reset();
        }
        else
        {
            container.reset();
            juce::Graphics g (image);
            card->paintEntireComponent (g, false);
            card.reset();
        }
    }
}
} // namespace FftCardCarryTests
