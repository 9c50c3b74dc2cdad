#pragma once

/** Answers whether panels should take their compact layout (the small-screen form). */
class CompactLayoutProvider
{
public:
    virtual ~CompactLayoutProvider() = default;

    /** True while the compact layout applies. */
    virtual bool isCompactMode() const = 0;
};
