/*
 * Collects a preset's name, type, description and column choice, and hands them on once through
 * DialogCard::deliver. The constructor fills the type list from PresetSaveTypes and leaves SAVE
 * disabled; typeChanged then enables it, steers the selection off header rows and shows or hides
 * the column row, after which resized lays the fields out again. onSave checks the input, copies
 * the values out of the fields and posts them, while onCancel posts the cancel callback instead.
 * refreshThemeColours and localeChanged renew colours and texts in place, without touching what
 * the user chose.
 */
#include "ui/presets/CustomPresetSaveDialog.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/DialogCard.h"
#include "ui/presets/PresetSaveTypes.h"
#include "ui/widgets/AppFont.h"

namespace
{
namespace T = TemplateConstantsV2;

// Typed as uint8 so that Colour::withAlpha takes its 0 to 255 overload and not the one for a float
// from 0 to 1; 0xD9 is about 85 % opaque.
constexpr juce::uint8 POPUP_ALPHA = 0xD9;
constexpr float DISABLED_TICK_BRIGHTEN = 0.15f;

// Sets the colour ids only. In a TextEditor the text colour id applies to text inserted later, so
// refreshThemeColours also has to recolour the text already there.
void styleField (juce::TextEditor& editor, juce::Colour textColour)
{
    editor.setColour (juce::TextEditor::backgroundColourId, T::DialogOverlay::FIELD_BG);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::outlineColourId, T::DialogOverlay::FIELD_OUTLINE);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, T::DialogOverlay::FIELD_FOCUSED);
}
} // namespace

