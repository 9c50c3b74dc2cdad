// The flat and 3D drawing of PolarSampleComponent.

#include "ui/graphs/stereo/PolarSampleComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/StereoPlotColours.h"
#include "ui/graphs/stereo/StereoPlotGlass.h"
#include "ui/widgets/WidgetColours.h"

#include <cmath>

namespace
{
using StereoPlotColours::atByte;
using WidgetColours::withAlphaFraction;

// Straight pieces per half circle, 3.75 degrees each. The flat plot and the 3D floor, rings and
// latitudes share this count.
constexpr int SAMPLE_ARC_SEGMENTS = 48;
constexpr float SAMPLE_DIAGONAL = 0.7071068f;

// PARTY limits. The stride thins the points before they are paired, since the number of pairs
// grows with its square: 800 points leave 100 and at most 4950 pairs. The two age limits end a
// point's links and its glow.
constexpr int LINK_SAMPLE_STRIDE = 8;
constexpr int LINK_MAX_AGE = 90;
constexpr int GLOW_MAX_AGE = 39;
constexpr float FRESHNESS_AGE = 120.0f;

// Maps a picture rendered in device pixels back to view units: 400 px for a view 200 wide gives a
// factor of 0.5. An empty picture yields the identity instead of a division by zero.
juce::AffineTransform sampleImageToView (const juce::Image& image, float w, float h)
{
    if (image.getWidth() <= 0 || image.getHeight() <= 0)
        return {};

    return juce::AffineTransform::scale (w / (float) image.getWidth(), h / (float) image.getHeight());
}

juce::Path sampleUpperArc (float cx, float cy, float radius)
{
    juce::Path arc;
    // JUCE measures arc angles clockwise from the top, so minus to plus a quarter turn runs from
    // the left end over the top to the right end.
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, -juce::MathConstants<float>::halfPi,
                       juce::MathConstants<float>::halfPi, true);
    return arc;
}

int stepOfFraction (float value, int steps)
{
    // Truncates into equal steps and clamps the ends: with 16 steps 0.5 gives 8, and 1.0 would
    // give 16 but is held at 15, which keeps the result usable as an array index.
    return juce::jlimit (0, steps - 1, (int) ((float) steps * value));
}

} // namespace

juce::Path PolarSampleComponent::createHalfCirclePlotPath (float cx, float cy, float r)
{
    juce::Path path;
    path.startNewSubPath (cx - r, cy);
    for (int i = 1; i <= SAMPLE_ARC_SEGMENTS; ++i)
    {
        // The angle falls from pi to 0, so the outline runs from the left end over the top (i =
        // 24) to the right end. Subtracting the sine turns it upwards, as y grows downwards on
        // screen. Closing the path adds the baseline.
        const auto a =
            juce::MathConstants<float>::pi - (float) i * juce::MathConstants<float>::pi / SAMPLE_ARC_SEGMENTS;
        path.lineTo (cx + r * std::cos (a), cy - r * std::sin (a));
    }
    path.closeSubPath();
    return path;
}

void PolarSampleComponent::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    if (missedTicks)
    {
        // Ticks were skipped out of sight: draw the samples as they are now, not an old frame.
        missedTicks = false;
        // The recomputed points no longer stand where the last tick noted them, so the next flat
        // tick has to repaint the whole view.
        shownPointsArea.reset();
        if (displayMode == 1)
            update3DCache();
        else
            model.refreshPoints (getWidth(), getHeight(), zoom);
    }

    if (displayMode == 1)
        paint3D (g);
    else
        paintFlat (g);
}

