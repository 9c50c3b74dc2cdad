/*
 * Builds a drawer page of setting cards in a scrolling column and keeps their drop-downs in step
 * with the plug-in's state. Two of the drop-downs are bound to parameters through attachments, one
 * to a property of the state tree and one to the graph layout store. Changes that may arrive on
 * another thread only leave a mark, which the timer turns into an update on the message thread. A
 * layout pass first measures the cards and then places them, and runs again whenever a card folds,
 * the language changes or the migrations row comes or goes. The existence of a drop-down decides
 * whether its card is shown.
 */
#include "ui/navigation/SettingsGeneralPanel.h"

#include "demo/LegacyDemoRegistration.h"
#include "migrations/MigrationDialog.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/SafeComboBoxAttachment.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/DrawerCloseButton.h"

namespace
{
// This one is a plain property of the state tree, not a parameter, so it has no attachment and is
// read and written by hand.
const juce::Identifier FORCE_VOLUME_SLIDER { "force_volume_slider" };
const char* const BUFFER_DEFENSE_ID = "buff_defense";
const char* const ANIMATION_ID = "bgAnimationPaused";

constexpr float TITLE_FONT_HEIGHT = 15.0f;
constexpr float SECTION_FONT_HEIGHT = 14.0f;
constexpr float SECTION_MIN_SCALE = 0.75f;
constexpr float DROPDOWN_TEXT_HEIGHT = 13.0f;
constexpr int TITLE_GAP = 8;
constexpr int HEADER_GAP = 10;
constexpr int TOP_RULE_Y = 6;
constexpr int TOP_MARGIN = 14;
constexpr int SECTION_LABEL_HEIGHT = 18;
constexpr int SECTION_GAP = 8;
constexpr int CARD_GAP = 6;
constexpr int MIGRATIONS_BUTTON_WIDTH = 180;
constexpr juce::uint8 HEADING_ALPHA = 0xF2;
constexpr juce::uint8 CARD_TITLE_ALPHA = 0xD1;
constexpr juce::uint8 CARD_DESCRIPTION_ALPHA = 0x9E;
constexpr juce::uint8 RULE_ALPHA = 0x24;
} // namespace

