#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ThemeAutoSwitch
{
/** "theme_auto_mode": the integer application property the switcher watches. */
const juce::Identifier& kModeProperty();
} // namespace ThemeAutoSwitch

/** The hook for switching the theme automatically. It watches "theme_auto_mode" in the state tree
    of the processor whose editor opened last, and listens to the theme manager; in this edition
    it switches nothing (its timer is never started). Message thread only. */
class ThemeAutoSwitcher : private juce::Timer, private juce::ValueTree::Listener, private juce::ChangeListener
{
public:
    ~ThemeAutoSwitcher() override;

    /** The process-wide instance, detached until an editor attaches it. */
    static ThemeAutoSwitcher& getInstance();

    /** Watches this processor's state tree (moving away from any other); attaching to the same
        tree again only resets. */
    void attach (juce::AudioProcessorValueTreeState& parameters);

    /** Stops watching; a closing editor calls it when the switcher is attached to its processor. */
    void detachInternal();

    /** The parameter tree currently watched, or nullptr. */
    juce::AudioProcessorValueTreeState* getAttachedParameters() const noexcept { return attached; }

    /** Whether the (never started) switch timer is running. */
    bool isSwitchTimerRunning() const noexcept { return isTimerRunning(); }

private:
    ThemeAutoSwitcher();

    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    void reset();
    void postReset();

    juce::AudioProcessorValueTreeState* attached = nullptr;
    bool listeningToTheme = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ThemeAutoSwitcher)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThemeAutoSwitcher)
};
