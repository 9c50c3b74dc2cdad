#pragma once

#include "standalone/CustomStandaloneFilterWindow.h"

#include <vector>

namespace TessaryTest
{
/** Keeps every mute state the window announces, in order. */
class RecordingMuteListener : public CustomStandaloneFilterWindow::MuteInputListener
{
public:
    void muteInputStateChanged (bool isMuted) override { calls.push_back (isMuted); }
    std::vector<bool> calls;
};
} // namespace TessaryTest