SettingsGeneralPanel::SettingsGeneralPanel (juce::AudioProcessorValueTreeState& tree)
    : parameters (tree)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);

    titleLabel.setFont (AppFont::bold (TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    // No visible scroll bars; the content still scrolls with the wheel.
    rowsViewport.setViewedComponent (&rowsContent, false);
    rowsViewport.setScrollBarsShown (false, false, true, false);
    // The rules are painted by the scrolled content rather than by the panel, so they move along
    // with the rows.
    rowsContent.onPaint = [this] (juce::Graphics& g) { paintRules (g); };
    addAndMakeVisible (rowsViewport);

    configureSectionLabel (preferencesLabel);
    configureSectionLabel (systemLabel);

    for (auto* card : { &forceVolumeCard, &graphLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
        configureCard (*card);

    // If migrations are already pending, this runs resized() at once, while the close button and
    // the drop-downs do not exist yet. The null checks in the layout code are needed for that.
    setupMigrationsRow();

    closeButton = std::make_unique<DrawerCloseButton>();
    closeButton->setTooltip (
        LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, parameters));
    closeButton->onClick = [safeThis = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        // The host may delete the panel inside the call.
        if (safeThis != nullptr)
            callCopy (safeThis->onClose);
    };
    addAndMakeVisible (*closeButton);

    setupPreferenceDropdowns();
    setupGraphLayoutNewInstanceDropdown();

    parameters.state.addListener (this);

    // The row exists only if the tree has the parameter. From here on a non-null drop-down also
    // means that the parameter listener was added, which the destructor relies on.
    if (parameters.getParameter (BUFFER_DEFENSE_ID) != nullptr)
    {
        bufferDefenseDropdown = makeDropdown (bufferDefenseCard);
        parameters.addParameterListener (BUFFER_DEFENSE_ID, this);
    }

    if (parameters.getParameter (ANIMATION_ID) != nullptr)
    {
        animationDropdown = makeDropdown (animationCard);
        parameters.addParameterListener (ANIMATION_ID, this);
    }

    updateSystemDropdownItems();
    // The language-change path also serves as the first fill: it sets the titles and descriptions
    // and does the complete layout.
    localeChanged();
    refreshThemeColours();
    // Started last, when everything the callback touches has been built.
    startTimer (SYNC_INTERVAL_MS);
}

SettingsGeneralPanel::~SettingsGeneralPanel()
{
    // No sync may run while the parts below are being taken down.
    stopTimer();
    // A drop-down's menu may still be open. This closes all active JUCE menus, not just those of
    // this panel.
    juce::PopupMenu::dismissAllActiveMenus();

    // A negative id means that no listener was registered, as when the tree belongs to another
    // kind of processor.
    if (auto* processor = getProcessor(); processor != nullptr && migrationListenerId >= 0)
        processor->migrationRegistry.removeListener (migrationListenerId);

    migrationDialog.reset();
    LocaleManager::getInstance().removeLocaleListener (this);
    parameters.state.removeListener (this);

    if (bufferDefenseDropdown != nullptr)
        parameters.removeParameterListener (BUFFER_DEFENSE_ID, this);

    if (animationDropdown != nullptr)
        parameters.removeParameterListener (ANIMATION_ID, this);

    // The attachments are let go here, while the combo boxes they are bound to still exist,
    // whatever the order of the members.
    bufferDefenseAttachment.reset();
    animationAttachment.reset();

    // These two callbacks hold a plain pointer to the panel, so they are cut before its members
    // go.
    for (auto* dropdown : { forceVolumeDropdown.get(), graphLayoutDropdown.get() })
        if (dropdown != nullptr)
            dropdown->getComboBox().onChange = nullptr;

    if (closeButton != nullptr)
        closeButton->onClick = nullptr;

    if (migrationsButton != nullptr)
        migrationsButton->onClick = nullptr;
}

VESKLimiterAudioProcessor* SettingsGeneralPanel::getProcessor() const
{
    // Gives null when the tree's processor is of another type; callers have to check, and the
    // migrations row then stays hidden.
    return dynamic_cast<VESKLimiterAudioProcessor*> (&parameters.processor);
}

void SettingsGeneralPanel::configureSectionLabel (juce::Label& label)
{
    label.setFont (AppFont::bold (SECTION_FONT_HEIGHT));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setMinimumHorizontalScale (SECTION_MIN_SCALE);
    label.setInterceptsMouseClicks (false, false);
    rowsContent.addAndMakeVisible (label);
}

void SettingsGeneralPanel::configureCard (SettingCard& card)
{
    // Added hidden: layoutRows shows a card when it places it, so a card without a drop-down does
    // not appear.
    rowsContent.addChildComponent (card);
    // Folding one card moves all those below it and changes the content height, so the whole panel
    // is laid out again.
    card.onExpandedChanged = [safeThis = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        if (safeThis != nullptr)
            safeThis->resized();
    };
}

// Creates a drop-down and hands the card a plain pointer to it. Ownership goes to the caller, who
// has to keep the object alive as long as the card refers to it.
std::unique_ptr<RoundedDropDownContainer> SettingsGeneralPanel::makeDropdown (SettingCard& card)
{
    auto dropdown = std::make_unique<RoundedDropDownContainer>();
    dropdown->setFontHeight (DROPDOWN_TEXT_HEIGHT);
    dropdown->scheduleAsyncComboThemeSync();
    card.setControl (dropdown.get());
    return dropdown;
}

// On is item 0 and off is item 1 here, the reverse of the buffer defense items. The callback and
// the sync of this row both count on that order.
void SettingsGeneralPanel::populateOnOffItems (RoundedDropDownContainer& dropdown)
{
    dropdown.setItems ({ LocaleStrings::getLocalizedText (LocaleStrings::mobilesettings_option_on, parameters),
                         LocaleStrings::getLocalizedText (LocaleStrings::mobilesettings_option_off, parameters) });
}

void SettingsGeneralPanel::setupPreferenceDropdowns()
{
    forceVolumeDropdown = makeDropdown (forceVolumeCard);
    forceVolumeDropdown->getComboBox().onChange = [this]
    {
        const int index = forceVolumeDropdown->getComboBox().getSelectedItemIndex();

        // An index of -1 means that nothing is selected and must not be stored as off. The null
        // undo manager keeps the change out of any undo history. Writing the property brings
        // valueTreePropertyChanged back to this row, but writing an equal value sends no further
        // notice, so the round ends there.
        if (index == 0 || index == 1)
            parameters.state.setProperty (FORCE_VOLUME_SLIDER, index == 0, nullptr);
    };
    populateOnOffItems (*forceVolumeDropdown);
    forceVolumeDropdown->setTooltip (
        LocaleStrings::getLocalizedText (LocaleStrings::tooltip_mobilesettings_force_volume_slider, parameters));
    syncPreferenceDropdownsFromVTSProperties();
}

void SettingsGeneralPanel::setupGraphLayoutNewInstanceDropdown()
{
    graphLayoutDropdown = makeDropdown (graphLayoutCard);
    updateGraphLayoutNewInstanceDropdownItems();
    // Installed after the items are filled in, so the first selection, which comes from the store,
    // is not written back to it.
    graphLayoutDropdown->getComboBox().onChange = [this]
    {
        const int index = graphLayoutDropdown->getComboBox().getSelectedItemIndex();

        if (index >= 0)
            GraphLayout::Store::setNewInstanceLayout (index == 1 ? GraphLayout::Store::NewInstanceLayout::empty
                                                                 : GraphLayout::Store::NewInstanceLayout::lastUsed);
    };
}

void SettingsGeneralPanel::setupMigrationsRow()
{
    migrationsCard.setControlOnLeft (true);
    migrationsCard.setControlWidth (MIGRATIONS_BUTTON_WIDTH);
    migrationsButton = std::make_unique<HorizontalButton> (LocaleManager::text ("migration_settings_button"));
    migrationsButton->setClickingTogglesState (false);
    migrationsButton->onClick = [safeThis = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        if (safeThis != nullptr)
            safeThis->openMigrationDialog();
    };
    migrationsCard.setControl (migrationsButton.get());
    // Stays hidden until updateMigrationsRow finds something to offer and the layout places the
    // card.
    migrationsCard.setVisible (false);

    // The id is kept for the destructor, which takes the listener off again; the safe pointer
    // covers a call that comes after the panel is gone.
    if (auto* processor = getProcessor())
        migrationListenerId = processor->migrationRegistry.addListener (
            [safeThis = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
            {
                if (safeThis != nullptr)
                    safeThis->updateMigrationsRow();
            });

    // The registry may already hold entries from before the listener was added.
    updateMigrationsRow();
}

void SettingsGeneralPanel::openMigrationDialog()
{
    auto* processor = getProcessor();

    // A component without a parent is its own top level, so there is no surrounding window to open
    // the dialog in.
    if (processor == nullptr || getTopLevelComponent() == this)
        return;

    MigrationDialog::openFor (*this, processor->migrationRegistry, migrationDialog);
}

// Counts the pending entries that have a definition with a run mode other than 0, and shows or
// hides the row accordingly. Entries of 3 and 2 with mode 1 and one of 4 with mode 0 give a count
// of 5. The need is tracked apart from the sum, so a matching entry with a count of 0 still shows
// the row.
void SettingsGeneralPanel::updateMigrationsRow()
{
    bool needed = false;
    int count = 0;

    if (auto* processor = getProcessor())
        for (const auto& item : processor->migrationRegistry.pending)
            if (item.definition != nullptr && item.definition->runMode != 0)
            {
                needed = true;
                count += item.count;
            }

    // Written even when the row is about to be hidden, so the text is current in count and
    // language whenever it appears.
    migrationsCard.descriptionLabel.setText (
        LocaleManager::text ("migration_settings_description").replace ("{count}", juce::String (count)),
        juce::dontSendNotification);
    migrationsCard.resized();

    // The layout runs even if the row was already shown, because the new text may wrap to another
    // number of lines.
    if (needed)
    {
        migrationsRowShown = true;
        resized();
    }
    else
    {
        migrationsCard.setVisible (false);
        // When the row was hidden before, nothing has moved and the layout can be skipped.
        const bool wasShown = migrationsRowShown;
        migrationsRowShown = false;

        if (wasShown)
            resized();
    }
}

void SettingsGeneralPanel::updateGraphLayoutNewInstanceDropdownItems()
{
    if (graphLayoutDropdown == nullptr)
        return;

    // The item order is fixed by other code: the callback takes index 1 as empty, and the stored
    // enum value is used directly as the index below.
    graphLayoutDropdown->setItems (
        { LocaleStrings::getLocalizedText (LocaleStrings::mobilesettings_graph_layout_last_used, parameters),
          LocaleStrings::getLocalizedText (LocaleStrings::mobilesettings_graph_layout_empty, parameters) });
    graphLayoutDropdown->setTooltip (
        LocaleStrings::getLocalizedText (LocaleStrings::tooltip_mobilesettings_graph_layout_new_instance, parameters));
    graphLayoutDropdown->setSelectedItemIndex ((int) GraphLayout::Store::getNewInstanceLayout());
    graphLayoutDropdown->syncComboThemeColours();
}

// Works in a strict order: release the attachments, replace the items, select the current values,
// then bind again. Filling in items with a live attachment could pass a passing selection on to
// the parameter.
void SettingsGeneralPanel::updateSystemDropdownItems()
{
    // Items are never replaced while an attachment is bound to them.
    if (bufferDefenseDropdown != nullptr)
    {
        bufferDefenseAttachment.reset();
        // Item 0 stands for the low parameter value and item 1 for the high one, as
        // syncSystemDropdownsFromVTS expects; the animation items below follow the same rule.
        bufferDefenseDropdown->setItems ({ LocaleStrings::getLocalizedText (LocaleStrings::defense_off, parameters),
                                           LocaleStrings::getLocalizedText (LocaleStrings::defense_on, parameters) });
        bufferDefenseDropdown->setTooltip (
            TooltipStrings::getTooltipText (TooltipStrings::global_buffer_defense, parameters));
    }

    if (animationDropdown != nullptr)
    {
        animationAttachment.reset();
        animationDropdown->setItems ({ LocaleStrings::getLocalizedText (LocaleStrings::animated, parameters),
                                       LocaleStrings::getLocalizedText (LocaleStrings::paused, parameters) });
        animationDropdown->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::global_animation, parameters));
    }

    // Replacing the items may drop the selection, so it is restored before the new attachments
    // start to listen.
    syncSystemDropdownsFromVTS();

    if (bufferDefenseDropdown != nullptr)
        bufferDefenseAttachment = std::make_unique<SafeComboBoxAttachment> (parameters, BUFFER_DEFENSE_ID,
                                                                            bufferDefenseDropdown->getComboBox());

    if (animationDropdown != nullptr)
        animationAttachment =
            std::make_unique<SafeComboBoxAttachment> (parameters, ANIMATION_ID, animationDropdown->getComboBox());
}

void SettingsGeneralPanel::syncPreferenceDropdownsFromVTSProperties()
{
    if (forceVolumeDropdown == nullptr)
        return;

    // A state without the property counts as off, which selects item 1.
    const bool on = (bool) parameters.state.getProperty (FORCE_VOLUME_SLIDER, false);
    forceVolumeDropdown->setSelectedItemIndex (on ? 0 : 1);
    forceVolumeDropdown->syncComboThemeColours();
    forceVolumeDropdown->scheduleAsyncComboThemeSync();
}

void SettingsGeneralPanel::syncSystemDropdownsFromVTS()
{
    const std::pair<RoundedDropDownContainer*, const char*> rows[] = {
        { bufferDefenseDropdown.get(), BUFFER_DEFENSE_ID }, { animationDropdown.get(), ANIMATION_ID }
    };

    for (const auto& [dropdown, id] : rows)
    {
        auto* parameter = parameters.getParameter (id);

        // A row whose parameter is not in the tree has no drop-down and is passed over.
        if (dropdown == nullptr || parameter == nullptr)
            continue;

        // getValue() is normalised to 0 to 1: 1.0 selects item 1, while 0.0 and exactly 0.5 select
        // item 0.
        dropdown->setSelectedItemIndex (parameter->getValue() > 0.5f ? 1 : 0);
        dropdown->syncComboThemeColours();
    }
}

// Both parameters post to slot 0. The value that goes with the mark is not used later, since the
// timer reads both parameters afresh.
void SettingsGeneralPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Possibly the audio thread: only a mark here, the timer syncs.
    if (parameterID == BUFFER_DEFENSE_ID || parameterID == ANIMATION_ID)
        pendingSystemSync.post (0, newValue);
}

void SettingsGeneralPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Notices from child trees arrive here too; only the property on the root state counts.
    if (tree != parameters.state || property != FORCE_VOLUME_SLIDER)
        return;

    // A state restored on another thread must not touch the components, so it just raises the flag
    // for the timer. The release here pairs with the acquire in timerCallback.
    if (juce::MessageManager::existsAndIsCurrentThread())
        syncPreferenceDropdownsFromVTSProperties();
    else
        preferenceSyncPending.store (true, std::memory_order_release);
}

void SettingsGeneralPanel::timerCallback()
{
    // The arguments are ignored on purpose: one sync covers both system rows, whichever parameter
    // changed.
    pendingSystemSync.apply ([this] (size_t, float) { syncSystemDropdownsFromVTS(); });

    // The flag is cleared before the property is read. A change that comes in during the sync
    // raises it again and is picked up at the next tick, and several changes between two ticks
    // cost a single sync.
    if (preferenceSyncPending.exchange (false, std::memory_order_acquire))
        syncPreferenceDropdownsFromVTSProperties();
}

void SettingsGeneralPanel::visibilityChanged()
{
    // Brings the rows up to date as the panel appears, without waiting for a tick. The timer
    // itself is not tied to visibility and also runs while the panel is hidden.
    if (isVisible())
    {
        syncPreferenceDropdownsFromVTSProperties();
        syncSystemDropdownsFromVTS();
    }
}

