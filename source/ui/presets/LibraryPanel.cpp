/*
 * Slides a tabbed overlay down over its parent and back, and switches between the pages it owns.
 * show() and hide() set the direction and start the timer; timerCallback() turns elapsed time into
 * progress, and placeForProgress() turns progress into bounds. The frosted backdrop is a snapshot
 * of the parent, taken for the resting position before the slide and renewed when the size or
 * theme changes at rest. isOpen holds the wanted state and flips at once, while progress lags
 * behind it, so much of the code tests both.
 */
#include "ui/presets/LibraryPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/AnimationCurves.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
namespace T = TemplateConstantsV2;

constexpr int FROST_BLUR_RADIUS = 16;
constexpr float CORNER_RADIUS = 15.0f;
constexpr float BORDER_THICKNESS = 1.4f;
constexpr float TAB_TEXT_HEIGHT = 14.0f;
constexpr int CLOSE_BUTTON_PX = 30;
constexpr int TAB_HEIGHT_PX = 36;
constexpr int TAB_GAP_PX = 8;
constexpr int TAB_FIRST_X_PX = 12;
constexpr int MAX_TAB_PADDING_PX = 28;
constexpr int MIN_TAB_PADDING_PX = 12;
// Applies just when the tabs have full padding; once padding shrinks, short tabs may be narrower
// than this.
constexpr int MIN_WIDE_TAB_PX = 90;

constexpr const char* CLOSE_ICON_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<rect width=\"24\" height=\"24\" fill=\"none\"/>"
    "<path fill=\"#FFFFFF\" d=\"M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 "
    "17.59 13.41 12z\"/></svg>";
} // namespace

LibraryPanel::LibraryPanel (Clock clockToUse)
    : clock (std::move (clockToUse))
    , tabFont (AppFont::bold (TAB_TEXT_HEIGHT))
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    frostCard.setBlurRadius (FROST_BLUR_RADIUS);
    frostCard.setCornerRadius (CORNER_RADIUS);
    frostCard.setTintColour (T::AudioPlayer::FROSTED_TINT);
    frostCard.setBorderEnabled (false);
    frostCard.setRadialGlowEnabled (false);
    frostCard.setFallbackFillEnabled (false);
    frostCard.setGlassEffectsEnabled (false);
    // A recapture at rest happens while the panel covers the area, so the panel is handed over
    // here to be kept out of its own snapshot.
    frostCard.setHideDuringCapture (this);

    createCloseButton();
    setVisible (false);
}

LibraryPanel::~LibraryPanel()
{
    // The timer stops first so that no tick reaches pages that are being torn down.
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);

    for (auto& page : pages)
    {
        removeChildComponent (page.component.get());
        page.component.reset();
    }

    pages.clear();
    closeButton.reset();
}

juce::int64 LibraryPanel::now() const
{
    return clock ? clock() : juce::Time::currentTimeMillis();
}

void LibraryPanel::createCloseButton()
{
    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setClickingTogglesState (false);
    closeButton->setDesignStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->setIconFromSvg (CLOSE_ICON_SVG);
    closeButton->onClick = [safe = juce::Component::SafePointer<LibraryPanel> (this)]
    {
        if (safe == nullptr)
            return;

        safe->hide();

        // hide() runs the page's onHide hook, which may delete the panel, so the pointer is tested
        // again before the callback is read.
        if (safe != nullptr && safe->onCloseClicked)
            safe->onCloseClicked();
    };
    addAndMakeVisible (*closeButton);
}

