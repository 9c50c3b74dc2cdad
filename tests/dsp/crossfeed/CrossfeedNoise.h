#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace CrossfeedTest
{
/** Two channels of uniform noise in [-1, 1), column-major; the same seed gives the same noise. */
inline std::vector<double> noise (int frames, int seed)
{
    juce::Random random (seed);
    std::vector<double> x (size_t (2 * frames));
    for (auto& v : x)
        v = random.nextDouble() * 2.0 - 1.0;
    return x;
}
} // namespace CrossfeedTest
