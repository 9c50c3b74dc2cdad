#pragma once

#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/TerminationSignalWatcher.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The standalone application: installs the editor's audio settings dialog factory, builds the
    main window (which builds the holder, the processor and the editor) on start-up and takes both
    down again on quit.
*/
class CustomStandaloneFilterApp : public juce::JUCEApplication
{
public:
    CustomStandaloneFilterApp() = default;

    /** "Brelmont Tessary 2", also the main window's title. */
    const juce::String getApplicationName() override;

    /** The program's version. */
    const juce::String getApplicationVersion() override;

    /** Every launch is a complete instance; all instances share the state files. */
    bool moreThanOneInstanceAllowed() override;

    /** Builds the main window; the command line is not read. */
    void initialise (const juce::String& commandLine) override;

    /** Deletes the main window, which saves the state files. */
    void shutdown() override;

    /** Stops the message loop; shutdown saves the state. */
    void systemRequestedQuit() override;

private:
    AppLookAndFeelBase::ScopedDefault productLookAndFeel; // first: no font may resolve before it
    std::unique_ptr<CustomStandaloneFilterWindow> mainWindow;
    std::unique_ptr<TerminationSignalWatcher> terminationWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandaloneFilterApp)
};
