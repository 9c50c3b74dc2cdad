// Corrects the parameter statements of the LV2 description (dsp.ttl) that JUCE 7.0.5's manifest
// helper writes, in place. The scale points of an enumeration carry normalised values (0, 0.333,
// 0.667, 1) beside a range in the parameter's own units (0 to 3), so a host that offers the named
// entries sent a value the plug-in reads as another entry.
//
//     AmendLv2Description <bundle>/dsp.ttl
//
// An error leaves the file as it was and fails the build.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;

constexpr const char* STATEMENT_SEPARATOR = "\n\n";
constexpr const char* PARAMETER_TYPE_LINE = "\ta lv2:Parameter ;";
constexpr const char* SUBJECT_PREFIX = "plug:";
constexpr const char* MINIMUM_KEY = "lv2:minimum ";
constexpr const char* MAXIMUM_KEY = "lv2:maximum ";
constexpr const char* ENUMERATION_PREFIX = "\tlv2:portProperty lv2:enumeration";
constexpr const char* SCALE_POINT_VALUE_PREFIX = "\t\trdf:value ";

/** Whole numbers as JUCE writes them (no decimal point), anything else in full. */
juce::String formatNumber (double value)
{
    if (value == std::round (value))
        return juce::String ((juce::int64) value);

    return juce::String (value);
}

/** The number after key on the first line that holds it; false when no line does. */
bool readNumber (const juce::StringArray& lines, const char* key, double& value)
{
    for (const auto& line : lines)
        if (line.contains (key))
        {
            value = line.fromFirstOccurrenceOf (key, false, false).getDoubleValue();
            return true;
        }

    return false;
}

bool isEnumeration (const juce::StringArray& lines)
{
    return std::any_of (lines.begin(), lines.end(),
                        [] (const juce::String& line) { return line.startsWith (ENUMERATION_PREFIX); });
}

/** Gives the scale points of an enumeration, in order, the values of its steps in its own range. */
bool giveScalePointsTheirValues (juce::StringArray& lines, juce::String& error)
{
    double minimum = 0.0;
    double maximum = 0.0;
    if (! readNumber (lines, MINIMUM_KEY, minimum) || ! readNumber (lines, MAXIMUM_KEY, maximum))
    {
        error = "an enumeration without a range";
        return false;
    }

    juce::Array<int> valueLines;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith (SCALE_POINT_VALUE_PREFIX))
            valueLines.add (i);

    if (valueLines.size() < 2)
    {
        error = "an enumeration of fewer than two scale points";
        return false;
    }

    const auto lastStep = valueLines.size() - 1;
    for (int step = 0; step <= lastStep; ++step)
    {
        const auto value = minimum + (maximum - minimum) * (double) step / (double) lastStep;
        lines.set (valueLines[step], SCALE_POINT_VALUE_PREFIX + formatNumber (value) + " ;");
    }

    return true;
}

int fail (const juce::File& file, const juce::String& message)
{
    std::cerr << "AmendLv2Description: " << file.getFullPathName() << ": " << message << std::endl;
    return EXIT_FAILED;
}

int amend (const juce::File& file)
{
    if (! file.existsAsFile())
        return fail (file, "no such file");

    // JUCE writes one statement per paragraph.
    const auto text = file.loadFileAsString();
    juce::StringArray statements;
    for (int start = 0;;)
    {
        const auto end = text.indexOf (start, STATEMENT_SEPARATOR);
        statements.add (end < 0 ? text.substring (start) : text.substring (start, end));
        if (end < 0)
            break;
        start = end + juce::String (STATEMENT_SEPARATOR).length();
    }

    for (auto& statement : statements)
    {
        auto lines = juce::StringArray::fromLines (statement);
        if (lines.size() < 2 || ! lines[0].startsWith (SUBJECT_PREFIX) || lines[1] != PARAMETER_TYPE_LINE)
            continue;

        const auto id = lines[0].substring (juce::String (SUBJECT_PREFIX).length());
        if (! isEnumeration (lines))
            continue;

        juce::String error;
        if (! giveScalePointsTheirValues (lines, error))
            return fail (file, "parameter " + id + ": " + error);

        statement = lines.joinIntoString ("\n");
    }

    juce::TemporaryFile replacement (file);
    if (! replacement.getFile().replaceWithText (statements.joinIntoString (STATEMENT_SEPARATOR), false, false, "\n")
        || ! replacement.overwriteTargetFileWithTemporary())
        return fail (file, "cannot be written");

    return EXIT_OK;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: AmendLv2Description <bundle>/dsp.ttl" << std::endl;
        return EXIT_FAILED;
    }

    return amend (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
}
