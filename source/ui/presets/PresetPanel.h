#pragma once

#include "presets/PresetInfo.h"
#include "presets/PresetWriterService.h"
#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/presets/DialogOverlayLayer.h"
#include "ui/presets/PresetBrowserModel.h"
#include "ui/presets/PresetPanelLayout.h"
#include "ui/presets/PresetSettingsComponent.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/StylizedTableContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

class VESKLimiterAudioProcessor;
class TargetRegistry;

/**
    The preset browser, the library panel's presets page: a search row with the category filter
    and source toggles, three linked tables (categories, sub-categories, presets), the action row
    (LOAD, SAVE, RESAVE, DELETE, OPEN, CLOSE) and a transparent layer for its cards.

    The lists and decisions live in its PresetBrowserModel, every file operation in its
    PresetWriterService; the panel realises what they return. Message thread only, except
    localeChanged, which re-posts itself.
*/
class PresetPanel : public juce::Component,
                    public juce::Button::Listener,
                    public Theme::ThemeRefreshable,
                    public SharedTimer,
                    public juce::ValueTree::Listener,
                    public juce::ChangeListener,
                    public LocaleListener
{
public:
    using PresetInfo = ::PresetInfo;
    using TableRow = PresetBrowserModel::TableRow;
    using SourceFilter = PresetBrowserModel::SourceFilter;

    /** The model of one of the three tables: paints its rows and cells and answers clicks. */
    class PresetTableModel : public juce::TableListBoxModel
    {
    public:
        PresetTableModel (PresetPanel& owner, const std::vector<TableRow>& rows);

        int getNumRows() override;
        void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected) override;
        void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected) override;
        juce::Component* refreshComponentForCell (int row, int columnId, bool isRowSelected,
                                                  juce::Component* existingComponentToUpdate) override;
        void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
        void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;

        PresetPanel& owner;
        const std::vector<TableRow>* rows;
    };

    static constexpr int DEFAULT_WIDTH = 942;
    static constexpr int DEFAULT_HEIGHT = 600;

    PresetPanel (juce::AudioProcessorValueTreeState& state, VESKLimiterAudioProcessor& processorToUse);
    ~PresetPanel() override;

    //==============================================================================
    void setEmbeddedMode (bool shouldBeEmbedded);
    void show();
    void closePanel();

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshThemeColours() override;
    void buttonClicked (juce::Button* button) override;
    void localeChanged() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override {}

    //==============================================================================
    // Lists and tables
    void refreshPresetList();
    void loadPresetList();
    void buildMasterCategoryRows();
    void populateSubcategories();
    void populatePresets();
    void filterPresets (const juce::String& text);
    void setSourceFilter (SourceFilter filter);
    void showCategoryFilterMenu();
    juce::String getDisplayNameForParameterGroup (const juce::String& groupId) const;
    void cellClickedForTable (int row, int columnId, const juce::MouseEvent& event, const std::vector<TableRow>& rows);

    /** A menu result as the category filter menu hands it back. */
    void categoryFilterMenuFinished (int result, const juce::StringArray& groups);

    //==============================================================================
    // Commands
    void showFactoryResetConfirmation();
    void performFactoryReset();
    void deletePreset (int rowIndex);
    void requestDeletePreset (const PresetInfo& info, int rowIndex);
    void showSavePresetDialog();
    void openSettingsPanel();

    /** Storage forwards. */
    void performSavePreset (const juce::String& name, const juce::String& groupId, const juce::String& description,
                            bool useFirstColumn);
    void performResave (const PresetInfo& info);
    void executePresetDeletion (int rowIndex, const PresetInfo& info);

    /** The one load path of the double click and LOAD: loads, then records the preset and closes,
        or shows the failure and stays open. */
    void loadPresetFromRow (const PresetInfo& info, int rowIndex);

    //==============================================================================
    std::function<void()> onCloseRequested;
    std::function<void()> onHidden;
    std::function<void()> onShown;

    PresetBrowserModel model;

    // The list state, as the model holds it.
    std::vector<PresetInfo>& allPresets;
    std::vector<PresetInfo>& listedPresets;
    std::vector<TableRow>& categoryRows;
    std::vector<TableRow>& subcategoryRows;
    std::vector<TableRow>& presetRows;
    std::int32_t& selectedPresetRow;
    juce::String& selectedCategory;
    juce::String& selectedSubcategory;
    juce::String& searchText;
    juce::StringArray& categoryFilter;
    SourceFilter& sourceFilter;

    juce::Font nameFont;
    std::unique_ptr<ToggleIconButtonComponent> settingsButton;
    std::unique_ptr<PresetSettingsComponent> settingsCard;
    TargetRegistry* demoRegistry = nullptr;
    juce::Label titleLabel;
    std::unique_ptr<HorizontalButton> closeButton, keepOpenButton, loadButton, saveButton, resaveButton, deleteButton;
    std::unique_ptr<StylizedTableContainer> categoryTable, subcategoryTable, presetTable;
    juce::TextEditor searchEditor;
    juce::Label searchLabel;
    std::unique_ptr<HorizontalButton> filterButton, allButton, factoryButton, userButton;
    std::unique_ptr<juce::TextButton> clearSearchButton;
    juce::Label tableTitleLabel;
    juce::AudioProcessorValueTreeState& apvts;
    VESKLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState* crossfeedTree = nullptr;
    std::unique_ptr<PresetTableModel> categoryModel, subcategoryModel, presetModel;
    PresetWriterService writerService;
    AppDesLookAndFeel panelLookAndFeel;
    DialogOverlayLayer dialogOverlay;
    std::unique_ptr<juce::Component> saveDialog, deleteDialog, noticeDialog, confirmDialog, resaveDialog;
    /** The missing-file warning of LOAD; the panel owns it and drops it when dismissed. */
    std::unique_ptr<juce::AlertWindow> loadWarning;
    bool embeddedMode = false;
    bool isOpen = false;
    bool keepOpenAfterLoad = false;
    std::atomic<bool> isBeingDestroyed { false };

    /** Whether a posted rescan is waiting, and whether it runs the migration pass. */
    bool rescanPending = false;
    bool pendingRescanRunsMigrations = false;

    /** Fonts of the table cells, made once on the message thread. */
    juce::Font categoryFont, subcategoryFont, subcategorySelectedFont, sourceFont, defaultsFont, resetFont;

private:
    void setupComponents();
    void createTables();
    void createTitleBarSettingsButton();
    void applyThemeColours();
    void applyTableBorderGradient();
    void applySearchEditorTheme();
    void refreshTable (StylizedTableContainer* table);
    void postRescan (bool runMigrations);
    void runRescan (bool runMigrations);
    void showNotice (const juce::String& title, const juce::String& message);
    void showMissingFileWarning (const PresetInfo& info);
    void handleLoadButton();
    void handleResaveButton();
    bool canShowPostedCard() const;

    juce::Component::SafePointer<PresetPanel> safeThis;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
