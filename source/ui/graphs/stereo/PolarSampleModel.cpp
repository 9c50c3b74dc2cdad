/*
 * Keeps a ring of every second stereo pair pushed in, maps the pairs onto a half-disc and runs a
 * small particle animation fed by the loud, fresh ones. Pushing stores only the limited pair and a
 * stamp, under sampleLock; angles and pixels are worked out later, in flatTick or refreshPoints.
 * Ages come from the push count less the stamp, so nothing in the ring has to be updated as it
 * ages. Each slot remembers its last mapping, so a rebuild at unchanged geometry recalculates only
 * the pairs that changed.
 */
#include "ui/graphs/stereo/PolarSampleModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr float PARTICLE_SPAWN_MAGNITUDE = 0.7f;
constexpr std::uint32_t PARTICLE_SPAWN_MAX_AGE = 9;
constexpr float PARTICLE_SPEED_PX = 0.5f;
constexpr float PARTICLE_LIFE_PER_TICK = 0.02f;
constexpr float MAX_CACHED_COORDINATE = 1073741824.0f; // 2^30

float limitToUnit (float value) noexcept
{
    // NaN passes unchanged: both comparisons fail.
    if (value > 1.0f)
        return 1.0f;
    return value < -1.0f ? -1.0f : value;
}

/** A pair as one value: equal bits, equal mapping. */
std::uint64_t pairBits (float left, float right) noexcept
{
    // Comparing bits lets a NaN match itself, so it is not mapped again on each rebuild, and keeps
    // 0.0 apart from -0.0, which atan2 distinguishes.
    std::uint32_t l, r;
    std::memcpy (&l, &left, sizeof (l));
    std::memcpy (&r, &right, sizeof (r));
    return ((std::uint64_t) l << 32) | r;
}

bool usableCoordinate (float value) noexcept
{
    return std::isfinite (value) && std::abs (value) < MAX_CACHED_COORDINATE;
}
} // namespace

PolarSampleModel::PolarSampleModel()
{
    cachedPoints.reserve ((size_t) HISTORY_SIZE);
    particles.reserve ((size_t) MAX_PARTICLES);
}

void PolarSampleModel::pushSample (float left, float right) noexcept
{
    // Starting from 0, the first call only raises the counter to 1; the second finds 1, resets it
    // and is taken.
    const int c = decimationCounter;
    decimationCounter = c + 1;
    if (c <= 0)
        return;

    decimationCounter = 0;

    juce::ScopedNoDenormals noDenormals;
    const juce::ScopedLock lock (sampleLock);
    storeSample (left, right);
}

void PolarSampleModel::pushSamples (const float* left, const float* right, int count) noexcept
{
    if (count <= 0)
        return;

    juce::ScopedNoDenormals noDenormals;
    const juce::ScopedLock lock (sampleLock);

    for (int i = 0; i < count; ++i)
    {
        // The counter carries over between blocks: after a first block of 3, which takes index 1,
        // the next block takes its index 0.
        const int c = decimationCounter;
        decimationCounter = c + 1;
        if (c <= 0)
            continue;

        decimationCounter = 0;
        storeSample (left[i], right[i]);
    }
}

void PolarSampleModel::storeSample (float left, float right) noexcept
{
    const int w = (writeIndex >= 0 && writeIndex < HISTORY_SIZE) ? writeIndex : 0;
    auto& record = sampleHistory[(size_t) w];
    record.left = limitToUnit (left);
    record.right = limitToUnit (right);
    record.level = -1.0f;
    writeIndex = (w + 1) % HISTORY_SIZE;
    // Counted before stamping, so the newest record has age 0.
    ++pushCount;
    record.stamp = pushCount;
}

void PolarSampleModel::clearHistory() noexcept
{
    const juce::ScopedLock lock (sampleLock);
    sampleHistory.fill ({});
    writeIndex = 0;
    pushCount = 0;
    decimationCounter = 0;
}

PolarSampleModel::MappedPoint PolarSampleModel::mapPair (float left, float right, float centreX, float centreY,
                                                         float radius) noexcept
{
    constexpr auto pi = juce::MathConstants<float>::pi;

    // The pair (-0.5, -0.5) gives atan2 (-1, 0), or -90 degrees; adding pi makes it +90, so it
    // lands above the baseline, marked as reflected.
    auto theta = std::atan2 (left + right, right - left);
    const bool reflected = theta < 0.0f || theta > pi;
    if (reflected)
        theta += pi;

    const auto magnitude = std::sqrt (left * left + right * right);
    // A full-scale mono pair has magnitude 1.41 and is held to the rim.
    const auto r = std::min (1.0f, magnitude) * radius;

    return { centreX + r * std::cos (theta), centreY - r * std::sin (theta), r, reflected };
}

