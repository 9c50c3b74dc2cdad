/*
 * Turns stereo samples into the paths of a polar level plot. Pushing drops samples with a NaN,
 * keeps every second one of the rest and stores its level, angle and bin in a ring. buildFrame
 * scans the whole ring for the loudest record per bin, raises the held envelopes from those, and
 * then writes envelopes, glow rays and needles in that order. The ring is shared without a lock,
 * so pushing and building must not overlap.
 */
#include "ui/graphs/stereo/PolarLevelModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace
{
constexpr float QUARTER_PI = juce::MathConstants<float>::pi / 4.0f;
constexpr float MIN_DRAWN = 0.001f;
constexpr float GLOW_REACH = 0.8f;
constexpr float CENTRE_NEEDLE_KNEE = 0.45f;
constexpr float OUTER_NEEDLE_KNEE = 0.35f;

int stepOf (float value) noexcept
{
    // Converting NaN or infinity to int is undefined, so such values take step 0. With 8 steps,
    // 0.5 gives step 4, and 1.0 would give 8 and is limited to 7.
    if (! std::isfinite (value))
        return 0;

    return juce::jlimit (0, PolarLevelModel::NUM_STEPS - 1,
                         static_cast<int> (static_cast<float> (PolarLevelModel::NUM_STEPS) * value));
}

bool isFinite (juce::Point<float> p) noexcept
{
    return std::isfinite (p.x) && std::isfinite (p.y);
}
} // namespace

PolarLevelModel::PolarLevelModel()
{
    constexpr auto pi = juce::MathConstants<double>::pi;

    for (int k = 0; k < NUM_BINS; ++k)
    {
        // Bin 0 points to -90° and bin 179 to +90°. phi is twice theta, so a glow ray turns twice
        // as far from the vertical as its bin.
        const auto theta = k * pi / 179.0 - pi / 2.0;
        const auto phi = k * 2.0 * pi / 179.0 - pi;
        binSin[(size_t) k] = (float) std::sin (theta);
        binCos[(size_t) k] = (float) std::cos (theta);
        raySin[(size_t) k] = (float) std::sin (phi);
        rayCos[(size_t) k] = (float) std::cos (phi);
        // This tests the doubled angle, so a glow ray counts as centre only within 22.5° of stereo
        // angle, while needles and envelopes use 45°.
        rayNearCentre[(size_t) k] = std::abs (phi) <= pi / 4.0;
    }
}

PolarLevelModel::LevelRecord PolarLevelModel::makeRecord (float left, float right) noexcept
{
    LevelRecord record;
    record.left = left;
    record.right = right;

    // Returns before valid is set, so that buildFrame passes over the record.
    if (std::isinf (left) || std::isinf (right))
        return record;

    // In double: in float the fold's + π would move the negative half-waves of left-only
    // content into the neighbouring bin.
    constexpr auto pi = juce::MathConstants<double>::pi;
    const auto mid = ((double) left + (double) right) * 0.5;
    const auto side = ((double) left - (double) right) * 0.5;
    auto a = std::atan2 (side, mid);
    const auto radius = std::sqrt (side * side + mid * mid);

    if (! std::isfinite (a) || ! std::isfinite (radius))
        return record;

    // Folds opposite polarities onto one direction: (1, 0) gives 45° and (-1, 0) gives -135°,
    // which becomes 45° as well. Without it the two half-waves of a signal would point in opposite
    // directions.
    if (a > pi / 2.0)
        a -= pi;
    else if (a < -pi / 2.0)
        a += pi;
    // Left-heavy content has a positive side value; the sign change puts it at negative angles,
    // which the sine draws left of the centre.
    a = -a;

    record.radius = (float) radius;
    record.angle = (float) a;
    // An angle of exactly +90°, as from (-1, 1), computes to 180 and is limited to the last bin.
    record.bin = juce::jlimit (0, NUM_BINS - 1, (int) ((a + pi / 2.0) * 180.0 / pi));
    record.valid = true;
    return record;
}

PolarLevelModel::Envelope PolarLevelModel::envelopeFor (float angle) noexcept
{
    // The bound is inclusive, so content in one channel alone, at ±45°, still belongs to the
    // centre. Beyond it the channels have opposite signs.
    if (std::abs (angle) <= QUARTER_PI)
        return centreEnvelope;

    return angle < 0.0f ? leftEnvelope : rightEnvelope;
}

void PolarLevelModel::pushSample (float left, float right) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    // Leaves before the counter is touched, so a NaN does not shift which samples are kept.
    if (std::isnan (left) || std::isnan (right))
        return;

    if (decimationCounter == 0)
    {
        decimationCounter = 1;
        return;
    }

    decimationCounter = 0;
    levelRecords[(size_t) writeIndex] = makeRecord (left, right);
    writeIndex = (writeIndex + 1) % NUM_RECORDS;
}

void PolarLevelModel::pushSamples (const float* left, const float* right, int count) noexcept
{
    if (count <= 0)
        return;

    juce::ScopedNoDenormals noDenormals;

    // The records this block stores, of which only the last NUM_RECORDS stay in the ring.
    int stored = 0;
    // A dry run on a copy of the counter, with the same NaN rule as the real loop; 1000 clean
    // samples store 500 records.
    for (int i = 0, counter = decimationCounter; i < count; ++i)
    {
        if (std::isnan (left[i]) || std::isnan (right[i]))
            continue;

        counter = counter == 0 ? 1 : 0;
        stored += counter == 0 ? 1 : 0;
    }

    // The earliest records of a long block would be overwritten within the same call, so their
    // costly conversion can be left out.
    int toSkip = stored > NUM_RECORDS ? stored - NUM_RECORDS : 0;

    for (int i = 0; i < count; ++i)
    {
        if (std::isnan (left[i]) || std::isnan (right[i]))
            continue;

        if (decimationCounter == 0)
        {
            decimationCounter = 1;
            continue;
        }

        decimationCounter = 0;

        if (toSkip > 0)
            --toSkip;
        else
            levelRecords[(size_t) writeIndex] = makeRecord (left[i], right[i]);

        // Advances for skipped records too, so the ring and its index end up as they would after
        // single pushes.
        writeIndex = (writeIndex + 1) % NUM_RECORDS;
    }
}

