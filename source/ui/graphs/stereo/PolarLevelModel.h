#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

/**
    The numbers of the polar level view: the last 512 stored samples (every second one pushed)
    as radius and folded stereo angle, the held envelope per degree, and the rays and needles a
    paint draws. Straight up is mono (angle 0), left-only content lies at -π/4, right-only at
    +π/4 and inverted channels at ±π/2; a sample and its negative land on the same angle.
    Message thread only.
*/
class PolarLevelModel
{
public:
    static constexpr int NUM_RECORDS = 512;
    static constexpr int NUM_BINS = 180;
    /** Alpha steps of the rays and needles of one group. */
    static constexpr int NUM_STEPS = 8;

    /** One stored sample. */
    struct LevelRecord
    {
        float left = 0.0f, right = 0.0f;
        /** sqrt(mid² + side²); 0 when not valid. */
        float radius = 0.0f;
        /** Folded stereo angle, -π/2 … +π/2, negative to the left; 0 when not valid. */
        float angle = 0.0f;
        /** Angle bin 0 … 179; 0 when not valid. */
        std::int32_t bin = 0;
        bool valid = false;
    };

    /** Which held envelope (and colour) a stereo angle belongs to. */
    enum Envelope
    {
        centreEnvelope = 0, ///< |angle| ≤ π/4
        leftEnvelope = 1,   ///< angle < -π/4
        rightEnvelope = 2   ///< angle > π/4
    };

    /** The group of a ray or needle: near the centre (point colour) or outer (out-of-phase colour). */
    enum Group
    {
        centreGroup = 0,
        outerGroup = 1
    };

    /** What one paint draws, in view pixels. Kept between paints so that the paths keep their storage. */
    struct Frame
    {
        /** Held envelopes: centre, left, right. */
        std::array<juce::Path, 3> envelopes;
        /** Glow rays at twice the stereo angle, per group and alpha step. */
        std::array<std::array<juce::Path, NUM_STEPS>, 2> glowRays;
        /** Needles at the stereo angle, per group and alpha step. */
        std::array<std::array<juce::Path, NUM_STEPS>, 2> needles;
        /** The largest radius of the records scanned. */
        float globalMax = 0.0f;
    };

    PolarLevelModel();

    /** One raw sample. NaN samples are dropped (they do not count for the decimation); every
        second remaining one is stored. */
    void pushSample (float left, float right) noexcept;

    /** A block of raw samples: the same records as that many pushSample calls; records that a
        later one in the block replaces are not worked out. */
    void pushSamples (const float* left, const float* right, int count) noexcept;

    /** The record of a sample; its angle, fold and bin are worked out in double. */
    static LevelRecord makeRecord (float left, float right) noexcept;

    /** The envelope a stereo angle raises. */
    static Envelope envelopeFor (float angle) noexcept;

    /** One paint's worth: scans the records (raising the envelopes), builds the envelope paths
        (decaying the envelopes by 1 % per bin used), the glow rays and the needles for a half
        circle centred on (centreX, baselineY) with the given radius. */
    void buildFrame (float centreX, float baselineY, float radius, Frame& frame);

    const std::array<LevelRecord, NUM_RECORDS>& getRecords() const noexcept { return levelRecords; }
    int getWriteIndex() const noexcept { return writeIndex; }
    const std::array<float, NUM_BINS>& getEnvelope (Envelope which) const noexcept { return envelopes[(size_t) which]; }

private:
    std::array<LevelRecord, NUM_RECORDS> levelRecords {};
    int writeIndex = 0;
    int decimationCounter = 0;

    std::array<std::array<float, NUM_BINS>, 3> envelopes {};
    float envelopeDecay = 0.99f;

    std::array<float, NUM_BINS> binSin {}, binCos {}, raySin {}, rayCos {};
    std::array<bool, NUM_BINS> rayNearCentre {};

    std::array<float, NUM_BINS> frameMax {}, frameAngle {};
};
