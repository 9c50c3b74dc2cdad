/*
 * Pins the parameter layout that hosts and saved states depend on. Helpers turn a parameter object
 * into facts that can be compared with table text: its demangled class, its value type and its
 * value in real units. The tests walk the host's parameter list and compare it with rows of the
 * data tables, or look up chosen identifiers in the tree and write normalised values to them. The
 * column enum indexes the cells of a row, so its order has to follow the order of the columns in
 * the table.
 */
#include "parameters/ParameterLayout.h"
#include "parameters/ParameterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <set>

namespace
{
// Columns of parameters/layout.tsv.
enum Column
{
    POSITION,
    ID,
    NAME,
    CLASS,
    VALUE_TYPE,
    MIN,
    MAX,
    STEP,
    SKEW,
    DEFAULT,
    AUTOMATABLE,
    META,
    VERSION_HINT,
    CHOICES,
    // Enumerators count from 0, so this equals the number of columns before it, 14. A row with any
    // other number of cells is rejected before its cells are read.
    NUM_COLUMNS
};

constexpr double SKEW_TOLERANCE = 1.0e-5;
constexpr double DEFAULT_TOLERANCE = 1.0e-6;

// Applying typeid to a reference of a polymorphic type gives the class of the actual object, not
// of the declared base.
std::string demangledClassName (const juce::AudioProcessorParameter& parameter)
{
    int status = 0;
    const char* mangled = typeid (parameter).name();
    // The demangler allocates its result with malloc, so the pointer has to be released with free
    // rather than delete. On failure the status is not 0 and the mangled name is returned instead.
    std::unique_ptr<char, decltype (&std::free)> demangled (abi::__cxa_demangle (mangled, nullptr, nullptr, &status),
                                                            &std::free);
    return status == 0 ? std::string (demangled.get()) : std::string (mangled);
}

// The subclasses live inside the layout function, so their demangled names carry it as scope.
bool isOfClass (const juce::AudioProcessorParameter& parameter, const std::string& expectedClass)
{
    const auto actual = demangledClassName (parameter);

    // Library classes are compared by their full name, since they have no enclosing function in
    // their scope.
    if (expectedClass.rfind ("juce::", 0) == 0)
        return actual == expectedClass;

    // Only the end of the name is compared, so whatever namespace or return type the demangler
    // puts in front of the function does not matter. The length check keeps the subtraction from
    // wrapping around when the name is shorter than the suffix.
    const std::string suffix = "createParameterLayout()::" + expectedClass;
    return actual.size() >= suffix.size() && actual.compare (actual.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Local subclasses answer with the type of the JUCE class they derive from, because dynamic_cast
// also accepts derived objects. The four classes are siblings, so the order of the tests has no
// effect.
std::string valueTypeOf (const juce::AudioProcessorParameter& parameter)
{
    if (dynamic_cast<const juce::AudioParameterFloat*> (&parameter) != nullptr)
        return "float";
    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return "bool";
    if (dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr)
        return "choice";
    if (dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr)
        return "int";
    return "unknown";
}

// The parameter's own current value in its own units, before anything has changed it.
double ownValue (const juce::RangedAudioParameter& parameter)
{
    if (auto* f = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return f->get();
    if (auto* b = dynamic_cast<const juce::AudioParameterBool*> (&parameter))
        return b->get() ? 1.0 : 0.0;
    if (auto* c = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return c->getIndex();
    if (auto* i = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
        return i->get();
    // NaN is not near any number, so a parameter of an unexpected type fails the comparison of
    // defaults instead of passing by chance.
    return std::nan ("");
}

// GoogleTest builds a new fixture for each test, so values written by one test cannot reach the
// defaults that another one reads.
class ParameterLayoutTest : public ::testing::Test
{
protected:
    TessaryTest::ParameterHostProcessor processor;

    juce::RangedAudioParameter& parameter (const juce::String& identifier)
    {
        auto* p = processor.parameters.getParameter (identifier);
        EXPECT_NE (p, nullptr) << identifier;
        return *p;
    }
};

TEST_F (ParameterLayoutTest, EveryParameterMatchesItsTableRow)
{
    const auto rows = TessaryTest::readDataTable ("parameters/layout.tsv");
    const auto& hostParameters = processor.getParameters();

    // Both sizes are checked first, so that a missing row or an extra parameter is reported as
    // such and not as a long list of mismatches.
    ASSERT_EQ (rows.size(), static_cast<size_t> (Parameters::NUM_PARAMETERS));
    ASSERT_EQ (hostParameters.size(), Parameters::NUM_PARAMETERS);

    for (const auto& row : rows)
    {
        ASSERT_EQ (row.size(), static_cast<size_t> (NUM_COLUMNS));
        SCOPED_TRACE ("position " + row[POSITION] + " '" + row[ID] + "'");

        // Positions in the table count from 1 and host indices from 0, so position 1 becomes index
        // 0. The JUCE array returns null for an index outside its bounds, which the assertion
        // below catches.
        const int index = std::stoi (row[POSITION]) - 1;
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[index]);
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getParameterID().toStdString(), row[ID]);
        EXPECT_EQ (p->getParameterIndex(), index);
        EXPECT_EQ (p->getName (1024).toStdString(), row[NAME]);
        EXPECT_TRUE (isOfClass (*p, row[CLASS])) << demangledClassName (*p) << " is not " << row[CLASS];
        EXPECT_EQ (valueTypeOf (*p), row[VALUE_TYPE]);
        EXPECT_EQ (p->isAutomatable(), row[AUTOMATABLE] == "true");
        EXPECT_EQ (p->isMetaParameter(), row[META] == "true");
        EXPECT_EQ (p->getVersionHint(), std::stoi (row[VERSION_HINT]));
        EXPECT_TRUE (p->getLabel().isEmpty());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, static_cast<float> (TessaryTest::parseNumber (row[MIN])));
        EXPECT_FLOAT_EQ (range.end, static_cast<float> (TessaryTest::parseNumber (row[MAX])));
        EXPECT_FLOAT_EQ (range.interval, static_cast<float> (TessaryTest::parseNumber (row[STEP])));
        EXPECT_NEAR (range.skew, TessaryTest::parseNumber (row[SKEW]), SKEW_TOLERANCE);
        EXPECT_FALSE (range.symmetricSkew);

        // The tree may push an on-grid default through one normalise/denormalise round trip, which
        // moves it by a rounding error at most; a wrong literal is far outside that.
        const double expectedDefault = TessaryTest::parseNumber (row[DEFAULT]);
        // The tolerance is absolute up to a magnitude of 1 and relative above it: a default of
        // 0.02 may be off by 0.000001, a default of 300 by 0.0003.
        EXPECT_NEAR (ownValue (*p), expectedDefault, DEFAULT_TOLERANCE * std::max (1.0, std::abs (expectedDefault)));

        // Choice names are joined with the same separator that the table uses, so their order is
        // checked along with their spelling. For other types the last cell must be empty;
        // readDataTable puts that cell back when getline drops it.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p))
            EXPECT_EQ (choice->choices.joinIntoString ("|").toStdString(), row[CHOICES]);
        else
            EXPECT_TRUE (row[CHOICES].empty());
    }
}

TEST_F (ParameterLayoutTest, IdentifiersAreDistinctAndReachableThroughTheTree)
{
    std::set<juce::String> seen;

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        // Inserting into the set reports false for an identifier that is already there, which
        // exposes duplicates.
        EXPECT_TRUE (seen.insert (ranged->getParameterID()).second) << ranged->getParameterID();
        // Comparing pointers shows that the tree and the host list share one object, not two with
        // the same identifier.
        EXPECT_EQ (processor.parameters.getParameter (ranged->getParameterID()), ranged);
    }

    EXPECT_EQ (seen.size(), static_cast<size_t> (Parameters::NUM_PARAMETERS));
    EXPECT_EQ (processor.parameters.state.getType().toString(), "Parameters");
    // Read by the processor and the crossfeed hooks with a null check, but not a host-visible parameter.
    EXPECT_EQ (processor.parameters.getParameter ("macro_enabled"), nullptr);
}

TEST_F (ParameterLayoutTest, ClassAndValueTypeCounts)
{
    std::map<std::string, int> expectedByClass;

    for (const auto& row : TessaryTest::readDataTable ("parameters/classes.tsv"))
        expectedByClass[row[0]] = std::stoi (row[3]);

    // A class listed twice would share one map entry, so this counts distinct names.
    ASSERT_EQ (expectedByClass.size(), 12u);

    std::map<std::string, int> byClass;
    std::map<std::string, int> byValueType;

    for (auto* p : processor.getParameters())
    {
        ++byValueType[valueTypeOf (*p)];

        for (const auto& [className, count] : expectedByClass)
            if (isOfClass (*p, className))
                ++byClass[className];
    }

    // The subscript creates a zero for a class that no parameter matched, so an absent class shows
    // up as a wrong count.
    for (const auto& [className, count] : expectedByClass)
        EXPECT_EQ (byClass[className], count) << className;

    // The four counts add up to 261. Comparing whole maps also rejects an "unknown" entry, which
    // valueTypeOf would produce for another type.
    const std::map<std::string, int> expectedByValueType {
        { "float", 161 }, { "bool", 61 }, { "choice", 29 }, { "int", 10 }
    };
    EXPECT_EQ (byValueType, expectedByValueType);
}

TEST_F (ParameterLayoutTest, OffGridDefaultsReachHostsAndTheTreeSnapped)
{
    // Pairs the default written in the layout with the step it snaps to. On a grid that starts at
    // 0.001 and moves in steps of 0.01, for example, 0.02 lies 1.9 steps from the start, rounds to
    // 2 steps and becomes 0.021.
    struct Case
    {
        const char* identifier;
        float declared;
        float snapped;
    };

    const Case cases[] = {
        { "safety_attack", 0.0001f, 0.0f },
        { "attackSimpleLimiter1Slot1", 0.02f, 0.021f },
        { "attackSimpleLimiter2Slot1", 0.02f, 0.021f },
        { "attackLimiter1Slot1", 0.02f, 0.021f },
        { "lookaheadSimpleLimiter1Slot1", 0.3f, 0.301f },
        { "lookaheadLimiter2Slot1", 0.68f, 0.681f },
        { "standardLookaheadL1S1", 1.2f, 1.201f },
        { "enhancedLookaheadL2S1", 0.62f, 0.621f },
        { "standardAttackL1S1", 0.16f, 0.161f },
        { "standardAttackL2S1", 0.16f, 0.161f },
        { "enhancedAttackL1S1", 0.3f, 0.301f },
        { "enhancedAttackL2S1", 0.3f, 0.301f },
        // On the grid: the minimum itself, and a grid that starts at a whole number.
        { "attackLimiter2Slot1", 0.001f, 0.001f },
        { "spectrogram_perspective", 1.15f, 1.15f },
        { "inputLimiterRelease", 0.01f, 0.011f },
    };

    // Where the two values differ, the smallest gap is 0.0001, ten times this tolerance, so an
    // unsnapped default cannot pass for a snapped one.
    constexpr float GRID_TOLERANCE = 1.0e-5f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.identifier);
        juce::RangedAudioParameter& p = parameter (c.identifier);

        // An untouched parameter object still holds the declared value exactly. The normalised
        // default and the tree's raw value must both give the snapped one, so readers of the two
        // sides see slightly different numbers until something writes the parameter.
        EXPECT_EQ (dynamic_cast<juce::AudioParameterFloat&> (p).get(), c.declared);
        EXPECT_NEAR (p.convertFrom0to1 (p.getDefaultValue()), c.snapped, GRID_TOLERANCE);
        EXPECT_NEAR (processor.parameters.getRawParameterValue (c.identifier)->load(), c.snapped, GRID_TOLERANCE);
    }
}

