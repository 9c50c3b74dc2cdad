/*
 * Builds, opens, closes and toggles the editor's five right-hand drawers. An opening call first
 * closes the other drawers, then makes the wanted panel and its slide-in host if they do not exist
 * yet, hides the library and starts the slide. The host reports back through its shown and hidden
 * callbacks, which bring the performance view parameter, the top bar's audio settings button and
 * the overlay order into line. Closing only hides a host, so panel and host are built once and
 * reused at the next opening.
 */
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"

#include "ui/editor/TopBarPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/AudioSettingsDrawerPanel.h"
#include "theme/ColorPanel.h"
#include "ui/navigation/FreeAccountPanelComponent.h"
#include "ui/navigation/OptimizationDataPanel.h"
#include "ui/navigation/SettingsGeneralPanel.h"

namespace
{
// In pixels of editor height, and exclusive: at 699 the colour panel is compact, at 700 it has its
// full form.
constexpr int COLOUR_PANEL_COMPACT_BELOW_HEIGHT = 700;
} // namespace

//==============================================================================
std::unique_ptr<RightSlidePanelHost>& VESKLimiterAudioProcessorEditorV2::hostFor (Drawer drawer) noexcept
{
    // Returns the owning pointer by reference because ensureDrawer() fills the slot through it.
    // The performance data drawer leaves the switch by break, so the return below serves it and
    // the function has a value on each path.
    switch (drawer)
    {
        case Drawer::about: return aboutPanelHost;
        case Drawer::colour: return colourPanelHost;
        case Drawer::audioSettings: return audioSettingsHost;
        case Drawer::generalSettings: return generalSettingsHost;
        case Drawer::optimizationData: break;
    }

    return optimizationDataHost;
}

RightSlidePanelHost* VESKLimiterAudioProcessorEditorV2::getDrawerHost (Drawer drawer) const noexcept
{
    // The read-only twin of hostFor(): the two switches must map each drawer to the same member,
    // or toggleDrawer() would test one host and open another.
    switch (drawer)
    {
        case Drawer::about: return aboutPanelHost.get();
        case Drawer::colour: return colourPanelHost.get();
        case Drawer::audioSettings: return audioSettingsHost.get();
        case Drawer::generalSettings: return generalSettingsHost.get();
        case Drawer::optimizationData: break;
    }

    return optimizationDataHost.get();
}

std::unique_ptr<juce::Component> VESKLimiterAudioProcessorEditorV2::createDrawerPanel (Drawer drawer)
{
    // A factory replaces the built-in choice completely: a null from it is not followed by the
    // editor's own panel, and its panels get none of the close callbacks wired below.
    if (drawerPanelFactory != nullptr)
        return drawerPanelFactory (drawer);

    // The panel callbacks hold this instead of a bare pointer, so a callback that runs after the
    // editor is deleted finds null and does nothing.
    const juce::Component::SafePointer<VESKLimiterAudioProcessorEditorV2> safeThis (this);

    switch (drawer)
    {
        case Drawer::optimizationData:
        {
            auto panel = std::make_unique<OptimizationDataPanel> (valueTreeState, audioProcessor);
            panel->onClose = [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->hideOptimizationDataDrawer();
            };

            if (targetRegistry != nullptr)
                panel->registerDemoTargets (*targetRegistry);

            return panel;
        }

        case Drawer::generalSettings:
        {
            auto panel = std::make_unique<SettingsGeneralPanel> (valueTreeState);
            panel->onClose = [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->hideSettingsGeneralDrawer();
            };

            if (targetRegistry != nullptr)
                panel->registerDemoTargets (*targetRegistry);

            return panel;
        }

        case Drawer::about:
        {
            auto panel = std::make_unique<FreeAccountPanelComponent> (&valueTreeState);
            panel->transparentBackground = true;
            panel->onClose = [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->hideAboutPanelPopup();
            };
            panel->onCheckForUpdates = [safeThis]
            {
                // The user's check: the up-to-date card answers when there is nothing newer.
                if (safeThis != nullptr && safeThis->versionManager != nullptr)
                    safeThis->versionManager->checkNow (*safeThis);
            };
            return panel;
        }

        case Drawer::audioSettings:
        {
            // In the plug-in the drawer builds itself without the standalone parts.
            auto panel = std::make_unique<AudioSettingsDrawerPanel> (valueTreeState);
            panel->onCloseRequested = [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->hideAudioSettingsDrawer();
            };

            if (targetRegistry != nullptr)
                panel->registerDemoTargets (*targetRegistry);

            return panel;
        }

        case Drawer::colour:
        {
            auto panel = std::make_unique<ColorPanel> (valueTreeState);
            panel->showCards = true;
            panel->onCloseRequested = [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->hideColorPanelPopup();
            };

            if (targetRegistry != nullptr)
                panel->registerDemoTargets (*targetRegistry);

            return panel;
        }
    }

    // Each case above returns, so this is reached only by a value outside the enumeration;
    // ensureDrawer() treats the null as a drawer that cannot be opened.
    return nullptr;
}

