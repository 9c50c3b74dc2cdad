#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class DynamicBackgroundContainer;

namespace VESKWindowing
{
/**
    What a detached window puts around its view so that it looks like a tile of the editor: a
    paused background, a rounded surface card over it and an inner card 6 px inside that shows the
    view. The host does not own the view: the window that made the view deletes it after the host.
    Message thread only.
*/
class StandaloneGraphWindowHost : public juce::Component, public Theme::ThemeRefreshable
{
public:
    /** The inner card: shows one view, which it does not own, at its full size. */
    class CardLayer : public RoundedPanelBase, public Theme::ThemeRefreshable
    {
    public:
        CardLayer();

        /** Shows the component (null: none), removing the one shown before; the same component
            again changes nothing. */
        void setContentComponent (juce::Component* component);

        juce::Component* getContentComponent() const noexcept { return content.getComponent(); }

        void resized() override;
        void refreshThemeColours() override;

        juce::Component::SafePointer<juce::Component> content;
    };

    /** The outer card: holds the inner card 6 px inside its edges. */
    class SurfaceLayer : public RoundedPanelBase, public Theme::ThemeRefreshable
    {
    public:
        /** The card is the host's; the surface lays it out. */
        explicit SurfaceLayer (CardLayer& card);

        void resized() override;
        void refreshThemeColours() override;

    private:
        CardLayer& cardLayer;
    };

    StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& parameters, juce::Component* view);
    ~StandaloneGraphWindowHost() override;

    void resized() override;
    void refreshThemeColours() override;

    std::unique_ptr<DynamicBackgroundContainer> backgroundContainer;
    SurfaceLayer surfaceLayer { cardLayer };
    CardLayer cardLayer; ///< a child of the surface

    /** Where the inner card goes in a surface of the size: 6 px inside, never negative. */
    static juce::Rectangle<int> cardBoundsFor (int width, int height) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneGraphWindowHost)
};
} // namespace VESKWindowing
