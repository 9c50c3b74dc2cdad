#pragma once

#include "processor/MultibandParameterSnapshot.h"

#include <juce_core/juce_core.h>

#include <functional>

/** Owns the live parameter snapshot and turns a main-tree parameter change into an atomic store
    into the matching field.

    Derives from juce::Thread so that its owner can stop it like the other parameter thread; the
    thread is never started and run() has nothing to do.
*/
class ParameterUpdateManager : public juce::Thread
{
public:
    /** Creates the manager with its snapshot at the construction defaults and no hooks. */
    ParameterUpdateManager();

    /** Stops the (never started) thread. */
    ~ParameterUpdateManager() override;

    /** Does nothing: all work happens in updateParameter on the caller's thread. */
    void run() override;

    /** Stores the value, converted by the field's type, into the field of liveParameterSnapshot
        that is named exactly like the identifier (case-sensitive). Identifiers without a field are
        ignored. Callable from any thread except the audio thread: a drive-curve point whose
        family hook is set posts that hook to the message thread. */
    void updateParameter (const juce::String& parameterID, float value);

    /** The live record that parameter changes are stored into and blocks copy from. */
    MultibandParameterSnapshot liveParameterSnapshot;

    /** Called on the message thread after a point of the "veskPass1Point" curve changed. Assign
        before any parameter can change; never change afterwards. */
    std::function<void()> veskPass1CurveChanged;
    /** Called on the message thread after a point of the "simplePoint" curve changed. */
    std::function<void()> simpleCurveChanged;
    /** Called on the message thread after a point of the "standardPoint" curve changed. */
    std::function<void()> standardCurveChanged;
    /** Called on the message thread after a point of the "enhancedPoint" curve changed. */
    std::function<void()> enhancedCurveChanged;

private:
    void postCurveChange (const char* fieldName) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterUpdateManager)
};
