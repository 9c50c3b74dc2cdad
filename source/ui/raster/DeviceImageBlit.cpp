/*
 * Blends a picture already made at device resolution into a software renderer's image, touching
 * only the pixel runs listed for each row. Spans::of scans the picture once for those runs, and
 * the device origin found for the context tells draw where the picture lands. draw tries the
 * direct blend first and hands the picture to JUCE's image draw when that reports false. The spans
 * must come from the same picture they are drawn with, since rows and columns index straight into
 * them.
 */
#include "ui/raster/DeviceImageBlit.h"

#include "ui/raster/PixelBlend.h"

namespace
{
/** Blends rows of the picture onto the target's pixels inside the clip's rectangles; false when
    the target is not one this handles. */
bool blendIntoTarget (const SoftwareRendererAccess::Target& state, const juce::Image& picture,
                      const DeviceImageBlit::Spans& spans, juce::Point<int> origin)
{
    if (state.clip.isEmpty())
        return true; // nothing visible

    // False makes draw fall back to JUCE, while true, even with nothing blended, ends the draw
    // there.
    if (picture.getFormat() != juce::Image::ARGB)
        return false;

    // In device pixels, cut to both the image and the clip so that the two bitmap views below stay
    // within their images. With the origin at x = -3, the area starts at 0 and the source at
    // picture column 3.
    const auto area = juce::Rectangle<int> (origin.x, origin.y, picture.getWidth(), picture.getHeight())
                          .getIntersection (state.image.getBounds())
                          .getIntersection (state.clip.getBounds());

    if (area.isEmpty())
        return true;

    const juce::Image::BitmapData target (state.image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (picture, area.getX() - origin.x, area.getY() - origin.y, area.getWidth(),
                                          area.getHeight());

    // Both lines are read as 4-byte PixelARGB below, so any other spacing would address the wrong
    // pixels.
    if (target.pixelStride != 4 || source.pixelStride != 4)
        return false;

    // A row's pixels are reached from its line pointers; the runs are in picture coordinates.
    const auto* rowStarts = spans.rowStarts.data();
    const auto* runs = spans.runs.data();
    // With origin -3 and the area at 0 this is 3, so picture column 10 is element 7 of both lines.
    const auto toLine = area.getX() - origin.x; // a picture column's place on the lines

    SoftwareRendererAccess::forEachClipRow (
        state, area,
        [&] (int y, int left, int right)
        {
            const auto row = y - origin.y;
            const auto* run = runs + rowStarts[row];
            const auto* const lastRun = runs + rowStarts[row + 1];

            if (run == lastRun)
                return;

            auto* targetLine = reinterpret_cast<juce::PixelARGB*> (target.getLinePointer (y - area.getY()));
            const auto* sourceLine = reinterpret_cast<const juce::PixelARGB*> (source.getLinePointer (y - area.getY()));
            const auto clipLeft = left - origin.x, clipRight = right - origin.x;

            for (; run != lastRun; ++run)
            {
                // A run over columns 10 to 20 under a clip from 15 to 40 blends 15 to 20; a run
                // wholly outside gives from >= to and is skipped.
                const auto from = juce::jmax (run->x, clipLeft);
                const auto to = juce::jmin (run->x + run->width, clipRight);

                if (from < to)
                    PixelBlend::blendRun (targetLine + (from - toLine), sourceLine + (from - toLine), to - from);
            }
        });

    return true;
}
} // namespace

// Accepts any pixel kind, so an origin may be found where draw still has to use JUCE's image draw.
std::optional<DeviceImageBlit::DeviceOrigin> DeviceImageBlit::findDeviceOrigin (juce::Graphics& g)
{
    if (const auto state = SoftwareRendererAccess::find (g, SoftwareRendererAccess::Pixels::any))
        return state->device;

    return std::nullopt;
}

std::optional<DeviceImageBlit::DeviceOrigin> DeviceImageBlit::findDeviceOriginAt (juce::Graphics& g, float pictureScale)
{
    if (const auto state = SoftwareRendererAccess::find (g, SoftwareRendererAccess::Pixels::any))
        return state->deviceAt (pictureScale);

    return std::nullopt;
}

void DeviceImageBlit::drawToView (juce::Graphics& g, const juce::Image& picture, const Spans& spans,
                                  const std::optional<DeviceOrigin>& device, float width, float height)
{
    if (device.has_value())
        draw (g, picture, spans, *device);
    else if (picture.getWidth() > 0 && picture.getHeight() > 0)
        g.drawImageTransformed (picture, juce::AffineTransform::scale (width / (float) picture.getWidth(),
                                                                       height / (float) picture.getHeight()));
}

DeviceImageBlit::Spans DeviceImageBlit::Spans::of (const juce::Image& picture)
{
    // Blending a few transparent pixels costs less than starting another run.
    constexpr int SHORTEST_GAP = 16;

    Spans spans;
    spans.rowStarts.reserve ((size_t) picture.getHeight() + 1);
    const juce::Image::BitmapData data (picture, 0, 0, picture.getWidth(), picture.getHeight());

    for (int y = 0; y < data.height; ++y)
    {
        spans.rowStarts.push_back ((int) spans.runs.size());
        // Pixels are tested as whole 32-bit words, so one with zero alpha but some colour still
        // counts as content.
        const auto* line = reinterpret_cast<const juce::uint32*> (data.getLinePointer (y));
        const auto firstOfRow = spans.runs.size();

        for (int x = 0; x < data.width;)
        {
            if (line[x] == 0)
            {
                ++x;
                continue;
            }

            auto end = x + 1;
            while (end < data.width && line[end] != 0)
                ++end;

            // After a run over 0 to 10, content from 20 to 25 leaves a gap of 10 and widens that
            // run to 25; from 26 on, the gap of 16 starts a new run. The firstOfRow test stops a
            // row from extending the previous row's run.
            if (spans.runs.size() > firstOfRow && x - (spans.runs.back().x + spans.runs.back().width) < SHORTEST_GAP)
                spans.runs.back().width = end - spans.runs.back().x;
            else
                spans.runs.push_back ({ x, end - x });

            x = end;
        }
    }

    // The closing entry lets the last row find its end at rowStarts[row + 1]; an empty row has
    // equal start and end.
    spans.rowStarts.push_back ((int) spans.runs.size());
    return spans;
}

void DeviceImageBlit::draw (juce::Graphics& g, const juce::Image& picture, const Spans& spans,
                            const DeviceOrigin& device)
{
    g.setColour (juce::Colours::black); // an image is drawn at the fill's opacity

    if (const auto state = SoftwareRendererAccess::find (g))
        if (blendIntoTarget (*state, picture, spans, device.origin))
            return;

    g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / device.scale));
}