//==============================================================================
void PolarSampleComponent::renderFlatImages (const PlotLayers<FlatSettings>::Key& key)
{
    using namespace TemplateConstantsV2;
    // The binding goes by the order of the members in the key's geometry: view width, view height,
    // scale, then the picture's size in pixels.
    const auto [w, h, scale, size] = key.geometry;
    const auto& settings = key.settings;
    const auto geometry = PolarSampleModel::computePlotGeometry (w, h, settings.zoom);
    const auto cx = geometry.centreX, cy = geometry.centreY, r = geometry.radius;
    const auto plot = createHalfCirclePlotPath (cx, cy, r);
    const auto background = Graph::PLOT_BACKGROUND;
    const auto grid = Graph::VECTORSCOPE_GRID;

    juce::Image underlay (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (underlay);
        // The picture is allocated in device pixels; with this transform the drawing below can use
        // view units and stays sharp on a scaled display.
        g.addTransform (juce::AffineTransform::scale (scale));

        // The gradient runs down from the top of the arc to the baseline, so with a radius of 90
        // the stop at 0.4 lies 36 px below the top.
        juce::ColourGradient shading (atByte (background, 76), cx, cy - r, atByte (background, 20), cx, cy, false);
        shading.addColour (0.4, atByte (Graph::VECTORSCOPE_POINT, 18));
        shading.addColour (1.0, atByte (background, 46));
        g.setGradientFill (shading);
        g.fillPath (plot);

        juce::Graphics::ScopedSaveState state (g);
        // Half the width of the outermost arc and of the baseline falls outside the plot; the clip
        // cuts it off.
        g.reduceClipRegion (plot);

        for (const auto share : { 0.25f, 0.5f, 0.75f, 1.0f })
        {
            g.setColour (withAlphaFraction (grid, (share < 1.0f ? 0.468f : 0.72f) * settings.gridIntensity));
            g.strokePath (sampleUpperArc (cx, cy, share * r), juce::PathStrokeType (0.5f));
        }

        // End points on the half circle with their opacities, anticlockwise from the right. The
        // diagonals use the cosine of 45 degrees for both axes, so they too have the length r. The
        // opacities are not mirrored: the right diagonal has 0.468, the left one 0.65.
        const std::pair<juce::Point<float>, float> spokes[] {
            { { cx + r, cy }, 0.72f }, { { cx + SAMPLE_DIAGONAL * r, cy - SAMPLE_DIAGONAL * r }, 0.468f },
            { { cx, cy - r }, 0.65f }, { { cx - SAMPLE_DIAGONAL * r, cy - SAMPLE_DIAGONAL * r }, 0.65f },
            { { cx - r, cy }, 0.65f },
        };
        for (const auto& [end, alpha] : spokes)
        {
            g.setColour (withAlphaFraction (grid, alpha * settings.gridIntensity));
            g.drawLine (cx, cy, end.x, end.y, 0.8f);
        }

        g.setColour (withAlphaFraction (grid, 0.52f * settings.gridIntensity * settings.baselineIntensity));
        g.drawLine (cx - r, cy, cx + r, cy, 0.8f);
    }

    // Renewed together with the pictures, from the same size and scale, so the key test in
    // paintFlat() covers these levels too. The masks they are blended with must be reset to that
    // same size and scale.
    plotClipLevels = CoverageMask::ClipLevels::of (plot, w, h, scale);

    // A picture of its own because it is drawn after the points and has to lie over them.
    juce::Image overlay (juce::Image::ARGB, size.x, size.y, true);
    {
        juce::Graphics g (overlay);
        g.addTransform (juce::AffineTransform::scale (scale));

        StereoPlotGlass::draw (g, plot, background, grid, { cx, cy - 0.35f * r }, { cx, cy }, 61);
    }

    flatLayers.take (key, std::move (underlay), std::move (overlay));
}

