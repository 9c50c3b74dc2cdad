#pragma once

#include "dsp/loudness/LoudnessMeterPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace LoudnessTestSignals
{
inline constexpr double NEG_INF = -std::numeric_limits<double>::infinity();

/** A stereo test signal, one vector per channel. */
struct Stereo
{
    std::vector<double> left, right;

    std::size_t frames() const { return left.size(); }

    void append (const Stereo& other)
    {
        left.insert (left.end(), other.left.begin(), other.left.end());
        right.insert (right.end(), other.right.begin(), other.right.end());
    }
};

/** A stereo signal as floats, the sample type the plug-in's meters take. */
struct Floats
{
    explicit Floats (const Stereo& s)
        : left (s.left.begin(), s.left.end())
        , right (s.right.begin(), s.right.end())
    {
    }

    /** The same signal as doubles, exactly as the meters see it. */
    Stereo asDoubles() const { return { { left.begin(), left.end() }, { right.begin(), right.end() } }; }

    std::vector<float> left, right;
};

inline double dbToGain (double db)
{
    return std::pow (10.0, db / 20.0);
}

/** A sine of the given amplitude in each channel (0 leaves a channel silent). */
inline Stereo sine (double sampleRate, double frequency, double seconds, double leftAmplitude, double rightAmplitude,
                    double phase = 0.0)
{
    const auto n = static_cast<std::size_t> (std::llround (seconds * sampleRate));
    Stereo s { std::vector<double> (n), std::vector<double> (n) };

    for (std::size_t i = 0; i < n; ++i)
    {
        const auto v = std::sin (2.0 * std::numbers::pi * frequency * static_cast<double> (i) / sampleRate + phase);
        s.left[i] = leftAmplitude * v;
        s.right[i] = rightAmplitude * v;
    }

    return s;
}

/** Pink-ish noise (white noise through Paul Kellet's economy filter), reproducible from its seed,
    scaled so that its RMS is rmsDb; the channels are independent.
*/
inline Stereo pinkNoise (double sampleRate, double seconds, double rmsDb, std::uint32_t seed)
{
    const auto n = static_cast<std::size_t> (std::llround (seconds * sampleRate));
    Stereo s { std::vector<double> (n), std::vector<double> (n) };
    auto state = seed;

    const auto white = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double> (state >> 8) / static_cast<double> (1u << 24) * 2.0 - 1.0;
    };

    for (auto* channel : { &s.left, &s.right })
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        auto sumSquares = 0.0;

        for (auto& v : *channel)
        {
            const auto w = white();
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            v = b0 + b1 + b2 + w * 0.1848;
            sumSquares += v * v;
        }

        const auto scale = dbToGain (rmsDb) / std::sqrt (sumSquares / static_cast<double> (n));
        for (auto& v : *channel)
            v *= scale;
    }

    return s;
}

/** One measurement of Part-style records driven directly, as the module's worker drives it. */
struct CoreMeter
{
    explicit CoreMeter (double sampleRate)
    {
        stack->pd = persistent.get();
        configureLoudnessMeterPlugin (*persistent);
        persistent->plugin.lifecycle = coder::Lifecycle::setUp;
        persistent->plugin.sampleRate = sampleRate;
        persistent->plugin.resetImpl();
    }

    coder::loudnessMeter& meter() { return persistent->plugin.meter; }

    /** Measures frames [start, start + n) of s as one call. */
    void process (const Stereo& s, std::size_t start, int n)
    {
        // The measurement hands the samples back; the tests ignore them.
        std::vector<double> out1 (static_cast<std::size_t> (std::max (n, 1))), out2 (out1.size());
        int c1 = 0, c2 = 0;
        processEntryPoint (stack.get(), n, s.left.data() + start, &n, s.right.data() + start, &n, out1.data(), &c1,
                           out2.data(), &c2);
    }

    /** Measures all of s in calls of blockFrames, calling afterCall (framesSoFar) after each. */
    void processAll (const Stereo& s, int blockFrames, const std::function<void (std::size_t)>& afterCall = {})
    {
        for (std::size_t start = 0; start < s.frames(); start += static_cast<std::size_t> (blockFrames))
        {
            const auto n =
                static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockFrames), s.frames() - start));
            process (s, start, n);

            if (afterCall)
                afterCall (start + static_cast<std::size_t> (n));
        }
    }

    /** The true peak of frames [start, start + n) of s, as the worker measures it after a call. */
    double truePeak (const Stereo& s, std::size_t start, int n)
    {
        coder::array<double, 2> x, result;
        x.set_size (n, 2);
        std::copy (s.left.begin() + static_cast<std::ptrdiff_t> (start),
                   s.left.begin() + static_cast<std::ptrdiff_t> (start) + n, x.column (0));
        std::copy (s.right.begin() + static_cast<std::ptrdiff_t> (start),
                   s.right.begin() + static_cast<std::ptrdiff_t> (start) + n, x.column (1));
        meter().computeTruePeak (stack.get(), x, result);
        return result.numel() == 1 ? result[0] : std::numeric_limits<double>::quiet_NaN();
    }

    std::unique_ptr<LoudnessMeterPluginPersistentData> persistent =
        std::make_unique<LoudnessMeterPluginPersistentData>();
    std::unique_ptr<LoudnessMeterPluginStackData> stack = std::make_unique<LoudnessMeterPluginStackData>();
};
} // namespace LoudnessTestSignals
