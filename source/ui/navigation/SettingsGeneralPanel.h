#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/navigation/SettingCard.h"
#include "ui/widgets/PendingParameterValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

class HorizontalButton;
class MigrationDialog;
class RoundedDropDownContainer;
class SafeComboBoxAttachment;
class TargetRegistry;
class DrawerCloseButton;
class VESKLimiterAudioProcessor;

/**
    The general settings drawer: a header (title, close button) above a scrolling list of
    collapsible rows in two sections. PREFERENCES: always show the volume slider (the main state
    tree's "force_volume_slider") and the new-instance graph layout (the graph layout settings
    file). SYSTEM: buffer defense and animation (two bool parameters) and, only while migrations
    wait for the user, a row that opens the migration dialog.

    The panel owns no setting: each row reads and writes its value where it lives and follows
    outside changes. Parameter and tree notifications may arrive on any thread: they raise flags
    that a 30 ms message-thread timer applies (at once on the message thread).
*/
class SettingsGeneralPanel : public juce::Component,
                             public Theme::ThemeRefreshable,
                             public juce::Button::Listener,
                             public juce::AudioProcessorValueTreeState::Listener,
                             public juce::ValueTree::Listener,
                             public LocaleListener,
                             private SharedTimer
{
public:
    static constexpr int MARGIN = 12;
    static constexpr int HEADER_HEIGHT = 34;
    static constexpr int SYNC_INTERVAL_MS = 30;

    /** The rows' content: a plain component whose paint is the panel's rule painter. */
    class RowsContent : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            if (onPaint != nullptr)
                onPaint (g);
        }

        std::function<void (juce::Graphics&)> onPaint;
    };

    explicit SettingsGeneralPanel (juce::AudioProcessorValueTreeState& parameters);
    ~SettingsGeneralPanel() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Registers the drawer's demo targets (only when the editor holds a registry). */
    void registerDemoTargets (TargetRegistry& registry);

    /** Stacks the rows; returns the content height. With apply false nothing moves. */
    int layoutRows (int width, bool apply);

    void updateMigrationsRow();

    std::function<void()> onClose;

    // Parts the tests look at.
    juce::Label titleLabel;
    std::unique_ptr<DrawerCloseButton> closeButton;
    juce::Viewport rowsViewport;
    RowsContent rowsContent;
    juce::Label preferencesLabel, systemLabel;
    SettingCard forceVolumeCard, graphLayoutCard, bufferDefenseCard, animationCard, migrationsCard;
    std::unique_ptr<RoundedDropDownContainer> forceVolumeDropdown, graphLayoutDropdown, bufferDefenseDropdown,
        animationDropdown;
    std::unique_ptr<HorizontalButton> migrationsButton;
    std::unique_ptr<MigrationDialog> migrationDialog;
    bool migrationsRowShown = false;
    int topDividerY = -1;
    int sectionDividerY = -1;

private:
    void timerCallback() override;
    void configureSectionLabel (juce::Label& label);
    void configureCard (SettingCard& card);
    std::unique_ptr<RoundedDropDownContainer> makeDropdown (SettingCard& card);
    void populateOnOffItems (RoundedDropDownContainer& dropdown);
    void setupPreferenceDropdowns();
    void setupGraphLayoutNewInstanceDropdown();
    void setupMigrationsRow();
    void updateGraphLayoutNewInstanceDropdownItems();
    void updateSystemDropdownItems();
    void syncPreferenceDropdownsFromVTSProperties();
    void syncSystemDropdownsFromVTS();
    void paintRules (juce::Graphics& g);
    void openMigrationDialog();
    VESKLimiterAudioProcessor* getProcessor() const;

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<SafeComboBoxAttachment> bufferDefenseAttachment, animationAttachment;
    int migrationListenerId = -1;

    /** One mark for both system parameters: the sync reads them itself. */
    PendingParameterValues<1> pendingSystemSync;
    std::atomic<bool> preferenceSyncPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGeneralPanel)
};
