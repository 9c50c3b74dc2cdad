/*
 * Routes the two window operations through one replaceable WindowOrdering, looked up anew on each
 * call, so an exchange takes effect from the next call on.
 */
#include "ui/graphs/ChildWindowHelper.h"

#include "ui/graphs/windows/DesktopWindowOrdering.h"

#include <utility>

namespace
{
WindowOrdering*& installedOrdering() noexcept
{
    // Returned by reference so that setWindowOrdering() can replace the pointer itself. An
    // installed object must outlive its installation.
    static WindowOrdering* ordering = nullptr;
    return ordering;
}

WindowOrdering& currentOrdering()
{
    static DesktopWindowOrdering desktop;
    auto* installed = installedOrdering();
    return installed != nullptr ? *installed : desktop;
}
} // namespace

namespace ChildWindowHelper
{
void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent)
{
    currentOrdering().orderWindowAboveParent (window, parent);
}

void detachChildWindowsForParent (juce::Component* parent)
{
    currentOrdering().detachChildWindowsForParent (parent);
}

WindowOrdering* setWindowOrdering (WindowOrdering* ordering) noexcept
{
    return std::exchange (installedOrdering(), ordering);
}
} // namespace ChildWindowHelper