void PolarSampleComponent::paintFlat (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto geometry = PolarSampleModel::computePlotGeometry (w, h, zoom);
    const auto r = geometry.radius;

    // The key comes from the graphics context as well as the size, so a move to a display with
    // another scale renders the pictures anew.
    const auto key = PlotLayers<FlatSettings>::keyFor (g, w, h, { gridIntensity, baselineIntensity, zoom });
    if (! flatLayers.holds (key))
        renderFlatImages (key);

    flatLayers.drawUnderlay (g, &borrowedCard);
    const auto scale = key.geometry.scale;

    // Built on demand: without PARTY and with direct blending, a frame needs no plot path at all.
    const auto plot = [&] { return createHalfCirclePlotPath (geometry.centreX, geometry.centreY, r); };

    if (partyMode)
        paintPartyLayers (g, r, scale, plot());

    // findPointsArea() repeats this size and the threshold below to work out what to repaint, so
    // change them together. The size is 1.1 up to a radius of 71.5 and 1.75 from 113.75 on.
    const auto d = juce::jlimit (1.1f, 1.75f, r / 65.0f);
    for (auto& mask : pointMasks)
        mask.reset (w, h, scale);

    for (const auto& p : model.getCachedPoints())
        if (p.radius > 0.01f * r)
            pointMasks[p.reflected ? 1 : 0].addDot (p.x, p.y, d);

    // The points go straight into the device pixels, weighted by the plot's clip levels as the
    // renderer's path clip would weigh them; through the clip itself where the context does not
    // allow that. Either way at full opacity, whatever the layers above left the fill at.
    g.setColour (juce::Colours::black);
    const juce::Colour pointColours[] { atByte (Graph::VECTORSCOPE_POINT, 230), atByte (Graph::POLAR_ACCENT, 235) };
    const bool pointsDirect = pointMasks[0].blendClipped (g, pointColours[0], plotClipLevels);
    // A refused first mask skips the second attempt, and both kinds go through the path clip. If
    // only the second is refused, the loop below starts at 1, so the first kind is not drawn
    // twice.
    if (! pointsDirect || ! pointMasks[1].blendClipped (g, pointColours[1], plotClipLevels))
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (plot());
        for (size_t kind = pointsDirect ? 1 : 0; kind < 2; ++kind)
            pointMasks[kind].fill (g, pointColours[kind]);
    }

    flatLayers.drawOverlay (g);
}

