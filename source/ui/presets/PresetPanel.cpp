/*
 * Builds the preset browser around a PresetBrowserModel and turns the model's answers into tables,
 * menus and cards. The panel's row, selection and filter members stand for the model's own, so a
 * click or a typed search changes the model, and the tables are then told to read it again.
 * Rescans and re-filtering are posted to the message thread and dropped if the panel is being
 * destroyed or has no parent when they run. Theme and language changes go over the existing
 * controls instead of rebuilding them. The settings card and the confirmation live in
 * dialogOverlay, which resized() brings to the front.
 */
#include "ui/presets/PresetPanel.h"

#include "demo/LegacyDemoRegistration.h"
#include "demo/LegacyDemoTargetIds.h"
#include "migrations/MigrationSetup.h"
#include "presets/PresetDirectoryManager.h"
#include "processor/PathConstants.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/presets/CustomConfirmDialog.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/FilterMenuLookAndFeel.h"

namespace
{
namespace T = TemplateConstantsV2;

constexpr int CATEGORY_ROW_HEIGHT_PX = 38;
constexpr int ROW_HEIGHT_PX = 34;
constexpr int HORIZONTAL_SCROLL_STEP_PX = 20;
// Alphas out of 255: 0x40 is 64, about a quarter opaque, and 0xB2 is 178, about 70 percent, so the
// focus outline shows more strongly than the selection fill behind the text.
constexpr juce::uint8 SEARCH_HIGHLIGHT_ALPHA = 0x40;
constexpr juce::uint8 SEARCH_FOCUS_ALPHA = 0xB2;
constexpr float SETTINGS_ICON_INSET_PX = 6.0f;
constexpr const char* SELECTED_PRESET_CATEGORY = "selectedPresetCategory";
// setVisible() uses this one key for both the category and the sub-category, so it has to stay
// equal to the model's default sub-category for crossfeed.
constexpr const char* CROSSFEED_CATEGORY = "CROSSFEED";

constexpr const char* GEAR_ICON_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<rect width=\"24\" height=\"24\" fill=\"none\"/>"
    "<path fill=\"#FFFFFF\" d=\"M19.14 12.94a7.4 7.4 0 0 0 .05-.94 7.4 7.4 0 0 0-.05-.94l2.03-1.58a.5.5 0 0 0 "
    ".12-.64l-1.92-3.32a.5.5 0 0 0-.6-.22l-2.39.96a7 7 0 0 0-1.63-.94l-.36-2.54A.5.5 0 0 0 13.9 2h-3.8a.5.5 0 0 "
    "0-.49.42l-.36 2.54a7 7 0 0 0-1.63.94l-2.39-.96a.5.5 0 0 0-.6.22L2.71 8.48a.5.5 0 0 0 .12.64l2.03 1.58a7.4 "
    "7.4 0 0 0 0 1.88l-2.03 1.58a.5.5 0 0 0-.12.64l1.92 3.32a.5.5 0 0 0 .6.22l2.39-.96c.5.38 1.05.7 1.63.94l.36 "
    "2.54a.5.5 0 0 0 .49.42h3.8a.5.5 0 0 0 .49-.42l.36-2.54a7 7 0 0 0 1.63-.94l2.39.96a.5.5 0 0 0 .6-.22l1.92-3.32a.5.5 "
    "0 0 0-.12-.64zM12 15.5A3.5 3.5 0 1 1 12 8.5a3.5 3.5 0 0 1 0 7z\"/></svg>";

} // namespace

