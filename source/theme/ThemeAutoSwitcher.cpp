#include "theme/ThemeAutoSwitcher.h"

#include "theme/ThemeManager.h"

namespace ThemeAutoSwitch
{
const juce::Identifier& kModeProperty()
{
    static const juce::Identifier property ("theme_auto_mode");
    return property;
}
} // namespace ThemeAutoSwitch

ThemeAutoSwitcher::ThemeAutoSwitcher()
{
    // Build the manager first so that, at exit, it is destroyed after this switcher unregisters.
    juce::ignoreUnused (Theme::ThemeManager::getInstance());
}

ThemeAutoSwitcher::~ThemeAutoSwitcher()
{
    detachInternal();
}

ThemeAutoSwitcher& ThemeAutoSwitcher::getInstance()
{
    static ThemeAutoSwitcher instance;
    return instance;
}

void ThemeAutoSwitcher::attach (juce::AudioProcessorValueTreeState& parameters)
{
    if (attached != &parameters)
    {
        detachInternal();
        attached = &parameters;
        attached->state.addListener (this);
        Theme::ThemeManager::getInstance().addChangeListener (this);
        listeningToTheme = true;
    }

    reset();
}

void ThemeAutoSwitcher::detachInternal()
{
    stopTimer();

    if (attached != nullptr)
        attached->state.removeListener (this);

    attached = nullptr;

    // At process exit the message manager may already be gone; listening then no longer matters.
    if (listeningToTheme && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        Theme::ThemeManager::getInstance().removeChangeListener (this);

    listeningToTheme = false;
    reset();
}

void ThemeAutoSwitcher::timerCallback()
{
    stopTimer();
}

void ThemeAutoSwitcher::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // No automatic switching in this edition: a theme change needs no reaction.
}

void ThemeAutoSwitcher::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (attached != nullptr && property == ThemeAutoSwitch::kModeProperty() && tree == attached->state)
        postReset();
}

void ThemeAutoSwitcher::valueTreeRedirected (juce::ValueTree&)
{
    postReset();
}

void ThemeAutoSwitcher::reset()
{
    stopTimer();
}

void ThemeAutoSwitcher::postReset()
{
    // The property may change on another thread; the timer belongs to the message thread.
    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<ThemeAutoSwitcher> (this)]
        {
            if (auto* self = weak.get())
                self->reset();
        });
}
