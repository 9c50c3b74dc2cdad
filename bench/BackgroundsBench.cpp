// The backgrounds' costs, in software rendering at 1280 × 800: a full frame of each procedural
// style at three phases and a 300 × 200 clipped repaint; the still styles' plain paint and
// composite build; the first and a further "Verevoved"; the largest hero wave build; a
// container's snapshot repainted at 960 × 780; and the pixel memory of ten "Verevoved"
// containers. Run under Xvfb (the styles are components).

#include "services/OneShotJobs.h"
#include "support/ParameterTreeHost.h"
#include "theme/ThemeManager.h"
#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/backgrounds/HeroWaveLayerCache.h"
#include "ui/backgrounds/PlenaraHeroBackground.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
// Paints and builds background styles off screen and hands the costs to Google Benchmark, which
// the registrations at the end feed with style indices. Hosted puts one style in an unshown parent
// and paintInto renders it synchronously into a software image, while settledStill first brings a
// still style to its final picture. Each benchmark starts JUCE's GUI before it makes a component,
// so that components go before JUCE shuts down. Work finished through the message loop needs pump,
// so the waiting loops alternate a check with a short pump and give up after a fixed number of
// turns. Theme seeds and the image cache are shared by the whole process.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;
constexpr float PHASES[] = { 0.0f, 0.7f, 1.3f };

// Runs the message loop on the calling thread for about this long. Timers and asynchronous
// callbacks get no turn in a benchmark otherwise, so a plain sleep in its place would leave the
// waited-for state unchanged.
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** A style in a parent at the benchmark's size, not on screen. */
struct Hosted
{
    explicit Hosted (int index)
    {
        style = BackgroundStyles::create (static_cast<BackgroundStyle> (index), true);
        parent.setSize (WIDTH, HEIGHT);
        parent.addAndMakeVisible (*style);
        style->setBounds (0, 0, WIDTH, HEIGHT);
    }

    // Writes the phase straight into the style without asking for a repaint, which is enough
    // because paintInto paints on demand. The two bases are tried in turn, and a style of neither
    // kind is silently left as it is.
    void setPhase (float phase)
    {
        if (auto* base = dynamic_cast<BackgroundStyleBase*> (style.get()))
            base->phase = phase;
        else if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (style.get()))
            atmospheric->phase = phase;
    }

    // Declared before the style so that it is destroyed after it: addAndMakeVisible by reference
    // takes no ownership, and the style's destructor detaches it from a parent that still exists.
    juce::Component parent;
    std::unique_ptr<juce::Component> style;
};

// Paints at once, on the calling thread, with the component's own alpha ignored. The target is not
// cleared, so translucent pixels blend over the previous paint. Creating the graphics context and
// setting the clip are part of the timed cost.
void paintInto (juce::Component& style, juce::Image& target, juce::Rectangle<int> clip)
{
    juce::Graphics g (target);
    g.reduceClipRegion (clip);
    style.paintEntireComponent (g, true);
}

// The first argument is the style's index and the second an index into PHASES, so { 0, 2 } paints
// style 0 at phase 1.3. The phase stays fixed through the loop, so every iteration asks for the
// same frame.
void BM_ProceduralFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    Hosted hosted (static_cast<int> (state.range (0)));
    hosted.setPhase (PHASES[state.range (1)]);
    juce::Image target (juce::Image::ARGB, WIDTH, HEIGHT, true, juce::SoftwareImageType());

    for (auto _ : state)
        paintInto (*hosted.style, target, target.getBounds());
}

void BM_ProceduralClippedRepaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    Hosted hosted (static_cast<int> (state.range (0)));
    hosted.setPhase (PHASES[1]);
    juce::Image target (juce::Image::ARGB, WIDTH, HEIGHT, true, juce::SoftwareImageType());

    // A centred area: (1280 - 300) / 2 = 490 and (800 - 200) / 2 = 300. It covers 60,000 of
    // 1,024,000 pixels, about 5.9 %, so a style whose time falls much less than that does work
    // that ignores the clip.
    for (auto _ : state)
        paintInto (*hosted.style, target, { 490, 300, 300, 200 });
}

void proceduralStyles (benchmark::internal::Benchmark* b)
{
    // Relies on the enum's order: the styles from 0 up to and including grainB are taken as the
    // procedural ones. The 3 below must match the length of PHASES, which BM_ProceduralFrame
    // indexes without a check.
    for (int style = 0; style <= static_cast<int> (BackgroundStyle::grainB); ++style)
        for (int phase = 0; phase < 3; ++phase)
            b->Args ({ style, phase });
}