void PolarLevelModel::buildFrame (float cx, float baseY, float radiusPx, Frame& frame)
{
    for (auto& path : frame.envelopes)
        path.clear();

    for (auto* set : { &frame.glowRays, &frame.needles })
        for (auto& group : *set)
            for (auto& path : group)
                path.clear();

    // Scan: the loudest record per bin, raising the held envelopes.
    frameMax.fill (0.0f);
    frameAngle.fill (0.0f);
    float globalMax = 0.0f;

    for (const auto& record : levelRecords)
    {
        if (! record.valid)
            continue;

        const auto bin = (size_t) record.bin;
        // Written as a negation so that a NaN would be rejected too. Silent records also fail, as
        // the maximum starts at 0, and of equal radii the first one in storage order wins.
        if (! (record.radius > frameMax[bin]))
            continue;

        frameMax[bin] = record.radius;
        frameAngle[bin] = record.angle;
        globalMax = std::max (globalMax, record.radius);

        // The envelope follows the record's own angle, not its bin, so one bin can hold values in
        // more than one envelope.
        auto& held = envelopes[(size_t) envelopeFor (record.angle)][bin];
        held = std::max (held, record.radius);
    }

    frame.globalMax = globalMax;

    // Envelopes, decaying as each bin is used.
    std::array<juce::Point<float>, 3> firstPoints;
    std::array<bool, 3> started { false, false, false };

    for (size_t k = 0; k < (size_t) NUM_BINS; ++k)
    {
        for (size_t e = 0; e < 3; ++e)
        {
            const auto value = envelopes[e][k];
            if (! (value > MIN_DRAWN))
                continue;

            const juce::Point<float> p { cx + value * radiusPx * binSin[k], baseY - value * radiusPx * binCos[k] };
            if (! started[e])
            {
                frame.envelopes[e].startNewSubPath (p);
                firstPoints[e] = p;
                started[e] = true;
            }
            else
            {
                frame.envelopes[e].lineTo (p);
            }
        }

        // Runs for every bin, drawn or not, and after the bin's points are placed, so a new peak
        // is drawn at full height once.
        for (auto& envelope : envelopes)
            envelope[k] *= envelopeDecay;
    }

    for (size_t e = 0; e < 3; ++e)
    {
        if (! started[e])
            continue;

        // Passes through the hub and back to the first point, which closes the outline as a
        // sector.
        frame.envelopes[e].lineTo (cx, baseY);
        frame.envelopes[e].lineTo (firstPoints[e]);
    }

    // Glow rays at twice the stereo angle; those that would end below the baseline are left out.
    for (size_t k = 0; k < (size_t) NUM_BINS; ++k)
    {
        if (! (frameMax[k] > MIN_DRAWN))
            continue;

        // A level of 0.5 gives length 0.4 and step 3; from 1.25 upwards the ray stays at the full
        // radius.
        const auto length = std::min (1.0f, GLOW_REACH * frameMax[k]);
        const juce::Point<float> end { cx + radiusPx * length * raySin[k], baseY - radiusPx * length * rayCos[k] };
        if (! isFinite (end) || end.y > baseY)
            continue;

        auto& path = frame.glowRays[rayNearCentre[k] ? centreGroup : outerGroup][(size_t) stepOf (length)];
        path.startNewSubPath (cx, baseY);
        path.lineTo (end);
    }

    // Needles at the stereo angle, as long as the held envelope allows; quiet bins are shortened
    // further so that the loudest direction stands out.
    for (size_t k = 0; k < (size_t) NUM_BINS; ++k)
    {
        const auto v = frameMax[k];
        if (! (v > MIN_DRAWN))
            continue;

        const auto a = frameAngle[k];
        // The loop above has already multiplied this value by envelopeDecay, so it can be below v
        // even for a peak found in this frame.
        const auto held = envelopes[(size_t) envelopeFor (a)][k];
        const bool nearCentre = std::abs (a) <= QUARTER_PI;
        // With a loudest level of 0.8 the centre knee is 0.36, and a needle at 0.18 is cut to
        // (0.5)², a quarter of its length. The knee cannot be 0 here, since globalMax is at least
        // v.
        const auto knee = (nearCentre ? CENTRE_NEEDLE_KNEE : OUTER_NEEDLE_KNEE) * globalMax;
        const auto shortening = v < knee ? (v / knee) * (v / knee) : 1.0f;
        const auto length = std::min (held, v) * radiusPx * shortening;
        const juce::Point<float> end { cx + length * std::sin (a), baseY - length * std::cos (a) };
        if (! isFinite (end))
            continue;

        // The step comes from the level itself, not from the shortened length, so a shortened
        // needle keeps its opacity.
        auto& path = frame.needles[nearCentre ? centreGroup : outerGroup][(size_t) stepOf (std::min (1.0f, v))];
        path.startNewSubPath (cx, baseY);
        path.lineTo (end);
    }
}
