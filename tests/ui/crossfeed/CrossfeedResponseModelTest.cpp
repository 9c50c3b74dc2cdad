/*
 * Checks the response curves of CrossfeedResponseModel, first against fixed levels, rates and
 * parameter fallbacks, then against the real processing stage. For the stage, impulses are run
 * through it, their spectra are taken at the model's grid frequencies, and the wet spectra are
 * divided by the dry one so that the converters' own response drops out. What the division cannot
 * remove, the folded images, is computed by ConverterImages from the converter prototype and
 * allowed for before the two levels are compared.
 */
#include "dsp/crossfeed/CrossfeedTestRig.h"

#include "dsp/crossfeed/CrossfeedConverterTables.h"
#include "dsp/crossfeed/CrossfeedFilterDesign.h"
#include "ui/crossfeed/CrossfeedResponseModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using Model = CrossfeedResponseModel;

namespace
{
// Distance is a ratio, not a difference: 1 kHz and 4 kHz are equally far from 2 kHz. On a tie the
// lower index wins. The curve must be as long as the frequency list, and neither may be empty.
float at (const std::vector<float>& curve, const std::vector<float>& frequencies, float hz)
{
    // The grid holds 20 Hz and 20 kHz exactly; other probes take the nearest grid point.
    size_t best = 0;
    for (size_t i = 0; i < frequencies.size(); ++i)
        if (std::abs (std::log (frequencies[i] / hz)) < std::abs (std::log (frequencies[best] / hz)))
            best = i;
    return curve[best];
}

/** The spectrum of x at each grid frequency, by a rotating phasor. */
std::vector<std::complex<double>> spectrumAtGrid (const std::vector<float>& x, double rate)
{
    std::vector<std::complex<double>> result;
    for (int i = 0; i < Model::NUM_POINTS; ++i)
    {
        const double w = 2.0 * std::numbers::pi * double (Model::gridFrequency (i)) / rate;
        const std::complex<double> step (std::cos (w), -std::sin (w));
        std::complex<double> phasor (1.0, 0.0), sum;
        for (size_t n = 0; n < x.size(); ++n)
        {
            sum += double (x[n]) * phasor;
            phasor *= step;
            // Rounding slowly changes the phasor's length over many multiplications, which would
            // scale late samples wrongly, so it is brought back to length 1 after every 1024
            // samples.
            if ((n & 1023) == 1023)
                phasor /= std::abs (phasor);
        }
        result.push_back (sum);
    }
    return result;
}

CrossfeedTest::Stereo runImpulse (CrossfeedTest::Rig& rig, int frames, bool left, bool right)
{
    CrossfeedTest::Stereo x { std::vector<float> (size_t (frames)), std::vector<float> (size_t (frames)) };
    x.left[0] = left ? 1.0f : 0.0f;
    x.right[0] = right ? 1.0f : 0.0f;
    // Clears what the previous run left in the stage; otherwise its tail would add to this
    // impulse's response. The caller changes only cf_wetdry between runs, without preparing again.
    rig.stage->resetState();
    return CrossfeedTest::runBlocks (*rig.stage, x, { frames });
}

double decibels (std::complex<double> h)
{
    return 20.0 * std::log10 (std::abs (h));
}

/** The share of the converter pair's images in one path's measured response, in dB.

    With L-fold conversion the stage interpolates by L (zeros inserted, prototype h), runs the path's
    filter H at L times the host rate and decimates by L through h / L, keeping samples 0, L, 2L, ... That
    chain is time-invariant at the host rate, with the response (1/L) sum over m of C(f + m fs) H(f + m fs),
    C = h^2 / L; dividing by the pair alone, (1/L) sum of C, leaves H(f) plus the images' folded share,
    which only matters where the pair's passband meets its stopband (at 44.1 kHz: 20 kHz, whose mirror
    24.1 kHz lies in the prototype's transition band; up to 0.1 dB there). No response of the path alone can show that share;
    this returns it, as the measured level minus that of H(f). */
class ConverterImages
{
public:
    ConverterImages (double hostRate, int targetChoice)
        : rate (hostRate)
        , factor (CrossfeedDsp::FilterDesign::conversionFactor (hostRate, targetChoice))
    {
        using namespace CrossfeedDsp;
        // Multiples such as 88200 and 176400 belong to the 44.1 kHz family too; 48000 and 96000 do
        // not.
        const bool family44100 = juce::roundToInt (hostRate) % 44100 == 0;
        if (factor == X4_PHASES)
        {
            const auto table = ConverterTables::makeKaiserPrototype (family44100 ? X4_BETA_44100 : X4_BETA_48000);
            prototype.assign (table.begin(), table.end());
        }
        else if (factor == X2_PHASES)
        {
            const auto table = ConverterTables::makeHalfBandPrototype (! family44100);
            prototype.assign (table.begin(), table.end());
        }
    }

