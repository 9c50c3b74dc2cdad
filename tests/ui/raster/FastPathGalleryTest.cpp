// Renders every view, the meters, the editor (its cards, tiles, crossfeed card and background)
// and every background style with the fast paths on and with them off (JUCE's own drawing), and
// compares the two within what the pixel tests of each path allow. FAST_PATH_GALLERY=<folder>
// writes both renderings and their difference there, to look at.

#include "ScopedFastPaths.h"
#include "support/ImageDifference.h"
#include "ui/backgrounds/BackgroundTestSupport.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/graphs/spectrum/SpectrumViewTestSupport.h"
#include "ui/graphs/stereo/StereoProgramme.h"
#include "ui/meters/MeterTestSupport.h"

#include "analysis/AnalysisRings.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/PlenaraHeroBackground.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/graphs/stereo/SharedPolarLevelContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace FastPathGalleryTests
{
namespace
{
using Ring = SharedVisualization::SharedFFTBuffer;

/** A channel further apart than this counts as off: a step or two is every blend's rounding. */
constexpr int OFF_LEVELS = 4;
constexpr int LONG_WAIT_MS = 20000;

/** What two renderings of a subject may part by: the largest difference of a channel, and the
    share of pixels off by more than OFF_LEVELS: of all its pixels, or for a subject with an
    underlay (see Subject) of the pixels it draws over that underlay. */
struct Tolerance
{
    int largest;
    double share;
};

// From the pixel tests of the paths: the background canvas and the picture blits are exact, as
// is the coverage mask's clipped blend; a card's picture and its direct paint part by a step per
// layer; the meter's bar pictures differ from JUCE's fills at a few anti-aliased edge pixels;
// the FFT curves' strokes part from the path strokes by most where jagged curves cross. They part
// along the curves only, so their share is of what the curves draw, not of the whole view (mostly
// grid and labels): 2.8 % of the drawn pixels at scale 1 and 1.7 % at scale 2 here, where a curve
// stroked without its glow and shadow parts at 13 %.
constexpr Tolerance EXACT { 0, 0.0 };
constexpr Tolerance CARDS { 4, 0.0 };
constexpr Tolerance METER_BARS { 24, 1.0 / 200.0 };
constexpr Tolerance CURVES { 100, 0.05 };
// The waveform's trace layer takes an area's edge at each device column's centre and joins its
// line from flat-ended segments, where JUCE's paths weigh each pixel by the area they leave in
// it: they part along the steep edges of the traces (see the layer's pixel test), by the share
// of the drawn pixels here that WAVEFORM_TRACES allows.
constexpr Tolerance WAVEFORM_TRACES { 180, 0.06 };

/** The two renderings side by side, and where they differ (white: by more than OFF_LEVELS). */
void write (const juce::File& folder, const juce::String& name, const juce::Image& fast, const juce::Image& plain)
{
    const auto w = fast.getWidth(), h = fast.getHeight();
    juce::Image sheet (juce::Image::ARGB, 3 * w, h, true);
    {
        juce::Graphics g (sheet);
        g.drawImageAt (fast, 0, 0);
        g.drawImageAt (plain, w, 0);
    }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto a = fast.getPixelAt (x, y), b = plain.getPixelAt (x, y);
            const auto largest =
                juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                            std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
            sheet.setPixelAt (2 * w + x, y,
                              largest > OFF_LEVELS
                                  ? juce::Colours::white
                                  : juce::Colour::greyLevel ((float) largest / (float) OFF_LEVELS * 0.5f));
        }

    const auto file = folder.getChildFile (name.replaceCharacters (" ,", "--") + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (sheet, out);
}

/** The subject painted twice at the scale over an opaque backdrop, the second paint kept: a card
    pictures its body on the second of two paints in a row. */
juce::Image render (juce::Component& component, float scale)
{
    juce::Image image;

    for (int paint = 0; paint < 2; ++paint)
    {
        image = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) component.getWidth() * scale),
                             juce::roundToInt ((float) component.getHeight() * scale), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff202030));
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, true);
    }

    return image;
}

