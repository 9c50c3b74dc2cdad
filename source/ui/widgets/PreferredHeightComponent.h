#pragma once

/** A component that can say how tall it wants to be at a given width (wrapped text, stacked
    rows); owners lay out columns of such components from the answers. */
class PreferredHeightComponent
{
public:
    virtual ~PreferredHeightComponent() = default;

    /** The height in pixels the component needs when it is this wide. */
    virtual int getPreferredHeightForWidth (int width) const = 0;
};
