#pragma once

#include <cmath>
#include <numbers>
#include <vector>

/** An independent double-precision model of the spectrum views' framing, for cross-checks:
    window formulas written out, a naive DFT and the display mapping with its ballistics. */
namespace SpectrumReference
{
/** The window of a kind (0 rectangular, 1 triangular, 2 Hann, 3 Hamming, 5 Blackman-Harris,
    6 flat top), normalised so its N values sum to N. */
inline std::vector<double> window (int kind, int n)
{
    std::vector<double> w ((size_t) n);
    const double pi = std::numbers::pi;
    for (int i = 0; i < n; ++i)
    {
        const double c = 2.0 * pi * i / (n - 1);
        switch (kind)
        {
            case 0: w[(size_t) i] = 1.0; break;
            case 1: w[(size_t) i] = 1.0 - std::abs ((i - 0.5 * (n - 1)) / (0.5 * (n - 1))); break;
            case 3: w[(size_t) i] = 0.54 - 0.46 * std::cos (c); break;
            case 5:
                w[(size_t) i] =
                    0.35875 - 0.48829 * std::cos (c) + 0.14128 * std::cos (2 * c) - 0.01168 * std::cos (3 * c);
                break;
            case 6:
                w[(size_t) i] = 1.0 - 1.93 * std::cos (c) + 1.29 * std::cos (2 * c) - 0.388 * std::cos (3 * c)
                                + 0.028 * std::cos (4 * c);
                break;
            default: w[(size_t) i] = 0.5 - 0.5 * std::cos (c); break;
        }
    }

    double sum = 0.0;
    for (auto v : w)
        sum += v;
    for (auto& v : w)
        v *= n / sum;
    return w;
}

/** Normalised one-sided magnitudes, bins 0 … N/2, of one frame: `frame` (N samples, the hop's
    samples then zeros) windowed, scaled by N² / (1024 v² E), transformed by a naive DFT and
    normalised (bins 0, N/2 − 1 and N/2 by g / N, the others by 2g / N). */
inline std::vector<double> bins (const std::vector<double>& frame, const std::vector<double>& w, double levelFactor,
                                 double binGain)
{
    const auto n = (int) frame.size();
    double energy = 0.0;
    for (auto v : w)
        energy += v * v;
    const double scale = (double) n * n / (1024.0 * levelFactor * levelFactor * energy);

    std::vector<double> x ((size_t) n);
    int last = 0;
    for (int i = 0; i < n; ++i)
    {
        x[(size_t) i] = frame[(size_t) i] * w[(size_t) i] * scale;
        if (x[(size_t) i] != 0.0)
            last = i + 1;
    }

    std::vector<double> cosTable ((size_t) n), sinTable ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        cosTable[(size_t) i] = std::cos (2.0 * std::numbers::pi * i / n);
        sinTable[(size_t) i] = std::sin (2.0 * std::numbers::pi * i / n);
    }

    const int half = n / 2;
    std::vector<double> magnitudes ((size_t) half + 1);
    for (int k = 0; k <= half; ++k)
    {
        double re = 0.0, im = 0.0;
        long long phase = 0;
        for (int i = 0; i < last; ++i)
        {
            re += x[(size_t) i] * cosTable[(size_t) phase];
            im -= x[(size_t) i] * sinTable[(size_t) phase];
            phase += k;
            if (phase >= n)
                phase -= n;
        }

        const double norm = (k == 0 || k >= half - 1) ? binGain / n : 2.0 * binGain / n;
        magnitudes[(size_t) k] = std::hypot (re, im) * norm;
    }
    return magnitudes;
}

/** The level a display point settles at under a steady frame: 20 log10 of the interpolated bin,
    at least -100 (points at or above half the rate get nothing). */
inline double settledLevel (const std::vector<double>& magnitudes, int point, int pointCount, int n, double rate)
{
    const double f = 20.0 * std::pow (1000.0, (double) point / pointCount);
    if (f >= rate / 2)
        return -100.0;

    const double x = f / (rate / n);
    const auto j = (size_t) x;
    const double t = x - (double) j;
    const double h = (1.0 - t) * magnitudes[j] + t * magnitudes[j + 1];
    return h > 0.0 ? std::max (20.0 * std::log10 (h), -100.0) : -100.0;
}
} // namespace SpectrumReference