//==============================================================================
PresetPanel::PresetPanel (juce::AudioProcessorValueTreeState& state, VESKLimiterAudioProcessor& processorToUse)
    : model (&state)
    , allPresets (model.allPresets)
    , listedPresets (model.listedPresets)
    , categoryRows (model.categoryRows)
    , subcategoryRows (model.subcategoryRows)
    , presetRows (model.presetRows)
    , selectedPresetRow (model.selectedPresetRow)
    , selectedCategory (model.selectedCategory)
    , selectedSubcategory (model.selectedSubcategory)
    , searchText (model.searchText)
    , categoryFilter (model.categoryFilter)
    , sourceFilter (model.sourceFilter)
    , apvts (state)
    , processor (processorToUse)
    , crossfeedTree (processorToUse.crossfeedState.get())
    , writerService (state, processorToUse.crossfeedState.get())
{
    // Made here, on the message thread, so that another thread only ever copies it.
    safeThis = this;
    nameFont = AppFont::plain (14.0f);
    categoryFont = AppFont::bold (16.0f);
    subcategoryFont = AppFont::plain (14.0f);
    subcategorySelectedFont = AppFont::bold (14.0f);
    sourceFont = AppFont::plain (12.0f);
    defaultsFont = AppFont::bold (13.0f);
    resetFont = AppFont::bold (10.0f);

    // From here localeChanged() can be called, also from another thread, which is why safeThis is
    // set before this line.
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    createTitleBarSettingsButton();

    // The folders are created before loadPresetList() below makes the first scan.
    PresetDirectoryManager::getInstance().ensureDirectoriesExist();
    PathConstants::ensureSharedGraphsDirectoryExists();
    PathConstants::ensureSharedColorDirectoryExists();

    writerService.onNotice = [this] (const PresetNotice& notice) { showNotice (notice.title, notice.message); };
    writerService.onConfirmationRequested =
        [this] (const PresetConfirmation& question, PresetWriterService::ConfirmationResult answer)
    {
        // The dialog is kept in confirmDialog, so a new question replaces the one still held
        // there. The callback holds a SafePointer, because the panel may be gone by the time the
        // user answers.
        confirmDialog = CustomConfirmDialog::show (
            &dialogOverlay, question.title, question.message,
            [safe = juce::Component::SafePointer<PresetPanel> (this), answer] (bool confirmed)
            {
                if (safe == nullptr)
                    return;

                // The member is emptied before the answer runs. In the other order, a further
                // question asked by the answer would store its dialog here and lose it at once to
                // this reset.
                safe->confirmDialog.reset();

                if (answer)
                    answer (confirmed);
            },
            question.confirmText, question.cancelText);
    };
    writerService.onPresetListChanged = [this] { refreshPresetList(); };

    // Has to come before anything that leads to resized(), such as populateSubcategories() or
    // setSize() below: resized() uses the buttons without a null check, while it does check the
    // tables.
    setupComponents();

    // The table models come before createTables(), which hands each list box a plain pointer to
    // its model.
    categoryModel = std::make_unique<PresetTableModel> (*this, categoryRows);
    subcategoryModel = std::make_unique<PresetTableModel> (*this, subcategoryRows);
    presetModel = std::make_unique<PresetTableModel> (*this, presetRows);
    createTables();

    applyTableBorderGradient();
    applyThemeColours();

    // The first load is made directly rather than through refreshPresetList(), whose posted rescan
    // gives up when the panel has no parent.
    loadPresetList();
    buildMasterCategoryRows();

    if (selectedCategory.isNotEmpty())
    {
        populateSubcategories();
        populatePresets();
    }

    // Triggers resized(), so the buttons and tables must all exist by now.
    setSize (DEFAULT_WIDTH, DEFAULT_HEIGHT);
    setLookAndFeel (&panelLookAndFeel);

    dialogOverlay.setOpaque (false);
    dialogOverlay.setInterceptsMouseClicks (false, false);
    // The settings card blocks the browser like any card, but the gear that opened it closes it
    // again: the layer lets that one click through while the settings card is its only card.
    dialogOverlay.letsClickThrough = [this] (juce::Point<int> position)
    {
        const auto* card = settingsCard.get();

        // The position is in the layer's coordinates, like the card's bounds, while the gear's
        // bounds are in the panel's, hence the getLocalArea conversion. Where the card covers the
        // gear, the click stays with the card. A second card in the layer, for example a
        // confirmation, makes the child count 2 and blocks the gear again.
        return card != nullptr && settingsButton != nullptr && card->getParentComponent() == &dialogOverlay
               && dialogOverlay.getNumChildComponents() == 1 && ! card->getBounds().contains (position)
               && dialogOverlay.getLocalArea (this, settingsButton->getBounds()).contains (position);
    };
    addAndMakeVisible (dialogOverlay);

    processor.stateChangeBroadcaster.addChangeListener (this);
    // Starts with an empty search. The rows are filled by a posted call, which gives the owner
    // time to add the panel to a parent; without one that call does nothing.
    filterPresets ({});
}

PresetPanel::~PresetPanel()
{
    stopTimer();
    processor.stateChangeBroadcaster.removeChangeListener (this);
    // Set before the locale listener is removed, so that a language change arriving in between
    // returns at once from localeChanged() instead of posting more work.
    isBeingDestroyed.store (true);
    LocaleManager::getInstance().removeLocaleListener (this);
    // JUCE requires that no component still refers to a look-and-feel when it is deleted, so the
    // panel and the three list boxes let go of theirs before the members are destroyed.
    setLookAndFeel (nullptr);

    for (auto* table : { categoryTable.get(), subcategoryTable.get(), presetTable.get() })
        if (table != nullptr && table->getTableListBox() != nullptr)
            table->getTableListBox()->setLookAndFeel (nullptr);

    // The cards are deleted here, in the destructor's body, while dialogOverlay, the layer that
    // the settings card and the confirmation are shown in, still exists as a member.
    loadWarning.reset();
    settingsCard.reset();
    saveDialog.reset();
    deleteDialog.reset();
    noticeDialog.reset();
    confirmDialog.reset();
    resaveDialog.reset();

    // The tables are deleted before the models their list boxes point to.
    categoryTable.reset();
    subcategoryTable.reset();
    presetTable.reset();
}