// Makes the drawer's panel and host on first use and tells whether the drawer can be opened. The
// host slot marks a finished build: when no panel can be made the slot stays empty, so the next
// opening tries again.
bool VESKLimiterAudioProcessorEditorV2::ensureDrawer (Drawer drawer)
{
    auto& host = hostFor (drawer);

    if (host != nullptr)
        return host->getContentPanel() != nullptr;

    auto panel = createDrawerPanel (drawer);

    if (panel == nullptr)
        return false;

    // The raw pointers are taken before the panel is moved into the host below, since the local
    // pointer is null afterwards. They are typed as plain components because a factory may supply
    // another class; users of a specific panel go through dynamic_cast and skip their step when it
    // fails.
    switch (drawer)
    {
        case Drawer::about: aboutPanel = panel.get(); break;
        case Drawer::colour: colourPanel = panel.get(); break;
        case Drawer::audioSettings: audioSettingsDrawerPanel = panel.get(); break;
        case Drawer::generalSettings: settingsGeneralPanel = panel.get(); break;
        case Drawer::optimizationData: optimizationDataPanel = panel.get(); break;
    }

    host = std::make_unique<RightSlidePanelHost>();
    host->topInset = RightSlidePanelHost::DEFAULT_TOP_INSET;
    host->panelWidth = RightSlidePanelHost::DEFAULT_PANEL_WIDTH;

    const juce::Component::SafePointer<VESKLimiterAudioProcessorEditorV2> safeThis (this);
    // Both callbacks are in place before the host can be shown, so even the first slide reports
    // its end.
    host->onHidden = [safeThis, drawer]
    {
        if (safeThis != nullptr)
            safeThis->drawerHidden (drawer);
    };
    host->onShown = [safeThis, drawer]
    {
        if (safeThis != nullptr)
            safeThis->drawerShown (drawer);
    };

    host->setContentPanel (std::move (panel));
    // Added without being made visible; openDrawer() shows it once it has been placed.
    addChildComponent (*host);
    return true;
}

void VESKLimiterAudioProcessorEditorV2::hideOtherDrawers (Drawer except)
{
    // Goes through the public hide calls so that their side effects happen too: closing the
    // performance data drawer switches its parameter off, and closing the audio settings releases
    // the top bar's button. Drawers that were never built pass through harmlessly, as each hide
    // call checks its host for null.
    if (except != Drawer::about)
        hideAboutPanelPopup();

    if (except != Drawer::colour)
        hideColorPanelPopup();

    if (except != Drawer::audioSettings)
        hideAudioSettingsDrawer();

    if (except != Drawer::optimizationData)
        hideOptimizationDataDrawer();

    if (except != Drawer::generalSettings)
        hideSettingsGeneralDrawer();
}

// The common last step of the opening calls. The host is used without a null check, so
// ensureDrawer() must have returned true for this drawer first.
void VESKLimiterAudioProcessorEditorV2::openDrawer (Drawer drawer)
{
    if (libraryPanel != nullptr)
        libraryPanel->hide();

    auto* host = hostFor (drawer).get();
    // Placed before it is shown, because the editor may have changed size since the last opening.
    // That is also why the z-order call below needs no repositioning.
    host->layoutInParent();
    host->show();
    enforceOverlayZOrder (false);
}

void VESKLimiterAudioProcessorEditorV2::drawerShown (Drawer drawer)
{
    // Something may have switched the measurements off during the slide-in.
    if (drawer == Drawer::optimizationData)
        setPerformanceViewOn (true);

    if (drawer == Drawer::audioSettings && topBar != nullptr)
        topBar->setAudioSettingsButtonToggled (true);

    enforceOverlayZOrder (false);
}

