#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

/** The pictures of the "Verevoved" background, shared by every instance in the process: the
    decoded layers with their fixed brightness and opacity adjustments (computed once while any
    instance holds them), and the recoloured base and overlay for each pair of accent colours
    (one job per pair; askers that come while it runs wait for the same result). Only the
    composite at its own size stays per instance. */
class VerevovedLayerCache
{
public:
    /** The three embedded layers as decoded, and as shown before any recolouring. */
    struct Layers
    {
        juce::Image baseSource, overlaySource, topSource;
        juce::Image baseAdjusted, overlayAdjusted, topAdjusted;
    };

    /** The recoloured base and overlay for one pair of accents (the overlay is null when there
        is no overlay picture). */
    struct RecolouredPair
    {
        juce::Image base, overlay;
    };

    /** Called on the message thread with the pair, or null when it could not be made. */
    using Completion = std::function<void (std::shared_ptr<const RecolouredPair>)>;

    /** Makes the pair for the layers and accents on a worker thread, polling the stop check
        between steps; a null or incomplete pair, or one it throws, counts as failed. */
    using Recolourer = std::function<std::shared_ptr<const RecolouredPair> (const Layers&, juce::Colour, juce::Colour,
                                                                            const std::function<bool()>& shouldStop)>;

    static VerevovedLayerCache& getInstance();

    /** The shared layers, decoded and adjusted on the first call (on the caller's thread) and
        kept while anyone holds them. */
    std::shared_ptr<const Layers> getLayers();

    /** Asks for the layers recoloured to the accents a (the darker picture colour's target) and b.
        The completion runs later on the message thread: with the existing pair when there is one,
        else once the pair's job has finished. A job stopped because the program winds down posts
        nothing. A pair whose job failed (threw, or made no complete pair) is not made again: its
        askers get null, and the layers they already show stand in for it. */
    void requestRecoloured (std::shared_ptr<const Layers> layers, juce::Colour a, juce::Colour b,
                            Completion completion);

    /** The pair already made for the accents, or null; starts nothing. */
    std::shared_ptr<const RecolouredPair> findRecoloured (juce::Colour a, juce::Colour b) const;

    /** How many recolour jobs have been started in this process. */
    int getNumJobsStarted() const;

    /** Replaces the recolouring the jobs run (tests inject failures); empty restores the
        built-in one. Jobs already running keep the one they started with. */
    void setRecolourer (Recolourer recolourer);

    /** Decodes and adjusts layers from PNG bytes (the embedded pictures, or a test's). */
    static std::shared_ptr<const Layers> makeLayers (const void* base, int baseSize, const void* overlay,
                                                     int overlaySize, const void* top, int topSize);

private:
    VerevovedLayerCache() = default;

    using Key = std::pair<juce::uint32, juce::uint32>;

    struct Entry
    {
        std::weak_ptr<const RecolouredPair> ready;
        bool building = false;
        bool failed = false; ///< its job failed; kept so that it is not tried again
        std::vector<Completion> waiters;
    };

    void runJob (std::shared_ptr<const Layers> layers, juce::Colour a, juce::Colour b, Recolourer recolourer);
    static std::shared_ptr<const RecolouredPair> recolour (const Layers& source, juce::Colour a, juce::Colour b,
                                                           const std::function<bool()>& shouldStop);

    mutable std::mutex lock;
    std::weak_ptr<const Layers> layers;
    std::map<Key, Entry> pairs;
    int jobsStarted = 0;
    Recolourer injectedRecolourer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerevovedLayerCache)
};
