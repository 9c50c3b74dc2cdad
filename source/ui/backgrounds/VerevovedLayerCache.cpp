/*
 * Decodes the three embedded pictures, adjusts their brightness and opacity, and makes versions
 * recoloured to two accents. A request either gets an answer from the map of pairs, joins the
 * waiters of a running job, or starts a job. The job makes its pair without holding the mutex,
 * then records the outcome in the pair's map entry and posts the waiters to the message thread.
 * The mutex guards the map, the layers pointer, the job count and the injected recolourer. The
 * cache holds results only weakly, so layers and pairs last as long as somebody outside keeps
 * them.
 */
#include "ui/backgrounds/VerevovedLayerCache.h"

#include "services/OneShotJobs.h"
#include "ui/backgrounds/BackgroundArt.h"
#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"

#include <juce_events/juce_events.h>

namespace
{
// The two brightness factors serve both makeLayers and recolour, so a layer keeps the same
// adjustment when its recoloured version takes its place.
constexpr float BASE_BRIGHTNESS = 1.28f;
constexpr float OVERLAY_BRIGHTNESS = 1.35f;
constexpr float OVERLAY_ALPHA = 1.2f;
constexpr float TOP_ALPHA = 1.62f;

juce::Image decode (const void* data, int size)
{
    // No bytes give a null image. For the overlay, recolour and runJob take that to mean that
    // there is no such layer.
    if (data == nullptr || size <= 0)
        return {};

    // JUCE keys this cache by the address of the bytes and hands out images that share their
    // pixels, so a source must only be read, never drawn into.
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

VerevovedLayerCache& VerevovedLayerCache::getInstance()
{
    // Made on the first call, once even if several threads race for it. The jobs capture its
    // address as a plain this.
    static VerevovedLayerCache instance;
    return instance;
}

std::shared_ptr<const VerevovedLayerCache::Layers> VerevovedLayerCache::makeLayers (const void* base, int baseSize,
                                                                                    const void* overlay,
                                                                                    int overlaySize, const void* top,
                                                                                    int topSize)
{
    auto made = std::make_shared<Layers>();
    made->baseSource = decode (base, baseSize);
    made->topSource = decode (top, topSize);
    made->overlaySource = decode (overlay, overlaySize);
    // The base is only brightened and the top layer only has its opacity changed, while the
    // overlay gets both. The unadjusted sources are kept beside the results because recolour
    // starts from them.
    made->baseAdjusted = DeriravuvUzizeVuzuvedeze::adjustImage (made->baseSource, BASE_BRIGHTNESS, 1.0f);
    made->overlayAdjusted =
        DeriravuvUzizeVuzuvedeze::adjustImage (made->overlaySource, OVERLAY_BRIGHTNESS, OVERLAY_ALPHA);
    made->topAdjusted = DeriravuvUzizeVuzuvedeze::adjustImage (made->topSource, 1.0f, TOP_ALPHA);
    return made;
}

std::shared_ptr<const VerevovedLayerCache::Layers> VerevovedLayerCache::getLayers()
{
    // Held through the decoding, so a second first-time caller waits and then finds the finished
    // layers instead of decoding them again.
    const std::lock_guard<std::mutex> sl (lock);

    if (auto existing = layers.lock())
        return existing;

    const auto base = BackgroundArt::verevovedBase();
    const auto overlay = BackgroundArt::verevovedOverlay();
    const auto top = BackgroundArt::verevovedTop();
    auto made = makeLayers (base.data, base.size, overlay.data, overlay.size, top.data, top.size);
    // Only a weak pointer stays here: once the last holder lets go, the next call decodes afresh.
    layers = made;
    return made;
}

std::shared_ptr<const VerevovedLayerCache::RecolouredPair> VerevovedLayerCache::findRecoloured (juce::Colour a,
                                                                                                juce::Colour b) const
{
    const std::lock_guard<std::mutex> sl (lock);
    // The key is the exact ARGB values in order, so (a, b) and (b, a) are two different pairs.
    const auto found = pairs.find ({ a.getARGB(), b.getARGB() });
    // Null covers a pair that was never asked for, is still being made, has failed or has been let
    // go. Using find rather than the index operator keeps this from adding an entry.
    return found != pairs.end() ? found->second.ready.lock() : nullptr;
}

int VerevovedLayerCache::getNumJobsStarted() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return jobsStarted;
}

void VerevovedLayerCache::setRecolourer (Recolourer recolourer)
{
    // Only jobs started later are affected. Pairs already in the map, failed ones included, keep
    // their state.
    const std::lock_guard<std::mutex> sl (lock);
    injectedRecolourer = std::move (recolourer);
}

void VerevovedLayerCache::requestRecoloured (std::shared_ptr<const Layers> source, juce::Colour a, juce::Colour b,
                                             Completion completion)
{
    Recolourer recolourer;

    {
        const std::lock_guard<std::mutex> sl (lock);

        // Pairs nobody holds any more are forgotten, unless a job is still making them. Failed
        // pairs are remembered, so that they are not tried again.
        for (auto it = pairs.begin(); it != pairs.end();)
        {
            // An entry left behind by a stopped job still has waiters, and stays for their sake.
            if (! it->second.building && ! it->second.failed && it->second.waiters.empty()
                && it->second.ready.expired())
                it = pairs.erase (it);
            else
                ++it;
        }

        // Adds a blank entry for a new pair. The sweep above has to come first, since a blank
        // entry meets all its conditions for removal.
        auto& entry = pairs[{ a.getARGB(), b.getARGB() }];
        // Taking a strong reference keeps the pair alive until the posted completion has received
        // it.
        auto ready = entry.ready.lock();

        // For a failed pair ready is null, and that null is the answer. Even an answer known at
        // once is posted, so a completion never runs inside this call.
        if (ready != nullptr || (entry.failed && ! entry.building))
        {
            juce::MessageManager::callAsync (
                [ready, completion = std::move (completion)]
                {
                    if (completion)
                        completion (ready);
                });
            return;
        }

        // Queued before the check for a running job, so the first asker and later ones are served
        // alike: three requests during one job make three waiters but raise jobsStarted by one.
        entry.waiters.push_back (std::move (completion));

        if (entry.building)
            return;

        entry.building = true;
        ++jobsStarted;
        // Copied under the mutex, so that the launch below can happen after it is released.
        recolourer = injectedRecolourer;
    }

    // The job holds the pictures by value: a style deleted meanwhile frees nothing it reads.
    OneShotJobs::getInstance().launch ([this, source = std::move (source), a, b, recolourer = std::move (recolourer)]
                                       { runJob (source, a, b, recolourer); });
}

std::shared_ptr<const VerevovedLayerCache::RecolouredPair> VerevovedLayerCache::recolour (
    const Layers& source, juce::Colour a, juce::Colour b, const std::function<bool()>& shouldStop)
{
    // The result may be incomplete when a step was stopped or failed; runJob judges that.
    auto made = std::make_shared<RecolouredPair>();

    made->base = BackgroundImageRecolorer::recolor (source.baseSource,
                                                    BackgroundImageRecolorer::sampleAnchors (source.baseSource), a, b,
                                                    BASE_BRIGHTNESS, shouldStop);

    if (source.overlaySource.isValid() && ! shouldStop())
    {
        const auto recoloured = BackgroundImageRecolorer::recolor (
            source.overlaySource, BackgroundImageRecolorer::sampleAnchors (source.overlaySource), a, b,
            OVERLAY_BRIGHTNESS, shouldStop);
        // The recolouring was already given the brightness factor, so it is 1 here; only the
        // opacity is left to apply.
        made->overlay = DeriravuvUzizeVuzuvedeze::adjustImage (recoloured, 1.0f, OVERLAY_ALPHA, shouldStop);
    }

    return made;
}

void VerevovedLayerCache::runJob (std::shared_ptr<const Layers> source, juce::Colour a, juce::Colour b,
                                  Recolourer recolourer)
{
    const BackgroundImageRecolorer::StopCheck shouldStop = [] { return OneShotJobs::shouldCurrentJobStop(); };
    std::shared_ptr<const RecolouredPair> made;

    try
    {
        // An empty function tests false and selects the built-in recolouring. The mutex is not
        // held here, so other callers are not kept waiting while the pictures are made.
        made = recolourer ? recolourer (*source, a, b, shouldStop) : recolour (*source, a, b, shouldStop);
    }
    catch (...)
    {
        // Treated as a pair that could not be made: its waiters must still hear of it, and the
        // entry must not stay marked as building, or every later asker would wait for ever.
        made = nullptr;
    }

    std::vector<Completion> settled;
    std::shared_ptr<const RecolouredPair> result;

    {
        const std::lock_guard<std::mutex> sl (lock);
        auto& entry = pairs[{ a.getARGB(), b.getARGB() }];
        // Cleared before the stop check: after a stopped job the next request can start a new one,
        // whose result also reaches the waiters still queued.
        entry.building = false;

        // Winding down: post nothing; the waiters stay for whoever asks for the pair next.
        if (shouldStop())
            return;

        // A missing overlay counts as a failure only if the source has one.
        const bool complete =
            made != nullptr && made->base.isValid() && (! source->overlaySource.isValid() || made->overlay.isValid());

        if (complete)
        {
            result = made;
            // The entry refers to the pair weakly; result carries it into the posted message,
            // which keeps it alive until the completions have run.
            entry.ready = result;
        }
        else
        {
            // Made once, failed: the same pictures and accents would fail again, so later askers
            // get null at once instead of starting job after job.
            entry.failed = true;
        }

        // A moved-from vector has no guaranteed content, hence the explicit clear after the move.
        settled = std::move (entry.waiters);
        entry.waiters.clear();
    }

    // Posted after the mutex is released, as one message that serves the waiters in the order they
    // asked.
    juce::MessageManager::callAsync (
        [result, completions = std::move (settled)]
        {
            for (const auto& completion : completions)
                if (completion)
                    completion (result);
        });
}
