/*
 * Wraps the manual's dialog in a resizable native desktop window that owns it and leaves its own
 * deletion to the process-wide owner.
 */
#include "ui/navigation/UserManualWindow.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/navigation/UserManualDialog.h"
#include "ui/navigation/UserManualWindows.h"

juce::String UserManualWindow::getWindowTitle()
{
    return juce::String ("Brelmont Tessary 2") + " - User Manual";
}

UserManualWindow::UserManualWindow (std::unique_ptr<UserManualDialog> dialog)
    : juce::DocumentWindow (getWindowTitle(), TemplateConstantsV2::CorePalette::DARK_BG,
                            juce::DocumentWindow::allButtons)
{
    // release() passes the dialog's ownership to the window; true makes the window follow the
    // content's size.
    setContentOwned (dialog.release(), true);
    setResizable (true, true);
    setUsingNativeTitleBar (true);
    centreWithSize (DEFAULT_WIDTH, DEFAULT_HEIGHT);
    setResizeLimits (MIN_WIDTH, MIN_HEIGHT, MAX_WIDTH, MAX_HEIGHT);
}

UserManualDialog* UserManualWindow::getDialog() const
{
    // Null when the content is not a UserManualDialog.
    return dynamic_cast<UserManualDialog*> (getContentComponent());
}

void UserManualWindow::closeButtonPressed()
{
    UserManualWindows::getInstance()->close (this);
}
