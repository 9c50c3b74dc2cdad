#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <functional>
#include <memory>

/**
    The host of a right-hand drawer of the main editor: a rounded card against the parent's right
    edge, below a top inset, that owns one drawer panel and slides in and out horizontally over
    300 ms (eased, on an 8 ms timer). Behind the drawer it paints a frosted snapshot of the part of
    the parent it covers, re-captured on every animation tick.

    Only the drawer moves during a slide, so the parent under the drawer's full extent is rendered
    once when a slide starts (the parent picture) and every tick's capture is cut from it, the last
    one included (the drawer then rests on the parent as it was when the slide began). While the
    frosted card paints every pixel of the drawer opaque (all but its corners and edges), an
    opaque, empty sibling placed right behind the host covers that area, so that the parent skips
    painting what the drawer hides.

    States: hidden (not shown, progress 0, invisible), sliding in, shown (progress 1), sliding out.
    A reversal covers the remaining distance in a full 300 ms from where the drawer is, without a
    jump. Message thread; show and hide re-post themselves from other threads.
*/
class RightSlidePanelHost : public RoundedPanelBase,
                            public Theme::ThemeRefreshable,
                            private SharedTimer,
                            private juce::ComponentListener
{
public:
    static constexpr int DEFAULT_TOP_INSET = 40;
    static constexpr int DEFAULT_PANEL_WIDTH = 420;
    static constexpr int FRAME_INTERVAL_MS = 8;

    RightSlidePanelHost();
    ~RightSlidePanelHost() override;

    /** Starts the slide-in (nothing when already fully in). */
    void show();

    /** Starts the slide-out (nothing when already fully out). Runs no callback itself. */
    void hide();

    /** Places the host in its parent for the current progress. */
    void layoutInParent();

    /** One animation step at the clock's current time; the timer calls it every 8 ms while a slide
        runs, and it does nothing when none runs. Without a parent it ends the slide where it is. */
    void advanceSlide();

    /** Makes the panel the host's visible child, sized to the host (replacing any earlier one). */
    void setContentPanel (std::unique_ptr<juce::Component> panel);

    juce::Component* getContentPanel() const noexcept { return contentPanel.get(); }
    bool isShown() const noexcept { return shown; }
    bool isSlidingIn() const noexcept { return slidingIn; }
    float getSlideProgress() const noexcept { return slideProgress; }
    bool isSliding() const noexcept { return sliding; }
    const FrostedGlassCard& getGlassCard() const noexcept { return glassCard; }

    /** The area of the parent that the host's paint covers with opaque pixels and that the parent
        therefore skips (empty when there is none). */
    juce::Rectangle<int> getOpaqueAreaInParent() const noexcept;

    /** Whether the running slide's captures are cut from a parent picture rendered at its start. */
    bool hasParentPicture() const noexcept { return parentPicture.isValid(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void visibilityChanged() override;
    void alphaChanged() override;
    void parentHierarchyChanged() override;
    void refreshThemeColours() override;

    //==============================================================================
    /** The progress elapsedMs into a slide that began at progressAtStart: towards 1 when sliding
        in, towards 0 when sliding out, eased; exactly at its end from 300 ms on. */
    static float slideProgressAt (float progressAtStart, bool slidingIn, juce::int64 elapsedMs) noexcept;

    /** The host's bounds in a parent of the given size: the panel width limited to [1, parent
        width] (1 for a width of 0 or less), the top inset limited to [0, parent height], a height
        of at least 1, and x moving from the parent's right edge in by the progress. */
    static juce::Rectangle<int> boundsInParent (int parentWidth, int parentHeight, int panelWidth, int topInset,
                                                float progress) noexcept;

    //==============================================================================
    /** Runs once when a slide-in reaches its end, while the host has a parent. */
    std::function<void()> onShown;
    /** Runs once when a slide-out reaches its end (the host is invisible by then), while the host
        has a parent. */
    std::function<void()> onHidden;

    int topInset = DEFAULT_TOP_INSET;
    int panelWidth = DEFAULT_PANEL_WIDTH;

    /** The animation clock in milliseconds (the wall clock unless a test replaces it). */
    std::function<juce::int64()> clock = [] { return juce::Time::currentTimeMillis(); };

    /** The part of a drawer that its card paints opaque when its snapshot is opaque: the bounds
        less a margin on every side that clears the rounded corners and the antialiased edges (in
        parent coordinates, clipped to the parent; empty when nothing is left). */
    static juce::Rectangle<int> opaqueMiddleInParent (juce::Rectangle<int> hostBounds, int parentWidth,
                                                      int parentHeight) noexcept;

private:
    class ParentPictureSource;
    class OpaqueCover;

    void timerCallback() override { advanceSlide(); }
    void componentChildrenChanged (juce::Component& component) override;
    void refreshGlassBacking();
    void refreshGlassBackingFromParentPicture();
    void captureIntoCard (juce::Component& source, juce::Rectangle<int> area, bool hideHost);
    void renderParentPicture();
    void dropParentPicture();
    bool parentPictureIsCurrent() const;
    void startSlide (bool in);
    void followParent();
    void updateOpaqueCover();
    void paintPanelChrome (juce::Graphics& g);

    std::unique_ptr<juce::Component> contentPanel;
    FrostedGlassCard glassCard;
    bool shown = false;
    bool slidingIn = false;
    bool sliding = false;
    float slideProgress = 0.0f;
    float progressAtStart = 0.0f;
    juce::int64 slideStartMs = 0;

    // The parent under the drawer's full extent at the capture scale, with the drawer hidden.
    juce::Image parentPicture;
    juce::Rectangle<int> parentPictureArea;
    std::unique_ptr<ParentPictureSource> parentPictureSource;

    juce::Rectangle<int> opaqueCardArea; // where the card shows only opaque pixels of its snapshot
    std::unique_ptr<OpaqueCover> opaqueCover;
    juce::Component::SafePointer<juce::Component> watchedParent;

    // The rounded panel's fill and border over the card, drawn once per size and palette.
    struct ChromeKey
    {
        int width = 0, height = 0;
        bool visibleCard = false;
        juce::uint32 paletteRevision = 0; ///< colours and the backing switch

        bool operator== (const ChromeKey&) const = default;
    };

    ChromeKey makeChromeKey() const;
    juce::Image chromeImage;
    ChromeKey chromeKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RightSlidePanelHost)
};