void VESKLimiterAudioProcessorEditorV2::drawerHidden (Drawer drawer)
{
    // Runs when the host reports itself hidden, which also covers a host that was hidden without
    // the matching hide call. After a normal close the parameter is already off and
    // setPerformanceViewOn() writes nothing.
    if (drawer == Drawer::optimizationData)
        setPerformanceViewOn (false);

    if (drawer == Drawer::audioSettings)
        if (auto* drawerPanel = dynamic_cast<AudioSettingsDrawerPanel*> (audioSettingsDrawerPanel))
            drawerPanel->prepareToHide();

    if (drawer == Drawer::audioSettings && topBar != nullptr)
        topBar->setAudioSettingsButtonToggled (false);

    enforceOverlayZOrder (false);
}

void VESKLimiterAudioProcessorEditorV2::setPerformanceViewOn (bool on)
{
    // Writes the parameter only on a real change, so repeated calls from opening, shown and hidden
    // do not notify the host again. With a raw value of 1.0 and on = true, 1.0 > 0.5 equals the
    // request and it returns; with 0.0 it goes on and writes 1.0. An unreadable value counts as a
    // change.
    auto* parameter = valueTreeState.getParameter (PERFORMANCE_VIEW_ID);

    if (parameter == nullptr)
        return;

    if (const auto* raw = valueTreeState.getRawParameterValue (PERFORMANCE_VIEW_ID))
        if ((raw->load() > 0.5f) == on)
            return;

    parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

//==============================================================================
void VESKLimiterAudioProcessorEditorV2::showAboutPanelPopup()
{
    // On another thread this posts the lambda and returns true, so this call ends here; the lambda
    // then calls the same method on the message thread, where the body runs. The other show, open
    // and hide calls begin the same way.
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.showAboutPanelPopup(); }))
        return;

    // Comes before the build, so the other drawers close even when this one turns out to have no
    // panel.
    hideOtherDrawers (Drawer::about);

    if (ensureDrawer (Drawer::about))
        openDrawer (Drawer::about);
}

void VESKLimiterAudioProcessorEditorV2::showColorPanelPopup()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.showColorPanelPopup(); }))
        return;

    hideOtherDrawers (Drawer::colour);

    if (! ensureDrawer (Drawer::colour))
        return;

    // Short editors get the compact form of the panel.
    if (auto* panel = dynamic_cast<ColorPanel*> (colourPanel))
    {
        const bool compact = getHeight() < COLOUR_PANEL_COMPACT_BELOW_HEIGHT;

        // Checked at each opening, before the slide starts. Assigning the flag does not lay the
        // panel out again by itself, and its bounds may not change either, hence the explicit
        // resized() and repaint(); an unchanged form skips both.
        if (panel->compactLayout != compact)
        {
            panel->compactLayout = compact;
            panel->resized();
            panel->repaint();
        }
    }

    openDrawer (Drawer::colour);
}

void VESKLimiterAudioProcessorEditorV2::openAudioSettingsDrawer()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.openAudioSettingsDrawer(); }))
        return;

    hideOtherDrawers (Drawer::audioSettings);

    if (ensureDrawer (Drawer::audioSettings))
    {
        // The top bar's button follows at once, and again when the slide ends.
        if (topBar != nullptr)
            topBar->setAudioSettingsButtonToggled (true);

        openDrawer (Drawer::audioSettings);

        // The volume section polls the system only while the drawer is shown.
        if (auto* drawerPanel = dynamic_cast<AudioSettingsDrawerPanel*> (audioSettingsDrawerPanel))
            drawerPanel->prepareToShow();
    }
}

void VESKLimiterAudioProcessorEditorV2::toggleAudioSettingsDrawer()
{
    toggleDrawer (Drawer::audioSettings);
}

void VESKLimiterAudioProcessorEditorV2::openSettingsGeneralDrawer()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.openSettingsGeneralDrawer(); }))
        return;

    hideOtherDrawers (Drawer::generalSettings);

    if (ensureDrawer (Drawer::generalSettings))
        openDrawer (Drawer::generalSettings);
}

