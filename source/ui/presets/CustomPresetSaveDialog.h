#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The card in which the user names a new preset, picks its type, describes it and, for a type
    whose entry asks for it (PresetSaveTypes::ColumnRow::shown), picks the limiter column. It writes
    nothing: SAVE takes the card off screen and posts (name, group id, description, first column)
    to saveCallback once. */
class CustomPresetSaveDialog : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int WIDTH = 500;
    static constexpr int HEIGHT = 400;

    using SaveCallback = std::function<void (const juce::String& name, const juce::String& groupId,
                                             const juce::String& description, bool useFirstColumn)>;

    explicit CustomPresetSaveDialog (const juce::String& title);
    ~CustomPresetSaveDialog() override;

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onSave();
    void onCancel();

    juce::String title;
    juce::Label nameLabel;
    juce::Label typeLabel;
    juce::Label descriptionLabel;
    juce::Label sourceColumnLabel;
    juce::TextEditor nameEditor;
    juce::TextEditor descriptionEditor;
    juce::ComboBox typeCombo;
    juce::ToggleButton limiterColumnToggle;
    juce::TextButton saveButton;
    juce::TextButton cancelButton;
    SaveCallback saveCallback;
    std::function<void()> cancelCallback;

private:
    void typeChanged();
    void updateToggleText();

    PresetDialogPillButtonLookAndFeel pillLookAndFeel;
    PresetTypeDropdownLookAndFeel typeDropdownLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetSaveDialog)
};
