#pragma once

#include <atomic>

// Temporary stand-ins for the loudness engine's meter module and momentary meter: the result
// fields the processor publishes, no measurement. They go once the loudness engine lands.
namespace ProcessorStandIn
{
class LoudnessMeterModule
{
public:
    void prepare (double sampleRate, int blockSize) noexcept;
    void pushSamples (const float* left, const float* right, int numSamples) noexcept;
    void release() noexcept {}

    std::atomic<float> momentary[2] { -60.0f, -60.0f };
    std::atomic<float> shortTerm[2] { -60.0f, -60.0f };
    std::atomic<float> integrated[2] { -60.0f, -60.0f };
    std::atomic<float> loudnessRange[2] { 0.0f, 0.0f };
    std::atomic<float> truePeakLeft { -100.0f };
    std::atomic<float> truePeakRight { -100.0f };
    std::atomic<long long> samplesPushed { 0 };
};

class MomentaryLoudnessMeter
{
public:
    float processSamples (const float* left, const float* right, int numSamples) noexcept;
    void prepare (double rate) noexcept;
    void terminate() noexcept;

    float lastValue = -100.0f;
    double sampleRate = 48000.0;
    bool initialised = false;
};
} // namespace ProcessorStandIn
