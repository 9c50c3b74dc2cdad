/*
 * Provides the common life cycle of the detached windows: registration by type, theme refresh,
 * content layout, and the reporting of hiding and closing. Construction adds the window to a
 * shared registry and to the theme manager's listeners, and destruction undoes both. Either
 * callback may lead to the window's deletion, so they are called as copies, and closing is also
 * deferred to a later message.
 */
#include "ui/graphs/windows/VESKMeterWindow.h"

#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"

#include <algorithm>

namespace VESKWindowing
{
VESKMeterWindow::VESKMeterWindow (const juce::String& title, WindowType type, int width, int height)
    : juce::DocumentWindow (title, TemplateConstantsV2::CorePalette::NEAR_BLACK, juce::DocumentWindow::allButtons, true)
    , windowType (type)
{
    setResizable (true, true);
    setUsingNativeTitleBar (true);
    setSize (width, height);

    getActiveWindows()[windowType].push_back (this);
    Theme::ThemeManager::getInstance().addChangeListener (this);
    // During this constructor the virtual colour lookup resolves to the base version and there is
    // no content yet. A window with its own background colour has to refresh again once it is
    // built.
    refreshThemeColours();
}

VESKMeterWindow::~VESKMeterWindow()
{
    Theme::ThemeManager::getInstance().removeChangeListener (this);

    auto& registry = getActiveWindows();
    if (auto entry = registry.find (windowType); entry != registry.end())
    {
        std::erase (entry->second, this);
        // Types without windows are dropped, so a key in the registry means at least one live
        // window.
        if (entry->second.empty())
            registry.erase (entry);
    }
}

std::map<VESKMeterWindow::WindowType, std::vector<VESKMeterWindow*>>& VESKMeterWindow::getActiveWindows()
{
    static std::map<WindowType, std::vector<VESKMeterWindow*>> activeWindows;
    return activeWindows;
}

void VESKMeterWindow::refreshThemeColours()
{
    setBackgroundColour (getLiveWindowBackgroundColour());
    refreshWindowContentTree (getContentComponent());
    repaint();
}

juce::Colour VESKMeterWindow::getLiveWindowBackgroundColour() const
{
    return findColour (juce::ResizableWindow::backgroundColourId, true);
}

void VESKMeterWindow::updateFromSharedData() {}

void VESKMeterWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

void VESKMeterWindow::resized()
{
    juce::DocumentWindow::resized();

    // There is no content while the base constructor sets the size. Later this replaces the bounds
    // that DocumentWindow has just given the content.
    if (auto* content = getContentComponent())
        content->setBounds (0, 0, getWidth(), getHeight());
}

void VESKMeterWindow::closeButtonPressed()
{
    setVisible (false);
}

void VESKMeterWindow::postCloseCallback()
{
    // Posting lets the button's own event handling return before the callback deletes the window.
    postToMessageThread (this,
                         [] (VESKMeterWindow& self)
                         {
                             // The callback deletes this window, and with it the function object it runs from.
                             callCopy (self.closeCallback);
                         });
}

void VESKMeterWindow::reportVisibility (const juce::String& buttonParameterId)
{
    if (isVisible() || windowStateCallback == nullptr)
        return;

    // The report can reach the window buttons, which close the window: its owner sees the flag
    // and deletes it only after this call has returned.
    const juce::Component::SafePointer<VESKMeterWindow> safeThis (this);
    // The flag must be up before the callback runs, because the owner reads it to decide whether
    // deletion has to wait.
    reportingHidden = true;
    callCopy (windowStateCallback, buttonParameterId, false);

    // If the window was deleted during the report after all, its flag must not be written.
    if (safeThis != nullptr)
        safeThis->reportingHidden = false;
}

void refreshWindowContentTree (juce::Component* component)
{
    if (component == nullptr)
        return;

    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component))
        themed->refreshThemeColours();

    component->repaint();

    // A refresh may rebuild a component's children: walk a copy of the list, and skip a child that
    // a refresh before it has deleted.
    std::vector<juce::Component::SafePointer<juce::Component>> children;
    children.reserve ((size_t) component->getNumChildComponents());
    for (auto* child : component->getChildren())
        children.emplace_back (child);

    // The pointer is checked just before each visit, since refreshing one sibling can delete the
    // next.
    for (auto& child : children)
        if (auto* alive = child.getComponent())
            refreshWindowContentTree (alive);
}
} // namespace VESKWindowing