void SettingsGeneralPanel::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
        callCopy (onClose);
}

void SettingsGeneralPanel::resized()
{
    const auto inner = getLocalBounds().reduced (MARGIN);
    const int innerWidth = juce::jmax (0, inner.getWidth());
    const int innerHeight = juce::jmax (0, inner.getHeight());
    // With too little height the header is served first, then the gap, and the viewport gets the
    // rest, so no size goes below zero.
    const int header = juce::jmin (HEADER_HEIGHT, innerHeight);
    int titleWidth = innerWidth;

    if (closeButton != nullptr)
    {
        closeButton->setBounds (DrawerCloseButton::placeAtEndOf ({ MARGIN, MARGIN, innerWidth, header }));
        // The title ends 8 px before the close button; without a button it takes the full width.
        titleWidth = juce::jmax (0, innerWidth - closeButton->getWidth() - TITLE_GAP);
    }

    titleLabel.setBounds (MARGIN, MARGIN, titleWidth, header);

    const int gap = juce::jmin (HEADER_GAP, innerHeight - header);
    const int viewportTop = MARGIN + header + gap;
    rowsViewport.setBounds (MARGIN, viewportTop, innerWidth, juce::jmax (0, innerHeight - header - gap));

    // The first pass only measures. The content is then made at least as tall as the viewport, and
    // the second pass places the rows. Both must use the same width, or the measured height would
    // not match the wrapped descriptions.
    const int contentHeight = layoutRows (innerWidth, false);
    rowsContent.setSize (innerWidth, juce::jmax (rowsViewport.getHeight(), contentHeight));
    layoutRows (innerWidth, true);
    // The rules can move while the content keeps its size, so a repaint is asked for explicitly.
    rowsContent.repaint();
}

