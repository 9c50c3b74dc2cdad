#pragma once

namespace coder
{
/** Where a part of the measurement stands: released parts are set up afresh on their next use. */
enum class Lifecycle
{
    notSetUp = 0,
    setUp = 1,
    released = 2
};
} // namespace coder
