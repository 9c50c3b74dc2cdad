#pragma once

#include "standalone/SystemVolumeBackend.h"

#include <juce_core/juce_core.h>

/**
    The computer's output volume as the audio settings show it: the volume and mute of the
    device the application plays through (found by its name), else of the default output device.

    Static operations without state of their own beyond the target name; every call resolves the
    device anew. Failures give the neutral results: not settable, volume 0, not muted. Message
    thread only.
*/
class SystemVolumeControl
{
public:
    /** The output device name of the holder's current device setup; empty for the default. */
    static void setTargetDeviceName (const juce::String& name);

    /** True when the target device's volume has a control element that can be set. */
    static bool isVolumeSettable();

    /** The target device's volume, 0 to 1; 0 when it cannot be read. */
    static float getVolume();

    /** Sets the target device's volume, clamped to 0 to 1; does nothing without a control. */
    static void setVolume (float volume);

    /** The target device's mute state; false when it cannot be read. */
    static bool isMuted();

    /** Replaces the operating-system back-end (tests); nullptr restores the system's. The
        back-end must outlive its installation. */
    static void setBackend (SystemVolumeBackend* backend) noexcept;

private:
    static SystemVolumeBackend& getBackend();
    static SystemVolumeBackend::DeviceId getTargetOutputDevice();
    static std::optional<std::uint32_t> findControlElement (SystemVolumeBackend::DeviceId device,
                                                            SystemVolumeBackend::Property property);

    SystemVolumeControl() = delete;
};
