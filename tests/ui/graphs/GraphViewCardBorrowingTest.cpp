#include "spectrum/SpectrumViewTestSupport.h"

#include "support/ImageDifference.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace GraphViewCardBorrowingTests
{
using namespace SpectrumViewTest;

class GraphViewCardBorrowingTest : public SpectrumGuiTest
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

    bool contentReachesBorrowers() const override { return framed; }

    bool framed = false;
};

/** The waveform's container on a ring of its own, which its view drains itself; `view` names the
    view as the other containers name theirs. */
struct WaveformContainerOnItsRing : SharedWaveformContainer
{
    explicit WaveformContainerOnItsRing (juce::AudioProcessorValueTreeState& state,
                                         std::unique_ptr<WaveformRing> ownRing = std::make_unique<WaveformRing>())
        : SharedWaveformContainer (state, *ownRing, false, WaveformComponent::ConsumerMode::graphTile)
        , ring (std::move (ownRing))
        , view (*waveformView)
    {
        view.setViewSampleRate (48000.0);
        view.setDrainClock ([] { return 0.0; });
    }

    std::unique_ptr<WaveformRing> ring;
    WaveformComponent& view;
};

/** A card with a graph container on it, its view fed a tone, so that the card's corner, border
    and fill, the view's fixed layer and what it draws live all lie where the view is. */
template <typename Container>
struct Scene
{
    Scene (juce::AudioProcessorValueTreeState& state, bool borrows)
        : container (state)
    {
        card.setBounds (0, 0, 460, 340);
        card.setBorderWidth (1.4f);
        container.setBounds (6, 8, 440, 320);
        card.addAndMakeVisible (container);
        if (! borrows)
        {
            container.view.getBorrowedCard().setCard (nullptr);
        }

        if constexpr (std::is_same_v<Container, SharedFftContainer>)
        {
            container.view.setAnalysisEnabled (true);
            container.view.setSampleRate (48000.0);
        }

        if constexpr (std::is_same_v<Container, WaveformContainerOnItsRing>)
        {
            // Its points come from its own ticks: fed by hand, then stopped, and its toolbar shown
            // whole (the ticks faded it, the pointer being elsewhere), so that both scenes show
            // the same whatever the pump below runs.
            for (int block = 0; block < 240; ++block)
            {
                WaveformFrame frame;
                frame.inputLeft = frame.inputRight = 0.5f + 0.4f * std::sin (0.1f * (float) block);
                frame.outputLeft = frame.outputRight = 0.8f * frame.inputLeft;
                frame.gainLeft = frame.gainRight = 0.8f;
                for (int i = 0; i < WaveformViewModel::FRAMES_PER_POINT; ++i)
                    container.ring->write (frame);
                container.view.timerCallback();
            }
            container.view.setAnalysisEnabled (false);
            auto& toolbar = container.view.toolbar;
            toolbar.setTargetAlpha (1.0f);
            while (! toolbar.getFade().isSettled())
                toolbar.timerCallback();
        }
        else
        {
            for (int i = 0; i < 16384; ++i)
            {
                const auto s = 0.5f * std::sin (0.07f * (float) i);
                if constexpr (std::is_same_v<Container, SharedSpectrogramContainer>)
                    container.view.analyser.pushSample (s, 0.3f * s);
                else
                    container.view.pushSample (s, 0.3f * s);
            }
        }
        TessaryTest::pumpMessages (5);

        // Its points come from its tick, which the pump above may or may not have run: one by
        // hand, so that both scenes show the same (later ticks find the same samples).
        if constexpr (std::is_same_v<Container, SharedPolarSampleContainer>)
            container.view.timerCallback();
    }

    FramedCard card;
    Container container;
};

/** A backdrop with colour and alpha changing over it, so every blend shows its arithmetic. */
template <typename Container>
juce::Image paintScene (Scene<Container>& scene, float scale)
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

/** Whether the card lends the view its part for a paint into `image`, asked as the view's own
    paint there asks. */
template <typename Container>
bool lends (Scene<Container>& scene, juce::Image& image, float scale)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (scene.card.getLocalPoint (&scene.container.view, juce::Point<int>()));
    return scene.card.getLending().lentPictureFor (scene.container.view, g).has_value();
}

/** Composing the card's part with the view's fixed layer first and blending once truncates each
    channel at other points than blending the card and then the layer: a level per layer at most
    (the spectrogram's rows are a third). */
constexpr int COMPOSING_TOLERANCE = 3;

/** How many times the view has composed its picture over the card's part. */
template <typename Container>
int compositionsOf (Container& container)
{
    if constexpr (std::is_same_v<Container, SharedFftContainer>)
        return container.view.getPainter().getPlotLayers().getCompositions();
    else if constexpr (std::is_same_v<Container, SharedSpectrogramContainer>)
        return container.view.getRenderer().getPlotLayers().getCompositions();
    else
        return container.view.getPlotLayers().getCompositions();
}