/** A tone and its octave over quiet noise, into the spectrum ring. */
void writeProgramme (Ring& ring, int count, int& phase, juce::Random& random)
{
    for (int i = 0; i < count; ++i)
    {
        const auto t = 2.0 * juce::MathConstants<double>::pi * phase++ / 48000.0;
        StereoSampleEntry entry;
        entry.left =
            (float) (0.4 * std::sin (1000.0 * t) + 0.1 * std::sin (2000.0 * t)) + 0.1f * (random.nextFloat() - 0.5f);
        entry.right = 0.7f * entry.left + 0.05f * (random.nextFloat() - 0.5f);
        ring.write (entry);
    }
}

/** One thing to render both ways, made and fed when its turn comes; the underlay, when given, is
    the same thing made but not fed, what the subject draws over. */
struct Subject
{
    juce::String name;
    std::function<std::unique_ptr<juce::Component>()> make;
    Tolerance tolerance;
    std::function<std::unique_ptr<juce::Component>()> makeUnderlay = {};
};

class FastPathGallery : public EditorTest::EditorGuiTest
{
protected:
    std::vector<Subject> views()
    {
        auto& parameters = processor->parameters;
        std::vector<Subject> subjects;

        const auto makeFft = [&parameters] (bool fed)
        {
            auto fft = std::make_unique<SharedFftContainer> (parameters);
            fft->setSize (340, 250);
            auto ring = std::make_unique<Ring>();
            juce::Random random (5);
            int phase = 0;
            for (int tick = 0; tick < 60; ++tick)
            {
                if (fed)
                    writeProgramme (*ring, 800, phase, random);
                fft->view.setAnalysisEnabled (true);
                fft->view.setSampleRate (48000.0);
                ring->read (Ring::cursorOf (Ring::Consumer::graphSpectrum), 2048,
                            [&] (const StereoSampleEntry& e) { fft->view.pushSample (e.left, e.right); });
            }
            return fft;
        };
        subjects.push_back (
            { "FFT", [makeFft] { return makeFft (true); }, CURVES, [makeFft] { return makeFft (false); } });

        subjects.push_back ({ "spectrogram",
                              [&parameters]
                              {
                                  auto spectrogram = std::make_unique<SharedSpectrogramContainer> (parameters);
                                  spectrogram->setSize (600, 360);
                                  auto ring = std::make_unique<Ring>();
                                  juce::Random random (5);
                                  int phase = 0;
                                  for (int tick = 0; tick < 120; ++tick)
                                  {
                                      writeProgramme (*ring, 800, phase, random);
                                      spectrogram->view.setAnalysisEnabled (true);
                                      spectrogram->setSampleRate (48000.0);
                                      spectrogram->processAvailableSamples (*ring, Ring::Consumer::graphSpectrogram);
                                  }
                                  return spectrogram;
                              },
                              CARDS });

        subjects.push_back ({ "vectorscope",
                              [&parameters]
                              {
                                  auto vectorscope = std::make_unique<SharedVectorscopeContainer> (parameters);
                                  vectorscope->setSize (400, 300);
                                  vectorscope->view.setAnalysisEnabled (true);
                                  StereoViewTest::feedWideProgramme (*vectorscope, 8192);
                                  return vectorscope;
                              },
                              CARDS });

        subjects.push_back ({ "polar level",
                              [&parameters]
                              {
                                  auto polarLevel = std::make_unique<SharedPolarLevelContainer> (parameters);
                                  polarLevel->setSize (400, 300);
                                  StereoViewTest::feedWideProgramme (*polarLevel, 4096);
                                  return polarLevel;
                              },
                              CARDS });

        for (const bool party : { false, true })
            subjects.push_back ({ party ? "polar sample, party" : "polar sample",
                                  [&parameters, party]
                                  {
                                      auto polarSample = std::make_unique<SharedPolarSampleContainer> (parameters);
                                      polarSample->setSize (600, 400);
                                      polarSample->view.setAnalysisEnabled (true);
                                      polarSample->view.partyButton.setToggleState (party, juce::sendNotificationSync);
                                      StereoViewTest::feedWideProgramme (*polarSample, 8192);
                                      for (int tick = 0; tick < 10; ++tick)
                                          polarSample->view.timerCallback();
                                      return polarSample;
                                  },
                                  CARDS });

        subjects.push_back ({ "polar sample, 3D",
                              [&parameters]
                              {
                                  auto polarSample = std::make_unique<SharedPolarSampleContainer> (parameters);
                                  polarSample->setSize (600, 400);
                                  polarSample->view.setAnalysisEnabled (true);
                                  StereoViewTest::feedWideProgramme (*polarSample, 8192);
                                  polarSample->view.applyDisplayMode (1);
                                  polarSample->view.update3DCache();
                                  return polarSample;
                              },
                              CARDS });

        // A programme with swells: input louder than output, gain reduction on the peaks.
        const auto makeWaveform = [&parameters] (WaveformRing& ring, bool fed)
        {
            auto waveform = std::make_unique<SharedWaveformContainer> (parameters, ring, false,
                                                                       WaveformComponent::ConsumerMode::graphTile);
            waveform->setSize (600, 300);
            auto& view = *waveform->waveformView;
            view.setViewSampleRate (48000.0);
            view.setDrainClock ([] { return 0.0; });
            for (int block = 0; fed && block < 220; ++block)
            {
                const auto swell = 0.5f + 0.45f * std::sin (0.09f * (float) block) * std::sin (0.013f * (float) block);
                const auto gain = swell > 0.7f ? 0.7f / swell : 1.0f;
                WaveformFrame frame;
                frame.inputLeft = frame.inputRight = swell;
                frame.outputLeft = frame.outputRight = swell * gain * 0.9f;
                frame.gainLeft = frame.gainRight = gain;
                for (int i = 0; i < WaveformViewModel::FRAMES_PER_POINT; ++i)
                    ring.write (frame);
                view.timerCallback();
            }
            return waveform;
        };
        subjects.push_back ({ "waveform", [this, makeWaveform] { return makeWaveform (*waveformRing, true); },
                              WAVEFORM_TRACES, [this, makeWaveform] { return makeWaveform (*quietRing, false); } });

        subjects.push_back ({ "meters, column",
                              [this]
                              {
                                  auto column = std::make_unique<MeterContainerWithSliders> (
                                      "Meters", *processor, processor->parameters, nullptr,
                                      MeterContainerWithSliders::Source::editor);
                                  column->setSize (335, 370);
                                  MeterTest::setLevels (*column);
                                  MeterTest::settleMeters (*column);
                                  return column;
                              },
                              METER_BARS });

        subjects.push_back ({ "meters, row",
                              [this]
                              {
                                  auto row = std::make_unique<MeterRowWithSliders> (
                                      "Meters", *processor, processor->parameters, nullptr,
                                      MeterRowWithSliders::Source::editor);
                                  row->setSize (600, 90);
                                  MeterTest::setLevels (*row);
                                  MeterTest::settleMeters (*row);
                                  return row;
                              },
                              METER_BARS });

        return subjects;
    }