CustomPresetSaveDialog::CustomPresetSaveDialog (const juce::String& titleText)
    : title (titleText)
{
    auto& dropdown = typeDropdownLookAndFeel;
    dropdown.setColour (juce::PopupMenu::backgroundColourId, T::DialogOverlay::POPUP_BG.withAlpha (POPUP_ALPHA));
    dropdown.setColour (juce::PopupMenu::textColourId, T::Text::PRIMARY);
    dropdown.setColour (juce::PopupMenu::highlightedBackgroundColourId, T::CorePalette::ACCENT_PINK);
    dropdown.setColour (juce::PopupMenu::highlightedTextColourId, T::Text::PRIMARY);
    dropdown.setColour (juce::PopupMenu::headerTextColourId, T::DialogOverlay::POPUP_HEADER_TEXT);
    dropdown.setColour (juce::ComboBox::backgroundColourId, T::DialogOverlay::FIELD_BG);
    dropdown.setColour (juce::ComboBox::textColourId, T::Text::PRIMARY);
    dropdown.setColour (juce::ComboBox::outlineColourId, T::DialogOverlay::FIELD_OUTLINE);
    dropdown.setColour (juce::ComboBox::buttonColourId, T::Text::COMBOBOX_BACKGROUND);
    dropdown.setColour (juce::ComboBox::arrowColourId, T::Text::PRIMARY);
    dropdown.setColour (juce::ComboBox::focusedOutlineColourId, T::DialogOverlay::FIELD_FOCUSED);
    pillLookAndFeel.refreshThemeColours();

    LocaleManager::getInstance().addLocaleListener (this);

    saveButton.setButtonText (LocaleManager::text ("presetdialog_save_button"));
    saveButton.onClick = [this] { onSave(); };
    saveButton.setLookAndFeel (&pillLookAndFeel);
    addAndMakeVisible (saveButton);

    cancelButton.setButtonText (LocaleManager::text ("presetdialog_cancel_button"));
    cancelButton.onClick = [this] { onCancel(); };
    cancelButton.setLookAndFeel (&pillLookAndFeel);
    addAndMakeVisible (cancelButton);

    nameEditor.setTextToShowWhenEmpty (LocaleManager::text ("presetdialog_enter_preset_name"), T::Text::PLACEHOLDER);
    nameEditor.setFont (AppFont::plain (16.0f));
    nameEditor.setText (LocaleManager::text ("presetdialog_default_preset_name"), false);
    styleField (nameEditor, T::Text::PRIMARY);
    addAndMakeVisible (nameEditor);

    typeCombo.setLookAndFeel (&typeDropdownLookAndFeel);
    typeCombo.setEditableText (false);

    for (const auto& entry : PresetSaveTypes::all())
    {
        // Id 0 marks a separator in the list. A ComboBox keeps 0 for "nothing selected", so it
        // could not serve as an item id anyway.
        if (entry.id == 0)
            typeCombo.addSeparator();
        else
            typeCombo.addItem (entry.text, entry.id);
    }

    typeCombo.onChange = [this] { typeChanged(); };
    addAndMakeVisible (typeCombo);

    sourceColumnLabel.setText (LocaleManager::text ("presetdialog_source_column"), juce::dontSendNotification);
    sourceColumnLabel.setFont (AppFont::bold (14.0f));
    sourceColumnLabel.setColour (juce::Label::textColourId, T::Text::PRIMARY);
    // Added without being shown, like the toggle below: typeChanged makes both visible once a type
    // asks for the column row.
    addChildComponent (sourceColumnLabel);

    limiterColumnToggle.setButtonText (LocaleManager::text ("presetdialog_limiter1"));
    limiterColumnToggle.setColour (juce::ToggleButton::textColourId, T::Text::PRIMARY);
    limiterColumnToggle.setColour (juce::ToggleButton::tickColourId, T::DialogOverlay::FIELD_OUTLINE);
    limiterColumnToggle.setColour (juce::ToggleButton::tickDisabledColourId,
                                   T::CorePalette::NEAR_BLACK.brighter (DISABLED_TICK_BRIGHTEN));
    limiterColumnToggle.setToggleState (true, juce::dontSendNotification);
    limiterColumnToggle.onClick = [this] { updateToggleText(); };
    addChildComponent (limiterColumnToggle);

    // No type is selected yet, and onSave would return without an answer; typeChanged enables the
    // button once the combo shows a text.
    saveButton.setEnabled (false);

    descriptionEditor.setTextToShowWhenEmpty (LocaleManager::text ("presetdialog_enter_description"),
                                              T::Text::PLACEHOLDER);
    descriptionEditor.setFont (AppFont::plain (14.0f));
    descriptionEditor.setMultiLine (true);
    descriptionEditor.setReturnKeyStartsNewLine (true);
    styleField (descriptionEditor, T::Text::PRIMARY);
    addAndMakeVisible (descriptionEditor);

    for (auto [label, key] :
         { std::pair { &nameLabel, "presetdialog_name_label" }, std::pair { &typeLabel, "presetdialog_type_label" },
           std::pair { &descriptionLabel, "presetdialog_description_label" } })
    {
        label->setText (LocaleManager::text (key), juce::dontSendNotification);
        label->setFont (AppFont::bold (14.0f));
        label->setColour (juce::Label::textColourId, T::Text::PRIMARY);
        addAndMakeVisible (*label);
    }

    // Comes after the set-up above because it replaces several colours given there, such as the
    // label and editor text, with the contrast colour for the background. setSize then triggers
    // the first layout, when all children exist.
    refreshThemeColours();
    setSize (WIDTH, HEIGHT);
}

CustomPresetSaveDialog::~CustomPresetSaveDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // Both look-and-feel members are declared after the widgets and are therefore destroyed first,
    // so each widget using one has to be detached here.
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    typeCombo.setLookAndFeel (nullptr);
    saveCallback = nullptr;
    cancelCallback = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void CustomPresetSaveDialog::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (! shouldBeVisible || getParentComponent() == nullptr)
        return;

    // Focus is taken in a later message, so the card may have been removed or hidden by then; the
    // lambda tests both conditions again before it touches the editor.
    postToMessageThread (this,
                         [] (CustomPresetSaveDialog& self)
                         {
                             if (self.getParentComponent() == nullptr || ! self.isVisible())
                                 return;

                             self.nameEditor.grabKeyboardFocus();
                             self.nameEditor.selectAll();
                         });
}

void CustomPresetSaveDialog::typeChanged()
{
    const auto shown = typeCombo.getText();

    // A text framed by dashes is a header, not a type. It returns early, so neither the SAVE
    // button nor the column row reacts to it.
    if (shown.startsWith ("---") && shown.endsWith ("---"))
    {
        // Moves the selection from a header to the item its entry names. The asynchronous
        // notification calls typeChanged again with the new text, which then takes the normal path
        // below. A redirectId of 0 means there is no target, and the id comparison makes sure the
        // header itself is what is selected.
        if (const auto* entry = PresetSaveTypes::findByText (shown);
            entry != nullptr && entry->redirectId != 0 && typeCombo.getSelectedId() == entry->id)
            typeCombo.setSelectedId (entry->redirectId, juce::sendNotificationAsync);
        return;
    }

    saveButton.setEnabled (shown.isNotEmpty());
    const auto* entry = PresetSaveTypes::findByText (shown);
    const auto showColumn = entry != nullptr && entry->columnRow == PresetSaveTypes::ColumnRow::shown;
    sourceColumnLabel.setVisible (showColumn);
    limiterColumnToggle.setVisible (showColumn);
    // Showing or hiding a child does not lay out its parent, so the fields below the column row
    // are moved by a direct call.
    resized();
}