void proceduralStylesOnly (benchmark::internal::Benchmark* b)
{
    for (int style = 0; style <= static_cast<int> (BackgroundStyle::grainB); ++style)
        b->Arg (style);
}

void stillStyles (benchmark::internal::Benchmark* b)
{
    // Takes the rest of the enum from verevoved on, with NUM_STYLES excluded. An enumerator placed
    // between grainB and verevoved would be in neither list and go unmeasured.
    for (int style = static_cast<int> (BackgroundStyle::verevoved); style < BackgroundStyles::NUM_STYLES; ++style)
        b->Arg (style);
}

/** A still style with its picture settled (the hero's wave built). */
std::unique_ptr<Hosted> settledStill (int index)
{
    auto hosted = std::make_unique<Hosted> (index);
    juce::Image target (juce::Image::ARGB, WIDTH, HEIGHT, true, juce::SoftwareImageType());
    paintInto (*hosted->style, target, target.getBounds());

    // Waits at most 400 × 10 ms, about 4 s, for the hero's wave, then carries on even if it is not
    // ready. Other styles skip the wait.
    if (auto* hero = dynamic_cast<PlenaraHeroBackground*> (hosted->style.get()))
        for (int i = 0; i < 400 && ! hero->painter.waveReady; ++i)
            pump (10);

    // Paints once more now that the wave may have arrived, so that work done only on the first
    // paint with it stays out of the caller's timed loop.
    paintInto (*hosted->style, target, target.getBounds());
    return hosted;
}

void BM_StillPlainPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto hosted = settledStill (static_cast<int> (state.range (0)));
    juce::Image target (juce::Image::ARGB, WIDTH, HEIGHT, true, juce::SoftwareImageType());

    for (auto _ : state)
        paintInto (*hosted->style, target, target.getBounds());
}

void BM_StillCompositeBuild (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto hosted = settledStill (static_cast<int> (state.range (0)));
    juce::Image target (juce::Image::ARGB, WIDTH, HEIGHT, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        // The hero loses only its composite and keeps the wave, so the wave's build is not timed
        // again. The others get a direct resized() call, because setBounds with unchanged bounds
        // would not trigger one.
        if (auto* hero = dynamic_cast<PlenaraHeroBackground*> (hosted->style.get()))
            hero->painter.compositeImage = {};
        else
            hosted->style->resized(); // marks the composite dirty

        paintInto (*hosted->style, target, target.getBounds());
    }
}

/** The first instance decodes and adjusts the three layers; JUCE's image cache is emptied first
    so that every iteration decodes again. */
void BM_FirstVerevoved (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    for (auto _ : state)
    {
        state.PauseTiming();
        // Frees only images that nothing else refers to. This works because the style of the
        // previous iteration was destroyed at the end of the loop body; an instance kept outside
        // the loop could hold its images in the cache.
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();

        auto style = std::make_unique<DeriravuvUzizeVuzuvedeze>();
        benchmark::DoNotOptimize (style.get());
    }
}

void BM_FurtherVerevoved (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // Lives through the whole loop, so each timed instance is built while another exists. In
    // BM_FirstVerevoved no instance outlives its iteration.
    const auto first = std::make_unique<DeriravuvUzizeVuzuvedeze>();

    for (auto _ : state)
    {
        auto style = std::make_unique<DeriravuvUzizeVuzuvedeze>();
        benchmark::DoNotOptimize (style.get());
    }
}

/** The largest art, recoloured and shadow-lifted (a grey background seed lifts the shadows);
    with range 1 the decode is included. */
void BM_LargestWaveBuild (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.backgroundBase = juce::Colour (0xff3a3a44);
    seeds.accentPrimary = juce::Colour (0xff2962ff);
    auto style = HeroBackground::Style::fromTheme (seeds, true, 1.15f);
    // Set after fromTheme, so the art is this one whatever the theme would have chosen, while the
    // colours and the shadow lift still come from the seeds above.
    style.waveArt = HeroBackground::WaveArt::zephrinPulse();
    auto& cache = HeroBackground::WaveLayerCache::getInstance();
    const bool withDecode = state.range (0) != 0;

    for (auto _ : state)
    {
        if (withDecode)
        {
            // Emptying the cache is kept out of the time; the decoding it forces falls into the
            // timed build below.
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }

        benchmark::DoNotOptimize (cache.buildThemedWave (style));
    }

    // Shows the lift the style really got, so a run in which the grey seed no longer lifts the
    // shadows can be told by a 0.00 in its label.
    state.SetLabel (juce::String ("shadow lift " + juce::String (style.shadowLift, 2)).toStdString()
                    + (withDecode ? ", with decode" : ", decoded art cached"));
}