void PresetPanel::createTitleBarSettingsButton()
{
    settingsButton = std::make_unique<ToggleIconButtonComponent>();
    // The gear keeps no pressed state of its own; whether a click opens or closes is decided by
    // whether settingsCard exists.
    settingsButton->setClickingTogglesState (false);
    settingsButton->setIconFromSvg (GEAR_ICON_SVG);
    settingsButton->setIconPadding (SETTINGS_ICON_INSET_PX);
    settingsButton->setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::presetsettings_gear_tooltip, apvts));
    settingsButton->onClick = [safe = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (safe == nullptr)
            return;

        if (safe->settingsCard != nullptr)
        {
            // The card can be deleted directly here because the click comes from the gear, which
            // is not part of the card. The card's own onClose has to post the deletion instead.
            safe->settingsCard.reset();
            return;
        }

        safe->openSettingsPanel();
    };
    addAndMakeVisible (*settingsButton);
}

void PresetPanel::setupComponents()
{
    titleLabel.setText (LocaleStrings::getLocalizedText (LocaleStrings::presetpanel_title, apvts),
                        juce::dontSendNotification);
    titleLabel.setFont (AppFont::bold (24.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    // Makes a button with its text, registers the panel as its listener and adds it.
    // buttonClicked() tells the buttons apart by pointer, so a button made here also needs a
    // branch there. Pass true for toggles when the button has to keep an on or off state between
    // clicks.
    const auto makeButton = [this] (const char* key, bool toggles)
    {
        auto button = std::make_unique<HorizontalButton> (LocaleManager::text (key));
        button->setClickingTogglesState (toggles);
        button->addListener (this);
        addAndMakeVisible (*button);
        return button;
    };

    closeButton = makeButton ("presetpanel_close", false);
    keepOpenButton = makeButton ("presetpanel_open", true);
    loadButton = makeButton ("presetpanel_load", false);
    saveButton = makeButton ("presetpanel_save", false);
    resaveButton = makeButton ("presetpanel_resave", false);
    deleteButton = makeButton ("presetpanel_delete", false);
    keepOpenButton->setSelected (false);

    searchLabel.setText (LocaleManager::text ("presetpanel_search") + ":", juce::dontSendNotification);
    searchLabel.setFont (AppFont::bold (14.0f));
    searchLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (searchLabel);

    searchEditor.setFont (AppFont::plain (14.0f));
    applySearchEditorTheme();
    searchEditor.onTextChange = [this]
    {
        searchText = searchEditor.getText();
        filterPresets (searchText);
        // resized() decides whether the clear button is visible, from searchText and the space
        // available, so it has to run on each edit, not just when the size changes.
        resized();
    };
    addAndMakeVisible (searchEditor);

    tableTitleLabel.setText (LocaleManager::text ("presetpanel_table1_title"), juce::dontSendNotification);
    tableTitleLabel.setFont (AppFont::bold (18.0f));
    tableTitleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (tableTitleLabel);

    clearSearchButton = std::make_unique<juce::TextButton> ("X");
    clearSearchButton->onClick = [safe = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (safe == nullptr)
            return;

        // The filter is cleared and the button hidden right here, without waiting for the editor's
        // own change callback, which leads to the same state.
        safe->searchEditor.setText ({}, true);
        safe->filterPresets ({});
        safe->clearSearchButton->setVisible (false);
    };
    // Added hidden: resized() shows it once there is a search text and the layout has room for it.
    addChildComponent (*clearSearchButton);

    filterButton = makeButton ("presetpanel_filter", false);
    allButton = makeButton ("presetpanel_all", true);
    factoryButton = makeButton ("presetpanel_factory", true);
    userButton = makeButton ("presetpanel_user", true);
    allButton->setSelected (true);
    factoryButton->setSelected (false);
    userButton->setSelected (false);
}

void PresetPanel::createTables()
{
    // header points to a table of translations, not to a finished string, so the text is looked up
    // for the current language when the column is added. The ids are used again in localeChanged()
    // to rename the columns.
    struct Column
    {
        int id;
        const char* const* header;
        int width, minimum, maximum;
    };

    // Builds one table: a list box with its columns, inside a styled container that takes
    // ownership of it. The container does not own tableModel, which must outlive the list box; the
    // destructor deletes the tables first for that reason.
    const auto build = [this] (const char* name, PresetTableModel* tableModel, std::initializer_list<Column> columns,
                               int rowHeight, bool verticalOnly)
    {
        auto list = std::make_unique<juce::TableListBox> (name, tableModel);

        for (const auto& column : columns)
            list->getHeader().addColumn (LocaleStrings::getLocalizedText (column.header, apvts), column.id,
                                         column.width, column.minimum, column.maximum);

        // Columns share out the table's width within their limits. In the preset table, for
        // example, the name column starts at 260 and may range from 100 to 600, the source column
        // from 50 to 200.
        list->getHeader().setStretchToFitActive (true);
        list->setMultipleSelectionEnabled (false);
        list->setClickingTogglesRowSelection (true);
        list->setRowHeight (rowHeight);
        // The vertical step equals the row height, so a single scroll step moves the list by one
        // whole row.
        list->getViewport()->setSingleStepSizes (HORIZONTAL_SCROLL_STEP_PX, rowHeight);

        if (verticalOnly)
            list->getViewport()->setScrollBarsShown (true, false);

        auto container = std::make_unique<StylizedTableContainer>();
        container->setTableListBox (std::move (list));
        addAndMakeVisible (*container);
        return container;
    };

    categoryTable =
        build ("MasterCategories", categoryModel.get(),
               { { 1, LocaleStrings::presetpanel_col_category, 160, 80, 300 } }, CATEGORY_ROW_HEIGHT_PX, true);
    subcategoryTable =
        build ("Subcategories", subcategoryModel.get(),
               { { 1, LocaleStrings::presetpanel_col_subcategory, 200, 80, 400 } }, ROW_HEIGHT_PX, false);
    presetTable = build ("Presets", presetModel.get(),
                         { { 1, LocaleStrings::presetpanel_col_name, 260, 100, 600 },
                           { 2, LocaleStrings::presetpanel_col_source, 130, 50, 200 } },
                         ROW_HEIGHT_PX, true);
}

//==============================================================================
void PresetPanel::setEmbeddedMode (bool shouldBeEmbedded)
{
    // Embedding goes one way: false is ignored, and a second true changes nothing.
    if (! shouldBeEmbedded || embeddedMode)
        return;

    embeddedMode = true;
    stopTimer();
    resized();
    repaint();
}

void PresetPanel::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (! shouldBeVisible)
        return;

    // With nothing selected yet, crossfeed becomes the selection. Only the two names are set here;
    // the matching rows appear with the next rescan, which show() requests right after making the
    // panel visible.
    if (selectedCategory.isEmpty())
    {
        selectedCategory = CROSSFEED_CATEGORY;
        selectedSubcategory = CROSSFEED_CATEGORY;
    }

    toFront (true);
}

void PresetPanel::show()
{
    // A second call while open does nothing, so onShown fires once per opening. closePanel()
    // clears the flag again.
    if (isOpen)
        return;

    isOpen = true;
    setVisible (true);
    toFront (false);
    resized();
    repaint();
    // Posted, so onShown below runs before the new rows are in place.
    refreshPresetList();

    if (onShown)
        onShown();
}

// Marks the panel as closed and tells the owner through onHidden. It does not hide the component
// itself; that is left to the callbacks.
void PresetPanel::closePanel()
{
    if (! isOpen)
        return;

    isOpen = false;

    if (onHidden)
        onHidden();
}

void PresetPanel::resized()
{
    // The last argument tells the layout whether there is a real choice of sub-categories: one row
    // gives false, two give true. Code that changes subcategoryRows therefore has to call
    // resized() afterwards, as populateSubcategories() and cellClickedForTable() do.
    const auto layout = PresetPanelLayout::compute (getWidth(), getHeight(), subcategoryRows.size() >= 2);

    settingsButton->setBounds (layout.settingsButton);
    searchLabel.setBounds (layout.searchLabel);
    searchEditor.setBounds (layout.searchEditor);
    filterButton->setBounds (layout.filterButton);
    allButton->setBounds (layout.allButton);
    factoryButton->setBounds (layout.factoryButton);
    userButton->setBounds (layout.userButton);

    clearSearchButton->setBounds (layout.clearSearchButton);
    clearSearchButton->setVisible (searchText.isNotEmpty() && layout.clearSearchFits);
    clearSearchButton->toFront (false);

    loadButton->setBounds (layout.loadButton);
    saveButton->setBounds (layout.saveButton);
    resaveButton->setBounds (layout.resaveButton);
    deleteButton->setBounds (layout.deleteButton);
    closeButton->setBounds (layout.closeButton);
    keepOpenButton->setBounds (layout.keepOpenButton);
    titleLabel.setBounds (layout.titleLabel);
    tableTitleLabel.setBounds (layout.tableTitleLabel);

    if (categoryTable != nullptr)
        categoryTable->setBounds (layout.categoryTable);
    if (subcategoryTable != nullptr)
        subcategoryTable->setBounds (layout.subcategoryTable);
    if (presetTable != nullptr)
        presetTable->setBounds (layout.presetTable);

    // Raised last, after the clear button has been brought to the front, so that an open card is
    // never covered by the browser's controls.
    dialogOverlay.setBounds (layout.dialogOverlay);
    dialogOverlay.toFront (false);
}

//==============================================================================
void PresetPanel::applyThemeColours()
{
    for (auto* label : { &titleLabel, &searchLabel, &tableTitleLabel })
        label->setColour (juce::Label::textColourId, T::Text::PRIMARY);
}

void PresetPanel::applyTableBorderGradient()
{
    // The stops are fractions of the line from (0, 0) to (100, 100): 0.08 lies at (8, 8) and 0.87
    // at (87, 87). The outer two colours therefore fade quickly near the ends, and the middle two
    // span most of the line.
    juce::ColourGradient gradient (T::RoundedPanel::BORDER_GRADIENT_1, 0.0f, 0.0f, T::RoundedPanel::BORDER_GRADIENT_4,
                                   100.0f, 100.0f, false);
    gradient.addColour (0.08, T::RoundedPanel::BORDER_GRADIENT_2);
    gradient.addColour (0.87, T::RoundedPanel::BORDER_GRADIENT_3);

    for (auto* table : { categoryTable.get(), subcategoryTable.get(), presetTable.get() })
        if (table != nullptr)
            table->setBorderGradient (gradient);
}

void PresetPanel::applySearchEditorTheme()
{
    // The placeholder is translated text, which is why localeChanged() calls this method as well
    // as refreshThemeColours().
    searchEditor.setTextToShowWhenEmpty (
        LocaleStrings::getLocalizedText (LocaleStrings::presetpanel_search_placeholder, apvts), T::Text::HINT);
    searchEditor.setColour (juce::TextEditor::backgroundColourId, T::StylizedTable::DEFAULT_BG);
    searchEditor.setColour (juce::TextEditor::textColourId, T::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::highlightColourId,
                            T::CorePalette::ACCENT_PINK.withAlpha (SEARCH_HIGHLIGHT_ALPHA));
    searchEditor.setColour (juce::TextEditor::highlightedTextColourId, T::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::outlineColourId, T::Browser::ROW_CATEGORY_BORDER);
    searchEditor.setColour (juce::TextEditor::focusedOutlineColourId,
                            T::CorePalette::ACCENT_PINK.withAlpha (SEARCH_FOCUS_ALPHA));
    // A new text colour applies to text entered from now on; this call recolours what is already
    // in the field.
    searchEditor.applyColourToAllText (T::Text::PRIMARY);
    searchEditor.repaint();
}

void PresetPanel::refreshThemeColours()
{
    applyThemeColours();
    applyTableBorderGradient();
    applySearchEditorTheme();

    for (auto* table : { categoryTable.get(), subcategoryTable.get(), presetTable.get() })
        if (table != nullptr)
            table->refreshThemeColours();

    if (settingsCard != nullptr)
        settingsCard->refreshThemeColours();

    repaint();
}

void PresetPanel::localeChanged()
{
    // Off the message thread only the atomic flag may be read; the rest waits for the posted call.
    if (isBeingDestroyed.load() || repostUnlessOnMessageThread (safeThis, [] (auto& self) { self.localeChanged(); }))
        return;

    // Without a parent nothing is updated, the same test by which runRescan() and the posted half
    // of filterPresets() drop their work.
    if (getParentComponent() == nullptr)
        return;

    const auto localized = [this] (const char* const* table) { return LocaleStrings::getLocalizedText (table, apvts); };
    const auto tooltip = [this] (const char* const* table) { return TooltipStrings::getTooltipText (table, apvts); };

    titleLabel.setText (localized (LocaleStrings::presetpanel_title), juce::dontSendNotification);

    const std::pair<HorizontalButton*, const char* const*> buttonTexts[] = {
        { closeButton.get(), LocaleStrings::presetpanel_close },
        { keepOpenButton.get(), LocaleStrings::presetpanel_open },
        { loadButton.get(), LocaleStrings::presetpanel_load },
        { saveButton.get(), LocaleStrings::presetpanel_save },
        { resaveButton.get(), LocaleStrings::presetpanel_resave },
        { deleteButton.get(), LocaleStrings::presetpanel_delete },
        { filterButton.get(), LocaleStrings::presetpanel_filter },
        { allButton.get(), LocaleStrings::presetpanel_all },
        { factoryButton.get(), LocaleStrings::presetpanel_factory },
        { userButton.get(), LocaleStrings::presetpanel_user },
    };

    for (const auto& [button, table] : buttonTexts)
    {
        const auto buttonText = localized (table);
        // Both states get the same text, so a toggle button such as Factory reads the same whether
        // it is on or off.
        button->setStateTexts (buttonText, buttonText);
    }

    settingsButton->setTooltip (localized (LocaleStrings::presetsettings_gear_tooltip));
    tableTitleLabel.setText (localized (LocaleStrings::presetpanel_table1_title), juce::dontSendNotification);

    // The numbers are the column ids given in createTables(); the preset table appears twice
    // because it has two columns. A changed id there must be changed here too.
    const std::tuple<StylizedTableContainer*, int, const char* const*> headers[] = {
        { categoryTable.get(), 1, LocaleStrings::presetpanel_col_category },
        { subcategoryTable.get(), 1, LocaleStrings::presetpanel_col_subcategory },
        { presetTable.get(), 1, LocaleStrings::presetpanel_col_name },
        { presetTable.get(), 2, LocaleStrings::presetpanel_col_source },
    };

    for (const auto& [table, columnId, name] : headers)
        if (table != nullptr && table->getTableListBox() != nullptr)
            table->getTableListBox()->getHeader().setColumnName (columnId, localized (name));

    for (auto* table : { categoryTable.get(), subcategoryTable.get(), presetTable.get() })
        refreshTable (table);

    searchLabel.setText (localized (LocaleStrings::presetpanel_search) + ":", juce::dontSendNotification);
    applySearchEditorTheme();

    closeButton->setTooltip (tooltip (TooltipStrings::preset_close));
    loadButton->setTooltip (tooltip (TooltipStrings::preset_load));
    saveButton->setTooltip (tooltip (TooltipStrings::preset_save));
    resaveButton->setTooltip (tooltip (TooltipStrings::preset_resave));
    deleteButton->setTooltip (tooltip (TooltipStrings::preset_delete));
    filterButton->setTooltip (tooltip (TooltipStrings::preset_filter));
    allButton->setTooltip (tooltip (TooltipStrings::preset_type_all));
    factoryButton->setTooltip (tooltip (TooltipStrings::preset_type_factory));
    userButton->setTooltip (tooltip (TooltipStrings::preset_type_user));
    searchEditor.setTooltip (tooltip (TooltipStrings::preset_search));
    tableTitleLabel.setTooltip (tooltip (TooltipStrings::preset_table_all));

    // Repainting is not enough for rows that store translated text, such as the factory defaults
    // row's label. The rescan builds them again in the new language.
    refreshPresetList();
    resized();
    repaint();
}

void PresetPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The migration pass itself may send this broadcast: a rescan it starts skips that pass, or
    // an automatic migration that keeps notifying would rescan for ever.
    if (source == &processor.stateChangeBroadcaster)
        postRescan (false);
}