template <typename Container>
void checkBorrowing (juce::AudioProcessorValueTreeState& state, const char* viewName)
{
    struct Row
    {
        const char* what;
        std::function<void (Scene<Container>&)> apply;
        float scale;
        bool lent;
    };

    std::vector<Row> rows = {
        { "as built", [] (Scene<Container>&) {}, 1.0f, true },
        { "the card's look changed", [] (Scene<Container>& s) { s.card.setCustomGradient (true, 0.9f, 0.2f); }, 1.0f,
          true },
        { "the container moved", [] (Scene<Container>& s) { s.container.setTopLeftPosition (12, 14); }, 1.0f, true },
        { "the card resized", [] (Scene<Container>& s) { s.card.setSize (470, 350); }, 1.0f, true },
        { "at twice the scale", [] (Scene<Container>&) {}, 2.0f, true },
        { "the view hidden", [] (Scene<Container>& s) { s.container.view.setVisible (false); }, 1.0f, false },
        { "the view faded", [] (Scene<Container>& s) { s.container.view.setAlpha (0.5f); }, 1.0f, false },
        { "the card's content over the view", [] (Scene<Container>& s) { s.card.framed = true; }, 1.0f, false },
        { "the view too small for its plot", [] (Scene<Container>& s) { s.container.view.setSize (96, 60); }, 1.0f,
          true },
    };
    // The 3D polar sample view draws no fixed picture of its own under the card's.
    if constexpr (std::is_same_v<Container, SharedPolarSampleContainer>)
        rows.push_back ({ "in 3D", [] (Scene<Container>& s) { s.container.view.applyDisplayMode (1); }, 1.0f, true });

    for (const auto& row : rows)
    {
        Scene<Container> borrowing (state, true), inTurn (state, false);
        row.apply (borrowing);
        row.apply (inTurn);

        // The card's picture is made at its second paint; from the third on both come from it.
        for (int i = 0; i < 2; ++i)
        {
            paintScene (borrowing, row.scale);
            paintScene (inTurn, row.scale);
        }

        auto borrowingImage = paintScene (borrowing, row.scale);
        const auto inTurnImage = paintScene (inTurn, row.scale);
        ASSERT_TRUE (borrowing.card.holdsBodyPicture()) << viewName << ", " << row.what;

        EXPECT_EQ (borrowing.card.getLending().getUnclaimedLends(), 0)
            << viewName << ", " << row.what << ": a paint of the view drew without the part it was lent";
        EXPECT_EQ (lends (borrowing, borrowingImage, row.scale), row.lent) << viewName << ", " << row.what;
        EXPECT_LE (TessaryTest::compareImages (borrowingImage, inTurnImage).largest, COMPOSING_TOLERANCE)
            << viewName << ", " << row.what;

        // Another frame composes nothing again.
        const auto compositions = compositionsOf (borrowing.container);
        paintScene (borrowing, row.scale);
        EXPECT_EQ (compositionsOf (borrowing.container), compositions) << viewName << ", " << row.what;
    }
}

} // namespace

TEST_F (GraphViewCardBorrowingTest, TheViewsDrawTheCardUnderThemAsTheCardWouldThroughEveryChange)
{
    checkBorrowing<SharedFftContainer> (state, "FFT");
    checkBorrowing<SharedSpectrogramContainer> (state, "spectrogram");
    checkBorrowing<SharedPolarLevelContainer> (state, "polar level");
    checkBorrowing<SharedPolarSampleContainer> (state, "polar sample");
    checkBorrowing<SharedVectorscopeContainer> (state, "vectorscope");
    checkBorrowing<WaveformContainerOnItsRing> (state, "waveform");
}

TEST_F (GraphViewCardBorrowingTest, APaintOfTheViewAloneDrawsNoCard)
{
    Scene<SharedFftContainer> borrowing (state, true), inTurn (state, false);
    for (int i = 0; i < 3; ++i)
    {
        paintScene (borrowing, 1.0f);
        paintScene (inTurn, 1.0f);
    }

    // Into another image than the card's latest paint: a snapshot shows the view by itself.
    const auto area = borrowing.container.view.getLocalBounds();
    EXPECT_EQ (TessaryTest::compareImages (borrowing.container.view.createComponentSnapshot (area),
                                           inTurn.container.view.createComponentSnapshot (area))
                   .largest,
               0);
}

TEST_F (GraphViewCardBorrowingTest, TheCardAndTheViewMayGoInEitherOrder)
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
} // namespace GraphViewCardBorrowingTests