juce::AudioProcessorValueTreeState::ParameterLayout backgroundParameters()
{
    // One name per style makes the choice's index equal to the style's index.
    juce::StringArray names;
    for (int i = 0; i < BackgroundStyles::NUM_STYLES; ++i)
        names.add ("Style " + juce::String (i));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (
        std::make_unique<juce::AudioParameterBool> (juce::ParameterID ("bgAnimationPaused", 1), "Paused", true));
    // The default index, 22, decides which style the containers show.
    // BM_TenVerevovedContainersMemory casts their components to DeriravuvUzizeVuzuvedeze, so this
    // must stay that style's index if the enum changes.
    layout.add (
        std::make_unique<juce::AudioParameterChoice> (juce::ParameterID ("backgroundStyle", 1), "Style", names, 22));
    return layout;
}

/** Ten "Verevoved" containers of 1280 × 800 (showing their snapshots, after a theme change so
    that the recoloured layers exist too): the pixel buffers they hold, each counted once. */
void BM_TenVerevovedContainersMemory (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TessaryTest::ParameterTreeHost tree (backgroundParameters());
    juce::Component parent;
    parent.setSize (WIDTH, HEIGHT);
    std::vector<std::unique_ptr<DynamicBackgroundContainer>> containers;

    for (auto _ : state)
    {
        // Each iteration would add ten more containers, as they are cleared only after the loop;
        // the registration therefore fixes one iteration. The counters are the result here, since
        // the measured time includes the waits.
        for (int i = 0; i < 10; ++i)
        {
            containers.push_back (std::make_unique<DynamicBackgroundContainer> (tree.parameters, true));
            parent.addAndMakeVisible (*containers.back());
            containers.back()->setBounds (0, 0, WIDTH, HEIGHT);
        }

        auto seeds = Theme::ThemeSeeds::factory();
        seeds.accentPrimary = juce::Colour (0xff2962ff);
        seeds.accentSecondary = juce::Colour (0xff00c853);
        Theme::ThemeManager::getInstance().setSeeds (seeds);
        pump (20);

        // As the colour panel's theme walk does: each container renders its snapshot again, which
        // paints its style and starts (or joins) the recolouring.
        for (auto& container : containers)
            container->refreshThemeColours();

        // Ends as soon as every container's style has its recoloured layers, or after 600 turns of
        // 10 ms, about 6 s. A component of another class counts as unsettled and would use up the
        // whole wait.
        for (int i = 0; i < 600; ++i)
        {
            pump (10);
            const bool settled =
                std::all_of (containers.begin(), containers.end(),
                             [] (const auto& c)
                             {
                                 auto* style = dynamic_cast<DeriravuvUzizeVuzuvedeze*> (c->getBackgroundComponent());
                                 return style != nullptr && style->hasRemappedLayers();
                             });
            if (settled)
                break;
        }
    }

    // Keyed by the pixel data's address, so images that share one buffer meet in one entry however
    // many image objects refer to it.
    std::map<const juce::ImagePixelData*, double> buffers;
    const auto count = [&buffers] (const juce::Image& image)
    {
        if (! image.isValid())
            return 0.0;

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        // The row stride includes any padding. A 1280 × 800 ARGB image with 5,120 bytes a row
        // gives 4,096,000 bytes, about 3.9 MB.
        const auto bytes = static_cast<double> (data.lineStride) * data.height;
        // A buffer already in the map is not inserted again, and the lambda then returns 0 for it.
        const auto added = buffers.emplace (image.getPixelData(), bytes).second;
        return added ? bytes : 0.0;
    };

    double shared = 0.0, perContainer = 0.0;
    const auto* first = dynamic_cast<DeriravuvUzizeVuzuvedeze*> (containers.front()->getBackgroundComponent());
    const auto& layers = first->getLayers();

    // Counted before the containers' own images, so a buffer used by both is put down as shared
    // and adds nothing to the figure per container.
    for (const auto* image : { &layers.baseSource, &layers.overlaySource, &layers.topSource, &layers.baseAdjusted,
                               &layers.overlayAdjusted, &layers.topAdjusted })
        shared += count (*image);

    if (const auto pair = first->getRemappedLayers())
    {
        shared += count (pair->base);
        shared += count (pair->overlay);
    }

    for (const auto& container : containers)
    {
        auto* style = dynamic_cast<DeriravuvUzizeVuzuvedeze*> (container->getBackgroundComponent());
        perContainer += count (container->getSnapshotImage());
        perContainer += count (style->getCompositeImage());
    }

    constexpr double MB = 1024.0 * 1024.0;
    state.counters["shared_MB"] = shared / MB;
    state.counters["per_container_MB"] = perContainer / MB / static_cast<double> (containers.size());
    state.counters["buffers"] = static_cast<double> (buffers.size());

    // The containers go first, so the return to the factory seeds finds none of them left to
    // recolour. The pump then delivers what is still queued, the jobs are stopped, and the cache
    // can drop images that the styles no longer hold.
    containers.clear();
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
    pump (20);
    OneShotJobs::getInstance().stopAll();
    juce::ImageCache::releaseUnusedImages();
}

