#pragma once

#include <complex>
#include <vector>

/**
    The forward discrete Fourier transform of 2^order complex points, X[k] = Σ x[n] e^(−2πi nk / N)
    without scaling: what juce::dsp::FFT::perform gives forward, at a small part of its fallback's
    cost. The spectrum views transform two real frames at once with it, sixty times a second.

    A bit-reversed copy, then radix-2 stages in place, two butterflies at a time where SSE2 is
    there. Each stage's twiddles are worked out in double precision when the transform is made
    and kept in the order its butterflies take them, so a stage reads them in one pass. Making
    one allocates; perform does not, and may run on any thread.
*/
class ComplexFft
{
public:
    /** A transform of 2^order points (order 0 … 20, clamped). */
    explicit ComplexFft (int order);

    int getSize() const noexcept { return size; }

    /** Transforms `input` into `output`, both getSize() points long and apart. */
    void perform (const std::complex<float>* input, std::complex<float>* output) const noexcept;

private:
    int size = 1;
    std::vector<int> reversed;
    /** Per stage of half-span h = 2, 4, … N / 2, from offset 2 (h − 2) on: for butterfly j its
        twiddle's real part twice, then its imaginary part negated and as it is. */
    std::vector<float> twiddleReal, twiddleImag;
};