// Walks down the column and returns the content height; with apply set it also moves the rows and
// records where the rules go. Four collapsed cards give: first card at 14 + 18 + 8 = 40, two cards
// of 40 + 6 up to 132, section rule at 138, second label at 146, cards from 172 to 264, result
// 262.
int SettingsGeneralPanel::layoutRows (int width, bool apply)
{
    width = juce::jmax (0, width);
    int y = 0;

    if (apply)
    {
        topDividerY = TOP_RULE_Y;
        // A negative position means no rule; paintRules skips it until the walk has reached the
        // second section.
        sectionDividerY = -1;
    }

    y += TOP_MARGIN;

    if (apply)
        preferencesLabel.setBounds (0, y, width, SECTION_LABEL_HEIGHT);

    y += SECTION_LABEL_HEIGHT + SECTION_GAP;

    const auto placeCard = [&] (SettingCard& card)
    {
        // Asks for the height in both passes, so an expanded card pushes the following rows down
        // by the same amount in each.
        const int height = card.getPreferredHeight (width);

        if (apply)
        {
            // This is where cards become visible; they were added hidden.
            card.setVisible (true);
            card.setBounds (0, y, width, height);
        }

        y += height + CARD_GAP;
    };

    if (forceVolumeDropdown != nullptr)
        placeCard (forceVolumeCard);

    if (graphLayoutDropdown != nullptr)
        placeCard (graphLayoutCard);

    // Adds to the gap the last card already left, so the section rule stands 12 px below that
    // card.
    y += CARD_GAP;

    if (apply)
        sectionDividerY = y;

    y += SECTION_GAP;

    if (apply)
        systemLabel.setBounds (0, y, width, SECTION_LABEL_HEIGHT);

    y += SECTION_LABEL_HEIGHT + SECTION_GAP;

    if (bufferDefenseDropdown != nullptr)
        placeCard (bufferDefenseCard);

    if (animationDropdown != nullptr)
        placeCard (animationCard);

    // The button always exists after setup, so it is the flag from updateMigrationsRow that
    // decides here.
    if (migrationsButton != nullptr && migrationsRowShown)
        placeCard (migrationsCard);

    // The last card left a gap of 6 px behind it; taking off 2 leaves 4 px under the final row.
    return y - 2;
}