    /** The pair's weight C for each image of one grid frequency. */
    struct Fold
    {
        std::vector<double> angles;
        std::vector<std::complex<double>> weights;
    };

    Fold fold (double hz) const
    {
        Fold f;
        for (int m = 0; m < factor; ++m)
        {
            // The angle is taken at the running rate, factor times the host's. For 20 kHz at 44.1
            // kHz with a factor of 4, m = 3 gives 20000 + 132300 = 152300 Hz, which is the same
            // angle as 152300 - 176400 = -24100 Hz: the 24.1 kHz mirror image.
            const double w = 2.0 * std::numbers::pi * (hz + m * rate) / (rate * factor);
            std::complex<double> h;
            for (size_t n = 0; n < prototype.size(); ++n)
                h += prototype[n] * std::polar (1.0, -w * double (n));
            f.angles.push_back (w);
            // The response is squared because the prototype filters once on the way up and once on
            // the way down. Constant scale factors are left out, as shiftDb takes a ratio in which
            // they cancel.
            f.weights.push_back (h * h);
        }
        return f;
    }

    /** path maps an angular frequency at the running rate to the path's complex response. */
    template <typename Path>
    static double shiftDb (const Fold& f, Path&& path)
    {
        // With a factor of 1 nothing folds, and the prototype is empty, so the single weight is
        // zero; returning here avoids dividing by it.
        if (f.angles.size() < 2)
            return 0.0;

        std::complex<double> folded, pair;
        for (size_t m = 0; m < f.angles.size(); ++m)
        {
            folded += f.weights[m] * path (f.angles[m]);
            pair += f.weights[m];
        }
        // The first term is the level expected from the engine after division by the dry run, the
        // second the path alone at the unfolded frequency. That needs the image m = 0 to come
        // first in the list.
        return decibels (folded / pair) - decibels (path (f.angles[0]));
    }

private:
    double rate;
    int factor;
    std::vector<double> prototype;
};

// Evaluates the section at the angle w of the rate it runs at. a[0] is not read, so the
// coefficients have to be normalised to a leading 1, and the a terms are added, which fixes their
// sign convention.
std::complex<double> sectionAt (const CrossfeedDsp::BiquadCoefficients& c, double w)
{
    const auto z1 = std::polar (1.0, -w);
    const auto z2 = z1 * z1;
    return (c.b[0] + c.b[1] * z1 + c.b[2] * z2) / (1.0 + c.a[1] * z1 + c.a[2] * z2);
}
} // namespace

TEST (CrossfeedResponseModel, GridRunsFrom20HzTo20kHz)
{
    const auto r = Model::compute ({});
    ASSERT_EQ (r.frequencies.size(), size_t (Model::NUM_POINTS));
    EXPECT_EQ (r.combinedDb.size(), r.frequencies.size());
    EXPECT_EQ (r.highPathDb.size(), r.frequencies.size());
    EXPECT_EQ (r.lowPathDb.size(), r.frequencies.size());
    EXPECT_NEAR (r.frequencies.front(), 20.0f, 1.0e-3f);
    EXPECT_NEAR (r.frequencies.back(), 20000.0f, 1.0e-2f);
    for (size_t i = 1; i < r.frequencies.size(); ++i)
        ASSERT_GT (r.frequencies[i], r.frequencies[i - 1]);
}

