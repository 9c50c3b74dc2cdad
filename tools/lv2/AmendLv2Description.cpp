// Corrects the parameter statements of the LV2 description (dsp.ttl) that JUCE 7.0.5's manifest
// helper writes, in place. That helper writes every parameter as a float: a whole-number parameter
// reached hosts as a continuous range, and the scale points of an enumeration carry normalised
// values (0, 0.333, 0.667, 1) beside a range in the parameter's own units (0 to 3), so a host that
// offers the named entries sent a value the plug-in reads as another entry.
//
//     AmendLv2Description <bundle>/dsp.ttl
//
// The whole-number parameters come from the main tree's own declarations; an error leaves the file
// as it was and fails the build.

#include "parameters/ParameterLayout.h"
#include "support/BareAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>

namespace
{
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;

constexpr const char* STATEMENT_SEPARATOR = "\n\n";
constexpr const char* PARAMETER_TYPE_LINE = "\ta lv2:Parameter ;";
constexpr const char* SUBJECT_PREFIX = "plug:";
constexpr const char* RANGE_LINE_PREFIX = "\trdfs:range ";
constexpr const char* MINIMUM_KEY = "lv2:minimum ";
constexpr const char* MAXIMUM_KEY = "lv2:maximum ";
constexpr const char* ENUMERATION_PREFIX = "\tlv2:portProperty lv2:enumeration";
constexpr const char* SCALE_POINT_VALUE_PREFIX = "\t\trdf:value ";

/** Holds the main parameter tree as the processor does, so that its parameters can be listed. */
struct ParameterTreeOwner final : TessaryTest::BareAudioProcessor
{
    ParameterTreeOwner()
        : tree (*this, nullptr, "Parameters", Parameters::createParameterLayout())
    {
    }

    juce::AudioProcessorValueTreeState tree;
};

struct IntegerRange
{
    int minimum;
    int maximum;
    int defaultValue;
};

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

/** The statement of a whole-number parameter: JUCE's subject, type, label and group lines, then an
    integer range in place of the float range and of any enumeration. */
bool describeAsInteger (juce::StringArray& lines, const IntegerRange& range, juce::String& error)
{
    const auto rangeLine = [&lines]
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith (RANGE_LINE_PREFIX))
                return i;
        return -1;
    }();

    double writtenMinimum = 0.0;
    double writtenMaximum = 0.0;
    if (rangeLine < 0 || ! readNumber (lines, MINIMUM_KEY, writtenMinimum)
        || ! readNumber (lines, MAXIMUM_KEY, writtenMaximum))
    {
        error = "no range";
        return false;
    }

    if (writtenMinimum != range.minimum || writtenMaximum != range.maximum)
    {
        error = "its range " + formatNumber (writtenMinimum) + " to " + formatNumber (writtenMaximum)
                + " is not the declared " + juce::String (range.minimum) + " to " + juce::String (range.maximum);
        return false;
    }

    lines.removeRange (rangeLine, lines.size() - rangeLine);
    lines.add ("\trdfs:range atom:Int ;");
    lines.add ("\tlv2:default " + juce::String (range.defaultValue) + " ;");
    lines.add ("\tlv2:minimum " + juce::String (range.minimum) + " ;");
    lines.add ("\tlv2:maximum " + juce::String (range.maximum) + " ;");
    lines.add ("\tlv2:portProperty lv2:integer .");
    return true;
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

std::map<juce::String, IntegerRange> findIntegerParameters()
{
    ParameterTreeOwner owner;
    std::map<juce::String, IntegerRange> integers;

    for (auto* parameter : owner.getParameters())
        if (auto* integer = dynamic_cast<juce::AudioParameterInt*> (parameter))
        {
            const auto& range = integer->getNormalisableRange();
            const auto defaultValue = integer->convertFrom0to1 (parameter->getDefaultValue());
            integers[integer->getParameterID()] = { juce::roundToInt (range.start), juce::roundToInt (range.end),
                                                    juce::roundToInt (defaultValue) };
        }

    return integers;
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

    const auto integers = findIntegerParameters();
    std::set<juce::String> described;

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
        juce::String error;
        bool amended = false;

        if (const auto integer = integers.find (id); integer != integers.end())
        {
            amended = describeAsInteger (lines, integer->second, error);
            described.insert (id);
        }
        else if (isEnumeration (lines))
        {
            amended = giveScalePointsTheirValues (lines, error);
        }
        else
        {
            continue;
        }

        if (! amended)
            return fail (file, "parameter " + id + ": " + error);

        statement = lines.joinIntoString ("\n");
    }

    for (const auto& [id, range] : integers)
        if (described.count (id) == 0)
            return fail (file, "no statement for the whole-number parameter " + id);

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

    // The parameter tree starts a timer, which wants the message loop's machinery.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return amend (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
}
