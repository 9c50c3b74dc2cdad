/*
 * Works out whether a juce::Graphics can be bypassed by writing straight into its image, and where
 * on that image its local origin lies. find() narrows the question step by step: the process-wide
 * switch, the renderer's type, the image format, then the kind of clip, and any failure returns
 * nothing. The transform is judged last and cannot fail the call; it only decides whether
 * Target::device is filled. The switch is the one piece of shared state, and the small tolerance
 * tests serve both find() and its callers.
 */
#include "ui/raster/SoftwareRendererAccess.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
std::atomic<bool>& fastPathsEnabled() noexcept
{
    // Initialised on the first call from anywhere, setEnabled() included, so an explicit setting
    // always overwrites the environment's.
    static std::atomic<bool> enabled { []
                                       {
                                           const auto* setting = std::getenv ("TESSARY_FAST_PATHS");
                                           // Only the exact text "0" turns the paths off; unset,
                                           // empty or "false" leaves them on.
                                           return setting == nullptr || std::strcmp (setting, "0") != 0;
                                       }() };
    return enabled;
}
} // namespace

void SoftwareRendererAccess::setEnabled (bool shouldBeEnabled) noexcept
{
    // Relaxed order is enough because the flag publishes no other data.
    fastPathsEnabled().store (shouldBeEnabled, std::memory_order_relaxed);
}

bool SoftwareRendererAccess::isEnabled() noexcept
{
    return fastPathsEnabled().load (std::memory_order_relaxed);
}

std::optional<int> SoftwareRendererAccess::wholePixel (float position) noexcept
{
    // 12.0004 gives 12, while 12.002 gives nothing. NaN fails the comparison and gives nothing
    // too.
    if (std::abs (position - std::round (position)) < WHOLE_PIXEL_TOLERANCE_PX)
        return juce::roundToInt (position);

    return std::nullopt;
}

bool SoftwareRendererAccess::isSameScale (float scale, float pictureScale) noexcept
{
    // The margin grows with the picture: at 2.0 the scales may differ by just under 0.0002. A
    // pictureScale of zero or less never matches.
    return std::abs (scale - pictureScale) < SAME_SCALE_TOLERANCE_RATIO * pictureScale;
}

std::optional<SoftwareRendererAccess::DeviceOrigin> SoftwareRendererAccess::Target::deviceAt (
    float pictureScale) const noexcept
{
    if (device.has_value() && isSameScale (device->scale, pictureScale))
        return device;

    return std::nullopt;
}

bool SoftwareRendererAccess::Target::isAxisAligned() const noexcept
{
    return transform.mat01 == 0.0f && transform.mat10 == 0.0f && transform.mat00 > 0.0f && transform.mat11 > 0.0f;
}

#if JUCE_MAJOR_VERSION == 7

namespace
{
/** The member pointer to the renderer's protected stack of saved states is formed through this
    class, which may name it, and applied to the renderer itself, so nothing is cast. */
struct RendererStack : juce::LowLevelGraphicsSoftwareRenderer
{
    using State = juce::RenderingHelpers::SoftwareRendererSavedState;
    using RectangleListRegion = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;

    static State& currentState (juce::LowLevelGraphicsSoftwareRenderer& renderer)
    {
        constexpr auto stackMember = &RendererStack::stack;
        return *(renderer.*stackMember);
    }
};

juce::LowLevelGraphicsSoftwareRenderer* softwareRendererOf (juce::Graphics& g)
{
    return SoftwareRendererAccess::isEnabled()
               ? dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext())
               : nullptr;
}

/** Where the renderer's transform puts the local origin, when it is a positive uniform scale and
    the origin falls on a whole pixel. */
std::optional<SoftwareRendererAccess::DeviceOrigin> deviceOriginOf (
    const juce::RenderingHelpers::TranslationOrTransform& transform)
{
    // The offset is already in whole pixels here, and complexTransform is not to be relied on.
    if (transform.isOnlyTranslated)
        return SoftwareRendererAccess::DeviceOrigin { transform.offset, 1.0f };

    const auto& t = transform.complexTransform;

    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 <= 0.0f
        || std::abs (t.mat00 - t.mat11) > SoftwareRendererAccess::UNIFORM_SCALE_TOLERANCE_RATIO * t.mat00)
        return std::nullopt;

    // The local origin (0, 0) maps to the translation terms, so they alone decide whether it meets
    // a pixel.
    const auto x = SoftwareRendererAccess::wholePixel (t.mat02);
    const auto y = SoftwareRendererAccess::wholePixel (t.mat12);

    if (! x.has_value() || ! y.has_value())
        return std::nullopt;

    return SoftwareRendererAccess::DeviceOrigin { { *x, *y }, t.mat00 };
}
} // namespace

std::optional<SoftwareRendererAccess::Target> SoftwareRendererAccess::find (juce::Graphics& g, Pixels pixels)
{
    auto* renderer = softwareRendererOf (g);

    if (renderer == nullptr)
        return std::nullopt;

    auto& state = RendererStack::currentState (*renderer);

    if (pixels == Pixels::argb && state.image.getFormat() != juce::Image::ARGB)
        return std::nullopt;

    // The renderer drops its clip once nothing is left of it.
    static const juce::RectangleList<int> nothingVisible;
    // Static storage matters because Target keeps a reference to the list. An empty list still
    // yields a Target, so the caller draws nothing instead of falling back.
    const juce::RectangleList<int>* clip = &nothingVisible;

    if (state.clip != nullptr)
    {
        const auto* rectangles = dynamic_cast<const RendererStack::RectangleListRegion*> (state.clip.get());

        if (rectangles == nullptr)
            return std::nullopt;

        // Borrowed from the renderer without sharing ownership, so the Target must not outlive
        // this clip.
        clip = &rectangles->clip;
    }

    return Target { state.image, *clip, state.transform.getTransform(), deviceOriginOf (state.transform) };
}

bool SoftwareRendererAccess::isSoftwareRenderer (juce::Graphics& g) noexcept
{
    return softwareRendererOf (g) != nullptr;
}

#else

std::optional<SoftwareRendererAccess::Target> SoftwareRendererAccess::find (juce::Graphics&, Pixels)
{
    return std::nullopt;
}

bool SoftwareRendererAccess::isSoftwareRenderer (juce::Graphics&) noexcept
{
    return false;
}

#endif
