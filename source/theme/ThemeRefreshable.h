#pragma once

namespace Theme
{
/** Implemented by every themed component: re-read every colour taken from the palette
    (including colours handed to children, look-and-feels and cached images) and repaint. */
class ThemeRefreshable
{
public:
    virtual ~ThemeRefreshable() = default;

    /** Called after the live palette constants have been rewritten. */
    virtual void refreshThemeColours() = 0;
};
} // namespace Theme
