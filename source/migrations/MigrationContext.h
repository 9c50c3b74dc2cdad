#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Migration
{
/** The callbacks through which migration definitions reach the processor's state, parameters
    and account services. Filled by the processor's constructor; a definition that needs a
    callback later keeps its own copy, since the context itself is a temporary. */
struct Context
{
    /** The product's display name; the file store writes it into its records. */
    juce::String productDisplayName;

    /** Whether a user account is signed in. */
    std::function<bool()> isSignedIn;

    /** Calls the processor's external-change hook when one is set. */
    std::function<void()> applyExternalChange;

    /** Starts an account sync whose outcome nobody waits for. */
    std::function<void()> syncWithAccountInBackground;

    /** Asks for an account sync and reports its outcome through the completion. */
    std::function<void (std::function<void (bool)>)> syncWithAccount;

    /** Tells the processor's state-change broadcaster that its state changed. */
    std::function<void()> notifyStateChanged;

    /** True when the program runs on a desktop computer. */
    bool isDesktop = false;

    /** A property of the main state tree; void when missing. */
    std::function<juce::var (const juce::String&)> getStateProperty;

    /** Sets a property of the main state tree without undo. */
    std::function<void (const juce::String&, const juce::var&)> setStateProperty;

    /** The index of a choice parameter, or -1 when the id names none. */
    std::function<int (const juce::String&)> getChoiceParameterIndex;

    /** Sets a choice parameter's index, notifying the host, when it differs. */
    std::function<void (const juce::String&, int)> setChoiceParameterIndex;

    /** True when an account sync succeeded since the processor was created. */
    std::function<bool()> hasSyncedThisSession;
};
} // namespace Migration
