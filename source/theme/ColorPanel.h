#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeSeeds.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/DrawerCloseButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TargetRegistry;

namespace HeroBackground
{
struct Style;
}

/** The colour-theme editor of the editor's colour drawer: four seed colour rows, the pastel row,
    the panel-backing switch and two backing-pastel rows, ten factory presets, four user slots, the
    background style, and Undo, Save and Done.

    Every edit is applied at once to every open editor of the process (the live palette constants
    are rewritten and each editor's tree is recoloured), pushes an undo step and restarts a 400 ms
    save of "color_theme.json". The panel follows theme changes made elsewhere (another editor's
    panel, the automatic switcher). Message thread only. */
class ColorPanel : public juce::Component, public LocaleListener, public juce::ChangeListener, public SharedTimer
{
public:
    /** (old colour, new colour) of the palette constants that changed in one apply; the first pair
        whose old colour matches decides. */
    using ColourPairs = std::vector<std::pair<juce::Colour, juce::Colour>>;

    static constexpr int INITIAL_WIDTH = 480;
    static constexpr int INITIAL_HEIGHT = 896;
    static constexpr int MAX_HISTORY_ENTRIES = 32;
    static constexpr int SAVE_DELAY_MS = 400;
    static constexpr int NUM_FACTORY_PRESETS = 10;
    static constexpr int NUM_USER_SLOTS = Theme::ThemeFile::NUM_USER_SLOTS;
    static constexpr int NUM_BACKGROUND_STYLES = 27;

    /** The item ids of the user-slot menu. */
    enum UserSlotMenuItem : int
    {
        loadSlotItem = 1,
        storeSlotItem = 2,
        clearSlotItem = 3
    };

    //==============================================================================
    /** The scrolled content: the parent of every card, row and section widget. */
    class ScrollContent : public juce::Component
    {
    public:
        explicit ScrollContent (ColorPanel& ownerPanel)
            : panel (&ownerPanel)
        {
        }

        ColorPanel* panel;
    };

    /** The card behind a section. */
    class SectionCard : public RoundedPanelBase
    {
    public:
        SectionCard();
    };

    /** The card behind one row. */
    class RowCard : public RoundedPanelBase
    {
    public:
        RowCard();
    };

    /** One seed colour: name, description, a hex field filled with the colour and a swatch that
        opens the picker. */
    class ColourRow : public juce::Component
    {
    public:
        ColourRow();

        /** Stores the colour made opaque and shows it; tells onColourChanged when notify is set. */
        void setColour (juce::Colour newColour, bool notify);

        /** Reads the hex field: a colour sets the row (and tells the panel), anything else restores
            the shown text. */
        void commitText();

        /** Puts the palette colours and the contrast text on the row's children. */
        void applyThemeColours();

        void paint (juce::Graphics& g) override;
        void resized() override;

        /** White where the theme's contrast rule wants light text on the fill, else black. */
        static juce::Colour contrastColourFor (juce::Colour fill) noexcept;

