/*
 * Keeps each fixed layer as an ARGB image at device resolution and blends the images into the
 * device pixels on every paint. The layer callbacks run only when the cache key differs, or
 * directly on the caller's context when no device origin is found or the size is empty. That
 * fallback leaves the cached pictures as they were.
 */
#include "ui/graphs/stereo/ReadoutLayerPictures.h"

#include "theme/TemplateConstantsV2.h"

void ReadoutLayerPictures::draw (juce::Graphics& g, juce::Point<int> size, const Look& look,
                                 std::initializer_list<Layer> layers)
{
    const auto device = DeviceImageBlit::findDeviceOrigin (g);

    if (! device.has_value() || size.x <= 0 || size.y <= 0)
    {
        for (const auto& layer : layers)
            layer (g);
        return;
    }

    const auto scale = device->scale;
    const auto revision = TemplateConstantsV2::getPaletteRevision();
    // The key counts the layers but can't see what they draw, so a callback may depend only on the
    // size, the look and the palette.
    if (size != pictureSize || scale != pictureScale || look != pictureLook || revision != picturePaletteRevision
        || pictures.size() != layers.size())
    {
        pictureSize = size;
        pictureScale = scale;
        pictureLook = look;
        picturePaletteRevision = revision;
        pictures.assign (layers.size(), {});

        auto picture = pictures.begin();
        for (const auto& layer : layers)
        {
            // 200 x 30 at scale 1.5 gives 300 x 45 pixels.
            picture->image = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) size.x * scale)),
                                          juce::jmax (1, juce::roundToInt ((float) size.y * scale)), true,
                                          juce::SoftwareImageType());
            {
                juce::Graphics pictureGraphics (picture->image);
                pictureGraphics.addTransform (juce::AffineTransform::scale (scale));
                layer (pictureGraphics);
            }
            picture->spans = DeviceImageBlit::Spans::of (picture->image);
            ++picture;
        }
    }

    for (const auto& picture : pictures)
        DeviceImageBlit::draw (g, picture.image, picture.spans, *device);
}