//==============================================================================
void PresetPanel::refreshTable (StylizedTableContainer* table)
{
    if (table == nullptr || table->getTableListBox() == nullptr)
        return;

    // updateContent() makes the list box ask for the row count again. The repaint is needed as
    // well, for rows whose content changed while their number stayed the same.
    table->getTableListBox()->updateContent();
    table->getTableListBox()->repaint();
}

// Returns before the scan has happened, so a caller must not expect new rows yet. This is the
// variant that includes the migration pass.
void PresetPanel::refreshPresetList()
{
    postRescan (true);
}

void PresetPanel::postRescan (bool runMigrations)
{
    // One rescan waits at a time; it runs the migration pass when any of its requests asked so.
    pendingRescanRunsMigrations = (rescanPending && pendingRescanRunsMigrations) || runMigrations;

    // The request has already been merged into the flag above. A broadcast (false) followed by a
    // refresh (true) gives one rescan with migrations, and so does the reverse order. Once that
    // rescan has started, a lone broadcast gives false again, because the old value counts only
    // while a rescan is pending.
    if (rescanPending)
        return;

    rescanPending = true;
    postToMessageThread (this,
                         [] (PresetPanel& self)
                         {
                             // Cleared before the work starts, so that a request made during the
                             // rescan, for example by a broadcast from the migration pass, posts
                             // another one instead of being swallowed.
                             self.rescanPending = false;
                             self.runRescan (self.pendingRescanRunsMigrations);
                         });
}