void PolarSampleComponent::paintPartyLayers (juce::Graphics& g, float r, float scale, const juce::Path& plot)
{
    using namespace TemplateConstantsV2;
    const juce::Colour kindColours[] { Graph::VECTORSCOPE_POINT, Graph::POLAR_ACCENT };

    for (auto& mask : linkMasks)
        mask.reset ((float) getWidth(), (float) getHeight(), scale);

    // The paths are members and still hold the last frame's shapes, which would pile up without
    // this.
    for (auto* set : { &glowPaths, &particlePaths })
        for (auto& kind : *set)
            for (auto& path : kind)
                path.clear();

    for (auto& kind : linkPaths)
        for (auto& path : kind)
            path.clear();

    // Links between every eighth point and the later ones within reach, glows on the freshest.
    const auto& points = model.getCachedPoints();
    const auto reach = 0.8f * r;
    const auto glowBase = juce::jlimit (2.2f, 3.2f, r / 38.0f);

    for (size_t i = 0; i < points.size(); i += LINK_SAMPLE_STRIDE)
    {
        const auto& a = points[i];
        // Written as a negated comparison so that a radius that is not a number is skipped too.
        // Only the age of the first point of a pair is tested; its partner may be older.
        if (! (a.radius > 0.05f * r) || a.age > LINK_MAX_AGE)
            continue;

        // Falls from 1 at age 0 to 0.25 at age 90, the last age that gets here.
        const auto freshness = juce::jmax (0.1f, 1.0f - (float) a.age / FRESHNESS_AGE);

        // Starting behind i joins each pair once.
        for (size_t j = i + LINK_SAMPLE_STRIDE; j < points.size(); j += LINK_SAMPLE_STRIDE)
        {
            const auto& b = points[j];
            if (! (b.radius > 0.05f * r))
                continue;

            const auto dx = b.x - a.x, dy = b.y - a.y;
            // A cheap test against the enclosing square, ahead of the exact one against the circle
            // below.
            if (std::abs (dx) > reach || std::abs (dy) > reach)
                continue;

            const auto squared = dx * dx + dy * dy;
            if (! (squared < reach * reach))
                continue;

            // Closeness, 1 at the same spot and 0 at the reach, then squared so that long links
            // fade fast. With r = 90 the reach is 72; two points 36 apart give t = 0.5 and q =
            // 0.25. At age 60 the freshness is 0.5, so the alpha step is 2, the width step is 2
            // and the path index is 2 * 8 + 2 = 18.
            const auto t = 1.0f - std::sqrt (squared) / reach;
            const auto q = t * t;
            // The point further from the centre gives the link its colour; on a tie it is the
            // second point.
            const auto kind = (a.radius > b.radius ? a.reflected : b.reflected) ? 1 : 0;
            auto& path = linkPaths[(size_t) kind][(size_t) (stepOfFraction (freshness * q, ALPHA_STEPS) * WIDTH_STEPS
                                                            + stepOfFraction (q, WIDTH_STEPS))];
            path.startNewSubPath (a.x, a.y);
            path.lineTo (b.x, b.y);
        }

        if (a.age <= GLOW_MAX_AGE)
        {
            // Glows shrink as well as fade: at age 39 the freshness is 0.675, so the dot has about
            // two thirds of its full width.
            const auto d = glowBase * freshness;
            glowPaths[a.reflected ? 1 : 0][(size_t) stepOfFraction (freshness, ALPHA_STEPS)].addEllipse (
                a.x - 0.5f * d, a.y - 0.5f * d, d, d);
        }
    }

    const auto fillSteps = [&] (const std::array<std::array<juce::Path, ALPHA_STEPS>, 2>& set, float alphaScale)
    {
        for (size_t kind = 0; kind < 2; ++kind)
            for (size_t step = 0; step < (size_t) ALPHA_STEPS; ++step)
            {
                if (set[kind][step].isEmpty())
                    continue;

                // A step is drawn at the opacity of its middle, so even step 0 is faintly visible.
                // For the glows the top step comes to 0.15 * 15.5 / 16, about 0.145.
                g.setColour (withAlphaFraction (kindColours[kind], alphaScale * ((float) step + 0.5f) / ALPHA_STEPS));
                g.fillPath (set[kind][step]);
            }
    };

    // Each alpha and width step is one stroke: links of one step count once where they overlap
    // (many meet at the same points), and the steps lie over each other, fainter ones first.
    for (size_t kind = 0; kind < 2; ++kind)
    {
        for (int step = 0; step < ALPHA_STEPS * WIDTH_STEPS; ++step)
        {
            const auto& path = linkPaths[kind][(size_t) step];
            if (path.isEmpty())
                continue;

            // Takes the path index apart again: 18 gives alpha step 2 and width step 2, thus a
            // stroke 0.58 wide at opacity 0.086. Alpha is the higher part of the index, so
            // counting up draws the fainter links first.
            const auto alphaStep = (float) (step / WIDTH_STEPS), widthStep = (float) (step % WIDTH_STEPS);
            linkMasks[kind].addStroke (path, 0.3f + 0.9f * (widthStep + 0.5f) / WIDTH_STEPS,
                                       0.55f * (alphaStep + 0.5f) / ALPHA_STEPS);
        }
    }

    // The links, like the points, blend straight in where the context allows; the glows and
    // particles are paths, filled inside the clip to the plot.
    g.setColour (juce::Colours::black);
    size_t linksDrawn = 0;
    // Counts the kinds that were blended directly and stops at the first refusal; the loop after
    // the clip takes over from that kind. The colours are opaque because each stroke already
    // carries its opacity in the mask. The clip levels hold the plot's edge, so this comes before
    // the path clip is set.
    while (linksDrawn < 2
           && linkMasks[linksDrawn].blendClipped (g, kindColours[linksDrawn].withAlpha ((juce::uint8) 255),
                                                  plotClipLevels))
        ++linksDrawn;

    // Ends with this method, so the points that paintFlat() draws next are not held by this clip.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (plot);

    for (auto kind = linksDrawn; kind < 2; ++kind)
        linkMasks[kind].fill (g, kindColours[kind].withAlpha ((juce::uint8) 255));

    fillSteps (glowPaths, 0.15f);

    const auto particleBase = juce::jlimit (0.9f, 1.35f, r / 95.0f);
    for (const auto& p : model.getParticles())
    {
        // The remaining life sets both the size and the opacity, so a particle shrinks while it
        // fades.
        const auto d = particleBase * p.life;
        particlePaths[p.reflected ? 1 : 0][(size_t) stepOfFraction (p.life, ALPHA_STEPS)].addEllipse (
            p.position.x - 0.5f * d, p.position.y - 0.5f * d, d, d);
    }

    fillSteps (particlePaths, 0.8f);
}

