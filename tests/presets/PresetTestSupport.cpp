/*
 * Shared ground for the preset tests: a processor with both parameter trees, a fixture that gives
 * each test its own home and a fixed time zone, and helpers for files and golden texts. The
 * fixture sets up the home, then the zone, then the host, and takes them down in reverse. The
 * helpers keep no state and work on paths, so those that ask for preset folders need the temporary
 * home in place first.
 */
#include "presets/PresetTestSupport.h"

#include "dsp/crossfeed/CrossfeedValueTreeState.h"
#include "parameters/ParameterLayout.h"
#include "presets/PresetDirectoryManager.h"
#include "processor/PathConstants.h"

#include <cstdlib>
#include <ctime>

namespace PresetTest
{
// Members are built in the order the header declares them, so the main tree adds its parameters to
// this processor before the crossfeed tree does.
PresetHost::PresetHost()
    : mainTree (*this, nullptr, "Parameters", Parameters::createParameterLayout())
    , crossfeedTree (CrossfeedValueTreeState::create (*this))
{
}

PresetHost::~PresetHost() = default;

// Converts the value to the 0 to 1 range that parameters store, so a choice is set by its index:
// 2.0f picks index 2. The id must exist in the main tree.
void PresetHost::set (const juce::String& id, float realValue)
{
    auto* parameter = mainTree.getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
}

// The way back from the stored 0 to 1 value, so a result can differ from the value set by a
// rounding error.
float PresetHost::get (const juce::String& id) const
{
    auto* parameter = mainTree.getParameter (id);
    jassert (parameter != nullptr);
    return parameter->convertFrom0to1 (parameter->getValue());
}

void PresetTreeTest::SetUp()
{
    TemporaryHomeTest::SetUp();

    // Attribute lines wrap by length, and the length of a local time depends on its UTC offset.
    if (const auto* zone = std::getenv ("TZ"))
        previousTimeZone = zone;

    // An unset TZ and an empty one mean different things to the C library, so TearDown needs this
    // flag besides the saved text.
    hadTimeZone = std::getenv ("TZ") != nullptr;
    ::setenv ("TZ", "UTC", 1);
    ::tzset();

    // Built last, so that anything it looks up already sees the temporary home and UTC.
    host = std::make_unique<PresetHost>();
}

void PresetTreeTest::TearDown()
{
    // The host goes first, while the home it was built in still exists.
    host.reset();

    if (hadTimeZone)
        ::setenv ("TZ", previousTimeZone.c_str(), 1);
    else
        ::unsetenv ("TZ");

    ::tzset();
    TemporaryHomeTest::TearDown();
}

// Writes UTF-8 without changing line ends and hands the file back, so that a test can create and
// name it in one expression. Write errors are not reported here.
juce::File writeText (const juce::File& file, const juce::String& text)
{
    (void) file.getParentDirectory().createDirectory();
    (void) file.replaceWithText (text, false, false, nullptr);
    return file;
}

juce::File goldenFile (const juce::String& name)
{
    return juce::File (TESSARY_TEST_DATA_DIR).getChildFile ("presets").getChildFile (name);
}

::testing::AssertionResult matchesGolden (const juce::String& actual, const juce::String& goldenName,
                                          const std::map<juce::String, juce::String>& placeholders)
{
    const auto file = goldenFile (goldenName);

    // Writes the text with its placeholders put back, to review and take on as the golden file.
    if (std::getenv ("PRESET_GOLDEN_DUMP") != nullptr)
    {
        // The reverse of the replacement below: each value found in the text becomes its "{KEY}".
        // The comparison still runs afterwards, against the golden file as it stands.
        auto dumped = actual;
        for (const auto& [key, value] : placeholders)
            dumped = dumped.replace (value, "{" + key + "}");
        (void) juce::File (std::getenv ("PRESET_GOLDEN_DUMP"))
            .getChildFile (goldenName)
            .replaceWithText (dumped, false, false, nullptr);
    }

    if (! file.existsAsFile())
        return ::testing::AssertionFailure() << "missing golden file " << file.getFullPathName();

    juce::MemoryBlock bytes;
    (void) file.loadFileAsData (bytes);
    auto expected = bytes.toString();

    for (const auto& [key, value] : placeholders)
        expected = expected.replace ("{" + key + "}", value);

    // Compared as UTF-8, so that the reported index counts bytes and not characters.
    const auto expectedUtf8 = expected.toStdString();
    const auto actualUtf8 = actual.toStdString();

    if (expectedUtf8 == actualUtf8)
        return ::testing::AssertionSuccess();

    // If one text is the start of the other, this stops at the shorter length: "ab" against "abc"
    // gives 2.
    size_t index = 0;
    while (index < expectedUtf8.size() && index < actualUtf8.size() && expectedUtf8[index] == actualUtf8[index])
        ++index;

    return ::testing::AssertionFailure() << goldenName << " differs at byte " << index << "\n--- expected\n"
                                         << expectedUtf8 << "\n--- actual\n"
                                         << actualUtf8;
}

juce::File limiterUserFolder (const juce::String& group)
{
    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup (group);
    (void) folder.createDirectory();
    return folder;
}

juce::File crossfeedUserFolder()
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();
    return PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED");
}
} // namespace PresetTest