void PresetPanel::runRescan (bool runMigrations)
{
    // A rescan that finds no parent is dropped, not kept for later; show() requests a fresh one
    // when the panel opens.
    if (isBeingDestroyed.load() || getParentComponent() == nullptr)
        return;

    // The scan comes before the migration pass, so the rows below show the files as they were
    // before it. If the pass sends a state broadcast, a further rescan follows, without
    // migrations.
    model.loadPresetList();

    if (runMigrations && juce::MessageManager::existsAndIsCurrentThread())
        Migration::refreshAndRunAutomatic (processor.migrationRegistry);

    // The order matters: the sub-category rows depend on the selected category, and the preset
    // rows on the selected sub-category.
    buildMasterCategoryRows();
    populateSubcategories();
    populatePresets();
}

// The immediate counterpart of runRescan(), used by the constructor: it needs no parent and always
// includes the migration pass when on the message thread. It leaves the rows alone, so the caller
// has to build them afterwards.
void PresetPanel::loadPresetList()
{
    model.loadPresetList();

    if (juce::MessageManager::existsAndIsCurrentThread())
        Migration::refreshAndRunAutomatic (processor.migrationRegistry);
}

void PresetPanel::buildMasterCategoryRows()
{
    model.buildMasterCategoryRows();
    refreshTable (categoryTable.get());
}

