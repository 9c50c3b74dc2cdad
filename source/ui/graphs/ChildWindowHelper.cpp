#include "ui/graphs/ChildWindowHelper.h"

namespace ChildWindowHelper
{
void detachChildWindowsForParent (juce::Component*) {}
} // namespace ChildWindowHelper