/** The default container at the editor's usual 960 × 780, showing its snapshot, repainted as a
    live view's frame repaints what lies behind it: 0 the whole window, 1 a 420 × 260 view's area.
    The counters give the shares of the snapshot's pixels that are opaque, transparent black and
    anything else. */
void BM_SnapshotRepaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TessaryTest::ParameterTreeHost tree (backgroundParameters());
    juce::Component parent;
    parent.setSize (960, 780);
    DynamicBackgroundContainer container (tree.parameters, true);
    parent.addAndMakeVisible (container);
    container.setBounds (parent.getLocalBounds());

    for (int i = 0; i < 600 && ! container.getSnapshotImage().isValid(); ++i)
        pump (10);

    const auto& snapshot = container.getSnapshotImage();
    double opaque = 0.0, transparent = 0.0, total = 0.0;

    // If no snapshot came within the wait, total stays 0 and the three counters report 0 instead
    // of dividing by it.
    if (snapshot.isValid())
    {
        const juce::Image::BitmapData pixels (snapshot, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                const auto pixel = pixels.getPixelColour (x, y);
                opaque += pixel.getAlpha() == 255 ? 1.0 : 0.0;
                transparent += pixel.getARGB() == 0 ? 1.0 : 0.0;
                total += 1.0;
            }
    }

    juce::Image target (juce::Image::ARGB, 960, 780, true, juce::SoftwareImageType());
    // The smaller area has 109,200 of the window's 748,800 pixels, about 14.6 %.
    const auto area = state.range (0) == 0 ? target.getBounds() : juce::Rectangle<int> (270, 300, 420, 260);

    for (auto _ : state)
        paintInto (container, target, area);

    state.counters["opaque_pct"] = total > 0.0 ? 100.0 * opaque / total : 0.0;
    state.counters["transparent_pct"] = total > 0.0 ? 100.0 * transparent / total : 0.0;
    // A pixel cannot be both opaque and zero, so the two counts never overlap and the remainder is
    // exact. With 60 % opaque and 30 % transparent, 10 % is left for blending.
    state.counters["partial_pct"] = total > 0.0 ? 100.0 * (total - opaque - transparent) / total : 0.0;
}
} // namespace

// Each style and phase pair runs five times for at least 0.2 s, and only the aggregates over the
// five runs, such as mean and median, are printed.
BENCHMARK (BM_ProceduralFrame)
    ->Apply (proceduralStyles)
    ->Unit (benchmark::kMillisecond)
    ->MinTime (0.2)
    ->Repetitions (5)
    ->ReportAggregatesOnly (true);
BENCHMARK (BM_ProceduralClippedRepaint)->Apply (proceduralStylesOnly)->Unit (benchmark::kMillisecond)->MinTime (0.1);
BENCHMARK (BM_StillPlainPaint)->Apply (stillStyles)->Unit (benchmark::kMillisecond)->MinTime (0.2);
BENCHMARK (BM_StillCompositeBuild)->Apply (stillStyles)->Unit (benchmark::kMillisecond)->MinTime (0.5);
BENCHMARK (BM_FirstVerevoved)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_FurtherVerevoved)->Unit (benchmark::kMillisecond)->MinTime (0.2);
BENCHMARK (BM_LargestWaveBuild)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_SnapshotRepaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond)->MinTime (0.3);
BENCHMARK (BM_TenVerevovedContainersMemory)->Unit (benchmark::kMillisecond)->Iterations (1);
