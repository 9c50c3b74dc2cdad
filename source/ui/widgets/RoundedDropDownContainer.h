#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/SafeComboBoxAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The product's drop-down: a combo box in a rounded frame of its own, with its own look for the
    closed box and its popup, every colour on the live palette, listeners told of choices, and an
    optional binding to a choice parameter. Items are shown in capitals while their texts stay as
    given, so the combo box keeps reporting its selection. Message thread only. */
class RoundedDropDownContainer : public juce::Component,
                                 public juce::SettableTooltipClient,
                                 public Theme::ThemeRefreshable
{
public:
    /** Told of a choice the user made in the popup (not of programmatic selections). */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dropdownChanged (RoundedDropDownContainer* source, int selectedIndex) = 0;
    };

    enum Style : int
    {
        panel = 0,
        darkPill = 1,
        transparentPill = 2
    };

    /** The closed box (chevron only, upper-case text) and the rounded popup. */
    class DropDownLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit DropDownLookAndFeel (RoundedDropDownContainer* ownerToUse);

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                 const juce::PopupMenu::Options& options) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox& box) override;
        juce::Font getComboBoxFont (juce::ComboBox& box) override;
        void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

        /** Draws a combo box's text in capitals; its text itself stays equal to the item's. */
        void drawLabel (juce::Graphics& g, juce::Label& label) override;

        /** Writes the palette's combo box and popup colours into the colour table. */
        void refreshThemeColours();

        /** The popup's rounded background in the owner's style. */
        void drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height);

    private:
        RoundedDropDownContainer* owner = nullptr;
    };

    explicit RoundedDropDownContainer (const juce::String& name = {});
    ~RoundedDropDownContainer() override;

    /** Replaces the items (ids from 1) and selects the first, without notification. */
    void setItems (const juce::StringArray& items);

    /** Selects an item by index without any notification (whatever is asked); an index outside
        the list clears the selection. */
    void setSelectedItemIndex (int index, juce::NotificationType notification = juce::dontSendNotification);

    /** Binds the combo box to a choice parameter whose choices are the items, in order. */
    void setParameterAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Adds a listener; null or one already added is ignored. Listeners outlive the container. */
    void addListener (Listener* listener);

    void setTooltip (const juce::String& newTooltip) override;
    void refreshThemeColours() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void setStyle (int newStyle)
    {
        style = newStyle;
        repaint();
    }
    void setFontHeight (float newHeight);
    void setPopupInParentComponent (bool inParent) { popupInParentComponent = inParent; }
    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    int getStyle() const noexcept { return style; }
    float getFontHeight() const noexcept { return fontHeight; }
    bool isPopupInParentComponent() const noexcept { return popupInParentComponent; }
    DropDownLookAndFeel& getDropDownLookAndFeel() noexcept { return *lookAndFeel; }

    /** Puts the palette colours on the combo box and its text label (and an open editor). */
    void syncComboThemeColours();

    /** Repeats the colour sync once the message loop runs (a label rebuilt meanwhile is covered). */
    void scheduleAsyncComboThemeSync();

private:
    void setupComboBox();
    void applyThemeColours();

    std::unique_ptr<DropDownLookAndFeel> lookAndFeel;
    juce::ComboBox comboBox;
    std::unique_ptr<SafeComboBoxAttachment> attachment;
    float fontHeight = 16.0f;
    int style = panel;
    bool popupInParentComponent = false;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedDropDownContainer)
};
