/*
 * Turns the editor's flags and main route into bounds, visibility and stacking of its child
 * panels. A setter such as setGraphPanelVisible() changes the shared fields first and then calls
 * resized(), which snapshots them through layoutInput(), has MainEditorLayout compute a plan and
 * applies it from the background up to the overlays. setActiveMainRoute() also writes a parameter
 * and the saved state, but lays out only when the meter rule switches the meters, so its callers
 * call resized() afterwards. Navigation cards are updated without notification so that they mirror
 * the fields instead of driving them.
 */
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/navigation/HelpPanel.h"
#include "ui/navigation/NavigationMasterPanel.h"
#include "ui/navigation/NavigationPanel.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/graphs/ColumnResizeDividerComponent.h"
#include "ui/graphs/GraphInspectorPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterRowWithSliders.h"
#include "ui/graphs/windows/WindowButtonPanel.h"

namespace
{
const juce::String GRAPHS_ROUTE_PARAMETER_ID ("nav1_button");
const juce::String INSPECTOR_PARAMETER_ID ("graph_inspector_active");

// Takes the plain value, not the normalised one: convertTo0to1() maps it into the 0 to 1 form that
// the host call expects. An id unknown to the state gives a null parameter and is skipped.
void setParameterIfPresent (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
{
    if (auto* parameter = state.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

//==============================================================================
MainEditorLayout::Input VESKLimiterAudioProcessorEditorV2::layoutInput() const
{
    // Read afresh on each pass, so a setter has to store its new value before it calls resized().
    // The has... flags report which panels exist, which keeps component pointers out of the
    // calculation.
    MainEditorLayout::Input input;
    input.width = getWidth();
    input.height = getHeight();
    input.hasNavigation = navigationMasterPanel != nullptr;
    input.hasHelpPanel = helpPanel != nullptr;
    input.hasTopBar = topBar != nullptr;
    input.hasBottomBar = bottomBar != nullptr;
    input.route = activeMainRoute;
    input.rightColumnOpen = rightColumnOpen;
    input.rightColumnWidth = rightColumnWidth;
    input.helpPanelVisible = helpPanelVisible;
    input.meterContainerVisible = meterContainerVisible;
    input.useRowMeters = useRowMeters;
    input.hasRowMeters = meterRow != nullptr;
    input.hasColumnMeters = meterContainer != nullptr;
    input.hasCrossfeedPanel = crossfeedPanel != nullptr;
    input.hasGraphPanel = graphPanel != nullptr;
    input.hasInspector = graphInspectorPanel != nullptr;
    return input;
}

void VESKLimiterAudioProcessorEditorV2::resized()
{
    const auto layout = MainEditorLayout::compute (layoutInput());

    // A plan that is not laid out leaves the panels, lastLayout and the column width as they were;
    // only the inspector parameter step at the end still runs.
    if (layout.laidOut)
    {
        if (background != nullptr)
        {
            background->setBounds (getLocalBounds());
            background->toBack();
        }

        lastLayout = layout;
        // Written back so that the next layoutInput() starts from the width this plan used.
        rightColumnWidth = layout.rightColumnWidth;
        rightColumnAvailableWidth = layout.rightColumnAvailableWidth;

        if (navigationMasterPanel != nullptr)
            navigationMasterPanel->setBounds (layout.navigation);
        if (windowButtonPanel != nullptr)
            windowButtonPanel->collapse();

        if (helpPanel != nullptr)
        {
            helpPanel->setBounds (layout.help);
            helpPanel->setVisible (helpPanelVisible && ! layout.help.isEmpty());
        }

        if (columnDivider != nullptr)
        {
            columnDivider->setBounds (layout.divider);
            columnDivider->setVisible (layout.dividerVisible);
        }

        if (topBar != nullptr)
            topBar->setBounds (layout.topBar);
        if (bottomBar != nullptr)
            bottomBar->setBounds (layout.bottomBar);

        // The main area shows one main panel, the route's when it exists.
        if (crossfeedPanel != nullptr)
        {
            const bool crossfeedShown = layout.mainPanel == MainEditorLayout::MainPanel::crossfeed;

            if (crossfeedShown)
                crossfeedPanel->setBounds (layout.mainArea);

            crossfeedPanel->setVisible (crossfeedShown);

            if (crossfeedShown)
                crossfeedPanel->toFront (false);
        }

        if (graphPanel != nullptr)
        {
            // A main area without at least one pixel each way hides the graph: 600 by 0 fails the
            // height test. The panel then keeps its previous bounds, since they are set only when
            // it is shown.
            const bool shown = layout.mainPanel == MainEditorLayout::MainPanel::graph && layout.mainArea.getWidth() >= 1
                               && layout.mainArea.getHeight() >= 1;
            graphPanel->setVisible (shown);
            if (shown)
            {
                graphPanel->setBounds (layout.mainArea);
                graphPanel->toFront (false);
            }
        }

        if (graphInspectorPanel != nullptr)
        {
            graphInspectorPanel->setVisible (layout.inspectorVisible);
            if (layout.inspectorVisible)
            {
                graphInspectorPanel->setBounds (layout.column);
                graphInspectorPanel->toFront (false);
            }
        }

        if (meterRow != nullptr)
        {
            meterRow->setVisible (layout.rowMetersVisible);
            if (layout.rowMetersVisible)
                meterRow->setBounds (layout.rowMeters);
        }

        if (meterContainer != nullptr)
        {
            meterContainer->setVisible (layout.columnMetersVisible);
            if (layout.columnMetersVisible)
                meterContainer->setBounds (layout.columnMeters);
        }

        // The meters float above the main panel: the row strip, then the column panel.
        for (juce::Component* meters :
             { static_cast<juce::Component*> (meterRow.get()), static_cast<juce::Component*> (meterContainer.get()) })
            if (meters != nullptr && meters->isVisible())
                meters->toFront (false);

        // The help strip stays above the meters.
        if (helpPanel != nullptr && helpPanel->isVisible())
            helpPanel->toFront (false);

        // Raised after the meters and the help strip, so the divider can still be grabbed where
        // they overlap it.
        if (columnDivider != nullptr && columnDivider->isVisible())
            columnDivider->toFront (false);

        // Has to follow the toFront() calls above, because each of them lifts a panel over an open
        // library or drawer. Passing true also lays the overlays out again, as the editor's size
        // may have changed.
        enforceOverlayZOrder (true);
        schedulePersistEditorSize();
    }

    // The inspector's enable parameter follows whether the inspector is shown.
    if (const auto* raw = valueTreeState.getRawParameterValue (INSPECTOR_PARAMETER_ID))
    {
        // Uses lastLayout instead of the local plan, so a pass that laid nothing out compares
        // against the arrangement still on screen.
        const auto inspectorShown = lastLayout.laidOut && lastLayout.inspectorVisible;

        // Written only on a mismatch, so that repeated resizing does not keep notifying the host.
        // With the inspector shown, a raw value of 0.0 leads to one write of 1.0; the next pass
        // finds 1.0 and does nothing.
        if ((raw->load() > 0.5f) != inspectorShown)
            setParameterIfPresent (valueTreeState, INSPECTOR_PARAMETER_ID, inspectorShown ? 1.0f : 0.0f);
    }
}

//==============================================================================
void VESKLimiterAudioProcessorEditorV2::setActiveMainRoute (MainRoute route)
{
    // A true result ends this pass, and the reposted call does the work. The lambda holds the
    // route by value and is handed the editor, so it captures neither this nor a reference to the
    // argument.
    if (repostUnlessOnMessageThread ([route] (auto& editor) { editor.setActiveMainRoute (route); }))
        return;

    activeMainRoute = route;

    // Any other route also drops the graph flag. Coming back through this method alone therefore
    // does not meet the meter rule; setGraphPanelVisible (true) sets both halves of its condition.
    if (route != MainRoute::graphs)
    {
        graphPanelVisible = false;

        if (navigationPanel != nullptr)
            navigationPanel->getGraphsCard()->setToggleState (false, juce::dontSendNotification);
    }

    setParameterIfPresent (valueTreeState, GRAPHS_ROUTE_PARAMETER_ID, route == MainRoute::graphs ? 1.0f : 0.0f);
    // Runs after the route and graphPanelVisible are settled, because the rule reads both.
    applyGraphsMeterRule();

    // Routes set during construction are not stored, so they cannot overwrite the route saved
    // earlier. The null undo manager keeps these writes out of the undo history.
    if (constructionComplete)
    {
        auto& state = valueTreeState.state;
        state.setProperty (LAST_ROUTE_KEY, mainEditorRouteName (route), nullptr);
        state.setProperty (CROSSFEED_VISUALS_KEY, isCrossfeedVisualsShown(), nullptr);
    }
}

void VESKLimiterAudioProcessorEditorV2::applyGraphsMeterRule()
{
    // Entering the graphs route hides the meters; leaving it (or switching the graph panel off)
    // brings back what was there when it was entered.
    if (activeMainRoute == MainRoute::graphs && graphPanelVisible)
    {
        // The flag lets the snapshot be taken once per visit. With meters shown, the first call
        // saves true and hides them; without the guard a second call would save false, and leaving
        // would not bring them back.
        if (! meterVisibilitySaved)
        {
            // Must come before setMeterContainerVisible(), which overwrites meterContainerVisible.
            savedMeterContainerVisible = meterContainerVisible;
            meterVisibilitySaved = true;

            if (meterContainerVisible)
                setMeterContainerVisible (false);
        }
    }
    else if (meterVisibilitySaved)
    {
        meterVisibilitySaved = false;

        // Compared first to spare a needless layout: if the meters were saved as shown and were
        // switched on again during the visit, nothing is left to restore.
        if (savedMeterContainerVisible != meterContainerVisible)
            setMeterContainerVisible (savedMeterContainerVisible);
    }
}

void VESKLimiterAudioProcessorEditorV2::setGraphPanelVisible (bool visible)
{
    if (repostUnlessOnMessageThread ([visible] (auto& editor) { editor.setGraphPanelVisible (visible); }))
        return;

    // Set before the route changes, because setActiveMainRoute() applies the meter rule and that
    // needs the flag and the route together. On hiding, the graphs route falls back to input,
    // while any other route stays.
    graphPanelVisible = visible;

    if (visible)
        setActiveMainRoute (MainRoute::graphs);
    else if (activeMainRoute == MainRoute::graphs)
        setActiveMainRoute (MainRoute::input);

    // Usually finds the rule already applied by the route change; meterVisibilitySaved makes the
    // repeat harmless.
    applyGraphsMeterRule();
    resized();
}

void VESKLimiterAudioProcessorEditorV2::setCrossfeedPanelVisible (bool visible)
{
    if (repostUnlessOnMessageThread ([visible] (auto& editor) { editor.setCrossfeedPanelVisible (visible); }))
        return;

    // Without a crossfeed panel the flag stays off and the route stays. Hiding the card also
    // leaves its visuals.
    if (crossfeedPanel == nullptr)
    {
        crossfeedPanelVisible = false;
    }
    else
    {
        if (visible)
            setActiveMainRoute (MainRoute::crossfeed);
        else
            crossfeedPanel->setDashboardModeEnabled (false);

        // Stored before updateNavigationCrossfeedCards(), which derives both card states from this
        // flag and the dashboard mode.
        crossfeedPanelVisible = visible;
        crossfeedPanel->setVisible (visible);
    }

    applyMeterRules();
    updateNavigationCrossfeedCards();
    resized();
}

void VESKLimiterAudioProcessorEditorV2::setCrossfeedVisualsVisible (bool visible)
{
    if (repostUnlessOnMessageThread ([visible] (auto& editor) { editor.setCrossfeedVisualsVisible (visible); }))
        return;

    // Nothing happens without a crossfeed panel.
    if (crossfeedPanel == nullptr)
        return;

    // Set for either argument: false switches from the visuals back to the normal crossfeed view
    // and does not hide the panel.
    crossfeedPanelVisible = true;
    // The mode has to change before the route call below, which reads it back through
    // isCrossfeedVisualsShown() to store it.
    crossfeedPanel->setDashboardModeEnabled (visible);
    crossfeedPanel->setVisible (true);
    setActiveMainRoute (MainRoute::crossfeed); // also stores the visuals state
    updateNavigationCrossfeedCards();
    resized();
}

void VESKLimiterAudioProcessorEditorV2::updateNavigationCrossfeedCards()
{
    if (navigationPanel == nullptr)
        return;

    // At most one of the two cards is lit. A shown panel lights the visuals card in dashboard mode
    // and the crossfeed card otherwise; a hidden panel lights neither.
    const bool visuals = crossfeedPanelVisible && isCrossfeedVisualsShown();
    navigationPanel->getCrossfeedCard()->setToggleState (crossfeedPanelVisible && ! visuals,
                                                         juce::dontSendNotification);
    navigationPanel->getVisualsCard()->setToggleState (visuals, juce::dontSendNotification);
}

bool VESKLimiterAudioProcessorEditorV2::isCrossfeedVisualsShown() const
{
    return crossfeedPanel != nullptr && crossfeedPanel->isDashboardModeEnabled();
}

void VESKLimiterAudioProcessorEditorV2::setRightColumnOpen (bool open)
{
    if (repostUnlessOnMessageThread ([open] (auto& editor) { editor.setRightColumnOpen (open); }))
        return;

    rightColumnOpen = open;

    if (navigationPanel != nullptr)
        navigationPanel->getRightColumnCard()->setToggleState (open, juce::dontSendNotification);

    resized();
}

void VESKLimiterAudioProcessorEditorV2::setGraphInspectorPanelVisible (bool visible)
{
    if (repostUnlessOnMessageThread ([visible] (auto& editor) { editor.setGraphInspectorPanelVisible (visible); }))
        return;

    graphInspectorVisible = visible;
    resized();
}

void VESKLimiterAudioProcessorEditorV2::setMeterContainerVisible (bool visible)
{
    // Unlike the setters above, this one does not repost itself, so it must be called on the
    // message thread. The meter rule also comes through here when it hides or restores the meters,
    // which keeps the card in step.
    meterContainerVisible = visible;

    if (navigationPanel != nullptr)
        navigationPanel->getMetersCard()->setToggleState (visible, juce::dontSendNotification);

    applyMeterRules();
    resized();
}

void VESKLimiterAudioProcessorEditorV2::setHelpPanelShown (bool shown)
{
    helpPanelVisible = shown;
    resized();
}

void VESKLimiterAudioProcessorEditorV2::toggleMeterLayout()
{
    // Not persisted: every editor starts with the row meters.
    useRowMeters = ! useRowMeters;
    applyMeterRules();
    resized();
}

// With reposition false only the stacking is renewed and the overlays keep their bounds. Hidden
// overlays are skipped, and toFront (false) raises a component without taking keyboard focus.
void VESKLimiterAudioProcessorEditorV2::enforceOverlayZOrder (bool reposition)
{
    if (libraryPanel != nullptr && libraryPanel->isVisible())
    {
        if (reposition)
            libraryPanel->layoutInParent();

        libraryPanel->toFront (false);

        // The top bar stays above the library: its preset pill closes the library again.
        if (topBar != nullptr)
            topBar->toFront (false);
    }

    // The drawers stay above the library panel and the top bar; the last visible one is on top.
    for (auto* host : { aboutPanelHost.get(), colourPanelHost.get(), audioSettingsHost.get(), generalSettingsHost.get(),
                        optimizationDataHost.get() })
    {
        if (host == nullptr || ! host->isVisible())
            continue;

        // A host without a parent has nothing to be laid out in, but it still takes its turn in
        // the stacking.
        if (reposition && host->getParentComponent() != nullptr)
            host->layoutInParent();

        host->toFront (false);
    }
}