void SettingsGeneralPanel::paintRules (juce::Graphics& g)
{
    const int contentWidth = rowsContent.getWidth();
    const int contentHeight = rowsContent.getHeight();
    g.setColour (TemplateConstantsV2::Auth::DIVIDER.withAlpha (RULE_ALPHA));

    // Draws a rule only where it has a valid position inside the content, which also leaves out
    // the -1 of a missing one.
    for (int y : { topDividerY, sectionDividerY })
        if (y > 0 && y < contentHeight - 1 && contentWidth > 0)
            g.fillRect (juce::Rectangle<float> (0.0f, (float) y, (float) contentWidth, 1.0f));
}

void SettingsGeneralPanel::localeChanged()
{
    // On another thread the call is posted again for the message thread and this run ends before
    // it touches a component.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    const auto local = [this] (const char* const* table)
    { return LocaleStrings::getLocalizedText (table, parameters); };

    titleLabel.setText (TextCase::toUpper (LocaleManager::text ("mobile_topbar_settings")), juce::dontSendNotification);
    preferencesLabel.setText (TextCase::toUpper (local (LocaleStrings::mobilesettings_section_preferences)),
                              juce::dontSendNotification);
    systemLabel.setText (TextCase::toUpper (local (LocaleStrings::mobilesettings_section_system)),
                         juce::dontSendNotification);

    // The migrations card is not in this table: its description holds a count and is written by
    // updateMigrationsRow, and its button is translated further down.
    const std::tuple<SettingCard*, const char* const*, const char* const*> rows[] = {
        { &forceVolumeCard, LocaleStrings::mobilesettings_force_volume_slider,
          LocaleStrings::mobilesettings_desc_force_volume_slider },
        { &graphLayoutCard, LocaleStrings::mobilesettings_graph_layout_new_instance,
          LocaleStrings::mobilesettings_desc_graph_layout_new_instance },
        { &bufferDefenseCard, LocaleStrings::buffer_defense, LocaleStrings::mobilesettings_desc_buffer_defense },
        { &animationCard, LocaleStrings::animation, LocaleStrings::mobilesettings_desc_animation },
    };

    for (const auto& [card, title, description] : rows)
    {
        card->titleLabel.setText (TextCase::toUpper (local (title)), juce::dontSendNotification);
        card->descriptionLabel.setText (local (description), juce::dontSendNotification);
        // Uses the same condition as a click on the card, since a text may be empty in one
        // language and not in another.
        card->descriptionLabel.setVisible (card->isExpanded() && card->descriptionLabel.getText().isNotEmpty());
        card->resized();
    }

    if (closeButton != nullptr)
        closeButton->setTooltip (local (LocaleStrings::account_overlay_dismiss_button));

    if (forceVolumeDropdown != nullptr)
    {
        // New items may lose the selection; the sync after this block sets it again from the
        // state.
        populateOnOffItems (*forceVolumeDropdown);
        forceVolumeDropdown->setTooltip (local (LocaleStrings::tooltip_mobilesettings_force_volume_slider));
    }

    syncPreferenceDropdownsFromVTSProperties();
    updateGraphLayoutNewInstanceDropdownItems();
    updateSystemDropdownItems();

    if (migrationsButton != nullptr)
    {
        const auto text = LocaleManager::text ("migration_settings_button");

        // The button is left alone when its text is already right.
        if (migrationsButton->getButtonText() != text)
            migrationsButton->setStateTexts (text, text);
    }

    updateMigrationsRow();
    // Translated descriptions can wrap to other line counts, so the card heights have to be worked
    // out again.
    resized();
    repaint();
}

