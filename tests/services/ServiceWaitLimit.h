#pragma once

/** How long a test waits for work on another thread before it counts as failed: generous enough
    for a loaded machine, so only a job that never finishes runs into it. */
inline constexpr int WAIT_LIMIT_MS = 10000;
