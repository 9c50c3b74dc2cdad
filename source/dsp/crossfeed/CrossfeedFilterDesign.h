#pragma once

#include "dsp/crossfeed/CrossfeedBiquad.h"

namespace CrossfeedDsp
{
/** The crossfeed filter designs and the rates they are designed for. */
namespace FilterDesign
{
/** The double epsilon that keeps logarithms and divisions finite. */
constexpr double EPSILON = 2.220446049250313e-16;

/** Filter design family: "Direct" (bilinear lowpass and second-order shelf) or "Assist" (one-pole). */
constexpr int APPROACH_DIRECT = 0;
constexpr int APPROACH_ASSIST = 1;

/** How many times the host rate the filters run at: 4 at 44.1 and 48 kHz, 2 at 88.2 and 96 kHz, and
        1 at any other rate or when targetChoice is 0 (no conversion). */
int conversionFactor (double hostRate, int targetChoice) noexcept;

/** The rate the filters run at: the host rate times the conversion factor. */
double runningSampleRate (double hostRate, int targetChoice) noexcept;

/** The rate the filters are designed for: the rate they run at, or the host rate with legacy warping. */
double designSampleRate (double hostRate, int targetChoice, bool legacyWarping) noexcept;

/** The automatic shelf frequency: cutoff x 2^x with x = (-20 log10(k) - feedbackDb) / 12 clamped to
        [-10, 10], k = max(1 - 10^(-boostDb / 20), epsilon); at least 20 Hz. */
double automaticShelfFrequency (double cutoffHz, double boostDb, double feedbackDb) noexcept;

/** The shelf frequency in use: manualHz when manual, else min(designRate / 2, the automatic one). */
double shelfFrequency (bool manual, double manualHz, double cutoffHz, double boostDb, double feedbackDb,
                       double designRate) noexcept;

/** The crossed-path lowpass: a one-pole (Assist) or a bilinear one-pole carrying the feedback
        attenuation (Direct). */
BiquadCoefficients crossLowpass (int approach, double cutoffHz, double feedbackDb, double designRate) noexcept;

/** The direct-path high shelf: a one-pole shelf (Assist) or a second-order shelf of slope 0.5
        (Direct); gain 1 at 0 Hz, rising towards 10^(boostDb / 20). */
BiquadCoefficients directShelf (int approach, double shelfHz, double boostDb, double designRate) noexcept;
} // namespace FilterDesign
} // namespace CrossfeedDsp