void CustomPresetSaveDialog::updateToggleText()
{
    limiterColumnToggle.setButtonText (
        LocaleManager::text (limiterColumnToggle.getToggleState() ? "presetdialog_limiter1" : "presetdialog_limiter2"));
}

void CustomPresetSaveDialog::onSave()
{
    // A name of spaces alone counts as empty: the card stays open and the focus goes back to the
    // name field.
    const auto name = nameEditor.getText().trim();

    if (name.isEmpty())
    {
        nameEditor.grabKeyboardFocus();
        return;
    }

    const auto typeText = typeCombo.getText().trim();

    if (typeText.isEmpty())
        return;

    const auto groupId = PresetSaveTypes::groupIdForText (typeText);
    const auto description = descriptionEditor.getText();
    // Read even while the toggle is hidden, so a type without the column row passes on the
    // toggle's last state, which is true until the user clicks it.
    const auto useFirstColumn = limiterColumnToggle.getToggleState();

    // The member is cleared explicitly because a moved-from std::function has no specified
    // content. A second call therefore finds an empty callback and cannot save twice.
    auto callback = std::move (saveCallback);
    saveCallback = nullptr;
    DialogCard::deliver (*this,
                         [callback = std::move (callback), name, groupId, description, useFirstColumn]
                         {
                             // DialogCard::deliver tests only the wrapping lambda, which is never
                             // empty, so a missing save callback has to be caught here.
                             if (callback)
                                 callback (name, groupId, description, useFirstColumn);
                         });
}

void CustomPresetSaveDialog::onCancel()
{
    auto callback = std::move (cancelCallback);
    cancelCallback = nullptr;
    // Cancelling also drops the save callback, so a later onSave on this card has nothing to call.
    saveCallback = nullptr;
    DialogCard::deliver (*this, std::move (callback));
}

// Cuts the rows off the top of the card one after another, so each removeFromTop depends on those
// before it. At 500 x 400 the area is 460 x 360, and the fixed rows down to the type combo use 190
// of that height.
void CustomPresetSaveDialog::resized()
{
    auto area = getLocalBounds().reduced (20);
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    const auto inner = area;

    area.removeFromTop (40);
    area.removeFromTop (10);
    nameLabel.setBounds (area.removeFromTop (20));
    area.removeFromTop (5);
    nameEditor.setBounds (area.removeFromTop (30));
    area.removeFromTop (15);
    typeLabel.setBounds (area.removeFromTop (20));
    area.removeFromTop (5);
    typeCombo.setBounds (area.removeFromTop (30));
    area.removeFromTop (15);

    if (sourceColumnLabel.isVisible())
    {
        sourceColumnLabel.setBounds (area.removeFromTop (20));
        area.removeFromTop (5);
        limiterColumnToggle.setBounds (area.removeFromTop (25));
        area.removeFromTop (15);
    }

    descriptionLabel.setBounds (area.removeFromTop (20));
    area.removeFromTop (5);
    auto description = area.removeFromTop (60);
    area.removeFromTop (20);

    // Makes room for the buttons when the column row is shown. At 400 px high, 170 px remain below
    // the type combo; the column row takes 65, the description with its label and gaps 105, which
    // leaves 0. The description then shrinks to max(30, 60 + 0 - 40) = 30 and ends at y 330, and
    // the button area starts at 350. Without the column row 65 px are left and this step is
    // skipped.
    if (area.getHeight() < 40)
    {
        description.setHeight (juce::jmax (30, description.getHeight() + area.getHeight() - 40));
        area = inner.withTop (juce::jmin (inner.getBottom(), description.getBottom() + 20));
    }

    descriptionEditor.setBounds (description);

    // Takes what is there if fewer than 40 px remain: with the column row shown at the default
    // size, the buttons are 30 px high.
    auto buttons = area.removeFromBottom (40);
    cancelButton.setBounds (buttons.removeFromRight (80));
    buttons.removeFromRight (10);
    saveButton.setBounds (buttons.removeFromRight (80));
}

