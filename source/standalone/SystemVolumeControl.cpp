/*
 * Reads and sets the output volume through the installed back-end, or through the ALSA one when
 * none is installed. The volume and mute calls first resolve the device, then look for a control
 * element that can be set; a step that finds nothing ends the call with the neutral result. The
 * target name and the back-end pointer are shared by the whole process without a lock, which is
 * why the calls belong on one thread.
 */
#include "standalone/SystemVolumeControl.h"

#include "standalone/AlsaSystemVolumeBackend.h"

#include <algorithm>

namespace
{
// Built on first use, so it does not depend on the order in which the program's globals are
// initialised.
juce::String& targetDeviceName()
{
    static juce::String name;
    return name;
}

SystemVolumeBackend*& installedBackend()
{
    static SystemVolumeBackend* backend = nullptr;
    return backend;
}
} // namespace

void SystemVolumeControl::setTargetDeviceName (const juce::String& name)
{
    targetDeviceName() = name;
}

void SystemVolumeControl::setBackend (SystemVolumeBackend* backend) noexcept
{
    installedBackend() = backend;
}

SystemVolumeBackend& SystemVolumeControl::getBackend()
{
    if (auto* backend = installedBackend())
        return *backend;

    // Constructed only when a call finds no installed back-end, so a test that installs its own
    // first does not create the ALSA one.
    static AlsaSystemVolumeBackend systemBackend;
    return systemBackend;
}

SystemVolumeBackend::DeviceId SystemVolumeControl::getTargetOutputDevice()
{
    auto& backend = getBackend();
    const auto& name = targetDeviceName();

    if (name.isNotEmpty())
        if (const auto devices = backend.getDevices())
            for (const auto& entry : *devices)
            {
                if (! entry.name.has_value() || *entry.name != name)
                    continue;

                // The first device of that name wins, but only when it is a real device.
                if (entry.id != SystemVolumeBackend::NO_DEVICE)
                    return entry.id;

                // Later entries of the same name are not tried; the default output device is used
                // instead.
                break;
            }

    return backend.getDefaultOutputDevice();
}

std::optional<std::uint32_t> SystemVolumeControl::findControlElement (SystemVolumeBackend::DeviceId device,
                                                                      SystemVolumeBackend::Property property)
{
    auto& backend = getBackend();

    // The main element is preferred, and the first channel stands in when the main one cannot be
    // set or its query fails. The test is for settable, not readable: a mute flag that can be read
    // but not set counts as absent, so isMuted gives false for it.
    for (const auto element : { SystemVolumeBackend::MAIN_ELEMENT, SystemVolumeBackend::FIRST_CHANNEL_ELEMENT })
    {
        const auto settable = backend.isSettable (device, property, element);

        if (settable.has_value() && *settable)
            return element;
    }

    return std::nullopt;
}

bool SystemVolumeControl::isVolumeSettable()
{
    const auto device = getTargetOutputDevice();
    return device != SystemVolumeBackend::NO_DEVICE
           && findControlElement (device, SystemVolumeBackend::Property::volume).has_value();
}

float SystemVolumeControl::getVolume()
{
    const auto device = getTargetOutputDevice();

    if (device == SystemVolumeBackend::NO_DEVICE)
        return 0.0f;

    const auto element = findControlElement (device, SystemVolumeBackend::Property::volume);

    if (! element.has_value())
        return 0.0f;

    return getBackend().readVolume (device, *element).value_or (0.0f);
}

void SystemVolumeControl::setVolume (float volume)
{
    const auto device = getTargetOutputDevice();

    if (device == SystemVolumeBackend::NO_DEVICE)
        return;

    const auto element = findControlElement (device, SystemVolumeBackend::Property::volume);

    if (! element.has_value())
        return;

    const auto clamped = std::clamp (volume, 0.0f, 1.0f);
    auto& backend = getBackend();

    // Write results are not examined: a failed write simply leaves the old volume.
    if (*element == SystemVolumeBackend::MAIN_ELEMENT)
    {
        backend.writeVolume (device, SystemVolumeBackend::MAIN_ELEMENT, clamped);
        return;
    }

    // findControlElement has probed the first channel only; the second is given the same value
    // unprobed. getVolume reads the first channel alone in this case.
    backend.writeVolume (device, SystemVolumeBackend::FIRST_CHANNEL_ELEMENT, clamped);
    backend.writeVolume (device, SystemVolumeBackend::SECOND_CHANNEL_ELEMENT, clamped);
}

bool SystemVolumeControl::isMuted()
{
    const auto device = getTargetOutputDevice();

    if (device == SystemVolumeBackend::NO_DEVICE)
        return false;

    const auto element = findControlElement (device, SystemVolumeBackend::Property::mute);

    if (! element.has_value())
        return false;

    const auto value = getBackend().readMute (device, *element);
    return value.has_value() && *value != 0;
}