    /** Every style at a tile's size, its wave or recolouring settled, at a phase of 1.3. */
    static std::vector<Subject> backgrounds()
    {
        std::vector<Subject> subjects;

        for (int index = 0; index < BackgroundStyles::NUM_STYLES; ++index)
            subjects.push_back (
                { "background " + juce::String (index),
                  [index]
                  {
                      auto style = BackgroundStyles::create (static_cast<BackgroundStyle> (index), true);
                      style->setSize (480, 300);
                      BackgroundTest::render (*style);

                      if (auto* hero = dynamic_cast<PlenaraHeroBackground*> (style.get()))
                          TessaryTest::pumpMessagesUntil ([hero] { return hero->painter.waveReady; }, LONG_WAIT_MS);

                      if (auto* verevoved = dynamic_cast<DeriravuvUzizeVuzuvedeze*> (style.get());
                          verevoved != nullptr && verevoved->isRemapEnabled())
                          TessaryTest::pumpMessagesUntil ([verevoved] { return verevoved->hasRemappedLayers(); },
                                                          LONG_WAIT_MS);

                      BackgroundTest::setPhase (*style, 1.3f);
                      return style;
                  },
                  EXACT });

        return subjects;
    }

    std::unique_ptr<WaveformRing> waveformRing = std::make_unique<WaveformRing>();
    std::unique_ptr<WaveformRing> quietRing = std::make_unique<WaveformRing>();
};