// Sets the colours again from the current palette, including those the cards took when they were
// built. The alphas for card titles and descriptions repeat the values in SettingCard.cpp and need
// to be changed in both places to stay equal.
void SettingsGeneralPanel::refreshThemeColours()
{
    namespace Palette = TemplateConstantsV2;
    titleLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY);

    for (auto* label : { &preferencesLabel, &systemLabel })
        label->setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha (HEADING_ALPHA));

    for (auto* card : { &forceVolumeCard, &graphLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
    {
        card->titleLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha (CARD_TITLE_ALPHA));
        card->descriptionLabel.setColour (juce::Label::textColourId,
                                          Palette::Text::PRIMARY.withAlpha (CARD_DESCRIPTION_ALPHA));
        card->repaint();
    }

    if (closeButton != nullptr)
        closeButton->refreshThemeColours();

    // The two system drop-downs are null when their parameter is not in the tree.
    for (auto* dropdown :
         { forceVolumeDropdown.get(), graphLayoutDropdown.get(), bufferDefenseDropdown.get(), animationDropdown.get() })
        if (dropdown != nullptr)
            dropdown->refreshThemeColours();

    rowsContent.repaint();
    repaint();
}

// Offers the panel's controls to the demo registry under fixed names. The close and layout actions
// go through safe pointers and do nothing once their component is gone.
void SettingsGeneralPanel::registerDemoTargets (TargetRegistry& registry)
{
    const auto safeThis = juce::Component::SafePointer<SettingsGeneralPanel> (this);
    LegacyDemoRegistration::registerPanel (registry, "panel.settingsGeneral", this,
                                           "General settings drawer opened from the bottom menu.");
    LegacyDemoRegistration::registerButton (registry, "button.settingsGeneral.close", closeButton.get(),
                                            [safeThis]
                                            {
                                                if (safeThis != nullptr)
                                                    callCopy (safeThis->onClose);
                                            },
                                            {});

    const std::tuple<RoundedDropDownContainer*, const char*, const char*> toggles[] = {
        { bufferDefenseDropdown.get(), "toggle.bottomMenu.bufferDefense", BUFFER_DEFENSE_ID },
        { animationDropdown.get(), "toggle.bottomMenu.animation", ANIMATION_ID },
    };

    for (const auto& [dropdown, id, parameterId] : toggles)
    {
        if (dropdown == nullptr)
            continue;

        RegisteredTarget target;
        target.component = dropdown;
        target.parameterId = parameterId;
        target.vtsSource = RegisteredTarget::VtsSource::mainParameters;
        target.kind = "comboBox";
        // Flips the parameter and not the drop-down: 0.0 becomes 1.0, and a value above 0.5
        // becomes 0.0. The host is told, and the row follows through the normal parameter path.
        // The tree is captured by reference, so it has to outlive the registered target.
        target.action = [&tree = parameters, id = juce::String (parameterId)]
        {
            if (auto* parameter = tree.getParameter (id))
                parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
        };
        registry.registerTarget (id, target);
    }

    if (graphLayoutDropdown != nullptr)
    {
        // This setting has no parameter behind it, so the target reads and writes through its own
        // functions.
        RegisteredTarget target;
        target.component = graphLayoutDropdown.get();
        target.vtsSource = RegisteredTarget::VtsSource::none;
        target.kind = "comboBox";
        target.description = "New-instance graph layout selector in general settings (0 = last used layout, 1 = "
                             "empty GRAPHS panel).";
        auto safeDropdown = juce::Component::SafePointer<RoundedDropDownContainer> (graphLayoutDropdown.get());
        // Returns an empty var once the drop-down is gone, which a caller can tell from index 0.
        target.valueGetter = [safeDropdown] {
            return safeDropdown != nullptr ? juce::var (safeDropdown->getComboBox().getSelectedItemIndex())
                                           : juce::var();
        };
        target.valueSetter = [safeDropdown] (const juce::var& value)
        {
            if (safeDropdown == nullptr)
                return;

            // Any number above zero means the empty layout, so 1 and 0.5 both select item 1, while
            // 0 and negative numbers select the last used one.
            const bool empty = (double) value > 0.0;
            safeDropdown->setSelectedItemIndex (empty ? 1 : 0);
            safeDropdown->syncComboThemeColours();
            // Stored directly, so the setting is right whether or not the selection above triggers
            // the combo box's callback.
            GraphLayout::Store::setNewInstanceLayout (empty ? GraphLayout::Store::NewInstanceLayout::empty
                                                            : GraphLayout::Store::NewInstanceLayout::lastUsed);
        };
        registry.registerTarget ("control.graphLayoutNewInstance", target);
    }
}
