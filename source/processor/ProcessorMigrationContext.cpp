/*
 * Builds the set of callbacks through which migrations reach the processor. The function only
 * takes the processor's address; its state is read or written later, when a slot is called.
 * Property slots work directly on the parameter tree, while choice parameters are set through the
 * host-notifying call.
 */
#include "processor/ProcessorMigrationContext.h"

#include "processor/VESKLimiterAudioProcessor.h"

Migration::Context ProcessorMigrationContext::create (VESKLimiterAudioProcessor& processor)
{
    Migration::Context context;
    context.productDisplayName = PRODUCT_DISPLAY_NAME;
    context.isDesktop = true;

    auto* owner = &processor;

    // Neither accounts nor an external-change action exist in this edition.
    context.isSignedIn = [] { return false; };
    context.applyExternalChange = [] {};

    // Account synchronisation does not exist in this edition: a completion always hears "failed",
    // later, on the message thread.
    context.syncWithAccount = [] (std::function<void (bool)> completion)
    {
        if (! completion)
            return;

        juce::MessageManager::callAsync ([completion] { completion (false); });
    };
    // Captures its own copy of the function assigned above; the empty completion makes that
    // function return at once, so a background sync does nothing.
    context.syncWithAccountInBackground = [sync = context.syncWithAccount] { sync ({}); };

    context.notifyStateChanged = [owner] { owner->stateChangeBroadcaster.sendChangeMessage(); };

    context.getStateProperty = [owner] (const juce::String& key) -> juce::var
    {
        const auto& state = owner->parameters.state;
        return state.isValid() ? state.getProperty (key) : juce::var();
    };

    context.setStateProperty = [owner] (const juce::String& key, const juce::var& value)
    {
        // A ValueTree is a handle to shared data, so writing through this local copy changes the
        // live tree.
        auto state = owner->parameters.state;
        if (state.isValid())
            state.setProperty (key, value, nullptr);
    };

    context.getChoiceParameterIndex = [owner] (const juce::String& id)
    {
        // The cast gives null for an unknown id and for a parameter of another type; both read as
        // -1.
        const auto* choice = dynamic_cast<juce::AudioParameterChoice*> (owner->parameters.getParameter (id));
        return choice != nullptr ? choice->getIndex() : -1;
    };

    context.setChoiceParameterIndex = [owner] (const juce::String& id, int index)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (owner->parameters.getParameter (id));
        // The host call takes a normalised value: with five choices, index 2 becomes 0.5.
        if (choice != nullptr && choice->getIndex() != index)
            choice->setValueNotifyingHost (choice->convertTo0to1 ((float) index));
    };

    context.hasSyncedThisSession = [owner]
    {
        // A missing stamp reads as 0. With a creation time of 5000, a stamp of 5000 counts as
        // synced and 4999 does not.
        const auto lastSuccess =
            (juce::int64) owner->parameters.state.getProperty ("profile_sync_last_success_ms", (juce::int64) 0);
        return lastSuccess >= owner->creationTimeMs;
    };

    return context;
}
