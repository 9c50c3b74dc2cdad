#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/**
    The card the MENU control opens above the bottom bar: a dismiss button and one row per entry,
    DATA, ACCOUNT, SETTINGS, COLOR, AUDIO SETTINGS (standalone application only) and MANUAL. The
    drawer entries toggle their drawer through the main editor found among the card's ancestors;
    every click, the dismiss button's too, ends with onCloseRequested. Message thread.
*/
class BottomMenuPopup : public RoundedPanelBase,
                        public Theme::ThemeRefreshable,
                        public juce::Button::Listener,
                        public LocaleListener
{
public:
    static constexpr int CARD_WIDTH = 240;
    static constexpr int CARD_HEIGHT = 266;
    static constexpr int ROW_HEIGHT = 30;

    BottomMenuPopup (juce::AudioProcessorValueTreeState& parameters, bool standaloneApplication);
    ~BottomMenuPopup() override;

    /** Run after every click on an entry or the dismiss button; the owning MENU control closes
        the card in it. */
    std::function<void()> onCloseRequested;

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void buttonClicked (juce::Button* button) override;

    //==============================================================================
    HorizontalButton* getDismissButton() const noexcept { return dismissButton.get(); }
    HorizontalButton* getDataEntry() const noexcept { return dataEntry.get(); }
    HorizontalButtonWToggle* getAccountEntry() const noexcept { return accountEntry.get(); }
    HorizontalButtonWToggle* getSettingsEntry() const noexcept { return settingsEntry.get(); }
    HorizontalButtonWToggle* getColourEntry() const noexcept { return colourEntry.get(); }
    HorizontalButtonWToggle* getAudioSettingsEntry() const noexcept { return audioSettingsEntry.get(); }
    HorizontalButtonWToggle* getManualEntry() const noexcept { return manualEntry.get(); }

    /** The entries in their order, top to bottom (without the dismiss button). */
    std::vector<juce::Button*> getEntries() const;

    /** The 24 × 24 icons of the entries. */
    static juce::String personSvg();
    static juce::String paletteSvg();
    static juce::String questionSvg();
    static juce::String gearSvg();

private:
    void openUserManualWindow();

    juce::AudioProcessorValueTreeState& valueTreeState;
    const bool standalone;

    std::unique_ptr<RoundedPanelBase> surfacePanel;
    std::unique_ptr<RoundedPanelBase> underlayPanel;
    std::unique_ptr<HorizontalButton> dismissButton;
    std::unique_ptr<HorizontalButton> dataEntry;
    std::unique_ptr<HorizontalButtonWToggle> accountEntry;
    std::unique_ptr<HorizontalButtonWToggle> settingsEntry;
    std::unique_ptr<HorizontalButtonWToggle> colourEntry;
    std::unique_ptr<HorizontalButtonWToggle> audioSettingsEntry;
    std::unique_ptr<HorizontalButtonWToggle> manualEntry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomMenuPopup)
};