void PresetPanel::populateSubcategories()
{
    model.populateSubcategories();
    refreshTable (subcategoryTable.get());
    // Going from one sub-category row to several, or back, changes the layout.
    resized();
}

void PresetPanel::populatePresets()
{
    model.populatePresets();
    refreshTable (presetTable.get());
}

// Stores the text at once and posts the rebuilding of the rows. Calls are not merged, but each
// posted call reads the text current when it runs, so after quickly typing "a" and "ab" both
// filter by "ab". Passing searchText itself is fine and means filtering again with the same text.
void PresetPanel::filterPresets (const juce::String& newText)
{
    searchText = newText;
    postToMessageThread (this,
                         [] (PresetPanel& self)
                         {
                             if (! self.isBeingDestroyed.load() && self.getParentComponent() != nullptr)
                                 self.populatePresets();
                         });
}

void PresetPanel::setSourceFilter (SourceFilter filter)
{
    sourceFilter = filter;

    // All three buttons are set from the filter, which makes them act as a radio group. A click on
    // the active button toggles it off first, and this puts it back on.
    if (allButton != nullptr)
        allButton->setSelected (filter == SourceFilter::All);
    if (factoryButton != nullptr)
        factoryButton->setSelected (filter == SourceFilter::Factory);
    if (userButton != nullptr)
        userButton->setSelected (filter == SourceFilter::User);

    filterPresets (searchText);
}

