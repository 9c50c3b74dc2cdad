/*
 * Supplies the values that identify a preset file: its UUID, its version and its stored name, read
 * from or made for the attributes of the XML root. getPresetUuidForWrite and getNextPresetVersion
 * both read the file about to be replaced, so they have to run before it is overwritten. Where the
 * file cannot be parsed, each reader falls back to its default.
 */
#include "presets/PresetIdentity.h"

#include "presets/PresetXml.h"

#include <array>

namespace
{
constexpr int UUID_LENGTH = 36;
constexpr std::array<int, 4> UUID_DASH_POSITIONS { 8, 13, 18, 23 };
constexpr int UUID_BYTES = 16;
constexpr int BYTE_VALUES = 256;
constexpr const char* UUID_ATTRIBUTE = "preset_uuid";
constexpr const char* VERSION_ATTRIBUTE = "version";
constexpr const char* PRESET_NAME_ATTRIBUTE = "name";
constexpr const char* PRESET_FILE_PATTERN = "*.xml";

bool isDashPosition (int index)
{
    for (const auto position : UUID_DASH_POSITIONS)
        if (position == index)
            return true;

    return false;
}

bool isHexDigit (juce::juce_wchar character)
{
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f')
           || (character >= 'A' && character <= 'F');
}

// The C library's reading of an integer: blanks, a sign, digits, and nothing after the digits matters.
int readLeadingInteger (const juce::String& text)
{
    auto pointer = text.getCharPointer();

    while (juce::CharacterFunctions::isWhitespace (*pointer))
        ++pointer;

    bool negative = false;

    if (*pointer == '-' || *pointer == '+')
    {
        negative = *pointer == '-';
        ++pointer;
    }

    juce::int64 value = 0;

    while (*pointer >= '0' && *pointer <= '9')
    {
        // The cap holds value within int after each digit, so the next value * 10 + 9 fits in 64
        // bits however long the text is: "99999999999" ends at 2147483647.
        value = juce::jmin<juce::int64> (value * 10 + (*pointer - '0'), std::numeric_limits<int>::max());
        ++pointer;
    }

    return static_cast<int> (negative ? -value : value);
}
} // namespace

bool isValidPresetUuid (const juce::String& uuid)
{
    if (uuid.length() != UUID_LENGTH)
        return false;

    int index = 0;

    for (const auto character : uuid)
    {
        if (isDashPosition (index) ? character != '-' : ! isHexDigit (character))
            return false;

        ++index;
    }

    return true;
}

juce::String createPresetUuid()
{
    std::array<int, UUID_BYTES> bytes {};

    for (auto& byte : bytes)
        byte = juce::Random::getSystemRandom().nextInt (BYTE_VALUES);

    // The high four bits of byte 6 become 4, the version, and the top two bits of byte 8 become
    // binary 10, the variant: 0xA7 turns into 0x47 in byte 6 but stays 0xA7 in byte 8.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;

    juce::String text;

    for (size_t index = 0; index < bytes.size(); ++index)
    {
        // Bytes 0 to 3 give eight digits, so the dash before byte 4 lands at index 8; the others
        // land at 13, 18 and 23, where isValidPresetUuid expects them.
        if (index == 4 || index == 6 || index == 8 || index == 10)
            text << "-";

        // Without the padding a byte below 16 would give one digit and the text would fall short
        // of 36 characters.
        text << juce::String::toHexString (bytes[index]).paddedLeft ('0', 2);
    }

    return text.toLowerCase();
}

juce::String getPresetUuidForWrite (const juce::File& existingFile, const juce::String& candidateUuid)
{
    if (isValidPresetUuid (candidateUuid))
        return candidateUuid;

    if (const auto existing = getPresetUuidFromXmlIfValid (existingFile); existing.isNotEmpty())
        return existing;

    return createPresetUuid();
}

juce::String getPresetUuidFromXmlIfValid (const juce::File& presetFile)
{
    if (const auto root = PresetXml::parseFile (presetFile))
    {
        const auto uuid = root->getStringAttribute (UUID_ATTRIBUTE);

        if (isValidPresetUuid (uuid))
            return uuid;
    }

    return {};
}

int getNextPresetVersion (const juce::File& existingFile)
{
    if (const auto root = PresetXml::parseFile (existingFile);
        root != nullptr && root->hasAttribute (VERSION_ATTRIBUTE))
    {
        const auto version = readLeadingInteger (root->getStringAttribute (VERSION_ATTRIBUTE));
        // Text without leading digits reads as 0 and so gives 1; at the int maximum the version
        // stays put, as adding 1 would overflow.
        return version < std::numeric_limits<int>::max() ? version + 1 : version;
    }

    return 1;
}

juce::File findPresetFileByXmlNameInDirectory (const juce::File& folder, const juce::String& presetName)
{
    if (! folder.isDirectory())
        return {};

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();

        // The match ignores case, so "A.XML" is considered too.
        if (! file.getFileName().matchesWildcard (PRESET_FILE_PATTERN, true))
            continue;

        if (const auto root = PresetXml::parseFile (file);
            root != nullptr && root->getStringAttribute (PRESET_NAME_ATTRIBUTE) == presetName)
            return file;
    }

    return {};
}

juce::String formatPresetTimestamp (const juce::Time& time)
{
    return time.toISO8601 (true);
}
