#include "standalone/CustomStandaloneFilterApp.h"

#include "processor/AudioSettingsDialogController.h"
#include "standalone/NativeAudioSettingsDialog.h"

#include <cstdio>

namespace
{
constexpr const char* APPLICATION_NAME = "Brelmont Tessary 2";
constexpr const char* APPLICATION_VERSION = "0.9.17";
} // namespace

const juce::String CustomStandaloneFilterApp::getApplicationName()
{
    return APPLICATION_NAME;
}
const juce::String CustomStandaloneFilterApp::getApplicationVersion()
{
    return APPLICATION_VERSION;
}
bool CustomStandaloneFilterApp::moreThanOneInstanceAllowed()
{
    return true;
}

void CustomStandaloneFilterApp::initialise (const juce::String&)
{
    // Without a display there is no window to show and no position to remember: say so and end
    // with an error instead of running unseen.
    if (juce::Desktop::getInstance().isHeadless())
    {
        std::fputs ("Tessary 2: no display could be opened; set DISPLAY to a running X server.\n", stderr);
        setApplicationReturnValue (1);
        quit();
        return;
    }

    const auto title = getApplicationName();
    const auto background =
        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);

    // The editor's top bar opens the audio settings dialog through this factory; the window
    // builds the editor, so it goes in first.
    AudioSettingsDialogController::setFactory (&NativeAudioSettingsDialog::createController);
    mainWindow = std::make_unique<CustomStandaloneFilterWindow> (title, background);

    // A Linux session ends programs with SIGTERM; quit as from the close button so nothing is lost.
    terminationWatcher = std::make_unique<TerminationSignalWatcher> (
        [this]
        {
            if (mainWindow != nullptr)
                mainWindow->closeButtonPressed();
            else
                systemRequestedQuit();
        });
}

void CustomStandaloneFilterApp::shutdown()
{
    terminationWatcher.reset();
    mainWindow.reset();
    AudioSettingsDialogController::setFactory (nullptr);
}

void CustomStandaloneFilterApp::systemRequestedQuit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}

#if JucePlugin_Build_Standalone && JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new CustomStandaloneFilterApp();
}
#endif