void VESKLimiterAudioProcessorEditorV2::openOptimizationDataDrawer()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.openOptimizationDataDrawer(); }))
        return;

    hideOtherDrawers (Drawer::optimizationData);

    // The main area's own performance page stays hidden while the drawer shows the same figures.
    optimizationPanelVisible = false;
    resized();

    // Switched on before the panel is built and the slide begins, so the measurements already run
    // when the drawer comes into view. If the drawer cannot be built, the else branch below takes
    // the parameter back to off.
    setPerformanceViewOn (true);

    if (ensureDrawer (Drawer::optimizationData))
    {
        openDrawer (Drawer::optimizationData);

        if (auto* drawerPanel = dynamic_cast<OptimizationDataPanel*> (optimizationDataPanel))
            drawerPanel->prepareToShow();
    }
    else
        setPerformanceViewOn (false);
}

//==============================================================================
void VESKLimiterAudioProcessorEditorV2::hideAboutPanelPopup()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.hideAboutPanelPopup(); }))
        return;

    if (aboutPanelHost != nullptr)
        aboutPanelHost->hide();
}

void VESKLimiterAudioProcessorEditorV2::hideColorPanelPopup()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.hideColorPanelPopup(); }))
        return;

    if (colourPanelHost != nullptr)
        colourPanelHost->hide();
}

void VESKLimiterAudioProcessorEditorV2::hideAudioSettingsDrawer()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.hideAudioSettingsDrawer(); }))
        return;

    // Done at the start of the slide-out rather than at its end; drawerHidden() repeats it and the
    // button's release when the host has gone. Before the first opening the panel pointer is null,
    // the cast gives null and the step is skipped.
    if (auto* drawerPanel = dynamic_cast<AudioSettingsDrawerPanel*> (audioSettingsDrawerPanel))
        drawerPanel->prepareToHide();

    if (topBar != nullptr)
        topBar->setAudioSettingsButtonToggled (false);

    if (audioSettingsHost != nullptr)
        audioSettingsHost->hide();
}

void VESKLimiterAudioProcessorEditorV2::hideOptimizationDataDrawer()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.hideOptimizationDataDrawer(); }))
        return;

    // Off when it is on, or when its value cannot be read.
    if (auto* parameter = valueTreeState.getParameter (PERFORMANCE_VIEW_ID))
    {
        const auto* raw = valueTreeState.getRawParameterValue (PERFORMANCE_VIEW_ID);

        if (raw == nullptr || raw->load() > 0.5f)
            parameter->setValueNotifyingHost (0.0f);
    }

    // The parameter above is handled whether or not this host exists, so opening another drawer
    // switches the performance view off even if this drawer was never built.
    if (optimizationDataHost != nullptr)
        optimizationDataHost->hide();
}

void VESKLimiterAudioProcessorEditorV2::hideSettingsGeneralDrawer()
{
    if (repostUnlessOnMessageThread ([] (auto& editor) { editor.hideSettingsGeneralDrawer(); }))
        return;

    if (generalSettingsHost != nullptr)
        generalSettingsHost->hide();
}

void VESKLimiterAudioProcessorEditorV2::toggleDrawer (Drawer drawer)
{
    // A drawer that was never built has no host and counts as closed, so its first toggle opens
    // it.
    const auto* host = getDrawerHost (drawer);
    const bool shown = host != nullptr && host->isShown();

    if (shown)
    {
        // Both switches go through the full show and hide calls instead of the host itself,
        // because those also close the other drawers, set the top bar's button and write the
        // performance parameter.
        switch (drawer)
        {
            case Drawer::about: hideAboutPanelPopup(); break;
            case Drawer::colour: hideColorPanelPopup(); break;
            case Drawer::audioSettings: hideAudioSettingsDrawer(); break;
            case Drawer::generalSettings: hideSettingsGeneralDrawer(); break;
            case Drawer::optimizationData: hideOptimizationDataDrawer(); break;
        }
    }
    else
    {
        switch (drawer)
        {
            case Drawer::about: showAboutPanelPopup(); break;
            case Drawer::colour: showColorPanelPopup(); break;
            case Drawer::audioSettings: openAudioSettingsDrawer(); break;
            case Drawer::generalSettings: openSettingsGeneralDrawer(); break;
            case Drawer::optimizationData: openOptimizationDataDrawer(); break;
        }
    }
}