        std::function<void (juce::Colour)> onColourChanged;
        juce::Label nameLabel;
        juce::Label descriptionLabel;
        juce::TextEditor hexEditor;
        juce::TextButton swatchButton;
        juce::Colour colour;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourRow)
    };

    /** A 0..1 amount in percent. */
    class PastelRow : public juce::Component
    {
    public:
        PastelRow();

        void updateValueLabel();
        void paint (juce::Graphics& g) override;
        void resized() override;

        /** "35%": the value in whole percent. */
        static juce::String formatValue (float value);

        std::function<void (float)> onValueChanged;
        juce::Label nameLabel;
        juce::Label descriptionLabel;
        juce::Label valueLabel;
        juce::Slider slider;
        float value = 0.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PastelRow)
    };

    /** An on/off switch. */
    class ToggleRow : public juce::Component
    {
    public:
        ToggleRow();

        /** The button reads On or Off in the current language. */
        void updateButtonText();
        void paint (juce::Graphics& g) override;
        void resized() override;

        std::function<void (bool)> onToggled;
        juce::Label nameLabel;
        juce::Label descriptionLabel;
        juce::TextButton toggleButton;
        bool state = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleRow)
    };

    /** A -1..1 amount in signed percent. */
    class BipolarPastelRow : public juce::Component
    {
    public:
        BipolarPastelRow();

        void updateValueLabel();
        void paint (juce::Graphics& g) override;
        void resized() override;

        /** "+25%", "0%", "-40%": the value in whole percent with a plus sign above zero. */
        static juce::String formatValue (float value);

        std::function<void (float)> onValueChanged;
        juce::Label nameLabel;
        juce::Label descriptionLabel;
        juce::Label valueLabel;
        juce::Slider slider;
        float value = 0.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BipolarPastelRow)
    };

    /** The round preset and user-slot button. */
    class PresetCircleButton : public juce::TextButton
    {
    public:
        PresetCircleButton() = default;

        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        /** The fill of a button in a state: on or off colour, brightened by 0.08 when hovered, at
            45 % alpha when disabled. */
        static juce::Colour fillColour (juce::Colour offColour, juce::Colour onColour, bool on, bool highlighted,
                                        bool enabled) noexcept;
    };

    /** The colour picker shown over the panel. */
    class ColourPickerCallout : public juce::Component, public juce::ChangeListener
    {
    public:
        ColourPickerCallout (juce::Colour initialColour, std::function<void (juce::Colour)> onColourPickedToUse);
        ~ColourPickerCallout() override;

        void paint (juce::Graphics& g) override;
        void resized() override;
        void changeListenerCallback (juce::ChangeBroadcaster* source) override;

        std::function<void()> onClose;
        juce::ColourSelector selector;
        juce::TextButton closeButton;
        std::function<void (juce::Colour)> onColourPicked;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourPickerCallout)
    };

    /** The look of the user-slot menu. */
    class UserSlotMenuLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        UserSlotMenuLookAndFeel() = default;
        ~UserSlotMenuLookAndFeel() override;

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                         const juce::String& sectionName) override;
        juce::Font getPopupMenuFont() override;
    };

    //==============================================================================
    explicit ColorPanel (juce::AudioProcessorValueTreeState& parameterTree);
    ~ColorPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void localeChanged() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Registers the panel's controls with a guided-demo registry. */
    void registerDemoTargets (TargetRegistry& registry);

    //==============================================================================
    /** "<product folder>/state/color_theme.json". */
    static juce::File getThemeFile();
    static juce::var seedsToVar (const Theme::ThemeSeeds& seeds);
    static bool varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds);

    /** Writes the current seeds and the user slots now. The slots are first taken again from the
        file, so that a slot another editor stored or cleared meanwhile is kept. */
    void saveToFile();

    /** Opens the user-slot menu of slot 0 to 3 at its button. */
    void handleUserSlotClicked (int slot);

    /** The user-slot menu of a slot as it would open now. */
    juce::PopupMenu buildUserSlotMenu (int slot);

    /** Carries out the menu's answer for a slot (0: nothing chosen). */
    void handleUserSlotMenuResult (int slot, int itemId);

    /** What the open menu calls with its answer: nothing once the panel is gone. */
    std::function<void (int)> makeUserSlotMenuCallback (int slot);

    //==============================================================================
    /** Writes the working seeds into the rows without their callbacks, then re-colours the panel. */
    void syncRowsFromSeeds();

    /** Applies the working seeds to the process: seeds, state tree, hero wave, every editor's
        colours; pushes an undo step when asked and the theme changes; restarts the save timer. */
    void applyWorkingSeeds (bool pushHistory);

    /** The current value of every tracked palette constant, in tracking order. */
    std::vector<juce::Colour> snapshotTrackedColours() const;

    /** The pairs of the constants that changed: unchanged ones and those that were transparent are
        left out; every other pair stays, in order. */
    static ColourPairs buildColourPairs (const std::vector<juce::Colour>& before,
                                         const std::vector<juce::Colour>& after);

    /** Appends the theme as it was before an edit when the edit changes it, dropping the oldest
        entry beyond MAX_HISTORY_ENTRIES; returns whether it appended. */
    static bool pushHistoryEntry (std::vector<Theme::ThemeSeeds>& history, const Theme::ThemeSeeds& before,
                                  const Theme::ThemeSeeds& after);

    /** Recolours a component and its subtree: explicitly set colours found among the pairs move to
        their new values, themed components re-read the palette, everything repaints. */
    static void repaintComponentTree (juce::Component* component, const ColourPairs& pairs);

    /** Same, leaving out the subtrees of the listed components. */
    static void repaintComponentTree (juce::Component* component, const ColourPairs& pairs,
                                      const std::vector<juce::Component*>& skipped);

    //==============================================================================
    void applyThemeColours();
    void updateUserSlotButtonText();
    static juce::StringArray getLocalizedBackgroundStyleItems();

    /** Sets a preset button's text, colours and action and adds it to the scrolled content. */
    void configurePresetButton (juce::TextButton& button, const juce::String& text, std::function<void()> onClick);

    /** Opens the picker for a row (replacing an open one). */
    void showPickerForRow (ColourRow& row);

    /** Closes the open picker; it is destroyed once the click that closed it has returned. */
    void closePicker();

    /** Applies factory preset 0 to 9. */
    void applyFactoryPreset (int index);

    /** Steps back one undo entry. */
    void undo();

    //==============================================================================
    std::function<void()> onCloseRequested;
    juce::AudioProcessorValueTreeState& parameters;
    bool compactLayout = false;
    bool showCards = false;
    bool suppressApply = false;
    Theme::ThemeSeeds workingSeeds;
    ScrollContent scrollContent { *this };
    juce::Viewport viewport;
    std::array<SectionCard, 4> sectionCards;
    std::array<RowCard, 8> rowCards;
    juce::Label systemTitleLabel, titleLabel, subtitleLabel, backgroundSectionLabel;
    std::unique_ptr<RoundedDropDownContainer> backgroundStyleDropDown;
    DrawerCloseButton closeButton;
    ColourRow backgroundRow, panelTintRow, primaryAccentRow, secondaryAccentRow;
    PastelRow pastelRow;
    ToggleRow panelBackingRow;
    BipolarPastelRow backingPastel1Row, backingPastel2Row;
    juce::Label themePresetsLabel;
    std::array<PresetCircleButton, NUM_FACTORY_PRESETS> factoryPresetButtons;
    std::array<PresetCircleButton, NUM_USER_SLOTS> userSlotButtons;
    std::unique_ptr<HorizontalButton> undoButton, saveButton, doneButton;
    std::unique_ptr<ColourPickerCallout> pickerCallout;
    std::unique_ptr<UserSlotMenuLookAndFeel> userSlotMenuLookAndFeel;
    std::vector<Theme::ThemeSeeds> history;
    Theme::ThemeFile::UserSlots userSlots;

    /** Asks the background code for the hero wave of an apply; tests replace it. */
    std::function<void (const HeroBackground::Style&)> requestHeroWave;

private:
    void buildRows();
    void buildPresetSection();
    void takeUserSlotsFromFile();
    void writeFile (int changedSlot, const std::optional<Theme::ThemeSeeds>& slotValue);
    void layoutContent (int width);

    /** A closed picker waits here until the click that closed it has returned. */
    std::unique_ptr<ColourPickerCallout> closingPicker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorPanel)
};