// Every parameter of the layout has steps (bool, choice, int, a float its interval). A host may
// write any normalised value: it must read back the step it chose, which is what the saved tree
// holds, so that a restore gives back what the host read.
TEST_F (ParameterLayoutTest, AnOffStepWriteReadsBackAsTheStepThatARestoreGivesBack)
{
    constexpr float NORMALISED_TOLERANCE = 1.0e-6f;

    for (auto* hostParameter : processor.getParameters())
    {
        auto& p = dynamic_cast<juce::RangedAudioParameter&> (*hostParameter);
        SCOPED_TRACE (p.getParameterID());

        // Below, at and above the middle of a two-step parameter; between steps of the others.
        for (const float written : { 0.2087f, 0.5f, 0.7913f })
        {
            SCOPED_TRACE (written);
            p.setValueNotifyingHost (written);
            const float read = p.getValue();
            // The expected value goes to real units and back, which applies the snapping. For a
            // bool, 0.7913 becomes 1, so 1 must be read back and not 0.7913.
            EXPECT_NEAR (read, p.convertTo0to1 (p.convertFrom0to1 (written)), NORMALISED_TOLERANCE);

            // copyState returns a deep copy, so the write that follows does not alter the saved
            // tree.
            const auto saved = processor.parameters.copyState();
            // Moves the parameter to the far end, 0 to 1 or 1 to 0. Without this the last check
            // would pass even if restoring did nothing.
            p.setValueNotifyingHost (read < 0.5f ? 1.0f : 0.0f);
            processor.parameters.replaceState (saved);
            EXPECT_NEAR (p.getValue(), read, NORMALISED_TOLERANCE);
        }
    }
}

