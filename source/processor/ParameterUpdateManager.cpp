/*
 * Routes a parameter change on the caller's thread: the identifier selects a snapshot field, the
 * value is stored there, and a change to a drive-curve point also posts that curve's hook to the
 * message thread. The store comes before the post, so the hook finds the new value or a later one.
 */
#include "processor/ParameterUpdateManager.h"

#include <juce_events/juce_events.h>

#include <string_view>

namespace
{
constexpr std::string_view VESK_PASS1_CURVE_PREFIX = "veskPass1Point";
constexpr std::string_view SIMPLE_CURVE_PREFIX = "simplePoint";
constexpr std::string_view STANDARD_CURVE_PREFIX = "standardPoint";
constexpr std::string_view ENHANCED_CURVE_PREFIX = "enhancedPoint";
} // namespace

ParameterUpdateManager::ParameterUpdateManager()
    : juce::Thread ("ParameterUpdateManager")
{
}

ParameterUpdateManager::~ParameterUpdateManager()
{
    // Waits for the pass in hand however long a loaded machine takes to run it: a thread killed by
    // force leaves its locks behind and ends the host's process.
    stopThread (-1);
}

void ParameterUpdateManager::run() {}

void ParameterUpdateManager::updateParameter (const juce::String& parameterID, float value)
{
    const int index = MultibandParameterSnapshot::findField (parameterID);

    if (index < 0)
        return;

    const auto& field = MultibandParameterSnapshot::getFields()[static_cast<size_t> (index)];
    field.store (liveParameterSnapshot, value);
    postCurveChange (field.name);
}

void ParameterUpdateManager::postCurveChange (const char* fieldName) const
{
    const std::string_view name { fieldName };
    const std::pair<std::string_view, const std::function<void()>*> families[] = {
        { VESK_PASS1_CURVE_PREFIX, &veskPass1CurveChanged },
        { SIMPLE_CURVE_PREFIX, &simpleCurveChanged },
        { STANDARD_CURVE_PREFIX, &standardCurveChanged },
        { ENHANCED_CURVE_PREFIX, &enhancedCurveChanged },
    };

    for (const auto& [prefix, hook] : families)
    {
        // A name shorter than the prefix simply fails to match. "simplePoint3Drive" selects the
        // simple curve's hook; an empty hook posts nothing.
        if (name.substr (0, prefix.size()) != prefix || ! *hook)
            continue;

        // The message carries its own copy of the hook, so running it does not touch this manager.
        // Each change posts separately; nothing is merged.
        juce::MessageManager::callAsync (
            [callback = *hook]
            {
                if (callback)
                    callback();
            });
        return;
    }
}