void PresetPanel::showCategoryFilterMenu()
{
    // One skin serves every filter menu; made on first use, after the product's typeface.
    static FilterMenuLookAndFeel menuLookAndFeel;

    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);

    for (const auto& entry : model.buildCategoryFilterMenu())
    {
        switch (entry.kind)
        {
            case PresetBrowserModel::FilterMenuEntry::Separator: menu.addSeparator(); break;
            // Headers are added disabled, so they can be read but not chosen, and their ids do not
            // come back as a result.
            case PresetBrowserModel::FilterMenuEntry::Header: menu.addItem (entry.id, entry.text, false, false); break;
            case PresetBrowserModel::FilterMenuEntry::Item:
                menu.addItem (entry.id, entry.text, true, entry.ticked);
                break;
        }
    }

    // The menu answers after this method has returned. The callback therefore carries its own copy
    // of the groups, and a SafePointer in case the panel is deleted while the menu is open. JUCE
    // reports a dismissal as 0, which the model tells apart from a choice.
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (getTopLevelComponent()),
                        [safe = juce::Component::SafePointer<PresetPanel> (this),
                         groups = PresetBrowserModel::getFilterGroups()] (int result)
                        {
                            if (safe != nullptr)
                                safe->categoryFilterMenuFinished (result, groups);
                        });
}

void PresetPanel::categoryFilterMenuFinished (int result, const juce::StringArray& groups)
{
    if (model.applyCategoryFilterResult (result, groups))
        filterPresets (searchText);
}

juce::String PresetPanel::getDisplayNameForParameterGroup (const juce::String& groupId) const
{
    return model.getDisplayNameForParameterGroup (groupId);
}

