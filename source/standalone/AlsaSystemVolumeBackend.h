#pragma once

#include "standalone/SystemVolumeBackend.h"

/**
    The system output volume on Linux: the ALSA simple mixer control "Master" (else "PCM") of a
    sound card. Devices are sound cards (identifier = card index + 1), listed under every name by
    which the audio device manager may report them: the card's name and long name, and each of
    its playback devices as "card name, device name" and by its ALSA hint description. The
    default output device is the first card that has such a mixer control.

    The main element is a control whose channels move together (or a mono one); elements 1 and
    2 are its front-left and front-right channels. Mute is the inverse of the playback switch.
*/
class AlsaSystemVolumeBackend : public SystemVolumeBackend
{
public:
    AlsaSystemVolumeBackend() = default;

    std::optional<std::vector<DeviceEntry>> getDevices() override;
    DeviceId getDefaultOutputDevice() override;
    std::optional<bool> isSettable (DeviceId device, Property property, std::uint32_t element) override;
    std::optional<float> readVolume (DeviceId device, std::uint32_t element) override;
    bool writeVolume (DeviceId device, std::uint32_t element, float volume) override;
    std::optional<std::uint32_t> readMute (DeviceId device, std::uint32_t element) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlsaSystemVolumeBackend)
};
