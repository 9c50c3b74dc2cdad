#pragma once

#include "ui/raster/SoftwareRendererAccess.h"

namespace RasterTest
{
/** Turns the fast paths on or off for a scope, and back as they were after it. */
class ScopedFastPaths
{
public:
    explicit ScopedFastPaths (bool enabled) { SoftwareRendererAccess::setEnabled (enabled); }
    ~ScopedFastPaths() { SoftwareRendererAccess::setEnabled (was); }

    ScopedFastPaths (const ScopedFastPaths&) = delete;
    ScopedFastPaths& operator= (const ScopedFastPaths&) = delete;

private:
    const bool was = SoftwareRendererAccess::isEnabled();
};
} // namespace RasterTest