void LibraryPanel::addPage (const juce::String& pageId, const juce::String& titleKey,
                            std::unique_ptr<juce::Component> component, PageHooks hooks)
{
    // Taken before the push, so it is the new page's position. The tab keeps this number, so pages
    // must not be reordered later.
    const auto index = (std::int32_t) pages.size();

    auto tab = std::make_unique<HorizontalButton> (LocaleManager::getInstance().getString (titleKey));
    tab->setClickingTogglesState (false);
    tab->setUnderlineTabStyle (true);
    tab->setFontSize (TAB_TEXT_HEIGHT);
    tab->onClick = [safe = juce::Component::SafePointer<LibraryPanel> (this), index]
    {
        if (safe == nullptr)
            return;

        if (index >= 0 && index < (std::int32_t) safe->pages.size())
            safe->setCurrentPage (index, true);
        else
            safe->updateTabSelection();
    };
    addAndMakeVisible (*tab);

    // Added hidden: show() or setCurrentPage() makes it visible. A null component gives a tab
    // without content.
    if (component != nullptr)
        addChildComponent (*component);

    Page page;
    page.id = pageId;
    page.titleKey = titleKey;
    page.component = std::move (component);
    page.tabButton = std::move (tab);
    page.hooks = std::move (hooks);
    pages.push_back (std::move (page));

    if (currentPage == -1)
        setCurrentPage (0, false);

    resized();
}

void LibraryPanel::updateTabSelection()
{
    for (size_t index = 0; index < pages.size(); ++index)
        if (pages[index].tabButton != nullptr)
            pages[index].tabButton->setSelected ((std::int32_t) index == currentPage);
}

// The callbacks onShow and onPageChanged come after the swap and the layout, so they see the new
// page in place. In a closed panel the hooks are skipped and the new component stays hidden until
// show(). Selecting the current page again runs no callbacks.
void LibraryPanel::setCurrentPage (std::int32_t index, bool notify)
{
    if (index < 0 || index >= (std::int32_t) pages.size())
        return;

    const auto previous = currentPage;
    const auto changed = previous != index;

    if (previous >= 0 && previous < (std::int32_t) pages.size() && changed)
    {
        auto& old = pages[(size_t) previous];

        if (isOpen && old.hooks.onHide)
            old.hooks.onHide();

        if (old.component != nullptr)
            old.component->setVisible (false);
    }

    currentPage = index;
    auto& page = pages[(size_t) index];

    if (isOpen && page.component != nullptr)
    {
        page.component->setVisible (true);
        page.component->toFront (false);
    }

    updateTabSelection();
    // Must follow setVisible(), because resized() gives bounds to visible pages only.
    resized();

    if (changed && isOpen && page.hooks.onShow)
        page.hooks.onShow();

    if (notify && changed && onPageChanged)
        onPageChanged (page);

    repaint();
}

// Slides by position at constant size. In a parent 600 px high with top 40 the depth is 560:
// progress 0 gives y = -520, which puts the bottom edge at 40, 0.5 gives -240 and 1 gives 40. A
// parent shorter than the strip yields depth 0.
juce::Rectangle<int> LibraryPanel::boundsForProgress (int parentWidth, int parentHeight, int top, float p)
{
    const auto depth = juce::jmax (0, parentHeight - top);
    return { 0, top - depth + (int) ((float) depth * p), parentWidth, depth };
}

void LibraryPanel::placeForProgress()
{
    if (auto* parent = getParentComponent())
        setBounds (boundsForProgress (parent->getWidth(), parent->getHeight(), topOffset, progress));
}

void LibraryPanel::captureBackground()
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    const auto width = parent->getWidth();
    const auto depth = parent->getHeight() - topOffset;

    if (width <= 0 || depth <= 0)
        return;

    // The card uses panel coordinates and the captured area parent coordinates. Both describe the
    // resting place, so the snapshot fits before the panel arrives there.
    frostCard.setBounds (0, 0, width, depth);
    frostCard.captureBackgroundForArea (parent, { 0, topOffset, width, depth });
    frostCaptureBounds = { 0, 0, width, depth };
}

void LibraryPanel::show()
{
    if (isOpen && progress >= 1.0f)
        return;

    isOpen = true;
    progress = 0.0f;
    setVisible (true);
    toFront (false);
    placeForProgress();

    if (currentPage >= 0)
        if (auto* component = pages[(size_t) currentPage].component.get())
        {
            component->setVisible (true);
            component->toFront (false);
        }

    captureBackground();
    resized();

    isOpening = true;
    // The clock starts at the first tick instead of here, so time spent capturing and laying out
    // does not eat into the slide.
    startPending = true;
    startTimer (TIMER_INTERVAL_MS);
}

