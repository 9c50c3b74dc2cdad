// Draws the pictures of the image backgrounds: the three layers of the "Verevoved" picture and
// the four hero waves. Every pixel is a closed-form function of its position (soft gradients,
// curves with a Gaussian profile, soft ellipses), so the output is the same on every run.
//
// Two colour families run through every coloured picture, a violet one (hue 0.70) and a magenta
// one (hue 0.86), the violet always the darker: the recolourer finds them as the picture's two
// anchors and moves them onto the theme's secondary and primary accents. They sit 0.16 apart in
// hue, twice the width of the recolourer's hue weighting, and meet only where both are faint.
//
// Usage: GenerateBackgroundArt <output folder>

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr double PI = 3.14159265358979323846;

constexpr double VIOLET_HUE = 0.70;
constexpr double MAGENTA_HUE = 0.86;

struct Rgb
{
    double r = 0.0, g = 0.0, b = 0.0;
};

Rgb hsv (double h, double s, double v)
{
    const double h6 = std::fmod (h, 1.0) * 6.0;
    const int sector = static_cast<int> (std::floor (h6)) % 6;
    const double f = h6 - std::floor (h6);
    const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));

    switch (sector)
    {
        case 0: return { v, t, p };
        case 1: return { q, v, p };
        case 2: return { p, v, t };
        case 3: return { p, q, v };
        case 4: return { t, p, v };
        default: return { v, p, q };
    }
}

const Rgb VIOLET = hsv (VIOLET_HUE, 0.80, 0.58);
const Rgb MAGENTA = hsv (MAGENTA_HUE, 0.76, 0.92);

double gauss (double u)
{
    return std::exp (-0.5 * u * u);
}

/** A Gaussian profile that reaches zero at about 2.1 sigma instead of trailing off, so that a
    curve's faint fringe (where colours quantise badly once premultiplied) stays narrow. */
double cutProfile (double coverage)
{
    constexpr double CUT = 0.11;
    return std::max (0.0, (coverage - CUT) / (1.0 - CUT));
}

