/*
 * Drives the system volume control against a fake backend held in maps, then asks the real ALSA
 * backend a few read-only questions. The control is reached through static calls: a test sets a
 * target name, the control picks a device from the backend's list or falls back to the default,
 * and then reads or writes one of its elements. Element 0 is the main control, and elements 1 and
 * 2 are the channels. The backend must be installed before the first call and removed before the
 * fake is destroyed, because only its address is handed over.
 */
#include "standalone/AlsaSystemVolumeBackend.h"
#include "standalone/SystemVolumeControl.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
using DeviceId = SystemVolumeBackend::DeviceId;
using Property = SystemVolumeBackend::Property;

/** Devices with per-element settability, volume and mute; records every volume write. */
class FakeVolumeBackend : public SystemVolumeBackend
{
public:
    // The three maps are independent, so an element can have a readable value without being
    // settable. Several tests rely on that difference.
    struct Device
    {
        std::map<std::pair<Property, std::uint32_t>, bool> settable;
        std::map<std::uint32_t, float> volume;
        std::map<std::uint32_t, std::uint32_t> mute;
    };

    // No value stands for a list that could not be read, which is different from a list that was
    // read and is empty.
    std::optional<std::vector<DeviceEntry>> getDevices() override
    {
        return listReadable ? std::optional (entries) : std::nullopt;
    }
    DeviceId getDefaultOutputDevice() override { return defaultDevice; }

    // An element without an entry answers "not settable" instead of giving no value, so this fake
    // never plays a failed query. An unknown device id gets an empty Device through operator[] and
    // answers the same way.
    std::optional<bool> isSettable (DeviceId device, Property property, std::uint32_t element) override
    {
        const auto& settable = devices[device].settable;
        const auto found = settable.find ({ property, element });
        return found != settable.end() ? std::optional (found->second) : std::optional (false);
    }

    std::optional<float> readVolume (DeviceId device, std::uint32_t element) override
    {
        const auto& volume = devices[device].volume;
        const auto found = volume.find (element);
        return found != volume.end() ? std::optional (found->second) : std::nullopt;
    }

    // Accepts every write without checking settability or range. An empty write list therefore
    // proves that the control itself held back, and a recorded value is exactly what the control
    // passed on.
    bool writeVolume (DeviceId device, std::uint32_t element, float value) override
    {
        writes.push_back ({ device, element, value });
        devices[device].volume[element] = value;
        return true;
    }

    std::optional<std::uint32_t> readMute (DeviceId device, std::uint32_t element) override
    {
        const auto& mute = devices[device].mute;
        const auto found = mute.find (element);
        return found != mute.end() ? std::optional (found->second) : std::nullopt;
    }

    struct Write
    {
        DeviceId device;
        std::uint32_t element;
        float value;
    };

    // Kept apart from the devices map, so an id can be listed without having any controls. The
    // order counts, since the first entry with a matching name wins.
    std::vector<DeviceEntry> entries;
    bool listReadable = true;
    DeviceId defaultDevice = NO_DEVICE;
    std::map<DeviceId, Device> devices;
    std::vector<Write> writes;
};

class SystemVolumeControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Device 1: the default, a main volume control at 0.25, muted.
        backend.defaultDevice = 1;
        backend.devices[1].settable[{ Property::volume, 0 }] = true;
        backend.devices[1].settable[{ Property::mute, 0 }] = true;
        backend.devices[1].volume[0] = 0.25f;
        backend.devices[1].mute[0] = 1;

        // Device 2: "Kopfhörer", volume settable per channel only (0.6 on channel 1).
        backend.devices[2].settable[{ Property::volume, 1 }] = true;
        backend.devices[2].volume[1] = 0.6f;
        // A decoy: element 0 can be read but has no settable entry. Getting 0.9 instead of 0.6
        // would show that the control took the main element without asking whether it can be set.
        backend.devices[2].volume[0] = 0.9f;
        // Its mute can be read but not set.
        backend.devices[2].mute[0] = 1;

        // Device 3 shares device 2's name but comes later in the list.
        backend.devices[3].settable[{ Property::volume, 0 }] = true;
        backend.devices[3].volume[0] = 0.1f;

        // Entry 4 has no name and "Ghost" has id 0. The search has to get past the nameless entry
        // to reach device 2.
        backend.entries = { { 1, juce::String ("Built-in") },
                            { 4, std::nullopt },
                            { 2, juce::String (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer")) },
                            { 3, juce::String (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer")) },
                            { 0, juce::String ("Ghost") } };

        SystemVolumeControl::setBackend (&backend);
    }

    // The target name and the backend outlast a single test, so both are reset here. This runs
    // before the fixture's backend member is destroyed, so the control is not left pointing at it.
    void TearDown() override
    {
        SystemVolumeControl::setTargetDeviceName ({});
        SystemVolumeControl::setBackend (nullptr);
    }

    FakeVolumeBackend backend;
};

TEST_F (SystemVolumeControlTest, ResolvesTheTargetByExactNameElseTheDefault)
{
    struct Row
    {
        const char* name;
        juce::String target;
        float expectedVolume;
    };

    // The volumes tell the devices apart: 0.25 is device 1, 0.6 is device 2 and 0.1 would be
    // device 3. The comparison is exact, so a lower-case k already leads to the default.
    const Row rows[] = {
        { "empty name: default device", {}, 0.25f },
        { "non-ASCII name, first of two equal names, per-channel element",
          juce::String (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer")), 0.6f },
        { "name differing in case: default", juce::String (juce::CharPointer_UTF8 ("kopfh\xc3\xb6rer")), 0.25f },
        { "unknown name: default", "USB DAC", 0.25f },
        { "a listed name without a device: default", "Ghost", 0.25f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        SystemVolumeControl::setTargetDeviceName (row.target);
        EXPECT_TRUE (SystemVolumeControl::isVolumeSettable());
        EXPECT_FLOAT_EQ (SystemVolumeControl::getVolume(), row.expectedVolume);
    }

    // The same name gave 0.6 in the table above, so 0.25 can only come from the list being
    // unreadable.
    backend.listReadable = false;
    SystemVolumeControl::setTargetDeviceName (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer"));
    EXPECT_FLOAT_EQ (SystemVolumeControl::getVolume(), 0.25f) << "an unreadable list gives the default";
}

TEST_F (SystemVolumeControlTest, SetVolumeClampsAndWritesEitherTheMainElementOrBothChannels)
{
    const std::pair<float, float> clampRows[] = { { -0.5f, 0.0f }, { 1.7f, 1.0f }, { 0.4f, 0.4f } };

    for (const auto& [requested, written] : clampRows)
    {
        // Writes pile up in the fake, so each row starts from an empty list to count only its own.
        backend.writes.clear();
        SystemVolumeControl::setVolume (requested);
        ASSERT_EQ (backend.writes.size(), 1u) << requested;
        EXPECT_EQ (backend.writes[0].device, 1u);
        EXPECT_EQ (backend.writes[0].element, 0u);
        EXPECT_FLOAT_EQ (backend.writes[0].value, written) << requested;
    }

    backend.writes.clear();
    SystemVolumeControl::setTargetDeviceName (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer"));
    SystemVolumeControl::setVolume (0.3f);
    // Only channel 1 is marked settable, yet channel 2 is written as well. Without that second
    // write a stereo device would change on one side only.
    ASSERT_EQ (backend.writes.size(), 2u);
    EXPECT_EQ (backend.writes[0].element, 1u);
    EXPECT_EQ (backend.writes[1].element, 2u);
    EXPECT_FLOAT_EQ (backend.writes[1].value, 0.3f);
}

TEST_F (SystemVolumeControlTest, MuteIsReadOnlyFromASettableElement)
{
    // Device 1 has its mute element both settable and at 1, so this is the case that must report
    // muted.
    EXPECT_TRUE (SystemVolumeControl::isMuted());

    SystemVolumeControl::setTargetDeviceName (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer"));
    EXPECT_FALSE (SystemVolumeControl::isMuted()) << "a mute that can be read but not set counts as not muted";
}

TEST_F (SystemVolumeControlTest, WithoutAnyOutputDeviceEverythingIsNeutral)
{
    backend.defaultDevice = SystemVolumeBackend::NO_DEVICE;
    // The name is not in the list, so the lookup falls back to a default that does not exist
    // either.
    SystemVolumeControl::setTargetDeviceName ("USB DAC");

    EXPECT_FALSE (SystemVolumeControl::isVolumeSettable());
    EXPECT_EQ (SystemVolumeControl::getVolume(), 0.0f);
    EXPECT_FALSE (SystemVolumeControl::isMuted());
    SystemVolumeControl::setVolume (0.5f);
    EXPECT_TRUE (backend.writes.empty());
}

TEST_F (SystemVolumeControlTest, ADeviceWithoutAVolumeControlIsNotSettable)
{
    // This drops the mute entry too, but the stored volume of 0.25 stays. The 0 expected below
    // therefore comes from the missing settability, not from a missing value.
    backend.devices[1].settable.clear();

    EXPECT_FALSE (SystemVolumeControl::isVolumeSettable());
    EXPECT_EQ (SystemVolumeControl::getVolume(), 0.0f);
    SystemVolumeControl::setVolume (0.5f);
    EXPECT_TRUE (backend.writes.empty());
}

TEST (AlsaSystemVolumeBackendTest, AnswersWithoutSoundCardsOrMixers)
{
    // On a machine without sound cards (CI) there is no default device; with cards the answers
    // must still be in range. Nothing is written.
    AlsaSystemVolumeBackend alsa;
    const auto device = alsa.getDefaultOutputDevice();
    // Must hold without any sound card too: finding no devices is a valid answer, not a failed
    // read.
    ASSERT_TRUE (alsa.getDevices().has_value());

    if (device == SystemVolumeBackend::NO_DEVICE)
    {
        // Id 1 is asked for although no default device was found. Both "no answer" and "not
        // settable" are accepted here, but a volume must not be made up.
        EXPECT_FALSE (alsa.isSettable (1, Property::volume, 0).value_or (false));
        EXPECT_FALSE (alsa.readVolume (1, 0).has_value());
        return;
    }

    // Either the main element or the first channel may carry the volume, or neither, so only
    // elements reported as settable are read.
    for (const auto element : { 0u, 1u })
        if (alsa.isSettable (device, Property::volume, element).value_or (false))
        {
            const auto volume = alsa.readVolume (device, element);
            ASSERT_TRUE (volume.has_value());
            EXPECT_GE (*volume, 0.0f);
            EXPECT_LE (*volume, 1.0f);
        }
}
} // namespace
