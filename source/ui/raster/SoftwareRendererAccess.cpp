#include "ui/raster/SoftwareRendererAccess.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
std::atomic<bool>& fastPathsEnabled() noexcept
{
    static std::atomic<bool> enabled { []
                                       {
                                           const auto* setting = std::getenv ("TESSARY_FAST_PATHS");
                                           return setting == nullptr || std::strcmp (setting, "0") != 0;
                                       }() };
    return enabled;
}
} // namespace

void SoftwareRendererAccess::setEnabled (bool shouldBeEnabled) noexcept
{
    fastPathsEnabled().store (shouldBeEnabled, std::memory_order_relaxed);
}

bool SoftwareRendererAccess::isEnabled() noexcept
{
    return fastPathsEnabled().load (std::memory_order_relaxed);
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
} // namespace

std::optional<SoftwareRendererAccess::Target> SoftwareRendererAccess::find (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());

    if (renderer == nullptr || ! isEnabled())
        return std::nullopt;

    auto& state = RendererStack::currentState (*renderer);
    const auto& transform = state.transform;

    // The renderer drops its clip once nothing is left of it.
    static const juce::RectangleList<int> nothingVisible;
    const juce::RectangleList<int>* clip = &nothingVisible;

    if (state.clip != nullptr)
    {
        const auto* rectangles = dynamic_cast<const RendererStack::RectangleListRegion*> (state.clip.get());

        if (rectangles == nullptr)
            return std::nullopt;

        clip = &rectangles->clip;
    }

    return Target { state.image, *clip, transform.getTransform(), transform.isOnlyTranslated, transform.offset };
}

#else

std::optional<SoftwareRendererAccess::Target> SoftwareRendererAccess::find (juce::Graphics&)
{
    return std::nullopt;
}

#endif