void LibraryPanel::hide()
{
    if (! isOpen && progress <= 0.0f)
        return;

    // Cleared before the hook, so the hook already finds the panel closed. onHide runs as the
    // slide out begins, whereas onShow waits for the end of the slide in.
    isOpen = false;

    if (currentPage >= 0 && pages[(size_t) currentPage].hooks.onHide)
        pages[(size_t) currentPage].hooks.onHide();

    isOpening = false;
    animationStartMs = now();
    startTimer (TIMER_INTERVAL_MS);
}

void LibraryPanel::timerCallback()
{
    if (getParentComponent() == nullptr)
    {
        stopTimer();
        return;
    }

    if (startPending)
    {
        startPending = false;
        animationStartMs = now();
    }

    const auto elapsed = now() - animationStartMs;
    // Clamped at both ends, so a late tick cannot overshoot and a clock set back cannot give a
    // negative time. With a 300 ms slide, 150 ms elapsed gives t = 0.5 before easing.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) AnimationCurves::SLIDE_DURATION_MS);
    const auto eased = AnimationCurves::cubicBezier (t, AnimationCurves::SLIDE_X1, AnimationCurves::SLIDE_Y1,
                                                     AnimationCurves::SLIDE_X2, AnimationCurves::SLIDE_Y2);

    if (isOpening)
    {
        progress = eased;

        if (t >= 1.0f)
        {
            // Set exactly, since show() and recaptureFrostIfStale() compare progress with 1 and
            // rounding in the curve could leave it just below.
            progress = 1.0f;
            stopTimer();
            // resized() cannot renew the snapshot during the slide, so a size change made
            // meanwhile is caught here.
            recaptureFrostIfStale();

            if (currentPage >= 0 && pages[(size_t) currentPage].hooks.onShow)
                pages[(size_t) currentPage].hooks.onShow();

            if (onShown && getParentComponent() != nullptr)
                onShown();
        }
    }
    else
    {
        progress = 1.0f - eased;

        if (t >= 1.0f)
        {
            progress = 0.0f;
            stopTimer();
            setVisible (false);
            // Dropping the snapshot frees the blurred copy of the editor until the next show.
            frostCard.setBlurRadius (frostCard.getBlurRadius());

            if (onHidden && getParentComponent() != nullptr)
                onHidden();
        }
    }

    if (getParentComponent() != nullptr)
        placeForProgress();

    if (progress > 0.0f)
    {
        toFront (false);

        if (onAnimationFrame)
            onAnimationFrame();
    }

    repaint();
}

void LibraryPanel::recaptureFrostIfStale()
{
    auto* parent = getParentComponent();

    if (! isOpen || progress < 1.0f || parent == nullptr)
        return;

    if (frostCaptureBounds == juce::Rectangle<int> (0, 0, getWidth(), getHeight()) && frostCard.hasBackground())
        return;

    captureBackground();
    repaint();
}

// For w = 800 the close button lands at x = 758 and 734 px remain for tabs. Texts of 60 and 100 px
// would allow a padding of (734 - 176 + 8) / 2 = 283, capped at 28, which gives tabs 90 and 128 px
// wide at x = 12 and 110.
LibraryPanel::HeaderLayout LibraryPanel::layoutHeader (int w, int h, const std::vector<int>& textWidths)
{
    HeaderLayout layout;
    const auto headerHeight = juce::jmin (HEADER_HEIGHT_PX, h);
    auto contentWidth = juce::jmax (0, w - 24);

    layout.closeButton = { contentWidth - 18, (headerHeight - CLOSE_BUTTON_PX) / 2, CLOSE_BUTTON_PX, CLOSE_BUTTON_PX };
    contentWidth = juce::jmax (0, contentWidth - 42);

    const auto count = (int) textWidths.size();
    int sum = 0;

    for (auto width : textWidths)
        sum += width;

    auto padding = MAX_TAB_PADDING_PX;

    if (count > 0)
    {
        // n tabs have n - 1 gaps, hence one gap is added back. At w = 300, three texts of 60 px
        // give (234 - 204 + 8) / 3 = 12. Smaller results are raised to 12 and the overflow is
        // clipped below.
        padding = (contentWidth - (sum + TAB_GAP_PX * count) + TAB_GAP_PX) / count;
        padding = padding >= MIN_TAB_PADDING_PX ? juce::jmin (MAX_TAB_PADDING_PX, padding) : MIN_TAB_PADDING_PX;
    }

    layout.padding = padding;
    const auto y = (headerHeight - TAB_HEIGHT_PX) / 2;
    const auto rightLimit = contentWidth + TAB_FIRST_X_PX;
    auto x = TAB_FIRST_X_PX;

    for (auto textWidth : textWidths)
    {
        const auto full = padding < MAX_TAB_PADDING_PX ? textWidth + padding
                                                       : juce::jmax (MIN_WIDE_TAB_PX, textWidth + MAX_TAB_PADDING_PX);
        // Tabs past the right limit are cut, down to width 0, instead of running under the close
        // button. Each still gets an entry, which resized() relies on when it pairs tabs with
        // buttons.
        layout.tabs.emplace_back (x, y, juce::jmin (full, juce::jmax (0, rightLimit - x)), TAB_HEIGHT_PX);
        x += full + TAB_GAP_PX;
    }

    return layout;
}

void LibraryPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    std::vector<int> widths;

    for (auto& page : pages)
    {
        if (page.tabButton == nullptr)
            continue;

        // Each text is measured once; -1 marks a width not yet known or reset by localeChanged().
        if (page.cachedTabTextWidth < 0)
            page.cachedTabTextWidth =
                (std::int32_t) std::ceil (tabFont.getStringWidthFloat (page.tabButton->getButtonText()));

        widths.push_back (page.cachedTabTextWidth);
    }

    const auto layout = layoutHeader (w, h, widths);

    if (closeButton != nullptr)
        closeButton->setBounds (layout.closeButton);

    size_t tabIndex = 0;

    for (auto& page : pages)
        if (page.tabButton != nullptr)
            page.tabButton->setBounds (layout.tabs[tabIndex++]);

    const auto headerHeight = juce::jmin (HEADER_HEIGHT_PX, h);

    for (auto& page : pages)
        if (page.component != nullptr && page.component->isVisible())
            page.component->setBounds (0, headerHeight, w, h - headerHeight);

    recaptureFrostIfStale();
}

void LibraryPanel::paint (juce::Graphics& g)
{
    if (progress <= 0.0f)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    frostCard.setBounds (getLocalBounds());
    frostCard.paint (g);

    juce::ColourGradient border (T::RoundedPanel::BORDER_GRADIENT_1, 0.0f, 0.0f, T::RoundedPanel::BORDER_GRADIENT_4, w,
                                 h, false);
    border.addColour (0.08, T::RoundedPanel::BORDER_GRADIENT_2);
    border.addColour (0.87, T::RoundedPanel::BORDER_GRADIENT_3);
    g.setGradientFill (border);
    // Inset by half the 1.4 px stroke, so the whole line lies within the bounds.
    g.drawRoundedRectangle (0.7f, 0.7f, juce::jmax (0.0f, w - 1.4f), juce::jmax (0.0f, h - 1.4f), CORNER_RADIUS,
                            BORDER_THICKNESS);

    if (getWidth() - 8 > 8)
    {
        g.setColour (T::Browser::SEPARATOR_LIGHT);
        g.fillRect (8, HEADER_HEIGHT_PX, getWidth() - 16, 1);
    }
}

void LibraryPanel::refreshThemeColours()
{
    auto* parent = getParentComponent();

    // The snapshot shows the editor in the old colours, so a fully open panel takes a new one; a
    // closed panel gets a fresh capture in show().
    if (isOpen && progress >= 1.0f && parent != nullptr && parent->getWidth() > 0
        && parent->getHeight() - topOffset > 0)
        captureBackground();

    repaint();
}

void LibraryPanel::localeChanged()
{
    for (auto& page : pages)
    {
        if (page.tabButton == nullptr)
            continue;

        const auto text = LocaleManager::getInstance().getString (page.titleKey);
        page.tabButton->setStateTexts (text, text);
        page.cachedTabTextWidth = -1;
    }

    // Called directly because the bounds have not changed, yet new text widths move the tabs.
    resized();
    repaint();
}
