/*
 * Lists sound cards and reads or changes the playback level of one card through ALSA's simple
 * mixer. The listing walks the cards and then the PCM hints, while the other calls open a
 * CardMixer on the spot, which looks up the volume control in its constructor and closes the mixer
 * when it leaves scope. No handle or cached element survives a call, so a card that vanishes shows
 * up as a null control on the next one. Levels are converted between the card's own integer range
 * and 0 to 1.
 */
#include "standalone/AlsaSystemVolumeBackend.h"

#include <alsa/asoundlib.h>

#include <cmath>
#include <memory>

namespace
{
// In order of preference: a card that has a playback volume under both names is driven through
// "Master".
constexpr const char* MIXER_CONTROL_NAMES[] = { "Master", "PCM" };

/** An open simple mixer of one card and its volume control; closes itself. */
class CardMixer
{
public:
    // Each failure just returns and leaves element null, so callers test get() rather than catch
    // an error. The mixer itself may still be open then, which the destructor handles.
    explicit CardMixer (SystemVolumeBackend::DeviceId device)
    {
        if (device == SystemVolumeBackend::NO_DEVICE)
            return;

        // Undoes the + 1 of the identifiers: device 1 opens "hw:0".
        const auto cardName = "hw:" + std::to_string (device - 1);

        if (snd_mixer_open (&mixer, 0) < 0)
        {
            // Keeps the destructor from closing a handle that was not opened.
            mixer = nullptr;
            return;
        }

        // The order matters: loading fills the mixer with the elements of the attached card, and
        // without it the lookup below would find nothing.
        if (snd_mixer_attach (mixer, cardName.c_str()) < 0 || snd_mixer_selem_register (mixer, nullptr, nullptr) < 0
            || snd_mixer_load (mixer) < 0)
            return;

        for (const auto* controlName : MIXER_CONTROL_NAMES)
        {
            // The id is only a search key and can be freed right after the lookup. The element
            // found belongs to the mixer.
            snd_mixer_selem_id_t* id = nullptr;
            snd_mixer_selem_id_malloc (&id);
            snd_mixer_selem_id_set_index (id, 0);
            snd_mixer_selem_id_set_name (id, controlName);
            element = snd_mixer_find_selem (mixer, id);
            snd_mixer_selem_id_free (id);

            if (element != nullptr && snd_mixer_selem_has_playback_volume (element))
                return;

            // A control with a switch but no volume is rejected. Without this reset, get() would
            // hand it out after the last name.
            element = nullptr;
        }
    }

    ~CardMixer()
    {
        if (mixer != nullptr)
            snd_mixer_close (mixer);
    }

    // Valid only while this CardMixer lives, because closing the mixer frees its elements.
    snd_mixer_elem_t* get() const noexcept { return element; }

private:
    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* element = nullptr;

    JUCE_DECLARE_NON_COPYABLE (CardMixer)
};

// The main element also maps to front left. That channel speaks for the whole control when its
// channels are joined, and ALSA uses the same channel id for mono.
snd_mixer_selem_channel_id_t channelOf (std::uint32_t element)
{
    return element == SystemVolumeBackend::SECOND_CHANNEL_ELEMENT ? SND_MIXER_SCHN_FRONT_RIGHT
                                                                  : SND_MIXER_SCHN_FRONT_LEFT;
}

// Volume and switch can be joined independently of each other, so the property decides which flag
// is asked.
bool movesTogether (snd_mixer_elem_t* element, SystemVolumeBackend::Property property)
{
    if (property == SystemVolumeBackend::Property::volume)
        return snd_mixer_selem_has_playback_volume_joined (element) || snd_mixer_selem_is_playback_mono (element);

    return snd_mixer_selem_has_playback_switch_joined (element) || snd_mixer_selem_is_playback_mono (element);
}

// Drops negative card numbers, so the result of a failed card lookup can be passed in unchecked.
// Duplicates stay: one card usually gets several entries with the same identifier.
void addEntry (std::vector<SystemVolumeBackend::DeviceEntry>& entries, int card, const juce::String& name)
{
    if (card >= 0 && name.isNotEmpty())
        entries.push_back ({ static_cast<SystemVolumeBackend::DeviceId> (card + 1), name });
}
} // namespace

