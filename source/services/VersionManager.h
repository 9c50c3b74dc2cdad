#pragma once

#include "services/AliveFlag.h"
#include "services/UpdateDialog.h"
#include "services/VersionCheckService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/**
    Decides when the version check runs and what the user sees afterwards. The editor owns one:
    startAutomaticChecks() once the editor stands (a check now, then every 24 hours), checkNow()
    when the user asks. The check runs on the task manager's auth pool; its result comes back to
    the message thread, where a newer version opens the update dialog, and a manual check that
    finds nothing newer shows the small up-to-date card. A manual check that fails shows a card
    of the same kind saying so, which stays until the user closes it or a later answer replaces
    it; a failed automatic check stays silent.
*/
class VersionManager : public juce::Timer
{
public:
    VersionManager();
    ~VersionManager() override;

    /** Optional hooks; nothing in the product sets them. */
    std::function<void (const VersionCheckService::VersionInfo&)> onUpdateAvailable;
    std::function<void()> onNoUpdateAvailable;
    std::function<void (const juce::String&)> onCheckFailed;

    /** The rectangle the update dialog is centred in; unset: near the parent's bottom left. */
    std::function<juce::Rectangle<int>()> anchorBoundsProvider;

    /** The component the dialogs are added to. */
    juce::Component::SafePointer<juce::Component> dialogParent;

    /** The update dialog on show. */
    std::unique_ptr<UpdateDialog> currentDialog;

    /** The check being started was asked for by the user. */
    bool manualCheck = false;

    /** The automatic start, once the editor has been built: a check now, then every 24 hours.
        Does nothing while the editor has no parent. */
    void startAutomaticChecks (juce::Component& editor);

    /** The user's check for updates; the 24-hour timer is left as it is. Does nothing while the
        editor has no parent. */
    void checkNow (juce::Component& editor);

    /** Starts one check in the background and returns at once (message thread). */
    void performVersionCheck();

    /** The 24-hour tick. */
    void timerCallback() override;

    /** Replaces any update dialog by a new one for the reply. */
    void showUpdateDialog (const VersionCheckService::VersionInfo& info, bool manualCheckFlag);

    /** Shows the up-to-date card; it closes itself after 3 s or on OK. */
    void showNoUpdateDialog();

    /** Shows the card telling that the check the user asked for failed. Unlike the up-to-date
        card it waits for OK (the user may look back only after a while), or for the next card or
        update dialog, which replaces it. An update dialog on show stays. */
    void showCheckFailedDialog();

    /** The latest up-to-date card still on show, or null. */
    juce::Component* getNoUpdateCard() const noexcept;

    /** The latest check-failed card still on show, or null. */
    juce::Component* getCheckFailedCard() const noexcept;

    static constexpr int CHECK_INTERVAL_MS = 86400000;
    static constexpr int NO_UPDATE_CLOSE_MS = 3000;
    static constexpr int NO_UPDATE_WIDTH = 380;
    static constexpr int NO_UPDATE_HEIGHT = 200;
    static constexpr int PARENT_MARGIN = 32;

    /** The component names of the two cards. */
    static constexpr const char* NO_UPDATE_CARD_NAME = "noUpdateCard";
    static constexpr const char* CHECK_FAILED_CARD_NAME = "checkFailedCard";

private:
    void handleResult (juce::Component::SafePointer<juce::Component> parent, bool manual, bool succeeded,
                       const VersionCheckService::VersionInfo& info, const juce::String& error);

    /** Adds a card with a title, a message and OK to dialogParent, in place of a check-failed card
        on show; closesItself: it also closes after NO_UPDATE_CLOSE_MS. */
    void showCard (const juce::String& name, const juce::String& title, const juce::String& message, bool closesItself);

    /** The latest card of that name still on show, or null. */
    juce::Component* findCard (const juce::String& name) const noexcept;

    /** Read by the worker before it makes a request: cleared first thing on destruction. */
    AliveFlag alive;

    /** Cards that may still be on show; those left are deleted with the manager. */
    std::vector<juce::Component::SafePointer<juce::Component>> cards;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VersionManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionManager)
};
