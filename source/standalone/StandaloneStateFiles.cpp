/*
 * Names the standalone application's state files and carries XML between them and memory. Reading
 * passes through XmlGuard, and content that yields no root element is handed to moveAside before
 * the caller gets null. readRootElementOrCreate builds on that, so a writer can start from the old
 * element or a new one and pass it to writeElement. The integer parser stands apart and touches no
 * file.
 */
#include "standalone/StandaloneStateFiles.h"

#include "processor/PathConstants.h"
#include "services/UserFileWriter.h"
#include "services/XmlGuard.h"

#include <charconv>
#include <limits>

namespace StandaloneStateFiles
{
namespace
{
juce::File getStateFolder()
{
    return PathConstants::getProductDirectory().getChildFile ("state");
}
} // namespace

juce::File getPluginStateFile()
{
    return getStateFolder().getChildFile ("plugin_state.bin");
}
juce::File getAudioDeviceStateFile()
{
    return getStateFolder().getChildFile ("audio_device_state.xml");
}
juce::File getWindowStateFile()
{
    return getStateFolder().getChildFile ("window_state.xml");
}

std::unique_ptr<juce::XmlElement> readRootElement (const juce::File& file)
{
    // The files are ours, but anything may have been written into them: they are read through
    // the same guard as every other XML from outside.
    auto root = XmlGuard::parseFile (file);

    // An empty file stays where it is, as it holds nothing to recover; a missing file or a folder
    // is ruled out by existsAsFile.
    if (root == nullptr && file.existsAsFile() && file.getSize() > 0)
        moveAside (file);

    return root;
}

void moveAside (const juce::File& file)
{
    [[maybe_unused]] const auto moved = UserFileWriter::moveAside (file);
}

std::unique_ptr<juce::XmlElement> readRootElementOrCreate (const juce::File& file, const juce::String& tagName)
{
    if (auto existing = readRootElement (file))
        return existing;

    return std::make_unique<juce::XmlElement> (tagName);
}

juce::Result writeElement (const juce::XmlElement& element, const juce::File& file)
{
    return UserFileWriter::replaceWithXml (file, element);
}

int parseLeadingInteger (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    auto position = utf8.find_first_not_of (" \t\r\n");

    if (position == std::string::npos)
        return 0;

    bool negative = false;

    // std::from_chars accepts no plus sign, so the sign is read here and only digits reach it; a
    // second sign, as in "+-5", leaves no digits and gives 0.
    if (utf8[position] == '+' || utf8[position] == '-')
    {
        negative = utf8[position] == '-';
        ++position;
    }

    std::int64_t magnitude = 0;
    const auto* begin = utf8.data() + position;
    const auto* end = utf8.data() + utf8.size();
    const auto* digitsEnd = begin;

    while (digitsEnd != end && *digitsEnd >= '0' && *digitsEnd <= '9')
        ++digitsEnd;

    if (digitsEnd == begin)
        return 0;

    const auto [parsedEnd, error] = std::from_chars (begin, digitsEnd, magnitude);
    constexpr auto LIMIT = static_cast<std::int64_t> (std::numeric_limits<int>::max());

    // Large values stop at the limit instead of wrapping: "3000000000" gives 2147483647, and with
    // a minus sign -2147483647.
    if (error == std::errc::result_out_of_range || parsedEnd != digitsEnd || magnitude > LIMIT)
        magnitude = LIMIT;

    return static_cast<int> (negative ? -magnitude : magnitude);
}
} // namespace StandaloneStateFiles