void PresetPanel::cellClickedForTable (int row, int, const juce::MouseEvent&, const std::vector<TableRow>& rows)
{
    // The three tables share this handler and the same row type, so the clicked table is
    // recognised by the address of its vector. Passing a copy of the rows would match no branch.
    if (&rows == &categoryRows)
    {
        if (row < 0 || row >= (int) categoryRows.size() || categoryRows[(size_t) row].kind != TableRow::Category)
            return;

        const auto subcategoryRow = model.categoryClicked (row);
        // The model has already replaced the sub-category and preset rows. The sub-category table
        // must take them in before selectRow() below, because a list box ignores a row beyond the
        // count it last read. The model returns -1 when there is no row to select.
        refreshTable (subcategoryTable.get());
        resized();
        refreshTable (presetTable.get());
        refreshTable (categoryTable.get());

        if (subcategoryRow >= 0 && subcategoryTable != nullptr && subcategoryTable->getTableListBox() != nullptr)
            subcategoryTable->getTableListBox()->selectRow (subcategoryRow);
    }
    else if (&rows == &subcategoryRows)
    {
        if (model.subcategoryClicked (row))
        {
            refreshTable (presetTable.get());
            refreshTable (subcategoryTable.get());
        }
    }
    else if (&rows == &presetRows)
    {
        const auto group = model.presetClicked (row);

        // An empty group leaves the previously recorded category in place. The null undo manager
        // keeps this bookkeeping out of the undo history.
        if (group.isNotEmpty())
            apvts.state.setProperty (SELECTED_PRESET_CATEGORY, group, nullptr);
    }
}

void PresetPanel::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
    {
        closePanel();

        // Called even when closePanel() returned early because the panel was not marked open, so
        // the owner hears of each click on the close button.
        if (onCloseRequested)
            onCloseRequested();
    }
    else if (button == keepOpenButton.get())
        keepOpenAfterLoad = keepOpenButton->getToggleState();
    else if (button == loadButton.get())
        handleLoadButton();
    else if (button == saveButton.get())
    {
        saveButton->setSelected (false);
        showSavePresetDialog();
    }
    else if (button == resaveButton.get())
        handleResaveButton();
    else if (button == deleteButton.get())
    {
        // The selection is -1 when no row is chosen, and the upper bound keeps an index that no
        // longer fits the current rows from reaching deletePreset().
        if (selectedPresetRow >= 0 && selectedPresetRow < (int) presetRows.size())
            deletePreset (selectedPresetRow);
    }
    else if (button == filterButton.get())
        showCategoryFilterMenu();
    else if (button == allButton.get())
        setSourceFilter (SourceFilter::All);
    else if (button == factoryButton.get())
        setSourceFilter (SourceFilter::Factory);
    else if (button == userButton.get())
        setSourceFilter (SourceFilter::User);
}

void PresetPanel::openSettingsPanel()
{
    settingsCard = std::make_unique<PresetSettingsComponent> (apvts);
    settingsCard->setSize (PresetSettingsComponent::WIDTH, PresetSettingsComponent::HEIGHT);
    // Posted because the card is still running its own callback at this point; deleting it there
    // would destroy the object and the function being executed.
    settingsCard->onClose = [safe = juce::Component::SafePointer<PresetPanel> (this)]
    { postToMessageThread (safe, [] (PresetPanel& self) { self.settingsCard.reset(); }); };

    dialogOverlay.addAndMakeVisible (*settingsCard);

    // Before the layer has a size there is no centre to use. In a layer of 800 by 600 the card's
    // centre goes to (400, 300).
    if (dialogOverlay.getWidth() > 0 && dialogOverlay.getHeight() > 0)
        settingsCard->setCentrePosition (dialogOverlay.getWidth() / 2, dialogOverlay.getHeight() / 2);

    // Called after the card has been added and centred, when it is at its final place in the
    // layer.
    settingsCard->captureBackground();
    dialogOverlay.toFront (false);

    // The registry is optional; without one the card works the same and is simply not registered
    // as a demo target.
    if (demoRegistry != nullptr)
    {
        auto* card = settingsCard.get();
        LegacyDemoRegistration::registerPanel (*demoRegistry, LegacyDemoTargetIds::Panel::presetSettings, card,
                                               "Preset settings card opened from the preset browser gear button.");
        // The action may be called after the card has been closed and its button deleted, so it
        // holds a weak pointer and then does nothing. Otherwise it triggers a click on the button,
        // taking the same path as the user's own.
        LegacyDemoRegistration::registerButton (
            *demoRegistry, LegacyDemoTargetIds::Button::presetSettingsClose, card->closeButton.get(),
            [weak = juce::Component::SafePointer<juce::Button> (card->closeButton.get())]
            {
                if (weak != nullptr)
                    weak->triggerClick();
            },
            {});
        LegacyDemoRegistration::registerVtsControl (*demoRegistry, LegacyDemoTargetIds::Control::factoryDriveMode,
                                                    card->modeDropdown.get(), "factory_drive_mode",
                                                    RegisteredTarget::VtsSource::mainParameters, {}, "slider");
    }
}
