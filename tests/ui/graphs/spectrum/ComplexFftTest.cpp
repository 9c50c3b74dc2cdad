#include "ui/graphs/spectrum/ComplexFft.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
// Every size the spectrum views offer and the small ones where the stages start: the transform
// agrees with JUCE's forward transform to within float rounding over log2 N stages.
TEST (ComplexFftTest, AgreesWithJucesForwardTransformAtEverySize)
{
    std::mt19937 random (5);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);

    for (int order = 0; order <= 14; ++order)
    {
        SCOPED_TRACE (order);
        const auto n = (size_t) 1 << order;
        std::vector<std::complex<float>> input (n), expected (n), actual (n);
        for (auto& x : input)
            x = { value (random), value (random) };

        juce::dsp::FFT (order).perform (input.data(), expected.data(), false);
        const ComplexFft fft (order);
        ASSERT_EQ (fft.getSize(), (int) n);
        fft.perform (input.data(), actual.data());

        // |X[k]| is about √N for values of unit size.
        double largest = 0.0;
        for (size_t k = 0; k < n; ++k)
            largest = std::max (largest, (double) std::abs (actual[k] - expected[k]));
        EXPECT_LE (largest, 1.0e-7 * std::sqrt ((double) n) * std::max (1, order));
    }
}

TEST (ComplexFftTest, AnImpulseTurnsAtMinusTwoPiKOverN)
{
    const int n = 64;
    std::vector<std::complex<float>> input ((size_t) n), output ((size_t) n);
    input[1] = 1.0f;
    ComplexFft (6).perform (input.data(), output.data());

    for (int k = 0; k < n; ++k)
    {
        const auto expected = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * k / n);
        EXPECT_NEAR (output[(size_t) k].real(), expected.real(), 1.0e-6) << k;
        EXPECT_NEAR (output[(size_t) k].imag(), expected.imag(), 1.0e-6) << k;
    }
}
} // namespace
