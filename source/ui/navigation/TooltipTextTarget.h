#pragma once

#include <juce_core/juce_core.h>

/** Where the editor's tooltip relay sends the tooltip under the mouse: the help strip implements
    it. Message thread. */
class TooltipTextTarget
{
public:
    virtual ~TooltipTextTarget() = default;

    /** Shows a (non-empty) tooltip text. */
    virtual void showTooltipText (const juce::String& text) = 0;

    /** Puts back the default message: nothing with a tooltip is under the mouse. */
    virtual void clearTooltip() = 0;
};
