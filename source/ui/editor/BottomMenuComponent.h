#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/editor/BottomMenuPopup.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VESKLimiterAudioProcessor;

/**
    The MENU control at the left end of the bottom bar: an 80 × 30 toggle pill with an arrow that
    points up while closed and down while open. It owns the menu card and places it into the main
    editor (the bar's parent) the first time it opens: above the control with a 4-px gap, or below
    it when there is no room. Message thread.
*/
class BottomMenuComponent : public RoundedPanelBase,
                            public Theme::ThemeRefreshable,
                            public juce::Button::Listener,
                            public LocaleListener
{
public:
    /** Room the card needs above the control. */
    static constexpr int CARD_ROOM_ABOVE = 270;
    static constexpr int CARD_GAP = 4;

    BottomMenuComponent (juce::AudioProcessorValueTreeState& parameters, VESKLimiterAudioProcessor& processor);
    ~BottomMenuComponent() override;

    /** Places the open card (nothing while closed). */
    void updatePopupPosition();

    void buttonClicked (juce::Button* button) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    bool isMenuOpen() const noexcept { return isOpen; }
    HorizontalButton* getMenuButton() const noexcept { return menuButton.get(); }
    ArrowButtonComponent* getArrowButton() const noexcept { return arrowButton.get(); }
    BottomMenuPopup* getPopup() const noexcept { return popup.get(); }

private:
    void closeMenu();

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<HorizontalButton> menuButton;
    std::unique_ptr<ArrowButtonComponent> arrowButton;
    std::unique_ptr<BottomMenuPopup> popup;
    bool isOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomMenuComponent)
};