// Hosts step (and automate in steps) what a parameter declares discrete: a VST3 step count, an LV2
// enumeration or integer. Every bool, choice and int declares one step per value; floats glide.
TEST_F (ParameterLayoutTest, SteppedParametersDeclareOneStepPerValue)
{
    for (const auto& row : TessaryTest::readDataTable ("parameters/layout.tsv"))
    {
        SCOPED_TRACE (row[ID]);
        const auto& p = parameter (row[ID]);
        const auto& valueType = row[VALUE_TYPE];

        if (valueType == "float")
        {
            EXPECT_FALSE (p.isDiscrete());
            continue;
        }

        // Both ends of an integer range count: one that runs from 0 to 6, as current_language
        // does, has 6 - 0 + 1 = 7 values.
        const int values = valueType == "bool"     ? 2
                           : valueType == "choice" ? juce::StringArray::fromTokens (row[CHOICES], "|", "").size()
                                                   : std::stoi (row[MAX]) - std::stoi (row[MIN]) + 1;
        EXPECT_TRUE (p.isDiscrete());
        EXPECT_EQ (p.getNumSteps(), values);
    }
}

TEST_F (ParameterLayoutTest, SkewedReleaseRangesPutPointEightAtTheMiddle)
{
    for (const auto* identifier : { "outputLimiterRelease", "softSafetyLimiterReleaseMVP2" })
    {
        SCOPED_TRACE (identifier);
        auto& p = parameter (identifier);
        const auto& range = p.getNormalisableRange();

        // JUCE raises the normalised value to the power 1/skew. With this skew, 0.5 becomes about
        // 0.842, so 0.8 lies about 84 % of the way through the range yet sits at the middle of the
        // control.
        EXPECT_NEAR (range.skew, 4.0288053f, SKEW_TOLERANCE);
        EXPECT_FLOAT_EQ (range.interval, 0.0001f);
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), 0.8f, 1.0e-6f);
        EXPECT_NEAR (p.convertFrom0to1 (0.5f), 0.8f, 1.0e-6f);
        EXPECT_NEAR (range.convertTo0to1 (0.8f), 0.5f, 1.0e-6f);
    }
}