void CustomPresetSaveDialog::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.fillAll (T::DialogOverlay::BACKGROUND);

    const auto inset = getLocalBounds().toFloat().reduced (2.0f);
    juce::ColourGradient border (T::DialogOverlay::BORDER_1, inset.getX(), inset.getY(), T::DialogOverlay::BORDER_3,
                                 inset.getRight(), inset.getBottom(), false);
    border.addColour (0.5, T::DialogOverlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (inset.withSize (juce::jmax (0.0f, inset.getWidth()), juce::jmax (0.0f, inset.getHeight())),
                            10.0f, 2.0f);

    // The glow is centred at 30 % of the height and the fill covers the top 60 %, so its centre
    // lies in the middle of the filled band: y 120 in a band of 240 for a card 400 high. The
    // gradient's second point sets the radius, half the card's width.
    g.setGradientFill (juce::ColourGradient (T::DialogOverlay::RADIAL_CENTER, 0.5f * w, 0.3f * h,
                                             T::DialogOverlay::RADIAL_EDGE, w, 0.3f * h, true));
    g.fillRect (0, 0, getWidth(), (int) (0.6f * h));

    g.setColour (DialogCard::contrastColour (T::DialogOverlay::BACKGROUND));
    g.setFont (AppFont::bold (24.0f));
    g.drawText (title, juce::Rectangle<float> (20.0f, 15.0f, juce::jmax (0.0f, w - 40.0f), 35.0f),
                juce::Justification::centredTop, true);
}

void CustomPresetSaveDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    const auto onBackground = DialogCard::contrastColour (T::DialogOverlay::BACKGROUND);

    for (auto* label : { &nameLabel, &typeLabel, &descriptionLabel, &sourceColumnLabel })
        label->setColour (juce::Label::textColourId, onBackground);

    for (auto* editor : { &nameEditor, &descriptionEditor })
    {
        styleField (*editor, onBackground);
        editor->setColour (juce::CaretComponent::caretColourId, onBackground);
        // Recolours the text already in the editor, including what the user has typed, which the
        // colour id alone leaves as it was.
        editor->applyColourToAllText (onBackground);
    }

    limiterColumnToggle.setColour (juce::ToggleButton::textColourId, onBackground);
    limiterColumnToggle.setColour (juce::ToggleButton::tickColourId, T::DialogOverlay::FIELD_OUTLINE);
    DialogCard::applyPillTextColours ({ &saveButton, &cancelButton });

    typeDropdownLookAndFeel.setColour (juce::ComboBox::textColourId, onBackground);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::arrowColourId, onBackground);
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::textColourId, onBackground);
    // Changing a colour in a look-and-feel notifies no component, so the combo has to be told to
    // read its colours again.
    typeCombo.sendLookAndFeelChange();
    repaint();
}

void CustomPresetSaveDialog::localeChanged()
{
    // A true result leaves the update to the lambda, which calls this method again; the widgets
    // below are touched only on the message thread.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    // Replaces the title given to the constructor; paint draws whatever this member holds.
    title = LocaleManager::text ("presetdialog_save_title");
    saveButton.setButtonText (LocaleManager::text ("presetdialog_save_button"));
    cancelButton.setButtonText (LocaleManager::text ("presetdialog_cancel_button"));
    nameLabel.setText (LocaleManager::text ("presetdialog_name_label"), juce::dontSendNotification);
    typeLabel.setText (LocaleManager::text ("presetdialog_type_label"), juce::dontSendNotification);
    descriptionLabel.setText (LocaleManager::text ("presetdialog_description_label"), juce::dontSendNotification);
    sourceColumnLabel.setText (LocaleManager::text ("presetdialog_column_label"), juce::dontSendNotification);
    // Only the placeholder changes. The content of the editor stays, so a name already typed
    // survives a change of language.
    nameEditor.setTextToShowWhenEmpty (LocaleManager::text ("presetdialog_enter_preset_name"), T::Text::PLACEHOLDER);
    descriptionEditor.setTextToShowWhenEmpty (LocaleManager::text ("presetdialog_enter_description"),
                                              T::Text::PLACEHOLDER);
    updateToggleText();
    repaint();
}