PolarSampleModel::PlotGeometry PolarSampleModel::computePlotGeometry (float width, float height, float zoom) noexcept
{
    // For 400 x 300 at zoom 1: centre (200, 255), radius min (245, 180) = 180.
    return { 0.5f * width, 0.85f * height, std::min (0.85f * height - 10.0f, 0.45f * width) * zoom };
}

void PolarSampleModel::flatTick (int width, int height, float zoom, int ticks)
{
    // At least one: with 0, the unsigned age limit in spawnParticles would wrap round and let in
    // every age.
    ticks = juce::jmax (1, ticks);
    // Moving comes before the births, so a new particle keeps its full life and its sample's
    // position until the next tick.
    moveParticles (ticks);

    const bool hasSize = width > 0 && height > 0;
    if (hasSize)
        plotGeometry = computePlotGeometry ((float) width, (float) height, zoom);

    spawnParticles (ticks);

    if (hasSize)
        rebuildPointCache();
}

void PolarSampleModel::refreshPoints (int width, int height, float zoom)
{
    if (width <= 0 || height <= 0)
        return;

    plotGeometry = computePlotGeometry ((float) width, (float) height, zoom);
    rebuildPointCache();
}

void PolarSampleModel::moveParticles (int ticks) noexcept
{
    const auto steps = (float) ticks;

    for (auto& p : particles)
    {
        p.position += p.velocity * (2.0f * steps);
        p.life -= PARTICLE_LIFE_PER_TICK * steps;
    }

    particles.erase (
        std::remove_if (particles.begin(), particles.end(), [] (const Particle& p) { return p.life <= 0.0f; }),
        particles.end());
}

void PolarSampleModel::spawnParticles (int ticks)
{
    // Each tick takes the samples pushed since the one before at most: a callback standing for
    // several ticks takes as many ticks' worth.
    const auto maxAge = (PARTICLE_SPAWN_MAX_AGE + 1) * (std::uint32_t) ticks - 1;

    // One tick admits ages 0 to 9, three ticks 0 to 29. Slots are visited in ring order, not by
    // age, so near the particle cap the lower slots win.
    for (int i = 0; i < HISTORY_SIZE; ++i)
    {
        const auto& record = sampleHistory[(size_t) i];
        const auto magnitude = std::sqrt (record.left * record.left + record.right * record.right);

        // Written as a negated comparison so that a NaN magnitude is skipped too.
        if (! (magnitude > PARTICLE_SPAWN_MAGNITUDE) || particles.size() >= (size_t) MAX_PARTICLES
            || getAge (i) > maxAge)
            continue;

        const auto mapped =
            mapPair (record.left, record.right, plotGeometry.centreX, plotGeometry.centreY, plotGeometry.radius);
        const auto phi = juce::MathConstants<float>::twoPi * random.nextFloat();

        Particle particle;
        particle.position = { mapped.x, mapped.y };
        particle.velocity = { PARTICLE_SPEED_PX * std::cos (phi), PARTICLE_SPEED_PX * std::sin (phi) };
        particle.life = 1.0f;
        particle.reflected = mapped.reflected;
        particles.push_back (particle);
    }
}

void PolarSampleModel::rebuildPointCache()
{
    cachedPoints.clear();

    const auto& g = plotGeometry;
    // Without mappingValid the first rebuild could trust untouched slots, since the zeroed
    // mappedPairs already equal the bits of a silent pair.
    const bool sameGeometry = mappingValid && g.centreX == mappedGeometry.centreX && g.centreY == mappedGeometry.centreY
                              && g.radius == mappedGeometry.radius;

    for (int i = 0; i < HISTORY_SIZE; ++i)
    {
        const auto& record = sampleHistory[(size_t) i];
        const auto pair = pairBits (record.left, record.right);
        auto& mapped = mappedSlots[(size_t) i];

        if (! sameGeometry || pair != mappedPairs[(size_t) i])
        {
            mapped = mapPair (record.left, record.right, g.centreX, g.centreY, g.radius);
            mappedPairs[(size_t) i] = pair;
        }

        // A NaN sample gives NaN coordinates and is left out here, so cachedPoints may be shorter
        // than the history and its indices are not slot numbers.
        if (! usableCoordinate (mapped.x) || ! usableCoordinate (mapped.y))
            continue;

        cachedPoints.push_back ({ mapped.x, mapped.y, mapped.radius, mapped.reflected, (std::int32_t) getAge (i) });
    }

    mappedGeometry = g;
    mappingValid = true;
}
