#pragma once

#include "ui/navigation/SettingDescriptionLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    One collapsible row of the settings drawer: a chevron, an upper-case title and a control (a
    drop-down or a button) in a 40 px header; a click elsewhere on the row shows or hides its
    description below. Message thread only.
*/
class SettingCard : public juce::Component
{
public:
    static constexpr int HEADER_HEIGHT = 40;
    static constexpr int INSET = 10;
    static constexpr int CHEVRON_WIDTH = 20;
    static constexpr int CONTROL_TOP = 5;
    static constexpr int CONTROL_HEIGHT = 30;
    static constexpr int CONTROL_GAP = 8;
    static constexpr float TITLE_FONT_HEIGHT = 12.0f;
    static constexpr float DESCRIPTION_FONT_HEIGHT = 12.0f;

    SettingCard();
    ~SettingCard() override;

    /** Places a control (not owned) in the header; the previous one leaves the card. */
    void setControl (juce::Component* newControl);
    juce::Component* getControl() const noexcept { return control; }

    void setControlWidth (int width);
    void setControlOnLeft (bool onLeft);

    bool isExpanded() const noexcept { return expanded; }

    /** The height this card takes in a column of the given width: 40 collapsed, or with its
        description's lines (one to three) when expanded. */
    int getPreferredHeight (int width) const;

    void mouseMove (const juce::MouseEvent&) override { repaint(); }
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Called after a click changed the expanded state. */
    std::function<void()> onExpandedChanged;

    juce::Label titleLabel;
    SettingDescriptionLabel descriptionLabel;

private:
    juce::Component* control = nullptr;
    int controlWidth = 150;
    bool controlOnLeft = false;
    bool expanded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingCard)
};
