#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class UserManualDialog;

/** The manual viewer's own desktop window; it owns its dialog. Closing asks the process-wide
    owner (UserManualWindows) to delete it, after the click has returned. */
class UserManualWindow : public juce::DocumentWindow
{
public:
    static constexpr int DEFAULT_WIDTH = 1000;
    static constexpr int DEFAULT_HEIGHT = 700;
    static constexpr int MIN_WIDTH = 800;
    static constexpr int MIN_HEIGHT = 600;
    static constexpr int MAX_WIDTH = 1400;
    static constexpr int MAX_HEIGHT = 1000;

    /** "Brelmont Tessary 2 - User Manual". */
    static juce::String getWindowTitle();

    explicit UserManualWindow (std::unique_ptr<UserManualDialog> dialog);

    void closeButtonPressed() override;

    UserManualDialog* getDialog() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserManualWindow)
};
