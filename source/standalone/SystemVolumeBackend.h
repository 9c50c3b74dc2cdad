#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

/**
    What the system output volume needs from the operating system: a list of output devices with
    their names, the default output device, and per device the volume scalar and mute flag of a
    control element (0 = the main element, 1 and 2 = the first two channels).

    Device identifiers are non-zero; 0 means "no device". A device may appear more than once in
    the list under different names (a sound card is known by several). Every query may fail;
    failures are empty results.
*/
class SystemVolumeBackend
{
public:
    using DeviceId = std::uint32_t;

    /** No device. */
    static constexpr DeviceId NO_DEVICE = 0;

    /** The control elements of a device: the main one, then the first two channels. */
    static constexpr std::uint32_t MAIN_ELEMENT = 0;
    static constexpr std::uint32_t FIRST_CHANNEL_ELEMENT = 1;
    static constexpr std::uint32_t SECOND_CHANNEL_ELEMENT = 2;

    /** One entry of the device list. */
    struct DeviceEntry
    {
        DeviceId id = NO_DEVICE;
        std::optional<juce::String> name;
    };

    /** The two properties of a device that the module reads. */
    enum class Property
    {
        volume,
        mute
    };

    virtual ~SystemVolumeBackend() = default;

    /** Every output device in the system's order; none when the list cannot be read. */
    virtual std::optional<std::vector<DeviceEntry>> getDevices() = 0;

    /** The default output device, NO_DEVICE when there is none. */
    virtual DeviceId getDefaultOutputDevice() = 0;

    /** Whether the property can be set on the element; none when the query fails. */
    virtual std::optional<bool> isSettable (DeviceId device, Property property, std::uint32_t element) = 0;

    /** The volume scalar (0 to 1) of the element; none when it cannot be read. */
    virtual std::optional<float> readVolume (DeviceId device, std::uint32_t element) = 0;

    /** Writes the volume scalar (0 to 1) of the element; false on failure. */
    virtual bool writeVolume (DeviceId device, std::uint32_t element, float volume) = 0;

    /** The mute flag (0 not muted) of the element; none when it cannot be read. */
    virtual std::optional<std::uint32_t> readMute (DeviceId device, std::uint32_t element) = 0;
};
