/*
 * Checks that PixelBlend::blendRun leaves, bit for bit, the pixels that juce::PixelARGB::blend
 * leaves one at a time. Both tests build random premultiplied sources and destinations, copy the
 * destination, blend the copy pixel by pixel as the reference, then run blendRun on the original
 * and compare native values. The first test works through patterns, starts and lengths on the wide
 * and the narrow path, switching a setting that outlives the test and is put back at the end. The
 * second blends one long run on whichever path is enabled at the time.
 */
#include "ui/raster/PixelBlend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PixelBlendTests
{
// The values double as random picks: makeSource casts a number below end to a Kind, so end has to
// stay last and the others have to count up from zero without gaps.
enum class Kind
{
    opaque,
    transparent, // transparent black
    partial,     // premultiplied, alpha 1 … 254
    strayColour, // alpha 0 with colour in it: JUCE's blend adds the colour, so it is no gap
    end
};

juce::PixelARGB makePixel (Kind kind, juce::Random& random)
{
    const auto channel = [&random] { return (juce::uint8) random.nextInt (256); };

    switch (kind)
    {
        case Kind::opaque: return juce::Colour (channel(), channel(), channel(), (juce::uint8) 255).getPixelARGB();
        case Kind::transparent: return juce::PixelARGB (0, 0, 0, 0);
        // Built from raw channels because going through juce::Colour would premultiply by the zero
        // alpha and wipe the colour out. The 1 + nextInt (255) keeps at least one channel
        // non-zero, so the pixel can't turn out as transparent black.
        case Kind::strayColour:
            return juce::PixelARGB (0, (juce::uint8) (1 + random.nextInt (255)), channel(), channel());
        case Kind::partial:
        case Kind::end: break;
    }

    return juce::Colour (channel(), channel(), channel(), (juce::uint8) (1 + random.nextInt (254))).getPixelARGB();
}

// At least one stretch of a non-empty list needs a positive length, or makeSource would never
// reach its count.
struct Stretch
{
    Kind kind;
    int length;
};

/** Pixels of the stretches' kinds, repeated until there are count of them; an empty list gives a
    kind at random per pixel. */
std::vector<juce::PixelARGB> makeSource (const std::vector<Stretch>& stretches, size_t count, juce::Random& random)
{
    std::vector<juce::PixelARGB> pixels;

    for (size_t s = 0; pixels.size() < count; ++s)
    {
        if (stretches.empty())
        {
            pixels.push_back (makePixel ((Kind) random.nextInt ((int) Kind::end), random));
            continue;
        }

        const auto& stretch = stretches[s % stretches.size()];

        // The second condition cuts the last stretch off at count. The 48 pixels of the mixed
        // pattern, asked for 56, start over with 8 of the 9 opaque ones.
        for (int i = 0; i < stretch.length && pixels.size() < count; ++i)
            pixels.push_back (makePixel (stretch.kind, random));
    }

    return pixels;
}

/** Runs of every length from 0 to 40 at four starts (so that no run lies on the vector width),
    over a destination with pixels of every kind, leave exactly what juce::PixelARGB::blend leaves
    pixel by pixel, and nothing outside the run changes: with eight pixels at a time where the
    processor can, and with four. */
TEST (PixelBlend, RunsLeaveExactlyJucesPixelsOnBothPaths)
{
    const struct
    {
        const char* what;
        std::vector<Stretch> stretches;
    } patterns[] = {
        { "a kind at random per pixel", {} },
        { "opaque and transparent stretches with partial edges",
          { { Kind::opaque, 9 },
            { Kind::partial, 2 },
            { Kind::transparent, 11 },
            { Kind::partial, 1 },
            { Kind::opaque, 17 },
            { Kind::transparent, 8 } } },
        { "transparent black with stray colour at zero alpha",
          { { Kind::transparent, 13 }, { Kind::strayColour, 1 }, { Kind::transparent, 5 }, { Kind::opaque, 3 } } },
        { "all opaque", { { Kind::opaque, 1 } } },
        { "all transparent", { { Kind::transparent, 1 } } },
        { "all partial", { { Kind::partial, 1 } } },
    };

    constexpr int LONGEST = 40, GUARD = 8;
    const bool widePathWas = PixelBlend::isWidePathEnabled();

    for (const bool wide : { true, false })
    {
        if (wide && ! PixelBlend::isWidePathAvailable())
        {
            RecordProperty ("wide_path", "not available on this processor");
            continue;
        }

        PixelBlend::setWidePathEnabled (wide);
        ASSERT_EQ (PixelBlend::isWidePathEnabled(), wide);
        // Seeded anew for each path, so both blend the same pixels and a failure on just one of
        // them points to that path.
        juce::Random random (39);

        for (const auto& pattern : patterns)
            for (int start = 0; start < 4; ++start)
                for (int length = 0; length <= LONGEST; ++length)
                {
                    // Sized for the longest run whatever the length, with guard pixels at both
                    // ends: start 3 gives 8 + 3 + 40 + 8 = 59 pixels, with the run beginning at
                    // index 11.
                    const auto size = (size_t) (GUARD + start + LONGEST + GUARD);
                    const auto source = makeSource (pattern.stretches, size, random);
                    auto destination = makeSource ({}, size, random);
                    auto expected = destination;
                    const auto first = (size_t) (GUARD + start);

                    for (size_t i = first; i < first + (size_t) length; ++i)
                        expected[i].blend (source[i]);

                    PixelBlend::blendRun (destination.data() + first, source.data() + first, length);

                    // Covers the whole buffer, not just the run, so a write before or after it
                    // shows up too. The reported index counts from the run's start: -1 is the
                    // pixel just before it.
                    for (size_t i = 0; i < size; ++i)
                        if (destination[i].getNativeARGB() != expected[i].getNativeARGB())
                        {
                            ADD_FAILURE() << (wide ? "eight at a time, " : "four at a time, ") << pattern.what
                                          << ", start " << start << ", length " << length << ": pixel "
                                          << (int) i - (int) first << " is " << std::hex
                                          << destination[i].getNativeARGB() << ", not " << expected[i].getNativeARGB();
                            // One report per run is enough; the failure isn't fatal, so the
                            // remaining lengths and patterns still run.
                            break;
                        }
                }
    }

    PixelBlend::setWidePathEnabled (widePathWas);
}

TEST (PixelBlend, BlendsRunsExactlyAsJuceBlendsAPixel)
{
    juce::Random random (3);
    // 203 is 25 * 8 + 3 and also 50 * 4 + 3, so either step width leaves three pixels over at the
    // end.
    std::vector<juce::PixelARGB> source (203), destination (203);

    for (size_t i = 0; i < source.size(); ++i)
    {
        // Premultiplied pixels, with the edge alphas 0 and 255 among them.
        const auto alpha = (juce::uint8) (i % 7 == 0 ? 0 : (i % 7 == 1 ? 255 : random.nextInt (256)));
        source[i] = juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                  (juce::uint8) random.nextInt (256), alpha)
                        .getPixelARGB();
        destination[i] = juce::Colour ((juce::uint32) random.nextInt()).getPixelARGB();
    }

    auto expected = destination;
    for (size_t i = 0; i < source.size(); ++i)
        expected[i].blend (source[i]);

    PixelBlend::blendRun (destination.data(), source.data(), (int) source.size());

    for (size_t i = 0; i < source.size(); ++i)
        EXPECT_EQ (destination[i].getNativeARGB(), expected[i].getNativeARGB()) << "pixel " << i;
}
} // namespace PixelBlendTests