TEST (CrossfeedResponseModel, KnownLevelsAt48kHz)
{
    Model::Settings assist;
    Model::Settings direct;
    direct.assistApproach = false;
    Model::Settings legacy;
    // Legacy warping designs at the host rate but runs at the converted one, here 48 and 192 kHz,
    // so the curves move up by a factor of 4. At 2 kHz the legacy low path shows what the 48 kHz
    // design gives at 500 Hz, -7.79 dB instead of -15.62 dB.
    legacy.legacyWarping = true;
    const auto a = Model::compute (assist);
    const auto d = Model::compute (direct);
    const auto l = Model::compute (legacy);

    struct Case
    {
        const char* name;
        // The assist levels at 20 Hz follow from the gains: a 2 dB boost gives a direct gain of
        // -0.78 x 2 = -1.56 dB, and 6 dB of feedback a cross gain of -6 dB. As amplitudes, 0.836 +
        // 0.501 = 1.337, the 2.52 dB of the combined curve. At 20 kHz the shelf adds nearly its
        // full 2 dB to -1.56 dB, which gives 0.41 dB.
        float actual, expected;
    } cases[] = {
        { "assist high 20 Hz", a.highPathDb.front(), -1.56f },
        { "assist low 20 Hz", a.lowPathDb.front(), -6.00f },
        { "assist combined 20 Hz", a.combinedDb.front(), 2.52f },
        { "assist high 20 kHz", a.highPathDb.back(), 0.41f },
        { "assist low 20 kHz", a.lowPathDb.back(), -34.97f },
        { "direct low 20 Hz", d.lowPathDb.front(), -12.00f },
        { "direct combined 20 Hz", d.combinedDb.front(), 0.72f },
        { "assist low 2 kHz", at (a.lowPathDb, a.frequencies, 2000.0f), -15.62f },
        { "legacy low 2 kHz", at (l.lowPathDb, l.frequencies, 2000.0f), -7.79f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (c.actual, c.expected, 0.06f) << c.name;
}

TEST (CrossfeedResponseModel, RatesFollowTheEngine)
{
    // The filters are computed for the design rate and evaluated at the running rate. A 48 kHz
    // host stays at 48 kHz with choice 0 and runs at 192 kHz with choice 1 or 2, while 64 kHz and
    // 8 kHz stay unconverted even with choice 1. Rates of 0 and -1 count as 48 kHz.
    struct Case
    {
        double host;
        int choice;
        bool legacy;
        double design, running;
    } cases[] = {
        { 48000, 1, false, 192000, 192000 },  { 48000, 2, false, 192000, 192000 }, { 44100, 2, false, 176400, 176400 },
        { 48000, 0, false, 48000, 48000 },    { 48000, 1, true, 48000, 192000 },   { 96000, 1, false, 192000, 192000 },
        { 192000, 1, false, 192000, 192000 }, { 64000, 1, false, 64000, 64000 },   { 8000, 1, true, 8000, 8000 },
        { 0, 1, false, 192000, 192000 },      { -1, 0, false, 48000, 48000 },
    };
    for (const auto& c : cases)
    {
        Model::Settings s;
        s.hostSampleRate = c.host;
        s.targetRateChoice = c.choice;
        s.legacyWarping = c.legacy;
        EXPECT_EQ (Model::designRate (s), c.design) << c.host << " choice " << c.choice;
        EXPECT_EQ (Model::evaluationRate (s), c.running) << c.host << " choice " << c.choice;
    }
}

TEST (CrossfeedResponseModel, AutomaticShelfMovesTheHighPath)
{
    // The automatic corner with the defaults lies near 1094 Hz: the high path passes its half-boost point
    // higher than with the manual 950 Hz corner.
    Model::Settings manual;
    Model::Settings automatic;
    automatic.manualHighShelf = false;
    EXPECT_NEAR (CrossfeedDsp::FilterDesign::shelfFrequency (false, 950.0, 700.0, 2.0, 6.0, 192000.0), 1094.4, 0.1);
    const auto m = Model::compute (manual);
    const auto a = Model::compute (automatic);
    // 1 kHz lies between the two corners, 950 and 1094 Hz, so the manual curve is already past its
    // half-boost point there and the automatic one is not.
    EXPECT_LT (at (a.highPathDb, a.frequencies, 1000.0f), at (m.highPathDb, m.frequencies, 1000.0f));
}

TEST (CrossfeedResponseModel, MissingParametersTakeTheFallbacks)
{
    TessaryTest::BareAudioProcessor host;
    // The tree has no parameters, so every lookup must end in the default held by Settings, and
    // the rate of 0 in 48 kHz. The processor is declared first because the tree refers to it and
    // has to go before it.
    juce::AudioProcessorValueTreeState empty (host, nullptr, "Empty", {});
    const auto s = Model::readSettings (empty, 0.0);
    const Model::Settings expected;
    EXPECT_EQ (s.hostSampleRate, 48000.0);
    EXPECT_EQ (s.cutoffHz, expected.cutoffHz);
    EXPECT_EQ (s.highShelfHz, expected.highShelfHz);
    EXPECT_EQ (s.feedbackDb, expected.feedbackDb);
    EXPECT_EQ (s.boostDb, expected.boostDb);
    EXPECT_TRUE (s.manualHighShelf);
    EXPECT_TRUE (s.assistApproach);
    EXPECT_FALSE (s.legacyWarping);
    EXPECT_EQ (s.targetRateChoice, 1);
}

TEST (CrossfeedResponseModel, ReadsTheCrossfeedTree)
{
    CrossfeedTest::Rig rig;
    // The values written here differ from the fallbacks in the test above, so a setting that was
    // not read from the tree would show.
    rig.set ("cf_cutoff", 1234.0f);
    rig.set ("cf_enable_fc", 0.0f);
    rig.set ("cf_approach", 0.0f);
    rig.set ("cf_legacyWarping", 1.0f);
    rig.set ("cf_targetSampleRate", 2.0f);
    const auto s = Model::readSettings (*rig.tree, 96000.0);
    EXPECT_EQ (s.hostSampleRate, 96000.0);
    EXPECT_EQ (s.cutoffHz, 1234.0);
    EXPECT_FALSE (s.manualHighShelf);
    EXPECT_FALSE (s.assistApproach);
    EXPECT_TRUE (s.legacyWarping);
    EXPECT_EQ (s.targetRateChoice, 2);
}

// The curves against the engine itself: impulse responses of the real stage, divided by the converter pair
// alone, must match the model at every grid frequency for every filter choice and rate, once the pair's
// folded images (which no response of the paths alone can hold) are added to the model's level.
TEST (CrossfeedResponseModel, MatchesTheEngine)
{
    struct Values
    {
        float cutoff, boost, feedback, shelf;
    };
    const Values values[] = { { 700, 2, 6, 950 }, { 300, 8, 12, 3000 }, { 2500, 4.5f, 18, 200 } };
    const double rates[] = { 44100, 48000, 88200, 96000, 176400, 192000, 64000, 8000 };

    double largest = 0.0;
    double largestWithImages = 0.0;
    double largestImageShare = 0.0;
    int row = 0;
    for (const double rate : rates)
        for (int approach = 0; approach < 2; ++approach)
            for (int manual = 0; manual < 2; ++manual)
                for (int legacy = 0; legacy < 2; ++legacy)
                    for (int choice = 0; choice < 3; ++choice, ++row)
                    {
                        // row advances in step with choice, so row % 3 equals choice and each
                        // value set is tried with one target rate choice.
                        auto v = values[row % 3];
                        // An 8 kHz host has its Nyquist frequency at 4 kHz, so this puts the
                        // cutoff above it and checks that model and engine treat such a cutoff
                        // alike.
                        if (rate == 8000)
                            v.cutoff = 7000;

                        CrossfeedTest::Rig rig;
                        rig.set ("cf_cutoff", v.cutoff);
                        rig.set ("cf_boost_db", v.boost);
                        rig.set ("cf_feedback_param_db", v.feedback);
                        rig.set ("cf_highshelf", v.shelf);
                        rig.set ("cf_enable_fc", float (manual));
                        rig.set ("cf_approach", float (approach));
                        rig.set ("cf_legacyWarping", float (legacy));
                        rig.set ("cf_targetSampleRate", float (choice));
                        rig.set ("cf_focus", 0.0f);
                        rig.set ("cf_width", 0.0f);
                        rig.set ("cf_Regulate", 0.0f);
                        rig.set ("cf_input", 0.0f);
                        rig.set ("cf_output", 0.0f);
                        rig.set ("cf_OutTrim", 0.0f);
                        rig.set ("cf_bypass", 0.0f);
                        rig.set ("cf_enabled", 1.0f);

                        // At least 30 ms at every rate: 2048 frames last 46 ms at 44.1 kHz, and
                        // 192 kHz gets 5760 frames. The response has to die away within this
                        // window, since whatever lies beyond it is missing from the spectrum.
                        const int frames = std::max (2048, int (rate * 0.03));
                        rig.stage->prepare (rate, frames);

                        Model::Settings s = Model::readSettings (*rig.tree, rate);
                        const auto model = Model::compute (s);
                        const std::string name = std::to_string (int (rate)) + " Hz approach "
                                                 + std::to_string (approach) + " manual " + std::to_string (manual)
                                                 + " legacy " + std::to_string (legacy) + " choice "
                                                 + std::to_string (choice);
                        // A different design rate would shift the curves, so the test stops here
                        // with a clearer message than a level mismatch.
                        ASSERT_EQ (Model::designRate (s), rig.stage->getDesignSampleRate()) << name;

                        rig.set ("cf_wetdry", 100.0f);
                        // With only the left input driven, the left output holds the high path and
                        // the right output the crossed low path. With both inputs driven, the left
                        // output holds their sum.
                        const auto one = runImpulse (rig, frames, true, false);
                        const auto both = runImpulse (rig, frames, true, true);
                        rig.set ("cf_wetdry", 0.0f);
                        // At 0 the paths drop out and the converter pair remains, so this run
                        // serves as the divisor for the others.
                        const auto dry = runImpulse (rig, frames, true, false);

                        // The paths as the stage designs them, for the converters' folded images.
                        const double designRate = rig.stage->getDesignSampleRate();
                        const int approachIndex = approach == 1 ? CrossfeedDsp::FilterDesign::APPROACH_ASSIST
                                                                : CrossfeedDsp::FilterDesign::APPROACH_DIRECT;
                        const auto lowSection =
                            CrossfeedDsp::FilterDesign::crossLowpass (approachIndex, v.cutoff, v.feedback, designRate);
                        const auto highSection = CrossfeedDsp::FilterDesign::directShelf (
                            approachIndex,
                            CrossfeedDsp::FilterDesign::shelfFrequency (manual == 1, v.shelf, v.cutoff, v.boost,
                                                                        v.feedback, designRate),
                            v.boost, designRate);
                        const double crossGain = std::pow (10.0, -v.feedback / 20.0);
                        // A boost of 8 dB gives -0.78 x 8 = -6.24 dB, a factor of about 0.49.
                        const double directGain = std::pow (10.0, -0.78 * v.boost / 20.0);
                        const auto highPath = [&] (double w) { return directGain * sectionAt (highSection, w); };
                        const auto lowPath = [&] (double w) { return crossGain * sectionAt (lowSection, w); };
                        const auto bothPaths = [&] (double w) { return highPath (w) + lowPath (w); };
                        const ConverterImages images (rate, choice);

                        const auto reference = spectrumAtGrid (dry.left, rate);
                        const auto high = spectrumAtGrid (one.left, rate);
                        const auto low = spectrumAtGrid (one.right, rate);
                        const auto combined = spectrumAtGrid (both.left, rate);

                        for (size_t i = 0; i < reference.size(); ++i)
                        {
                            // Above the host's Nyquist frequency the output holds only aliases.
                            const double referenceDb = decibels (reference[i]);
                            // The -20 dB limit also keeps the divisions below away from a nearly
                            // empty reference.
                            if (referenceDb <= -20.0 || double (model.frequencies[i]) >= rate / 2.0)
                                continue;

                            const double hz = double (model.frequencies[i]);
                            const auto fold = images.fold (hz);
                            // The order high, low, both has to match pairs, as one index p reads
                            // both arrays.
                            const double shares[] = { ConverterImages::shiftDb (fold, highPath),
                                                      ConverterImages::shiftDb (fold, lowPath),
                                                      ConverterImages::shiftDb (fold, bothPaths) };
                            const std::pair<double, float> pairs[] = {
                                { decibels (high[i] / reference[i]), model.highPathDb[i] },
                                { decibels (low[i] / reference[i]), model.lowPathDb[i] },
                                { decibels (combined[i] / reference[i]), model.combinedDb[i] },
                            };
                            for (size_t p = 0; p < 3; ++p)
                            {
                                const auto [engine, predicted] = pairs[p];
                                // The samples are single precision, which resolves about 144 dB,
                                // so a level predicted this low cannot be measured meaningfully.
                                if (predicted <= -150.0f)
                                    continue;
                                const double deviation = std::abs (engine - double (predicted));
                                // If the engine gives -34.90 dB, the model -35.00 dB and the
                                // images' share is 0.08 dB, the plain deviation is 0.10 dB, but
                                // 0.02 dB remains once the images are counted, and the limit below
                                // applies to that.
                                const double withImages = std::abs (engine - double (predicted) - shares[p]);
                                largest = std::max (largest, deviation);
                                largestWithImages = std::max (largestWithImages, withImages);
                                largestImageShare = std::max (largestImageShare, std::abs (shares[p]));
                                ASSERT_LT (withImages, 0.05)
                                    << name << " at " << hz << " Hz: engine " << engine << " dB, model " << predicted
                                    << " dB, converter images " << shares[p] << " dB";
                            }
                        }
                    }

    // The images' share stays a fraction of a decibel: anything larger would be a fault of the pair.
    EXPECT_LT (largestImageShare, 0.2);
    // The plain deviation is reported but has no limit of its own. These lines are reached only if
    // no ASSERT above has ended the test.
    RecordProperty ("largest_deviation_db", juce::String (largest, 6).toStdString());
    RecordProperty ("largest_deviation_with_images_db", juce::String (largestWithImages, 6).toStdString());
    std::cout << "largest model deviation from the engine: " << largest
              << " dB; with the converters' images: " << largestWithImages << " dB (their largest share "
              << largestImageShare << " dB)\n";
}
