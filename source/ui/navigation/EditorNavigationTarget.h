#pragma once

/**
    What the navigation cards need of the main editor: the view flags they copy into their cards
    when they are built, and the operations their clicks call. The main editor implements it;
    navigation tests pass a fake.

    The view operations re-post themselves to the message thread when called elsewhere. The editor
    sets the cards' toggle states itself (without notification) whenever it changes a view by other
    means.
*/
class EditorNavigationTarget
{
public:
    EditorNavigationTarget() = default;
    EditorNavigationTarget (const EditorNavigationTarget&) = default;
    EditorNavigationTarget& operator= (const EditorNavigationTarget&) = default;
    virtual ~EditorNavigationTarget() = default;

    //==============================================================================
    /** The full graph panel is wanted in the main area. */
    virtual bool isGraphPanelShown() const = 0;
    /** The right column (the graph inspector) is open. */
    virtual bool isRightColumnOpen() const = 0;
    /** The crossfeed panel is shown. */
    virtual bool isCrossfeedPanelShown() const = 0;
    /** The crossfeed panel is shown in its visuals (dashboard) mode. */
    virtual bool isCrossfeedVisualsShown() const = 0;
    /** The help strip is shown. */
    virtual bool isHelpPanelShown() const = 0;
    /** The meters are shown (as a row or a column). */
    virtual bool isMeterContainerShown() const = 0;

    //==============================================================================
    virtual void setGraphPanelVisible (bool visible) = 0;
    virtual void setCrossfeedPanelVisible (bool visible) = 0;
    virtual void setCrossfeedVisualsVisible (bool visible) = 0;
    virtual void setRightColumnOpen (bool open) = 0;
    /** Message thread only. */
    virtual void setMeterContainerVisible (bool visible) = 0;
    /** The help card: records the flag, shows or hides the help strip and lays the editor out
        again. The card sets its own toggle. Message thread only. */
    virtual void setHelpPanelShown (bool shown) = 0;
};
