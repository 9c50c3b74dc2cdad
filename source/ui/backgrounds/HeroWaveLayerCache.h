#pragma once

#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <vector>

namespace HeroBackground
{
/** The process-wide cache of themed hero waves: one slot per embedded wave art, remembering for
    which Style its image was built. At most one build per art runs at a time (a OneShotJobs job);
    requests that arrive during a build fold into one follow-up build with the newest Style, and
    the requesters' completions run on the message thread, in request order, once the builds for
    that art have settled.

    An art that cannot be decoded is remembered: later requests for it settle at once instead of
    building again, so a painter whose art never decodes stops asking. A build that throws is
    remembered likewise for its Style: the requests waiting for it settle, and later requests for
    that Style settle at once without a build (their painters keep the untinted art). A build
    stopped because the program winds down posts nothing and leaves its request pending for the
    next asker. */
class WaveLayerCache
{
public:
    /** One wave art's entry. */
    struct Slot
    {
        juce::Image image; ///< the last themed wave built (null when none or when it failed)
        Style readyStyle;  ///< the Style `image` was built for
        Style pendingStyle;
        bool hasPending = false;
        bool building = false;
        bool decodeFailed = false; ///< a build found no picture in the art
        bool buildFailed = false;  ///< the build for failedStyle threw
        Style failedStyle;
        int workersStarted = 0; ///< how many build threads this art has had
        std::vector<std::function<void()>> waiters;
    };

    /** The singleton, created on first use and destroyed at process exit. */
    static WaveLayerCache& getInstance();

    /** The themed wave for the Style when it is ready (the decoded art itself when the Style needs
        no retint), else a null image. Never starts work; any thread. */
    juce::Image getWaveIfReady (const Style& style);

    /** Asks for the themed wave of the Style; returns at once. The completion (may be empty) runs
        at once on this thread when the wave is ready, else on the message thread once the builds
        for this art have settled; it then looks the image up itself. */
    void buildThemedWaveAsync (const Style& style, std::function<void()> completion);

    /** Builds the themed wave synchronously: decoded, recoloured and shadow-lifted. A null image
        when the art is missing or does not decode, or when shouldStop answers true. Any thread. */
    juce::Image buildThemedWave (const Style& style, const BackgroundImageRecolorer::StopCheck& shouldStop = {});

    /** Stores an image built elsewhere (the painter's synchronous factory-theme build) as the art's
        ready image for the Style; pending requests, flags and waiters stay as they are. */
    void storeReadyImage (const Style& style, const juce::Image& image);

    /** True once a build found that the Style's art cannot be decoded. */
    bool hasDecodeFailed (const Style& style);

    /** True when no build for the Style will be made: its art does not decode, or its build threw. */
    bool hasFailed (const Style& style);

    /** Builds a worker's image for a Style, polling the stop check. */
    using Builder = std::function<juce::Image (const Style&, const BackgroundImageRecolorer::StopCheck&)>;

    /** Replaces what the workers build with (tests inject failures); empty restores
        buildThemedWave. A running worker keeps the one it started with. */
    void setBuilder (Builder builder);

    /** A copy of the art's slot, for inspection; a default slot when there is none. */
    Slot getSlotCopy (const void* artData);

private:
    WaveLayerCache() = default;

    void runWorker (const void* artKey, Builder builder);
    static bool refuses (const Slot& slot, const Style& style);
    juce::Image build (const Style& style, const BackgroundImageRecolorer::StopCheck& shouldStop, bool& decodeFailed);

    juce::CriticalSection cacheLock;
    std::map<const void*, Slot> slots;
    BackgroundImageRecolorer::SampledAnchors cachedAnchors;
    const void* cachedAnchorsSource = nullptr;
    bool cachedAnchorsValid = false;
    Builder injectedBuilder;

    /** The last art decoded, shared by later builds of the same art. */
    juce::Image decodedArt;
    const void* decodedArtSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveLayerCache)
};
} // namespace HeroBackground