std::optional<std::vector<SystemVolumeBackend::DeviceEntry>> AlsaSystemVolumeBackend::getDevices()
{
    std::vector<DeviceEntry> entries;
    // -1 asks for the first card, and snd_card_next sets it back to -1 after the last, which ends
    // the loop.
    int card = -1;

    while (snd_card_next (&card) >= 0 && card >= 0)
    {
        // ALSA allocates the text and the caller frees it, hence the copy into a juce::String
        // first.
        char* name = nullptr;
        if (snd_card_get_name (card, &name) >= 0 && name != nullptr)
        {
            const auto cardName = juce::String::fromUTF8 (name);
            addEntry (entries, card, cardName);
            ::free (name);

            // The device manager's own names for a card's playback devices: "card, device".
            snd_ctl_t* control = nullptr;
            if (snd_ctl_open (&control, ("hw:" + std::to_string (card)).c_str(), 0) >= 0)
            {
                snd_pcm_info_t* info = nullptr;
                snd_pcm_info_malloc (&info);
                int device = -1;

                while (snd_ctl_pcm_next_device (control, &device) >= 0 && device >= 0)
                {
                    snd_pcm_info_set_device (info, static_cast<unsigned int> (device));
                    snd_pcm_info_set_subdevice (info, 0);
                    snd_pcm_info_set_stream (info, SND_PCM_STREAM_PLAYBACK);

                    // Fails for a device without a playback stream, so capture-only devices are
                    // not listed.
                    if (snd_ctl_pcm_info (control, info) >= 0)
                        addEntry (entries, card,
                                  cardName + ", " + juce::String::fromUTF8 (snd_pcm_info_get_name (info)));
                }

                snd_pcm_info_free (info);
                snd_ctl_close (control);
            }
        }

        if (snd_card_get_longname (card, &name) >= 0 && name != nullptr)
        {
            addEntry (entries, card, juce::String::fromUTF8 (name));
            ::free (name);
        }
    }

    // The PCM hints name devices by description ("HDA Intel PCH, ALC892 Analog; Front
    // speakers"), with the card in the hint's "CARD=" part.
    void** hints = nullptr;
    if (snd_device_name_hint (-1, "pcm", &hints) == 0)
    {
        for (auto** hint = hints; *hint != nullptr; ++hint)
        {
            // Either part can be absent, which gives null. That reads as an empty string below,
            // and freeing null does nothing.
            char* rawName = snd_device_name_get_hint (*hint, "NAME");
            char* rawDescription = snd_device_name_get_hint (*hint, "DESC");
            const auto id = juce::String::fromUTF8 (rawName != nullptr ? rawName : "");
            const auto description =
                juce::String::fromUTF8 (rawDescription != nullptr ? rawDescription : "").replace ("\n", "; ");
            ::free (rawName);
            ::free (rawDescription);

            // "front:CARD=PCH,DEV=0" gives "PCH". A hint without "CARD=", such as "null", gives an
            // empty id and is skipped.
            const auto cardId =
                id.fromFirstOccurrenceOf ("CARD=", false, false).upToFirstOccurrenceOf (",", false, false);

            if (cardId.isNotEmpty())
                addEntry (entries, snd_card_get_index (cardId.toRawUTF8()), description);
        }

        snd_device_name_free_hint (hints);
    }

    return entries;
}

SystemVolumeBackend::DeviceId AlsaSystemVolumeBackend::getDefaultOutputDevice()
{
    int card = -1;

    while (snd_card_next (&card) >= 0 && card >= 0)
    {
        const auto device = static_cast<DeviceId> (card + 1);

        // The temporary closes its mixer before the loop goes on, so at most one card is open at a
        // time.
        if (CardMixer (device).get() != nullptr)
            return device;
    }

    return NO_DEVICE;
}

// No value means that the card has no usable control; false means that it has one, but this
// element cannot set the property.
std::optional<bool> AlsaSystemVolumeBackend::isSettable (DeviceId device, Property property, std::uint32_t element)
{
    const CardMixer mixer (device);
    auto* control = mixer.get();

    if (control == nullptr)
        return std::nullopt;

    const bool hasProperty = property == Property::volume ? snd_mixer_selem_has_playback_volume (control) != 0
                                                          : snd_mixer_selem_has_playback_switch (control) != 0;

    if (! hasProperty)
        return false;

    // The main element and the channels exclude each other: a joined control is set only through
    // the main element, a split one only through its channels.
    if (element == MAIN_ELEMENT)
        return movesTogether (control, property);

    return ! movesTogether (control, property)
           && snd_mixer_selem_has_playback_channel (control, channelOf (element)) != 0;
}

std::optional<float> AlsaSystemVolumeBackend::readVolume (DeviceId device, std::uint32_t element)
{
    const CardMixer mixer (device);
    auto* control = mixer.get();
    long minimum = 0, maximum = 0, value = 0;

    if (control == nullptr || snd_mixer_selem_get_playback_volume_range (control, &minimum, &maximum) < 0
        || maximum <= minimum || snd_mixer_selem_get_playback_volume (control, channelOf (element), &value) < 0)
        return std::nullopt;

    // With a range of -10 to 30, a value of 10 gives 20 / 40 = 0.5. The check for maximum <=
    // minimum above rules out a division by zero.
    return static_cast<float> (value - minimum) / static_cast<float> (maximum - minimum);
}

bool AlsaSystemVolumeBackend::writeVolume (DeviceId device, std::uint32_t element, float volume)
{
    const CardMixer mixer (device);
    auto* control = mixer.get();
    long minimum = 0, maximum = 0;

    if (control == nullptr || snd_mixer_selem_get_playback_volume_range (control, &minimum, &maximum) < 0)
        return false;

    // The reverse of readVolume, rounded to the nearest step: 0.5 in a range of -10 to 30 gives
    // -10 + 20 = 10.
    const auto value = minimum + std::lround (static_cast<double> (volume) * static_cast<double> (maximum - minimum));

    if (element == MAIN_ELEMENT)
        return snd_mixer_selem_set_playback_volume_all (control, value) >= 0;

    return snd_mixer_selem_set_playback_volume (control, channelOf (element), value) >= 0;
}

std::optional<std::uint32_t> AlsaSystemVolumeBackend::readMute (DeviceId device, std::uint32_t element)
{
    const CardMixer mixer (device);
    auto* control = mixer.get();
    int switchedOn = 0;

    if (control == nullptr || snd_mixer_selem_get_playback_switch (control, channelOf (element), &switchedOn) < 0)
        return std::nullopt;

    // ALSA's playback switch is on when sound passes.
    return switchedOn != 0 ? 0u : 1u;
}
