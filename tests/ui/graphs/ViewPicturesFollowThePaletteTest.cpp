// Every picture the analysis views keep between paints is drawn with palette colours: a change of
// any one colour must reach the next paint of a view that has painted before, as it reaches a view
// made afresh.

#include "theme/ScopedPaletteColour.h"
#include "ui/graphs/spectrum/FFTComponent.h"
#include "ui/graphs/spectrum/SpectrogramComponent.h"
#include "ui/graphs/stereo/PolarLevelComponent.h"
#include "ui/graphs/stereo/PolarSampleComponent.h"
#include "ui/graphs/stereo/PolarityLineDisplay.h"
#include "ui/graphs/stereo/StereoBalanceDisplay.h"
#include "ui/graphs/stereo/VectorscopeComponent.h"
#include "ui/graphs/stereo/WaveformComponent.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/ThemedWidgetTest.h"
#include "support/SameBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ViewPicturesFollowThePaletteTests
{
namespace
{
class ViewPicturesFollowThePalette : public TessaryTest::ThemedWidgetTest
{
protected:
    void SetUp() override
    {
        ThemedWidgetTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
    }
};

/** A view in a parent of its size (the readouts paint only inside one). */
struct Shown
{
    Shown (std::unique_ptr<juce::Component> viewToShow, juce::Point<int> size)
        : view (std::move (viewToShow))
    {
        parent.setSize (size.x, size.y);
        parent.addAndMakeVisible (*view);
        view->setBounds (parent.getLocalBounds());
    }

    /** The view's own paint, without its controls: they take their colours from the theme's
        refresh of the open editors, and keep no pictures. */
    juce::Image paint()
    {
        juce::Image image (juce::Image::ARGB, view->getWidth(), view->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        view->paint (g);
        return image;
    }

    juce::Component parent;
    std::unique_ptr<juce::Component> view;
};

/** Every view that keeps pictures, as it is made, at a size where all of it shows. */
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<juce::Component>()> make;
    juce::Point<int> size;
};

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all {
        { "FFT", [] { return std::make_unique<FFTComponent>(); }, { 200, 150 } },
        { "spectrogram", [] { return std::make_unique<SpectrogramComponent>(); }, { 200, 150 } },
        { "vectorscope", [] { return std::make_unique<VectorscopeComponent>(); }, { 100, 100 } },
        { "polar level", [] { return std::make_unique<PolarLevelComponent>(); }, { 120, 80 } },
        { "polar sample", [] { return std::make_unique<PolarSampleComponent>(); }, { 120, 90 } },
        { "polar sample in 3D",
          []
          {
              auto view = std::make_unique<PolarSampleComponent>();
              view->threeDButton.setToggleState (true, juce::sendNotificationSync);
              return view;
          },
          { 120, 90 } },
        { "waveform", [] { return std::make_unique<WaveformComponent>(); }, { 240, 140 } },
        { "polarity readout", [] { return std::make_unique<SharedMetering::PolarityLineDisplay>(); }, { 40, 120 } },
        { "balance readout", [] { return std::make_unique<SharedMetering::StereoBalanceDisplay>(); }, { 160, 30 } },
    };
    return all;
}

using TessaryTest::sameBytes;

TEST_F (ViewPicturesFollowThePalette, EachColourChangedAloneReachesEveryViewThatPaintedBefore)
{
    std::vector<std::unique_ptr<Shown>> warm;
    std::vector<juce::Image> factory;
    for (const auto& kind : kinds())
    {
        warm.push_back (std::make_unique<Shown> (kind.make(), kind.size));
        factory.push_back (warm.back()->paint());
    }
    ASSERT_EQ (dynamic_cast<PolarSampleComponent&> (*warm[5]->view).getDisplayMode(), 1);
    std::vector<int> coloursDrawn (kinds().size(), 0);

    std::vector<size_t> drawnWith;
    TessaryTest::forEachLiveColourChangedAlone (
        [&] (const TessaryTest::PaletteEntry& entry)
        {
            drawnWith.clear();
            for (size_t k = 0; k < kinds().size(); ++k)
            {
                // A view made now shows whether this one draws with the colour at all.
                Shown fresh (kinds()[k].make(), kinds()[k].size);
                const auto expected = fresh.paint();
                if (sameBytes (expected, factory[k]))
                    continue;

                drawnWith.push_back (k);
                EXPECT_TRUE (sameBytes (warm[k]->paint(), expected))
                    << kinds()[k].name << " kept a picture of the old " << entry.group << "::" << entry.name;
            }
        },
        [&] (const TessaryTest::PaletteEntry& entry)
        {
            // The colour given back: the view is as it was (and has painted with it, as it will
            // have before the next colour changes).
            for (const auto k : drawnWith)
            {
                ++coloursDrawn[k];
                EXPECT_TRUE (sameBytes (warm[k]->paint(), factory[k]))
                    << kinds()[k].name << " kept a picture of the changed " << entry.group << "::" << entry.name;
            }
        });

    // Each view draws with palette colours at all, so that the table looks at something.
    for (size_t k = 0; k < kinds().size(); ++k)
        EXPECT_GT (coloursDrawn[k], 0) << kinds()[k].name;
}
} // namespace
} // namespace ViewPicturesFollowThePaletteTests