//==============================================================================
juce::Image PolarSampleComponent::render3DUnderlay (const PlotLayers<DomeSettings>::Key& key)
{
    using namespace TemplateConstantsV2;
    const auto scale = key.geometry.scale;
    const auto size = key.geometry.pixels;
    const auto& angles = model3D.getAngles();
    // Must use the same size, zoom and angles that the model gets for its rebuild, or the dots
    // would not stand on this floor. The angles are missing from the key, so whoever changes them
    // has to release domeLayers.
    const auto ctx = makeProjectionContext (getWidth(), getHeight(), key.settings.zoom, angles.yaw, angles.pitch,
                                            angles.roll, angles.perspective);
    const auto project = [&ctx] (float x, float y, float z) { return projectPoint (ctx, x, y, z).pixel; };
    const auto g0 = key.settings.gridIntensity;
    const auto grid = Graph::VECTORSCOPE_GRID;
    const auto background = Graph::PLOT_BACKGROUND;

    juce::Image dome (juce::Image::ARGB, size.x, size.y, true);
    juce::Graphics g (dome);
    g.addTransform (juce::AffineTransform::scale (scale));

    const auto step = juce::MathConstants<float>::pi / SAMPLE_ARC_SEGMENTS;

    // The floor is the unit half disc in world units, with y pointing away from the viewer. The
    // path also serves as the outline at the end, which is why the baseline is part of it.
    juce::Path floor;
    floor.startNewSubPath (project (1.0f, 0.0f, 0.0f));
    for (int i = 1; i <= SAMPLE_ARC_SEGMENTS; ++i)
        floor.lineTo (project (std::cos ((float) i * step), std::sin ((float) i * step), 0.0f));
    floor.lineTo (project (-1.0f, 0.0f, 0.0f));
    floor.lineTo (project (1.0f, 0.0f, 0.0f));
    floor.closeSubPath();

    const auto far = project (0.0f, 1.0f, 0.0f);
    const auto origin = project (0.0f, 0.0f, 0.0f);
    // The axis runs from the projected far edge to the projected origin, so the shading turns with
    // the camera. The alphas equal those of the flat plot: 0x4c is 76, 0x14 is 20, 0x12 is 18 and
    // 0x2e is 46.
    juce::ColourGradient shading (atByte (background, 0x4c), far, atByte (background, 0x14), origin, false);
    shading.addColour (0.4, atByte (Graph::VECTORSCOPE_POINT, 0x12));
    shading.addColour (1.0, atByte (background, 0x2e));
    g.setGradientFill (shading);
    g.fillPath (floor);

    const juce::PathStrokeType thinRing (0.55f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto ring = [&] (float radius)
    {
        juce::Path arc;
        // Each point is projected on its own, because perspective turns a circle on the floor into
        // a curve that a plain screen ellipse arc would miss.
        arc.startNewSubPath (project (radius, 0.0f, 0.0f));
        for (int i = 1; i <= SAMPLE_ARC_SEGMENTS; ++i)
            arc.lineTo (project (radius * std::cos ((float) i * step), radius * std::sin ((float) i * step), 0.0f));
        return arc;
    };

    // The product is 0.468, the opacity of the inner arcs in the flat plot.
    g.setColour (withAlphaFraction (grid, 0.72f * 0.65f * g0));
    for (const auto radius : { 0.25f, 0.5f, 0.75f })
        g.strokePath (ring (radius), thinRing);

    // Unlike the other grid lines, this ring has a fixed opacity that does not follow the grid
    // intensity.
    g.setColour (atByte (grid, 0xa8));
    g.strokePath (ring (1.0f), juce::PathStrokeType (0.95f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (withAlphaFraction (grid, 0.72f * 0.65f * g0));
    for (const auto degrees : { 0.0f, 45.0f, 90.0f, 135.0f, 180.0f })
    {
        const auto a = juce::degreesToRadians (degrees);
        const auto end = project (std::cos (a), std::sin (a), 0.0f);
        g.drawLine ({ origin, end }, 0.7f);
    }

    const juce::PathStrokeType domeStroke (0.45f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (withAlphaFraction (grid, 0.34f * 0.65f * g0));

    // A latitude at elevation e is a half circle of radius cos e at height sin e: at 60 degrees
    // the radius is 0.5 and the height 0.87. Elevation 0 is left out because the outer floor ring
    // already lies there.
    for (const auto degrees : { 15.0f, 30.0f, 45.0f, 60.0f, 75.0f })
    {
        const auto e = juce::degreesToRadians (degrees);
        juce::Path latitude;
        for (int i = 0; i <= SAMPLE_ARC_SEGMENTS; ++i)
        {
            const auto p = project (std::cos (e) * std::cos ((float) i * step),
                                    std::cos (e) * std::sin ((float) i * step), std::sin (e));
            i == 0 ? latitude.startNewSubPath (p) : latitude.lineTo (p);
        }
        g.strokePath (latitude, domeStroke);
    }

    // Meridians climb from the floor's rim in 24 steps of 3.75 degrees and meet at the top of the
    // dome, the world point (0, 0, 1).
    for (const auto degrees : { 0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f, 180.0f })
    {
        const auto a = juce::degreesToRadians (degrees);
        juce::Path meridian;
        for (int i = 0; i <= 24; ++i)
        {
            const auto e = (float) i * juce::MathConstants<float>::halfPi / 24.0f;
            const auto p = project (std::cos (a) * std::cos (e), std::sin (a) * std::cos (e), std::sin (e));
            i == 0 ? meridian.startNewSubPath (p) : meridian.lineTo (p);
        }
        g.strokePath (meridian, domeStroke);
    }

    // Drawn last so that the rim and baseline lie over the ends of the spokes and meridians.
    g.setColour (withAlphaFraction (grid, 0.72f * g0));
    g.strokePath (floor, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return dome;
}

void PolarSampleComponent::paint3D (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto key = PlotLayers<DomeSettings>::keyFor (g, w, h, { gridIntensity, zoom });
    const auto scale = key.geometry.scale;

    // The dome has no picture of its own under it: the card's part goes alone, and the dome is
    // drawn over it as JUCE draws a scaled image.
    flatLayers.drawLentPart (g, &borrowedCard, w, h);

    // Rendered only when size, scale or settings changed or the picture was dropped; otherwise a
    // frame costs one image draw plus the stems and dots.
    if (! domeLayers.holds (key))
        domeLayers.take (key, render3DUnderlay (key));

    if (const auto& dome = domeLayers.getUnderlay(); ! g.getClipBounds().isEmpty())
        g.drawImageTransformed (dome, sampleImageToView (dome, w, h));

    constexpr int levels = PolarSample3D::NUM_LEVELS;
    const auto& stems = model3D.getStemPaths();
    const auto& dots = model3D.getDots();

    // Stems and dots go through a coverage mask per bucket: up to 256 stems and 2048 dots a frame.
    // A bucket's stems are one stroke with round ends: where they overlap they count once.
    for (size_t b = 0; b < stems.size(); ++b)
    {
        if (stems[b].isEmpty())
            continue;

        // The colour repeats the 12 levels, so the remainder is the level and b from 12 on means
        // the accent colour. Taken at the middle of the bucket, the stems go from width 0.37 and
        // opacity 0.05 at level 0 to 0.65 and 0.19 at level 11.
        const auto k = (float) (b % levels) + 0.5f;
        const auto width = 0.36f + 0.3f * k / levels;
        // One mask serves the stems and the dots in turn, so each bucket must be filled before the
        // next reset wipes it.
        dotMask3D.reset (w, h, scale);
        dotMask3D.addStroke (stems[b], width, 1.0f, CoverageMask::Ends::round);

        dotMask3D.fill (g, withAlphaFraction (b < (size_t) levels ? Graph::VECTORSCOPE_POINT : Graph::POLAR_ACCENT,
                                              0.04f + 0.16f * k / levels));
    }

    // A second pass, so that no stem crosses over a dot. Louder buckets come later within each
    // colour and cover the quieter ones.
    for (size_t b = 0; b < dots.size(); ++b)
    {
        if (dots[b].empty())
            continue;

        dotMask3D.reset (w, h, scale);
        for (const auto& dot : dots[b])
            dotMask3D.addDot (dot.x, dot.y, dot.diameter);

        // Dots are far stronger than their stems: the opacity runs from about 0.50 at level 0 to
        // 0.90 at level 11.
        const auto k = (float) (b % levels) + 0.5f;
        dotMask3D.fill (g, withAlphaFraction (b < (size_t) levels ? Graph::VECTORSCOPE_POINT : Graph::POLAR_ACCENT,
                                              0.48f + 0.44f * k / levels));
    }
}
