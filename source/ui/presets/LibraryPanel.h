#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/**
    The editor's paged overlay: it covers the editor below a strip at the top, slides down into
    place over 300 ms on a frosted snapshot of the editor, and shows one tab per page and a close
    button above the current page. Pages are owned by the panel; their hooks run when a page
    becomes or stops being the visible page of an open panel. Message thread only.
*/
class LibraryPanel : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener, public SharedTimer
{
public:
    /** Milliseconds since 1970; the wall clock unless a test supplies its own. */
    using Clock = std::function<juce::int64()>;

    struct PageHooks
    {
        std::function<void()> onShow;
        std::function<void()> onHide;
    };

    struct Page
    {
        juce::String id;
        juce::String titleKey;
        std::unique_ptr<juce::Component> component;
        std::unique_ptr<HorizontalButton> tabButton;
        PageHooks hooks;
        std::int32_t cachedTabTextWidth = -1;
    };

    /** Where the header's children go for a panel width and height and the tabs' text widths. */
    struct HeaderLayout
    {
        juce::Rectangle<int> closeButton;
        std::vector<juce::Rectangle<int>> tabs;
        int padding = 0;
    };

    static constexpr int TIMER_INTERVAL_MS = 8;
    static constexpr int HEADER_HEIGHT_PX = 44;
    static constexpr int DEFAULT_TOP_OFFSET_PX = 40;

    explicit LibraryPanel (Clock clock = {});
    ~LibraryPanel() override;

    void addPage (const juce::String& pageId, const juce::String& titleKey, std::unique_ptr<juce::Component> component,
                  PageHooks hooks);
    void setCurrentPage (std::int32_t index, bool notify);
    void show();
    void hide();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void timerCallback() override;

    /** Places the panel in its parent for the current progress (after the parent was resized). */
    void layoutInParent() { placeForProgress(); }

    /** The panel's bounds in a parent of the size at a slide progress (0 hidden above, 1 open). */
    static juce::Rectangle<int> boundsForProgress (int parentWidth, int parentHeight, int topOffset, float progress);

    /** The header of a panel of the size with tabs whose texts are this wide. */
    static HeaderLayout layoutHeader (int width, int height, const std::vector<int>& tabTextWidths);

    const std::vector<Page>& getPages() const noexcept { return pages; }
    juce::Component* getCloseButton() const noexcept { return closeButton.get(); }
    const FrostedGlassCard& getFrostCard() const noexcept { return frostCard; }

    std::vector<Page> pages;
    std::int32_t currentPage = -1;
    bool isOpen = false;
    bool isOpening = false;
    bool startPending = false;
    float progress = 0.0f;
    juce::int64 animationStartMs = 0;
    std::int32_t topOffset = DEFAULT_TOP_OFFSET_PX;
    juce::Rectangle<int> frostCaptureBounds;

    std::function<void (const Page&)> onPageChanged;
    std::function<void()> onCloseClicked;
    std::function<void()> onShown;
    std::function<void()> onHidden;
    std::function<void()> onAnimationFrame;

private:
    void createCloseButton();
    void captureBackground();
    void recaptureFrostIfStale();
    void placeForProgress();
    void updateTabSelection();
    juce::int64 now() const;

    Clock clock;
    juce::Font tabFont;
    FrostedGlassCard frostCard;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryPanel)
};