TEST_F (ParameterLayoutTest, ChoiceAndIntegerParametersStayInsideTheirEntries)
{
    auto& bypass = parameter ("bypass");
    EXPECT_TRUE (bypass.getName (100).isEmpty());
    EXPECT_EQ (bypass.getText (0.0f, 100), "in");
    EXPECT_EQ (bypass.getText (1.0f, 100), "out");

    auto& language = dynamic_cast<juce::AudioParameterInt&> (parameter ("current_language"));
    // The normalised ends land on the first and last value, which fixes the range at 0 to 6.
    language.setValueNotifyingHost (1.0f);
    EXPECT_EQ (language.get(), 6);
    language.setValueNotifyingHost (0.0f);
    EXPECT_EQ (language.get(), 0);

    auto& background = dynamic_cast<juce::AudioParameterChoice&> (parameter ("backgroundStyle"));
    // With 27 entries the last index is 26. The tree stores the index and not the name, so an
    // entry inserted earlier in the list would change what a saved index selects.
    EXPECT_EQ (background.choices.size(), 27);
    EXPECT_EQ (background.choices[23], "Plenara");
    EXPECT_EQ (background.choices[26], "Zephrin Pulse");

    auto& bufferLength = dynamic_cast<juce::AudioParameterInt&> (parameter ("veskMaxFilterBufferLength"));
    // The real value is normalised first, as a host would send it. An integer parameter snaps to
    // whole numbers, so 100.4 is stored as 100.
    bufferLength.setValueNotifyingHost (bufferLength.convertTo0to1 (100.4f));
    EXPECT_EQ (bufferLength.get(), 100);
}
} // namespace
