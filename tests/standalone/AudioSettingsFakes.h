#pragma once

#include "standalone/FakeAudioIODevice.h"
#include "standalone/SystemVolumeBackend.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <map>
#include <memory>
#include <vector>

namespace AudioSettingsTest
{
/** Output devices with a main volume control each: settable or not, volume and mute changeable
    by the test "elsewhere". Counts every query and records every write. */
class FakeSystemVolume : public SystemVolumeBackend
{
public:
    struct Device
    {
        juce::String name;
        bool settable = true;
        float volume = 0.5f;
        bool muted = false;
    };

    std::optional<std::vector<DeviceEntry>> getDevices() override
    {
        ++queries;
        std::vector<DeviceEntry> entries;

        for (const auto& [id, device] : devices)
            entries.push_back ({ id, device.name });

        return entries;
    }

    DeviceId getDefaultOutputDevice() override
    {
        ++queries;
        return devices.empty() ? NO_DEVICE : devices.begin()->first;
    }

    std::optional<bool> isSettable (DeviceId id, Property, std::uint32_t element) override
    {
        ++queries;
        return element == 0 && devices.count (id) != 0 && devices[id].settable;
    }

    std::optional<float> readVolume (DeviceId id, std::uint32_t) override
    {
        ++queries;
        return devices.count (id) != 0 ? std::optional (devices[id].volume) : std::nullopt;
    }

    bool writeVolume (DeviceId id, std::uint32_t, float value) override
    {
        writes.push_back (value);
        devices[id].volume = value;
        return true;
    }

    std::optional<std::uint32_t> readMute (DeviceId id, std::uint32_t) override
    {
        ++queries;
        return devices.count (id) != 0 ? std::optional<std::uint32_t> (devices[id].muted ? 1u : 0u) : std::nullopt;
    }

    std::map<DeviceId, Device> devices;
    std::vector<float> writes;
    int queries = 0;
};

/** A fake device that answers to the name it was opened under. */
class NamedFakeDevice : public TessaryTest::FakeAudioIODevice
{
public:
    explicit NamedFakeDevice (const juce::String& deviceName)
        : FakeAudioIODevice (48000.0, 256, 2, 2)
    {
        name = deviceName;
        typeName = "Fake";
    }
};

/** A device type "Fake" with two output and two input devices, so the selector shows its
    "Output:", "Input:", "Sample rate:" and "Audio buffer size:" choosers. */
class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    FakeDeviceType()
        : AudioIODeviceType ("Fake")
    {
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return { "Fake A", "Fake B" }; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override
    {
        return device != nullptr ? getDeviceNames (false).indexOf (device->getName()) : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String& inputName) override
    {
        return new NamedFakeDevice (outputName.isNotEmpty() ? outputName : inputName);
    }
};

/** Selects the fake device type and opens the named output on the manager. */
inline void openFakeDevice (juce::AudioDeviceManager& manager, const juce::String& outputName)
{
    if (manager.getAvailableDeviceTypes().size() == 0
        || manager.getAvailableDeviceTypes().getLast()->getTypeName() != "Fake")
        manager.addAudioDeviceType (std::make_unique<FakeDeviceType>());

    manager.setCurrentAudioDeviceType ("Fake", true);
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = outputName;
    setup.inputDeviceName = "Fake A";
    manager.setAudioDeviceSetup (setup, true);
}

} // namespace AudioSettingsTest
