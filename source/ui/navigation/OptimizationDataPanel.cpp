/*
 * Builds the performance drawer: a header with title and close button above a hosted metrics
 * panel, which formats and refreshes its own values. Locale changes reach the title, the tooltip
 * and then the panel, while a theme change recolours the header and repaints the panel. The close
 * button and the close demo target both end in onClose, which the owner supplies and which may
 * delete the drawer, so callbacks hold weak pointers.
 */
#include "ui/navigation/OptimizationDataPanel.h"

#include "demo/LegacyDemoRegistration.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/navigation/OptimizationPanel.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/DrawerCloseButton.h"

namespace
{
constexpr float DRAWER_TITLE_FONT_HEIGHT = 15.0f;
constexpr int DRAWER_TITLE_GAP = 8;
} // namespace

OptimizationDataPanel::OptimizationDataPanel (juce::AudioProcessorValueTreeState& tree,
                                              VESKLimiterAudioProcessor& processor)
    : parameters (tree)
{
    setOpaque (false);
    LocaleManager::getInstance().addLocaleListener (this);

    titleLabel.setFont (AppFont::bold (DRAWER_TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    closeButton = std::make_unique<DrawerCloseButton>();
    // onClose is looked up at click time, so the owner may set or replace it after construction.
    closeButton->onClick = [safeThis = juce::Component::SafePointer<OptimizationDataPanel> (this)]
    {
        // The owner may delete the drawer inside the call.
        if (safeThis != nullptr)
            callCopy (safeThis->onClose);
    };
    addAndMakeVisible (*closeButton);

    panel = std::make_unique<OptimizationPanel> (tree, processor);
    addAndMakeVisible (*panel);

    // The title and tooltip have no text before this call. Both calls use closeButton and panel
    // without a null check, so they must follow their creation.
    localeChanged();
    refreshThemeColours();
}

OptimizationDataPanel::~OptimizationDataPanel()
{
    // Unregistered first, so that no locale change reaches a drawer whose children are already
    // gone.
    LocaleManager::getInstance().removeLocaleListener (this);

    if (closeButton != nullptr)
        closeButton->onClick = nullptr;

    onClose = nullptr;
    panel.reset();
    closeButton.reset();
}

void OptimizationDataPanel::resized()
{
    // Sizes are clamped at 0 and handed out from the top. At 300 x 400: c = 276, d = 376, t = 34,
    // g = 12, so the panel starts at y = 58 and is 330 high. At a height of 40 the header gets 16
    // and the panel nothing.
    const int c = juce::jmax (0, getWidth() - 2 * MARGIN);
    const int d = juce::jmax (0, getHeight() - 2 * MARGIN);
    const int t = juce::jmin (d, HEADER_HEIGHT);
    closeButton->setBounds (DrawerCloseButton::placeAtEndOf ({ MARGIN, MARGIN, c, t }));
    const int beforeClose = c - closeButton->getWidth();

    // The gap gives way before the width turns negative: with 5 pixels left of the button the
    // title gets 0, not -3.
    titleLabel.setBounds (MARGIN, MARGIN, beforeClose - juce::jmin (beforeClose, DRAWER_TITLE_GAP), t);

    const int g = juce::jmin (d - t, MARGIN);
    panel->setBounds (MARGIN, MARGIN + t + g, c, d - t - g);
}

void OptimizationDataPanel::refreshThemeColours()
{
    // The label stores a copy of the colour, so a palette change has to be written into it again.
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    closeButton->refreshThemeColours();
    panel->repaint();
    repaint();
}

void OptimizationDataPanel::localeChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    titleLabel.setText (LocaleManager::getInstance().getString ("optimization_data_panel_title"),
                        juce::dontSendNotification);
    closeButton->setTooltip (
        LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, parameters));
    panel->localeChanged();
}

void OptimizationDataPanel::prepareToShow()
{
    // Off the message thread this posts a repeat of the call and returns true.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.prepareToShow(); }))
        return;

    // Unlike the panel's refresh(), this writes the labels even while the drawer is still hidden.
    panel->updateMetricsDisplay();
}

void OptimizationDataPanel::registerDemoTargets (TargetRegistry& registry)
{
    const auto safeThis = juce::Component::SafePointer<OptimizationDataPanel> (this);
    LegacyDemoRegistration::registerPanel (registry, "panel.optimizationData", this,
                                           "Optimization data drawer opened from the bottom menu.");
    LegacyDemoRegistration::registerButton (registry, "button.optimizationData.close", closeButton.get(),
                                            [safeThis]
                                            {
                                                if (safeThis != nullptr)
                                                    callCopy (safeThis->onClose);
                                            },
                                            {});
    LegacyDemoRegistration::registerPanel (registry, "panel.optimization", panel.get(), {});

    // The reset targets go through triggerClick, so a demo runs the same onClick handlers as a
    // user's click. The click is delivered asynchronously.
    for (auto [id, button] :
         { std::pair<const char*, juce::Button*> { "button.optimization.resetGlitch", &panel->getResetGlitchButton() },
           std::pair<const char*, juce::Button*> { "button.optimization.resetCpu", &panel->getResetCpuButton() } })
    {
        LegacyDemoRegistration::registerButton (registry, id, button,
                                                [safeButton = juce::Component::SafePointer<juce::Button> (button)]
                                                {
                                                    if (safeButton != nullptr)
                                                        safeButton->triggerClick();
                                                },
                                                {});
    }
}
