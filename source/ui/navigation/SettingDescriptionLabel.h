#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The description line of a setting card: a plain label of its own type, so looks and tests can
    tell it apart. */
class SettingDescriptionLabel : public juce::Label
{
public:
    SettingDescriptionLabel() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingDescriptionLabel)
};
