#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

/**
    Anti-aliased dots and thin lines of one colour, gathered as coverage at the display's pixel
    density and then drawn in one image blit.

    The stereo views draw thousands of dots of about 1.5 px and, with PARTY on, thousands of links
    each frame. As paths, every one of them would go through JUCE's edge tables, whose sorting
    grows with the number of edges crossing each row; gathered as coverage they cost a few pixel
    writes each. Dots join like the circles of one filled path (where they meet a pixel keeps the
    larger coverage); lines are laid over each other like successive fills of one colour, or
    gathered into strokes: the segments of one stroke join like those of one stroked path (where
    they overlap they count once), and the stroke as a whole lies over what was there before it.
    Message thread only; the buffers and the dot stamps are kept between frames.

    Its lines share no arithmetic with the curve stroke or the spectrogram's rows: a pixel takes
    half the width + 1/2 less its distance, and a line under a pixel wide is spread over one at its
    share, where theirs take BoxCoverage's overlap. The two agree but for rounding from a pixel's
    width up and differ below it, so sharing would change the stereo views' pixels.
*/
class CoverageMask
{
public:
    CoverageMask() = default;

    /** Empties the mask for a view of the given size drawn at the given pixel scale. */
    void reset (float width, float height, float scale);

    /** A filled circle centred on (x, y) in view pixels. */
    void addDot (float x, float y, float diameter);

    /** How a line meets what is already there. */
    enum class Blend
    {
        over, ///< laid over it, like successive fills of one colour
        join  ///< part of the current stroke: joined with its other segments (the larger coverage
              ///< wins) and laid over what was there when the stroke began
    };

    /** How a segment ends. */
    enum class Ends
    {
        butt, ///< cut square at its end points
        round ///< a half disc beyond each end point, so that joined segments meet in round joints
    };

    /** A straight segment, `width` view pixels wide, at the given opacity. */
    void addLine (float x1, float y1, float x2, float y2, float width, float opacity, Blend blend = Blend::over,
                  Ends ends = Ends::butt);

    /** Begins a stroke: the lines added with Blend::join from here on (until the next stroke or
        reset) join each other and lie over what the mask holds now. A reset also begins one. */
    void beginStroke() noexcept;

    /** The straight segments of a path (curves flattened) as one stroke at one opacity, like one
        stroked path: where its segments overlap they count once. Butt ends leave the outer corners
        of joints open; the paths drawn here join no segments that way. */
    void addStroke (const juce::Path& path, float width, float opacity, Ends ends = Ends::butt);

    /** Draws the gathered coverage in the colour (its alpha scales the coverage). */
    void fill (juce::Graphics& g, juce::Colour colour);

    /** What a clip path lets through at each device pixel of a mask: the weight a software
        context clipped to that path gives an image pixel drawn there (0 … 256, stored less one
        where above 0). Made once per size, it lets blendClipped draw as fill does under that clip. */
    struct ClipLevels
    {
        int width = 0, height = 0;
        float scale = 0.0f;
        std::vector<juce::uint8> levels;

        /** The levels of the path (view pixels) for a view of the given size at the given scale,
            for what is drawn through the clip at the opacity (255: full). */
        static ClipLevels of (const juce::Path& path, float width, float height, float scale,
                              juce::uint8 opacity = 255);
    };

    /** Draws the gathered coverage in the colour (full opacity) as fill does inside a clip to the
        path of the levels, by blending straight into the device pixels of JUCE's software
        renderer. Only where the context is clipped to whole rectangles, its scale is the mask's,
        the mask's origin lies on a whole device pixel and the levels are the mask's size; false
        (nothing drawn) otherwise. */
    bool blendClipped (juce::Graphics& g, juce::Colour colour, const ClipLevels& clip) const;

    /** True when nothing was added since the last reset. */
    bool isEmpty() const noexcept { return dirty.isEmpty(); }

    /** The coverage of a device pixel, 0 … 255. */
    int getCoverage (int x, int y) const noexcept;

    /** The device pixels touched since the last reset, and a row of coverage values. */
    juce::Rectangle<int> getDirtyBounds() const noexcept { return dirty; }
    const juce::uint8* getRow (int y) const noexcept { return coverage.data() + y * maskWidth; }

    /** The size of the mask in device pixels. */
    int getWidth() const noexcept { return maskWidth; }
    int getHeight() const noexcept { return maskHeight; }

private:
    struct Stamp
    {
        int size = 0;
        std::vector<juce::uint8> coverage;
        // The box of the pixels above 0 within the stamp, and where it is at most 8 wide, its rows
        // padded with zeros to 8 bytes, so that a row is laid in one 8-byte maximum.
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint64_t> rows;
    };

    void stampRows (const Stamp& stamp, int cellX, int cellY) noexcept;

    const Stamp& stampFor (float diameterPx, int phaseX, int phaseY);
    void touch (int x, int y) noexcept;
    void addRoundLine (float x1, float y1, float x2, float y2, float w, float opacity, Blend blend);
    /** Puts a segment's coverage at one pixel, by the blend. */
    void blendAt (juce::uint8* pixel, int value, Blend blend) noexcept;
    void joinAt (juce::uint8* pixel, int value) noexcept;

    std::vector<juce::uint8> coverage;
    // The current stroke: per pixel the stroke it last took part in, the coverage it had before
    // that stroke and the stroke's own coverage there. Allocated at the first stroke over content.
    std::vector<std::uint32_t> strokeOf;
    std::vector<juce::uint8> beforeStroke, strokeCoverage;
    std::uint32_t currentStroke = 0;
    bool strokeOverEmpty = true; // the stroke began on an empty mask: joining is keeping the larger
    bool strokeEnded = false;    // a line laid over the mask since: the next joined line begins a stroke
    int maskWidth = 0, maskHeight = 0;
    float scale = 1.0f;
    juce::Rectangle<int> dirty;
    juce::Image layer;

    // Dot stamps by diameter (in 1/16 device pixel) and sub-pixel phase (in 1/8 pixel).
    static constexpr int PHASES = 8;
    std::unordered_map<int, std::array<Stamp, PHASES * PHASES>> stamps;
    // The last diameter looked up (device pixels), its key and its stamps (the map's values stay
    // where they are).
    float lastStampDiameter = 0.0f;
    int lastStampKey = 0;
    std::array<Stamp, PHASES* PHASES>* lastStamps = nullptr;
};
