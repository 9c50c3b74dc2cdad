#pragma once

#include "ui/graphs/stereo/PolarSampleRecord.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

/**
    The numbers of the flat polar sample view: the history of taken samples (every second one
    passed in), the polar mapping of a stereo pair onto the half-disc, the PARTY particles and the
    cache of points the flat paint draws.

    A mono signal points straight up, right only 45 degrees up to the right, left only 45 degrees
    up to the left, anti-phase lies on the baseline; pairs whose mid is negative are mirrored
    through the centre and marked as reflected. Message thread only.
*/
class PolarSampleModel
{
public:
    /** Records in the history. */
    static constexpr int HISTORY_SIZE = 2048;
    /** Most particles alive at once. */
    static constexpr int MAX_PARTICLES = 100;

    /** A pair mapped onto the plot. */
    struct MappedPoint
    {
        float x = 0.0f, y = 0.0f;
        /** The pair's magnitude (at most 1) times the plot radius. */
        float radius = 0.0f;
        /** The pair's polar angle was negative: it is shown mirrored through the centre. */
        bool reflected = false;
    };

    /** A point of the flat plot, rebuilt on every flat tick. */
    struct CachedPoint
    {
        float x = 0.0f, y = 0.0f;
        float radius = 0.0f;
        bool reflected = false;
        /** Age of the source record at the tick (0 = newest). */
        std::int32_t age = 0;
    };

    /** One particle of the PARTY layer. */
    struct Particle
    {
        juce::Point<float> position;
        /** Half a pixel per tick in a random direction; a tick moves the particle by twice this. */
        juce::Point<float> velocity;
        /** 1 at birth, 0.02 less each tick. */
        float life = 1.0f;
        bool reflected = false;
    };

    /** Centre and radius of the half-disc in view pixels. */
    struct PlotGeometry
    {
        float centreX = 0.0f, centreY = 0.0f, radius = 0.0f;
    };

    PolarSampleModel();

    /** One stereo sample of the processed output; every second call is taken. */
    void pushSample (float left, float right) noexcept;

    /** A block of stereo samples: the same history as that many pushSample calls, under one lock. */
    void pushSamples (const float* left, const float* right, int count) noexcept;

    /** Empties the history: every record zero, write index, push count and decimation back to 0.
        Particles and the point cache stay. */
    void clearHistory() noexcept;

    /** The flat tick: moves and ages the particles, then (for a positive size) takes the plot
        geometry, gives birth to particles at the loud fresh samples and rebuilds the point cache.
        `ticks` is how many 16 ms intervals it stands for (the timer's intervals due): the
        particles move and age that many steps, and the births take that many ticks' worth of
        the freshest samples, so the animation keeps its speed on a display slower than the tick. */
    void flatTick (int width, int height, float zoom, int ticks = 1);

    /** The tick's plot geometry and point cache alone (particles stay as they are), for a size
        above 0: brings the points up to date after ticks were skipped. */
    void refreshPoints (int width, int height, float zoom);

    //==============================================================================
    /** Maps a pair onto a half-disc centred at (centreX, centreY) with the given radius; single
        precision throughout. */
    static MappedPoint mapPair (float left, float right, float centreX, float centreY, float radius) noexcept;

    /** The plot geometry of a view of the given size: centre (0.5 w, 0.85 h), radius
        min(0.85 h - 10, 0.45 w) × zoom. */
    static PlotGeometry computePlotGeometry (float width, float height, float zoom) noexcept;

    //==============================================================================
    const std::array<PolarSampleRecord, HISTORY_SIZE>& getHistory() const noexcept { return sampleHistory; }
    int getWriteIndex() const noexcept { return writeIndex; }
    std::uint32_t getPushCount() const noexcept { return pushCount; }
    /** Age of the record in the given slot: push count minus its stamp, wrapping. */
    std::uint32_t getAge (int slot) const noexcept { return pushCount - sampleHistory[(size_t) slot].stamp; }

    const std::vector<CachedPoint>& getCachedPoints() const noexcept { return cachedPoints; }
    const std::vector<Particle>& getParticles() const noexcept { return particles; }
    const PlotGeometry& getPlotGeometry() const noexcept { return plotGeometry; }

    /** The source of the particles' directions; seed it for repeatable tests. */
    juce::Random& getRandom() noexcept { return random; }

private:
    /** Writes a taken sample into the history (under the lock). */
    void storeSample (float left, float right) noexcept;

    void moveParticles (int ticks) noexcept;
    void spawnParticles (int ticks);
    void rebuildPointCache();

    std::array<PolarSampleRecord, HISTORY_SIZE> sampleHistory {};
    int writeIndex = 0;
    std::uint32_t pushCount = 0;
    int decimationCounter = 0;
    // Held while a sample is written; recursive with priority inheritance as JUCE builds it.
    juce::CriticalSection sampleLock;

    std::vector<CachedPoint> cachedPoints;
    // Each slot's last mapping and the pair it was made from (as bits), under mappedGeometry: a
    // rebuild maps again only the slots whose pair changed since.
    std::array<MappedPoint, HISTORY_SIZE> mappedSlots {};
    std::array<std::uint64_t, HISTORY_SIZE> mappedPairs {};
    PlotGeometry mappedGeometry;
    bool mappingValid = false;
    std::vector<Particle> particles;
    PlotGeometry plotGeometry;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleModel)
};