double smoothstep (double edge0, double edge1, double x)
{
    const double t = std::clamp ((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

/** A picture in straight (unpremultiplied) colour. */
struct Canvas
{
    Canvas (int width, int height)
        : w (width)
        , h (height)
        , pixels (static_cast<size_t> (width) * static_cast<size_t> (height))
    {
    }

    struct Pixel
    {
        double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
    };

    Pixel& at (int x, int y)
    {
        return pixels[static_cast<size_t> (y) * static_cast<size_t> (w) + static_cast<size_t> (x)];
    }

    /** Lays colour c at the alpha over the pixel. Where two colours meet, the pixel takes the
        colour that contributes more instead of a mixture: a mixture of the two families would be
        a hue of neither. */
    void over (int x, int y, const Rgb& c, double alpha)
    {
        if (alpha <= 0.0)
            return;

        auto& p = at (x, y);
        const double below = p.a * (1.0 - alpha);

        if (alpha >= below)
        {
            p.r = c.r;
            p.g = c.g;
            p.b = c.b;
        }

        p.a = alpha + below;
    }

    int w, h;
    std::vector<Pixel> pixels;
};

struct Point
{
    double x, y;
};

/** Strokes a polyline with a Gaussian cross-section: the coverage of each pixel is the profile
    at its distance from the nearest sample (the samples lie at most a fifth of sigma apart), so
    crossings within one curve never add up into lumps. */
void strokeCurve (Canvas& canvas, const std::vector<Point>& curve, double sigma, const Rgb& colour, double alpha,
                  const std::vector<double>& alongFade = {})
{
    if (curve.size() < 2)
        return;

    // Resample to an even step.
    // The maximum of Gaussians a fifth of sigma apart differs from the true profile by under 1 %.
    const double step = sigma / 5.0;
    std::vector<Point> samples;
    std::vector<double> fades;

    for (size_t i = 0; i + 1 < curve.size(); ++i)
    {
        const auto& p = curve[i];
        const auto& q = curve[i + 1];
        const double length = std::hypot (q.x - p.x, q.y - p.y);
        const int n = std::max (1, static_cast<int> (std::ceil (length / step)));
        const double f0 = alongFade.empty() ? 1.0 : alongFade[i];
        const double f1 = alongFade.empty() ? 1.0 : alongFade[i + 1];

        for (int k = 0; k < n; ++k)
        {
            const double t = static_cast<double> (k) / n;
            samples.push_back ({ p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t });
            fades.push_back (f0 + (f1 - f0) * t);
        }
    }

    samples.push_back (curve.back());
    fades.push_back (alongFade.empty() ? 1.0 : alongFade.back());

    const double reach = 2.2 * sigma;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;

    for (const auto& s : samples)
    {
        minX = std::min (minX, s.x);
        maxX = std::max (maxX, s.x);
        minY = std::min (minY, s.y);
        maxY = std::max (maxY, s.y);
    }

    const int x0 = std::max (0, static_cast<int> (std::floor (minX - reach)));
    const int y0 = std::max (0, static_cast<int> (std::floor (minY - reach)));
    const int x1 = std::min (canvas.w - 1, static_cast<int> (std::ceil (maxX + reach)));
    const int y1 = std::min (canvas.h - 1, static_cast<int> (std::ceil (maxY + reach)));

    if (x0 > x1 || y0 > y1)
        return;

    const int bw = x1 - x0 + 1;
    const int bh = y1 - y0 + 1;
    std::vector<float> coverage (static_cast<size_t> (bw) * static_cast<size_t> (bh), 0.0f);
    const int r = static_cast<int> (std::ceil (reach));
    const double reachSquared = reach * reach;

    // exp (-d² / 2σ²) tabulated over the reach: the profile is evaluated billions of times.
    constexpr int TABLE_SIZE = 4096;
    std::array<float, TABLE_SIZE + 1> profile {};

    for (int i = 0; i <= TABLE_SIZE; ++i)
        profile[static_cast<size_t> (i)] =
            static_cast<float> (std::exp (-0.5 * reachSquared * i / TABLE_SIZE / (sigma * sigma)));

    const double toIndex = TABLE_SIZE / reachSquared;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto& s = samples[i];
        const auto fade = static_cast<float> (fades[i]);

        if (fade < 0.001f)
            continue;

        const int cx = static_cast<int> (std::lround (s.x));
        const int cy = static_cast<int> (std::lround (s.y));

        for (int y = std::max (y0, cy - r); y <= std::min (y1, cy + r); ++y)
        {
            for (int x = std::max (x0, cx - r); x <= std::min (x1, cx + r); ++x)
            {
                const double dx = x - s.x, dy = y - s.y;
                const double d2 = dx * dx + dy * dy;

                if (d2 > reachSquared)
                    continue;

                auto& c =
                    coverage[static_cast<size_t> (y - y0) * static_cast<size_t> (bw) + static_cast<size_t> (x - x0)];
                const auto value = profile[static_cast<size_t> (d2 * toIndex + 0.5)] * fade;
                c = std::max (c, value);
            }
        }
    }

    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            canvas.over (x, y, colour,
                         alpha
                             * cutProfile (coverage[static_cast<size_t> (y - y0) * static_cast<size_t> (bw)
                                                    + static_cast<size_t> (x - x0)]));
}

/** A glowing line: a wide faint halo under a narrow bright core. */
void glowingCurve (Canvas& canvas, const std::vector<Point>& curve, double core, const Rgb& colour, double alpha,
                   const std::vector<double>& alongFade = {})
{
    strokeCurve (canvas, curve, core * 4.0, colour, alpha * 0.3, alongFade);
    strokeCurve (canvas, curve, core, colour, alpha, alongFade);
}

//==============================================================================
bool writePng (const std::string& path, int width, int height, bool withAlpha,
               const std::function<void (int y, unsigned char* row)>& fillRow)
{
    FILE* file = std::fopen (path.c_str(), "wb");

    if (file == nullptr)
        return false;

    png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct (png);

    if (png == nullptr || info == nullptr || setjmp (png_jmpbuf (png)))
    {
        png_destroy_write_struct (&png, &info);
        std::fclose (file);
        return false;
    }

    png_init_io (png, file);
    png_set_compression_level (png, 3);
    png_set_IHDR (png, info, static_cast<png_uint_32> (width), static_cast<png_uint_32> (height), 8,
                  withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                  PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info (png, info);

    std::vector<unsigned char> row (static_cast<size_t> (width) * (withAlpha ? 4u : 3u));

    for (int y = 0; y < height; ++y)
    {
        fillRow (y, row.data());
        png_write_row (png, row.data());
    }

    png_write_end (png, nullptr);
    png_destroy_write_struct (&png, &info);
    return std::fclose (file) == 0;
}

unsigned char toByte (double v)
{
    return static_cast<unsigned char> (std::lround (std::clamp (v, 0.0, 1.0) * 255.0));
}

bool writeCanvas (const std::string& path, Canvas& canvas)
{
    return writePng (path, canvas.w, canvas.h, true,
                     [&canvas] (int y, unsigned char* row)
                     {
                         for (int x = 0; x < canvas.w; ++x)
                         {
                             const auto& p = canvas.at (x, y);
                             const auto alpha = toByte (p.a);
                             row[4 * x + 0] = alpha == 0 ? 0 : toByte (p.r);
                             row[4 * x + 1] = alpha == 0 ? 0 : toByte (p.g);
                             row[4 * x + 2] = alpha == 0 ? 0 : toByte (p.b);
                             row[4 * x + 3] = alpha;
                         }
                     });
}

//==============================================================================
// The "Verevoved" layers, 1520 × 1354.
constexpr int LAYER_W = 1520;
constexpr int LAYER_H = 1354;

/** A soft cloud: an elliptical Gaussian gently modulated so that it does not look like a disc. */
double cloud (double x, double y, double cx, double cy, double sx, double sy)
{
    const double u = (x - cx) / sx;
    const double v = (y - cy) / sy;
    const double texture = 0.86 + 0.14 * std::sin (x / 97.0 + y / 131.0) * std::cos (y / 89.0 - x / 153.0);
    return gauss (std::sqrt (u * u + v * v)) * texture;
}

bool writeBase (const std::string& path)
{
    return writePng (path, LAYER_W, LAYER_H, false,
                     [] (int y, unsigned char* row)
                     {
                         for (int x = 0; x < LAYER_W; ++x)
                         {
                             // A neutral dark field; adding a grey to a colour keeps its hue.
                             const double field = 0.030 + 0.018 * static_cast<double> (y) / LAYER_H;
                             const double violet = cloud (x, y, 0.22 * LAYER_W, 0.77 * LAYER_H, 250.0, 215.0);
                             const double magenta = cloud (x, y, 0.80 * LAYER_W, 0.22 * LAYER_H, 240.0, 205.0);
                             const double r = field + violet * VIOLET.r + magenta * MAGENTA.r;
                             const double g = field + violet * VIOLET.g + magenta * MAGENTA.g;
                             const double b = field + violet * VIOLET.b + magenta * MAGENTA.b;
                             row[3 * x + 0] = toByte (r);
                             row[3 * x + 1] = toByte (g);
                             row[3 * x + 2] = toByte (b);
                         }
                     });
}

/** The ribbons of the overlay and the top layer: broad bands rising from the lower left to the
    upper right, each with a gently waving centre line. */
struct Ribbon
{
    double offset; // along the normal, pixels
    double width;  // Gaussian sigma, pixels
    bool violet;
};

constexpr std::array<Ribbon, 5> RIBBONS { { { 260.0, 62.0, true },
                                            { 620.0, 80.0, false },
                                            { 980.0, 70.0, true },
                                            { 1340.0, 84.0, false },
                                            { 1700.0, 60.0, true } } };

/** Signed distance of a point from ribbon i's centre line, and the position along it. */
void ribbonCoordinates (double x, double y, const Ribbon& ribbon, int i, double& distance, double& along)
{
    const double nx = 0.57, ny = 0.82; // unit normal: the bands run up and to the right
    along = x * ny - y * nx;
    distance = x * nx + y * ny - ribbon.offset - 46.0 * std::sin (along / 310.0 + 1.3 * i);
}

bool writeOverlay (const std::string& path)
{
    Canvas canvas (LAYER_W, LAYER_H);

    for (int y = 0; y < LAYER_H; ++y)
    {
        for (int x = 0; x < LAYER_W; ++x)
        {
            for (size_t i = 0; i < RIBBONS.size(); ++i)
            {
                const auto& ribbon = RIBBONS[i];
                double d, along;
                ribbonCoordinates (x, y, ribbon, static_cast<int> (i), d, along);
                if (std::abs (d) > 2.2 * ribbon.width)
                    continue;

                const double breathe = 0.8 + 0.2 * std::sin (along / 260.0 + static_cast<double> (i));
                const double alpha = 0.5 * breathe * cutProfile (gauss (d / ribbon.width));
                canvas.over (x, y, ribbon.violet ? VIOLET : MAGENTA, alpha);
            }
        }
    }

    return writeCanvas (path, canvas);
}

bool writeTop (const std::string& path)
{
    Canvas canvas (LAYER_W, LAYER_H);
    const Rgb sheen { 0.94, 0.94, 0.94 };

    for (int y = 0; y < LAYER_H; ++y)
    {
        for (int x = 0; x < LAYER_W; ++x)
        {
            for (size_t i = 0; i < RIBBONS.size(); ++i)
            {
                double d, along;
                ribbonCoordinates (x, y, RIBBONS[i], static_cast<int> (i), d, along);
                // The crest sits a little above the ribbon's centre, where light would catch it.
                if (std::abs (d + 0.35 * RIBBONS[i].width) > 30.0)
                    continue;

                const double crest = cutProfile (gauss ((d + 0.35 * RIBBONS[i].width) / 13.0));
                const double glint = 0.55 + 0.45 * std::sin (along / 190.0 + 2.0 * static_cast<double> (i));
                canvas.over (x, y, sheen, 0.58 * crest * glint);
            }
        }
    }

    return writeCanvas (path, canvas);
}

//==============================================================================
// The hero waves.

/** 23: thin strands flowing across the whole width, the lowest running off the bottom edge. */
bool writeFlowingStrands (const std::string& path)
{
    Canvas canvas (3510, 477);
    constexpr int STRANDS = 22;

    for (int i = 0; i < STRANDS; ++i)
    {
        const double t = static_cast<double> (i) / (STRANDS - 1);
        const double base = canvas.h * (0.30 + 0.62 * t);
        const double amplitude = canvas.h * (0.07 + 0.09 * std::sin (1.7 * i));
        const double wavelength = 900.0 + 260.0 * std::cos (0.9 * i);
        const double phase = 0.8 * i;
        std::vector<Point> curve;

        for (int x = -4; x <= canvas.w + 4; x += 3)
        {
            const double y = base + amplitude * std::sin (2.0 * PI * x / wavelength + phase)
                             + 0.35 * amplitude * std::sin (2.0 * PI * x / (0.37 * wavelength) - 0.5 * phase);
            curve.push_back ({ static_cast<double> (x), y });
        }

        const bool violet = i % 2 == 0;
        strokeCurve (canvas, curve, 2.4, violet ? VIOLET : MAGENTA, 0.9);
    }

    return writeCanvas (path, canvas);
}

/** 24: ripple arcs spreading from the lower middle. */
bool writeRipples (const std::string& path)
{
    Canvas canvas (2688, 721);
    const double cx = 0.5 * canvas.w;
    const double cy = 0.58 * canvas.h;
    constexpr int RINGS = 14;

    for (int k = RINGS - 1; k >= 0; --k)
    {
        const double a = 80.0 + 92.0 * k;
        const double b = 0.40 * a;
        const double ringAlpha = 0.95 * (1.0 - 0.055 * k);
        std::vector<Point> curve;
        std::vector<double> fade;

        for (int s = 0; s <= 720; ++s)
        {
            const double phi = PI * s / 720.0;
            curve.push_back ({ cx + a * std::cos (phi), cy - b * std::sin (phi) });
            // The arcs fade out where they come down to the source's level.
            fade.push_back (smoothstep (0.0, 0.35, std::sin (phi)));
        }

        glowingCurve (canvas, curve, 3.0, k % 2 == 0 ? VIOLET : MAGENTA, ringAlpha, fade);
    }

    return writeCanvas (path, canvas);
}

/** 25: a wireframe landscape: depth rows and converging lines over a valley between ridges. */
bool writeTerrain (const std::string& path)
{
    Canvas canvas (2688, 752);
    const double horizon = 0.07 * canvas.h;
    const double focal = 0.5 * canvas.w;
    const double lift = 0.55 * canvas.h; // distance below the horizon of the ground at depth 1

    const auto height = [] (double X, double z)
    {
        const double ridge = std::exp (-0.5 * std::pow ((std::abs (X) - 1.6 - 0.02 * z) / 0.55, 2.0));
        return 0.75 * ridge * (0.65 + 0.35 * std::sin (2.3 * X + 0.7 * z)) + 0.04 * std::sin (5.0 * X - 0.9 * z);
    };

    const auto project = [&] (double X, double z) -> Point {
        return { 0.5 * canvas.w + focal * X / z, horizon + lift * (1.0 - height (X, z)) / z };
    };

    // Fog towards the horizon, and a fade below the upper 60 % of the picture.
    const auto visibility = [&] (const Point& p, double z)
    { return std::exp (-z / 8.0) * (1.0 - smoothstep (0.5 * canvas.h, 0.66 * canvas.h, p.y)); };

    for (int j = 0; j < 20; ++j)
    {
        const double z = std::pow (1.16, j);
        std::vector<Point> curve;
        std::vector<double> fade;

        for (double X = -1.2 * z; X <= 1.2 * z; X += 2.4 * z / 1200.0)
        {
            curve.push_back (project (X, z));
            fade.push_back (visibility (curve.back(), z));
        }

        glowingCurve (canvas, curve, 1.8, VIOLET, 0.9, fade);
    }

    for (int i = -16; i <= 16; ++i)
    {
        const double X = 0.25 * i;
        std::vector<Point> curve;
        std::vector<double> fade;

        for (double z = 1.0; z <= 24.0; z *= 1.004)
        {
            curve.push_back (project (X, z));
            fade.push_back (visibility (curve.back(), z));
        }

        glowingCurve (canvas, curve, 1.6, MAGENTA, 0.85, fade);
    }

    return writeCanvas (path, canvas);
}

/** 26: glowing pulse lines: flat runs broken by sharp peaks, fading out before the right edge. */
bool writePulses (const std::string& path)
{
    Canvas canvas (3038, 1248);
    const double end = 0.88 * canvas.w;

    for (int line = 0; line < 4; ++line)
    {
        const double base = canvas.h * (0.20 + 0.09 * line);
        const double period = 520.0 + 70.0 * line;
        const double shift = 140.0 * line + 60.0;
        std::vector<Point> curve;
        std::vector<double> fade;

        for (double x = 0.0; x <= end; x += 1.0)
        {
            // One beat: a small bump, a sharp spike up, a sharp dip, then flat.
            const double u = std::fmod (x + shift, period) / period;
            const auto tri = [u] (double centre, double halfWidth)
            { return std::max (0.0, 1.0 - std::abs (u - centre) / halfWidth); };
            const double spike = 0.15 * canvas.h * (1.0 - 0.12 * line);
            const double y = base - 0.02 * canvas.h * std::sin (PI * std::clamp ((u - 0.18) / 0.12, 0.0, 1.0))
                             - spike * tri (0.46, 0.035) + 0.35 * spike * tri (0.51, 0.025);
            curve.push_back ({ x, y });
            fade.push_back (1.0 - smoothstep (0.78 * canvas.w, end, x));
        }

        glowingCurve (canvas, curve, 3.2, line % 2 == 0 ? MAGENTA : VIOLET, 0.95, fade);
    }

    return writeCanvas (path, canvas);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }

    const std::string folder = argv[1];
    bool ok = true;
    ok = ok && writeBase (folder + "/verevoved_base.png");
    ok = ok && writeOverlay (folder + "/verevoved_overlay.png");
    ok = ok && writeTop (folder + "/verevoved_top.png");
    ok = ok && writeFlowingStrands (folder + "/hero_wave_plenara.png");
    ok = ok && writeRipples (folder + "/hero_wave_ripples.png");
    ok = ok && writeTerrain (folder + "/hero_wave_terrain.png");
    ok = ok && writePulses (folder + "/hero_wave_pulse.png");

    if (! ok)
    {
        std::fprintf (stderr, "GenerateBackgroundArt: could not write the pictures into %s\n", folder.c_str());
        return 1;
    }

    return 0;
}
