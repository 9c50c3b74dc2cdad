#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class ToggleIconButtonComponent;

/**
    One entry of the editor's navigation column: a toggle button drawn as a rounded card with an
    upper-case title, a description, an optional power switch (which turns the card's feature on or
    off without selecting the card) and an optional glyph.

    Three forms: a full card (title and description; it expands its description after the pointer
    has rested on it and reports that through onHoverExpandedChanged, so the column can give it its
    taller preferred height), a compact card (title only) and a tile (icon above a short title).

    The card decides for itself whether the pointer is inside (the power switch is a child, so
    moving onto it does not end the hover). Its clock and that test can be replaced, so the hover
    machine can be driven by calling timerCallback. All drawing is done by the CardSurface child.
    Message thread only.
*/
class NavigationCardButton : public juce::Button, public Theme::ThemeRefreshable, public SharedTimer
{
public:
    /** Stored with the card; the drawing does not use it. */
    using Icon = int;

    enum IconKind : Icon
    {
        iconSplit = 1,
        iconCrossfeed = 4,
        iconGraphs = 7,
        iconMeters = 8,
        iconHelp = 9
    };

    enum class DisplayMode : int
    {
        full = 0,
        compact = 1,
        tile = 3
    };

    /** Texts and flags of the card. */
    struct Model
    {
        juce::String eyebrow;
        juce::String title;
        juce::String description;
        juce::String status;
        Icon icon = iconSplit;
        bool muted = false;
        bool opensView = false;
    };

    /** Fixed layout constants, in pixels. */
    struct CardMetrics
    {
        int paddingX = 12;
        int paddingY = 7;
        int titleHeight = 20;
        int titleGap = 3;
        int toggleSize = 25;
        int toggleRightMargin = 8;
        int toggleGap = 6;
        float toggleIconInset = 6.0f;
        float titleFontHeight = 14.0f;
        float descriptionFontHeight = 12.0f;
    };

    /** The painted card: a child filling the button, transparent to the mouse. */
    class CardSurface : public RoundedPanelBase, public Theme::ThemeRefreshable
    {
    public:
        explicit CardSurface (const CardMetrics& metrics);

        void paintContent (juce::Graphics& g) override;
        void refreshThemeColours() override { repaint(); }

        /** Where a full card's description goes and how many lines it may take; empty when none
            is drawn. Used by paintContent and by tests. */
        juce::Rectangle<int> getDescriptionArea() const;
        int getDescriptionMaxLines() const noexcept { return descriptionExpanded ? 3 : 1; }

        /** Where the title is drawn: in a full or compact card the title row, ending where a
            glyph begins. */
        juce::Rectangle<int> getTitleArea() const;

        /** Where the glyph goes: a tile's at the top centre; a full or compact card's there too
            unless the title's text reaches it, then right after the text, within the title row. */
        juce::Rectangle<int> getGlyphArea() const;

        NavigationCardButton* owner = nullptr;
        Model model;
        CardMetrics metrics;
        juce::String upperTitle;
        juce::Font titleFont;
        juce::Font descriptionFont;
        juce::Font tileTitleFont;
        bool descriptionExpanded = false;
        bool powerToggleVisible = true;
        bool pointerHovering = false;
        bool glyphVisible = false;
        DisplayMode displayMode = DisplayMode::full;

    private:
        /** A full or compact card's title row, left of its power switch. */
        juce::Rectangle<int> getTitleRow() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardSurface)
    };

    static constexpr int HOVER_POLL_MS = 33;

    explicit NavigationCardButton (const juce::String& name);
    ~NavigationCardButton() override;

    /** Stores the texts, makes the title the button text, the description the tooltip. */
    void setCardText (const juce::String& title, const juce::String& description, const juce::String& eyebrow,
                      const juce::String& status);

    void setDisplayMode (DisplayMode mode);
    DisplayMode getDisplayMode() const noexcept { return displayMode; }

    void setPowerToggleVisible (bool visible);

    /** Sets the switch without notifying its own listeners; a real change then calls
        onPowerToggled once. The same state does nothing. The notification type is not used. */
    void setPowerToggleState (bool on, juce::NotificationType notification);
    bool getPowerToggleState() const;

    /** Turns cardGlyphPath into the glyph (an empty path hides it). */
    void applyGlyphForMode();

    /** Copies the model and render state into the surface and repaints it. */
    void updateSurfaceModel();

    juce::Rectangle<int> getPowerToggleBounds() const;
    bool isPointerActuallyInsideCard() const;
    void setPointerHovering (bool hovering);

    int getPreferredHeight() const noexcept
    {
        return hoverExpandEnabled && hoverExpanded ? expandedHeight : collapsedHeight;
    }

    bool isHoverExpanded() const noexcept { return hoverExpanded; }
    bool isPointerHovering() const noexcept { return pointerHovering; }
    bool isCollapsePending() const noexcept { return collapsePending; }
    bool isGlyphVisible() const noexcept { return glyphVisible; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;
    void refreshThemeColours() override;
    void timerCallback() override;

    CardSurface* getSurface() const noexcept { return surface.get(); }
    ToggleIconButtonComponent* getPowerToggle() const noexcept { return powerToggle.get(); }
    ToggleIconButtonComponent* getGlyphButton() const noexcept { return glyphButton.get(); }

    std::function<void (bool)> onPowerToggled;
    std::function<void (bool)> onHoverExpandedChanged;

    Model model;
    const CardMetrics metrics;

    bool powerToggleVisible = true;
    juce::String cardGlyphPath;
    int expandDelayMs = 560;
    int collapseDelayMs = 150;
    int collapsedHeight = 62;
    int expandedHeight = 96;

    /** The millisecond counter (juce::Time::getMillisecondCounter unless a test replaces it). */
    std::function<juce::uint32()> clock;

    /** Whether the pointer is inside the card (the main mouse source unless a test replaces it). */
    std::function<bool()> pointerInsideTest;

protected:
    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    juce::uint32 now() const;
    void applySwitchVisibility();
    void restartTimer (int intervalMs);
    void setHoverExpanded (bool expanded);

    std::unique_ptr<CardSurface> surface;
    std::unique_ptr<ToggleIconButtonComponent> powerToggle;
    std::unique_ptr<ToggleIconButtonComponent> glyphButton;

    DisplayMode displayMode = DisplayMode::full;
    bool glyphVisible = false;
    bool hoverExpandEnabled = true;
    bool hoverExpanded = false;
    bool collapsePending = false;
    bool pointerHovering = false;
    juce::uint32 hoverStartMs = 0;
    juce::uint32 leaveStartMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationCardButton)
};
