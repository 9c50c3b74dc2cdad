#include "ui/backgrounds/BackgroundImageRecolorer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Recolours random small pictures in the three pixel formats with random anchors (sampled ones
// and made-up ones, non-finite numbers included), target colours and brightness factors. Nothing
// may crash, and a recoloured picture keeps its size and pixel format.
namespace
{
/** Reads the fuzzer's bytes in order; zeros once they run out. */
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    uint8_t byte() { return position < size ? data[position++] : 0; }

    uint32_t word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        return value;
    }

    float number()
    {
        const auto bits = word();
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }
};

void checkResult (const juce::Image& source, const juce::Image& result)
{
    if (! result.isValid())
        __builtin_trap();

    if (result.getWidth() != source.getWidth() || result.getHeight() != source.getHeight()
        || result.getFormat() != source.getFormat())
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    Reader in { data, size };

    const juce::Image::PixelFormat formats[] = { juce::Image::RGB, juce::Image::ARGB, juce::Image::SingleChannel };
    const auto format = formats[in.byte() % 3];
    const int width = 1 + in.byte() % 24;
    const int height = 1 + in.byte() % 24;

    juce::Image source (format, width, height, true, juce::SoftwareImageType());

    {
        const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                auto* pixel = pixels.getPixelPointer (x, y);

                for (int b = 0; b < pixels.pixelStride; ++b)
                    pixel[b] = in.byte();

                // Premultiplied pixels never have a channel above their alpha.
                if (format == juce::Image::ARGB)
                {
                    auto& argb = *reinterpret_cast<juce::PixelARGB*> (pixel);
                    const auto a = argb.getAlpha();
                    argb.setARGB (a, juce::jmin (a, argb.getRed()), juce::jmin (a, argb.getGreen()),
                                  juce::jmin (a, argb.getBlue()));
                }
            }
        }
    }

    const juce::Colour a (in.word());
    const juce::Colour b (in.word());
    const auto k = in.number();

    // The anchors the picture gives.
    const auto sampled = BackgroundImageRecolorer::sampleAnchors (source);
    const auto recoloured = BackgroundImageRecolorer::recolor (source, sampled, a, b, k);
    checkResult (source, recoloured);

    if (! BackgroundImageRecolorer::anchorsQualify (sampled) && ! (recoloured == source))
        __builtin_trap();

    // Made-up anchors, whatever their numbers.
    BackgroundImageRecolorer::SampledAnchors madeUp;
    madeUp.darker.hue = in.number();
    madeUp.darker.saturation = in.number();
    madeUp.darker.brightness = in.number();
    madeUp.darker.weight = in.number();
    madeUp.brighter.hue = in.number();
    madeUp.brighter.saturation = in.number();
    madeUp.brighter.brightness = in.number();
    madeUp.brighter.weight = in.number();
    checkResult (source, BackgroundImageRecolorer::recolor (source, madeUp, a, b, k));

    return 0;
}
