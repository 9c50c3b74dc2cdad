#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class ToggleIconButtonComponent;

/**
    The strip across the top of a graph panel: one toggle button per graph in centred rows that
    wrap, and a chevron that collapses a bar of several rows into one row of the graphs that are
    on. The panel may keep room at the start of the first row for a control of its own (the
    arrangement picker), so that it sits beside the buttons and never over a tile. The buttons
    belong to the panel; the bar only places them. Message thread only.
*/
class GraphSelectorBar : public RoundedPanelBase, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    /** A button whose text gets shorter when the button is too narrow for it. */
    struct AdaptiveButtonText
    {
        juce::Button* button = nullptr;
        juce::String fullText;
        juce::String shortText;
        bool applied = false;
        bool showingShort = false;
    };

    /** How many rows the buttons take in a bar of some width. */
    struct RowPlan
    {
        bool multiRow = false;
        int rows = 0;
    };

    /** Where everything goes for one size and state; empty bounds for what is not placed. */
    struct Layout
    {
        bool collapseButtonVisible = false;
        juce::Rectangle<int> collapseButton;
        std::vector<bool> buttonVisible;
        std::vector<juce::Rectangle<int>> buttons;
        bool titleVisible = false;
        juce::Rectangle<int> title;
        /** The room kept at the start of the first row; empty when none is kept. */
        juce::Rectangle<int> leading;
    };

    /** Height of one button row, the gap between rows and the bar's inner margin. */
    static constexpr int ROW_HEIGHT_PX = 30;
    static constexpr int ROW_GAP_PX = 8;
    static constexpr int INNER_MARGIN_PX = 8;
    static constexpr int MIN_BUTTON_WIDTH_PX = 54;
    static constexpr int MAX_BUTTON_WIDTH_PX = 120;
    static constexpr int CHEVRON_SIZE_PX = 24;

    GraphSelectorBar();
    ~GraphSelectorBar() override;

    /** The rows for n buttons in a bar of the given width, of which `leadingRoom` pixels at the
        start of the rows are kept for another control. */
    static RowPlan planRows (int numButtons, int barWidth, int leadingRoom = 0);

    /** The bar's height for the panel's layout: 42 for one row, 38 more for each further row; one
        row while collapsed. */
    static int computeHeight (int numButtons, int barWidth, bool collapsed, int leadingRoom = 0);

    /** The layout of a bar of w x h with buttons that are on or off. */
    static Layout computeLayout (int width, int height, const std::vector<bool>& buttonOn, bool collapsed,
                                 bool hasCollapseButton, int leadingRoom = 0);

    /** Whether a button of the given width shows its short text, for a full text that is
        fullTextWidth wide in the bar's button font. */
    static bool needsShortText (int buttonWidth, int fullTextWidth) noexcept;

    /** The panel's buttons in graph order; they become children of the bar. */
    void setButtons (const std::vector<juce::Button*>& newButtons);

    /** Adds or replaces a button's adaptive texts and lays the bar out again. */
    void setAdaptiveText (juce::Button* button, const juce::String& fullText, const juce::String& shortText);

    /** Collapses or expands; the chevron follows. Does not call onCollapsedChanged. */
    void setCollapsed (bool shouldBeCollapsed);
    bool isCollapsed() const noexcept { return collapsed; }

    /** Keeps `pixels` at the start of the rows (gap included) for another control, or none (0),
        and lays the bar out again when that changes. */
    void setLeadingRoom (int pixels);
    int getLeadingRoom() const noexcept { return leadingRoom; }

    /** Where the kept room lies in the first row, in the bar's coordinates; empty without one. */
    juce::Rectangle<int> getLeadingArea() const noexcept { return leadingArea; }

    /** Sets the title to the current text of "graphselectorbar_title". */
    void refreshLocalizedText();

    /** Called after a click on the chevron with the new collapsed state. */
    std::function<void (bool)> onCollapsedChanged;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** For tests: the chevron, the title and the buttons shown while collapsed. */
    ToggleIconButtonComponent& getCollapseButton() noexcept { return *collapseButton; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const std::vector<juce::Button*>& getShownButtons() const noexcept { return shownButtons; }
    const std::vector<AdaptiveButtonText>& getAdaptiveTexts() const noexcept { return adaptiveTexts; }

private:
    void collapseClicked();
    void updateChevron();
    void applyAdaptiveText (AdaptiveButtonText& entry);

    std::vector<juce::Button*> buttons;
    std::vector<juce::Button*> shownButtons;
    std::vector<AdaptiveButtonText> adaptiveTexts;
    juce::Label titleLabel;
    std::unique_ptr<ToggleIconButtonComponent> collapseButton;
    bool collapsed = false;
    int leadingRoom = 0;
    juce::Rectangle<int> leadingArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphSelectorBar)
};