TEST_F (FastPathGallery, EveryViewAndBackgroundLooksAlikeWithTheFastPathsOff)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("FAST_PATH_GALLERY", {});
    if (folder.isNotEmpty())
        juce::File (folder).createDirectory();

    const auto check = [&folder] (juce::Component& subject, const juce::String& name, float scale, Tolerance tolerance,
                                  juce::Component* underlay = nullptr)
    {
        SCOPED_TRACE (testing::Message() << name << " at scale " << scale);
        juce::Image fast, plain;
        {
            const RasterTest::ScopedFastPaths on (true);
            fast = render (subject, scale);
        }
        {
            const RasterTest::ScopedFastPaths off (false);
            plain = render (subject, scale);
        }

        const auto d = TessaryTest::compareImages (fast, plain, OFF_LEVELS);
        auto counted = d.pixels;

        if (underlay != nullptr)
        {
            const RasterTest::ScopedFastPaths off (false);
            counted = TessaryTest::compareImages (plain, render (*underlay, scale), OFF_LEVELS).differing;
            EXPECT_GT (counted, 0) << "the subject draws nothing over its underlay";
        }

        const auto share = counted == 0 ? 0.0 : (double) d.differing / (double) counted;
        std::printf ("[ fast off ] %-24s x%.0f: largest difference %3d, %6d pixels off by more than %d (%.3f %% of "
                     "%d %s pixels)\n",
                     name.toRawUTF8(), (double) scale, d.largest, d.differing, OFF_LEVELS, 100.0 * share, counted,
                     underlay != nullptr ? "drawn" : "all");
        EXPECT_LE (d.largest, tolerance.largest) << d.differing << " pixels off by more than " << OFF_LEVELS;
        EXPECT_LE (share, tolerance.share)
            << d.differing << " of " << counted << " pixels off by more than " << OFF_LEVELS;

        if (folder.isNotEmpty())
            write (juce::File (folder), name + " x" + juce::String (scale, 0), fast, plain);
    };

    auto subjects = views();
    for (auto& s : backgrounds())
        subjects.push_back (std::move (s));

    for (const auto& subject : subjects)
    {
        const auto component = subject.make();
        const auto underlay = subject.makeUnderlay != nullptr ? subject.makeUnderlay() : nullptr;
        for (const float scale : { 1.0f, 2.0f })
            check (*component, subject.name, scale, subject.tolerance, underlay.get());
    }

    // The editor as a host shows it: its cards, the crossfeed card, the graph tiles (every graph
    // that fits) lent their panel's picture, and the still background under them.
    openEditor();
    editor->setSize (1280, 800);
    TessaryTest::pumpMessages (30);
    check (*editor, "editor, crossfeed", 1.0f, CARDS);

    TessaryTest::tolerateXErrors(); // a graph may open its own window on a display without a window manager
    mainEditor().setActiveMainRoute (VESKLimiterAudioProcessorEditorV2::MainRoute::graphs);
    TessaryTest::pumpMessages (10);
    auto* graphs = mainEditor().getGraphPanel();
    ASSERT_NE (graphs, nullptr);
    for (int kind = 0; kind <= static_cast<int> (GraphKind::loudness); ++kind)
        if (auto& button = graphs->getGraphButton (static_cast<GraphKind> (kind)); ! button.getToggleState())
            button.triggerClick();
    TessaryTest::pumpMessages (20);
    check (*editor, "editor, graphs", 1.0f, CARDS);
}
} // namespace
} // namespace FastPathGalleryTests
