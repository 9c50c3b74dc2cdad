#pragma once

#include <atomic>

namespace VESKVisualization
{
/** A running summary of the unprocessed input (linear sample values), kept by the polar thread. */
struct PolarSummary
{
    std::atomic<float> peakLeft { 0.0f };
    std::atomic<float> peakRight { 0.0f };
    std::atomic<float> rmsLeft { 0.0f };
    std::atomic<float> rmsRight { 0.0f };
    std::atomic<float> mid { 0.0f };
    std::atomic<float> rmsMean { 0.0f };
    std::atomic<float> left { 0.0f };
    std::atomic<float> right { 0.0f };
    std::atomic<bool> ready { false };
};
} // namespace VESKVisualization
