#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/navigation/SystemLinkButton.h"
#include "ui/widgets/DrawerCloseButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class HorizontalButton;

/**
    The about and support panel: a heading, three contact links (e-mail, community server,
    website), a check-for-updates button, and a footer with the running version, the product's
    copyright line and two trademark notices. The host wires onCheckForUpdates to the manual
    version check and onClose to hiding the drawer. Message thread (localeChanged always posts).
*/
class FreeAccountPanelComponent : public juce::Component, public Theme::ThemeRefreshable, public LocaleListener
{
public:
    static constexpr int DEFAULT_WIDTH = 480;
    static constexpr int DEFAULT_HEIGHT = 500;

    /** The tree is kept but not read; the flag is not used. */
    FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* parameters, bool unused = false);
    ~FreeAccountPanelComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void applyThemeColours();

    std::function<void()> onCheckForUpdates;
    std::function<void()> onClose;

    /** When true nothing is painted behind the texts (the drawer paints the surface). */
    bool transparentBackground = false;

    juce::Label titleLabel, contactHeader;
    SystemLinkButton emailLink, communityLink, websiteLink;
    juce::Label softwareHeader;
    std::unique_ptr<HorizontalButton> checkForUpdatesButton;
    juce::Label versionLabel, copyrightLabel, vstNoticeLabel, asioNoticeLabel;
    /** The round close cross the other drawers carry. */
    DrawerCloseButton closeButton;

private:
    void applyLocaleTexts();

    juce::AudioProcessorValueTreeState* parameters = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreeAccountPanelComponent)
};
