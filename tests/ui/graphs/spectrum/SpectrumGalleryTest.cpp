// Renders the FFT and spectrogram containers, fed with a tone over noise, with their settings
// cards closed and open, in a dark and a light theme, in English and Japanese, into
// /tmp/spectrum-gallery-*.png for looking at; checks that the card's captions stand out from the
// card in every combination.

#include "SpectrumViewTestSupport.h"

#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace SpectrumGalleryTests
{
using namespace SpectrumViewTest;

namespace
{
using Ring = SharedVisualization::SharedFFTBuffer;

/** A 1 kHz tone over quiet white noise, left a little louder than right. */
void writeProgramme (Ring& ring, double rate, int count, int& phase, juce::Random& random)
{
    for (int i = 0; i < count; ++i)
    {
        const auto tone = 0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * phase++ / rate);
        StereoSampleEntry entry;
        entry.left = (float) tone + 0.05f * (random.nextFloat() - 0.5f);
        entry.right = 0.7f * (float) tone + 0.05f * (random.nextFloat() - 0.5f);
        ring.write (entry);
    }
}

/** The largest difference, summed over the colour channels, between any pixel of the area and
    its top-left pixel (the background behind a caption). */
int contrastIn (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto background = image.getPixelAt (area.getX(), area.getY());
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            most = std::max (most, std::abs (p.getRed() - background.getRed())
                                       + std::abs (p.getGreen() - background.getGreen())
                                       + std::abs (p.getBlue() - background.getBlue()));
        }
    return most;
}

class SpectrumGallery : public SpectrumGuiTest
{
protected:
    /** The card's close button four times enlarged, over what the card shows behind it. */
    template <typename Container>
    static juce::Image renderCloseButton (Container& container, const juce::Image& shown)
    {
        auto& button = container.settingsOverlay->closeButton;
        const auto area = container.getLocalArea (&button, button.getLocalBounds());
        juce::Image image (juce::Image::ARGB, area.getWidth() * 4, area.getHeight() * 4, true);
        juce::Graphics g (image);
        g.drawImage (shown.getClippedImage (area), image.getBounds().toFloat());
        g.addTransform (juce::AffineTransform::scale (4.0f));
        button.paintEntireComponent (g, false);
        return image;
    }

    template <typename Container>
    static void openCard (Container& container)
    {
        if (! container.isSettingsOverlayVisible())
            container.settingsOverlay->settingsButton.triggerClick();
        TessaryTest::pumpMessages (40);
    }

    /** Saves the container as it looks and checks each caption of its open card. */
    template <typename Container>
    static void shoot (Container& container, const juce::String& name, const juce::String& suffix,
                       juce::Colour backdrop)
    {
        WidgetTest::savePng (render (container, backdrop), "spectrum-gallery-" + name + "-" + suffix);
        openCard (container);
        const auto image = render (container, backdrop);
        WidgetTest::savePng (image, "spectrum-gallery-" + name + "-card-" + suffix);
        WidgetTest::savePng (renderCloseButton (container, image), "spectrum-gallery-" + name + "-close-" + suffix);

        for (auto& label : container.settingsLabels)
        {
            const auto area = container.getLocalArea (&label, label.getLocalBounds());
            EXPECT_GT (contrastIn (image, area), 150) << name << " caption \"" << label.getText() << "\"";
        }
    }
};

TEST_F (SpectrumGallery, BothViewsAndTheirCardsDrawInBothThemesAndLanguages)
{
    for (const auto& theme : TessaryTest::galleryThemes())
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            SCOPED_TRACE (testing::Message() << theme.name << " " << language.code);
            showLook (theme, language);
            const auto backdrop = TemplateConstantsV2::RoundedPanel::DEFAULT_BACKGROUND.withAlpha (1.0f);
            const auto suffix = juce::String (theme.name) + "-" + language.code + ".png";

            juce::Component parent;
            parent.setSize (900, 520);
            auto ring = std::make_unique<Ring>();
            juce::Random random (5);
            int phase = 0;

            SharedFftContainer fft (state);
            parent.addAndMakeVisible (fft);
            fft.setSize (340, 250);
            for (int tick = 0; tick < 60; ++tick)
            {
                writeProgramme (*ring, 48000.0, 800, phase, random);
                fft.view.setAnalysisEnabled (true);
                fft.view.setSampleRate (48000.0);
                ring->read (Ring::cursorOf (Ring::Consumer::graphSpectrum), 2048,
                            [&] (const StereoSampleEntry& e) { fft.view.pushSample (e.left, e.right); });
            }
            shoot (fft, "fft", suffix, backdrop);
            parent.removeChildComponent (&fft);

            SharedSpectrogramContainer spectrogram (state);
            parent.addAndMakeVisible (spectrogram);
            spectrogram.setSize (900, 520);
            for (int tick = 0; tick < 200; ++tick)
            {
                writeProgramme (*ring, 48000.0, 800, phase, random);
                spectrogram.view.setAnalysisEnabled (true);
                spectrogram.setSampleRate (48000.0);
                spectrogram.processAvailableSamples (*ring, Ring::Consumer::graphSpectrogram);
            }
            shoot (spectrogram, "spectrogram", suffix, backdrop);
        }
}
} // namespace
} // namespace SpectrumGalleryTests
