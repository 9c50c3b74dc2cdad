#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

/** What a guided demonstration needs to work with one user-interface element. A plain value:
    copies share the component reference and clone the callables. */
struct RegisteredTarget
{
    /** Which parameter state parameterId belongs to. */
    enum class VtsSource : std::int32_t
    {
        mainParameters = 0, ///< the main parameter tree "Parameters"
        none = 4            ///< the record belongs to no parameter state
    };

    /** The on-screen element; reads null once it has been deleted. */
    juce::WeakReference<juce::Component> component;

    /** Reserved for an element whose area differs from its component's bounds; nothing sets it. */
    std::function<juce::Rectangle<int>()> boundsProvider;

    /** The parameter the element edits. */
    juce::String parameterId;

    /** The parameter state of parameterId. */
    VtsSource vtsSource = VtsSource::none;

    /** Performs the element's click. */
    std::function<void()> action;

    /** Reads the element's current value. */
    std::function<juce::var()> valueGetter;

    /** Applies a value to the element. */
    std::function<void (const juce::var&)> valueSetter;

    /** A plain English sentence describing the element. */
    juce::String description;

    /** The element's kind: "panel", "button", "semantic", "slider", "comboBox", "toggle". */
    juce::String kind;
};
