/*
 * Moves parameter values between preset XML files and the live parameter trees, and writes
 * mirrored copies of limiter presets for a sibling group. A group preset stores values as root
 * attributes named after parameter ids; a full-state preset stores them in children with an id and
 * a value. Both loads check the location, parse, apply value by value into LoadCounts, and record
 * the preset as current only when the counts say success. Locked parameters are passed over, and a
 * factory preset's drive depends on the live drive mode. Mirroring takes its values from the live
 * tree, not from the source file.
 */
#include "presets/PresetService.h"

#include "presets/PresetDirectoryManager.h"
#include "presets/PresetFilenameUtils.h"
#include "presets/PresetHeader.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroupManager.h"
#include "presets/PresetRoots.h"
#include "presets/PresetSyncMapper.h"
#include "presets/PresetWriteTarget.h"
#include "presets/PresetXml.h"
#include "services/StoredNumber.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace
{
constexpr const char* CROSSFEED_CATEGORY = "CROSSFEED";
constexpr const char* CROSSFEED_PREFIX = "CROSSFEED_";
constexpr const char* CF_PREFIX = "CF_";
constexpr const char* FULL_STATE_CATEGORY = "FULL_STATE";
constexpr const char* DRIVE_ID = "drive";
constexpr const char* FACTORY_DRIVE_MODE_ID = "factory_drive_mode";
// In this mode a factory preset loads its drive as 0. It is also the mode assumed when the tree
// has no such parameter.
constexpr int FACTORY_DRIVE_MODE_NEUTRAL = 1;
constexpr int FACTORY_DRIVE_MODE_MAX = 2;
constexpr float LOCK_ON_THRESHOLD = 0.5f;
constexpr float BOOL_ON_THRESHOLD = 0.5f;
constexpr float DEFAULT_THRESHOLD_DB = 0.0f;

constexpr const char* NAME_ATTRIBUTE = "name";
constexpr const char* GROUP_ATTRIBUTE = "parameterGroupId";
constexpr const char* IS_FACTORY_ATTRIBUTE = "isFactory";
constexpr const char* ID_ATTRIBUTE = "id";
constexpr const char* VALUE_ATTRIBUTE = "value";
constexpr const char* SYNCED_FROM_ATTRIBUTE = "syncedFrom";

constexpr const char* CURRENT_NAME_PROPERTY = "currentPresetName";
constexpr const char* CURRENT_CATEGORY_PROPERTY = "currentPresetCategory";
constexpr const char* CURRENT_PATH_PROPERTY = "currentPresetFilePath";
constexpr const char* CURRENT_DIRTY_PROPERTY = "currentPresetDirty";

constexpr const char* PARSE_FAILED = "Failed to parse XML file: ";
constexpr const char* OUTSIDE_ROOTS = "Preset file is outside the preset folders: ";
constexpr const char* CROSSFEED_TREE_MISSING = "Verevoved VTS unavailable for category: ";
constexpr const char* NO_GROUP_PARAMETERS = "No parameters found for group: ";
constexpr const char* NO_VALUE_TREE = "Failed to create ValueTree from XML: ";

struct GroupAlias
{
    const char* alias;
    const char* canonical;
};

// Matched exactly, case included, before the plain upper-casing. Only global, multiband and safety
// gain a different name here: "global" becomes GLOBAL_COLUMN, where upper-casing alone would give
// GLOBAL.
constexpr std::array<GroupAlias, 14> GROUP_ALIASES { { { "vesk_pass1_l1", "VESK_PASS1_L1" },
                                                       { "vesk_pass1_l2", "VESK_PASS1_L2" },
                                                       { "simple_l1", "SIMPLE_L1" },
                                                       { "simple_l2", "SIMPLE_L2" },
                                                       { "standard_l1", "STANDARD_L1" },
                                                       { "standard_l2", "STANDARD_L2" },
                                                       { "enhanced_l1", "ENHANCED_L1" },
                                                       { "enhanced_l2", "ENHANCED_L2" },
                                                       { "soft_column", "SOFT_COLUMN" },
                                                       { "global", "GLOBAL_COLUMN" },
                                                       { "multiband", "MULTIBAND_COLUMN" },
                                                       { "safety", "SAFETY_COLUMN" },
                                                       { "drive_reduction", "DRIVE_REDUCTION" },
                                                       { "meter_container", "METER_CONTAINER" } } };

constexpr const char* POSTDSPEQ_ALIAS = "postdspeq";
constexpr const char* POSTDSPEQ_CANONICAL = "POSTDSPEQ";

// A preset without these implies 0 dB: older presets predate the second slot's threshold.
constexpr std::array<const char*, 3> IMPLIED_ZERO_THRESHOLDS { "thresholdLimiter2Slot1", "standardThresholdL2S1",
                                                               "enhancedThresholdL2S1" };

struct LockPair
{
    const char* parameterId;
    const char* lockId;
};

constexpr std::array<LockPair, 3> LOCK_PAIRS {
    { { "input", "input_lock" }, { "output", "output_lock" }, { "drive", "drive_lock" } }
};

bool isImpliedZeroThreshold (const juce::String& id)
{
    for (const auto* threshold : IMPLIED_ZERO_THRESHOLDS)
        if (id == threshold)
            return true;

    return false;
}

// getIntValue reads the leading integer and has no failure result: "3.7" gives 3, "12abc" gives
// 12, and text without a leading number gives 0.
int readInteger (const juce::String& text)
{
    return text.getIntValue();
}

// Takes a position from 0 to 1, not a real value, so callers convert through the parameter's range
// first.
void setNormalised (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.setValueNotifyingHost (normalised);
}

// An existing name attribute is taken even when empty; only a missing one gives way to the file
// name.
juce::String displayNameOf (const juce::XmlElement& root, const juce::File& file)
{
    const auto name = root.hasAttribute (NAME_ATTRIBUTE) ? root.getStringAttribute (NAME_ATTRIBUTE)
                                                         : file.getFileNameWithoutExtension();
    return PresetFilenameUtils::stripIdToken (name);
}

/** What reading one stored value did to its parameter. */
enum class Reading
{
    applied,
    absent,    ///< no value for it, or a parameter of a kind presets do not carry
    unreadable ///< a value that is no number the parameter can take; the parameter kept its own
};

/** The counters of a load. */
struct LoadCounts
{
    int applied = 0;
    int skipped = 0;
    int unreadable = 0;

    // An absent value is counted nowhere, so it neither helps nor fails a load.
    void add (Reading reading)
    {
        if (reading == Reading::applied)
            ++applied;
        else if (reading == Reading::unreadable)
            ++unreadable;
    }

    // Values held back by a lock count towards success: nothing applied and two skipped succeeds,
    // nothing applied and five unreadable fails. No error message is set for such a failure.
    PresetOperationResult toResult() const
    {
        PresetOperationResult result;
        result.success = applied > 0 || skipped > 0;
        result.parameterCount = applied;
        result.unreadableCount = unreadable;
        return result;
    }
};

// The parameter's own conversion snaps to the range's legal values first (bools from 0.5 up,
// rounded choice indices), which is what a stored real value means. It also limits an infinity to
// the range's end; a NaN it would pass through.
Reading applyRealValue (juce::RangedAudioParameter& parameter, std::optional<float> realValue)
{
    if (! realValue.has_value())
        return Reading::unreadable;

    setNormalised (parameter, parameter.convertTo0to1 (*realValue));
    return Reading::applied;
}

// Carries "no number" through the narrowing to float, so that callers can tell it from a stored 0.
std::optional<float> toFloat (std::optional<double> number)
{
    if (! number.has_value())
        return std::nullopt;

    return static_cast<float> (*number);
}

// Bools, ints and choices are integer text, where "nan" is no number and reads as 0 like any
// other; only the decimal reading of a float can meet a NaN.
Reading applyAttribute (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                        const juce::XmlElement* element)
{
    if (element == nullptr || parameter == nullptr)
        return Reading::absent;

    // A missing attribute normally leaves the parameter alone. The exception is a float parameter
    // under one of the implied thresholds: a preset without standardThresholdL2S1 sets it to 0 dB
    // and counts it as applied, so the previous preset's value does not linger.
    if (! element->hasAttribute (attributeName))
    {
        auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter);

        if (floatParameter == nullptr || ! isImpliedZeroThreshold (attributeName))
            return Reading::absent;

        setNormalised (*floatParameter, floatParameter->getNormalisableRange().convertTo0to1 (DEFAULT_THRESHOLD_DB));
        return Reading::applied;
    }

    const auto text = element->getStringAttribute (attributeName);

    // Any non-zero integer is on. Words are not understood: "true" has no leading number, reads as
    // 0 and turns the parameter off.
    if (auto* boolParameter = dynamic_cast<juce::AudioParameterBool*> (parameter))
    {
        setNormalised (*boolParameter, readInteger (text) != 0 ? 1.0f : 0.0f);
        return Reading::applied;
    }

    if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
    {
        const auto number = toFloat (StoredNumber::readDecimal (text));

        if (! number.has_value())
            return Reading::unreadable;

        // Limited before the conversion, which expects a value within the range: with a range of
        // -30 to 0, a stored 6 is set as 0.
        const auto& range = floatParameter->getNormalisableRange();
        setNormalised (*floatParameter, range.convertTo0to1 (juce::jlimit (range.start, range.end, *number)));
        return Reading::applied;
    }

    if (auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (parameter))
    {
        const auto& range = intParameter->getNormalisableRange();
        const auto value = juce::jlimit (range.start, range.end, static_cast<float> (readInteger (text)));
        setNormalised (*intParameter, range.convertTo0to1 (value));
        return Reading::applied;
    }

    if (auto* choiceParameter = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        // The stored value is an index, not a label. With three choices a stored 7 becomes 2; the
        // jmax keeps the upper limit from falling to -1 when the list is empty.
        const auto index = juce::jlimit (0, juce::jmax (0, choiceParameter->choices.size() - 1),
                                         element->getIntAttribute (attributeName));
        setNormalised (*choiceParameter,
                       choiceParameter->getNormalisableRange().convertTo0to1 (static_cast<float> (index)));
        return Reading::applied;
    }

    return Reading::absent;
}

PresetSaveResult failedSave (const juce::String& message)
{
    PresetSaveResult result;
    result.errorMessage = message;
    return result;
}
} // namespace

// Brings ids to one spelling so that groups can be compared and looked up. An id without an alias
// is just upper-cased: "color" gives COLOR, and an empty id stays empty.
juce::String PresetService::toCanonicalGroupId (const juce::String& groupId)
{
    for (const auto& alias : GROUP_ALIASES)
        if (groupId == alias.alias)
            return alias.canonical;

    if (groupId.toLowerCase() == POSTDSPEQ_ALIAS)
        return POSTDSPEQ_CANONICAL;

    return groupId.toUpperCase();
}

// The underscore is part of both prefixes: "cf_left" and "crossfeed" match, "CROSSFEEDER" does
// not.
bool PresetService::isCrossfeedCategory (const juce::String& categoryOrGroupId)
{
    const auto upper = categoryOrGroupId.toUpperCase();
    return upper == CROSSFEED_CATEGORY || upper.startsWith (CROSSFEED_PREFIX) || upper.startsWith (CF_PREFIX);
}

// Writes the forms applyAttribute reads back: 1 or 0 for a bool, integer text for an int, decimal
// text for a float, the index for a choice. Because a choice is stored by position, reordering its
// options changes what saved presets mean. A null argument or another kind of parameter writes
// nothing.
void PresetService::saveParameterToXml (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                                        juce::XmlElement* element)
{
    if (element == nullptr || parameter == nullptr)
        return;

    // AudioParameterBool keeps its getValue private, so the call goes through the base class,
    // where it is public.
    if (auto* boolParameter = dynamic_cast<juce::AudioParameterBool*> (parameter))
        element->setAttribute (
            attributeName,
            static_cast<juce::AudioProcessorParameter*> (boolParameter)->getValue() >= BOOL_ON_THRESHOLD ? "1" : "0");
    else if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
        element->setAttribute (attributeName, juce::var (static_cast<double> (floatParameter->get())).toString());
    else if (auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (parameter))
        element->setAttribute (attributeName, juce::String (intParameter->get()));
    else if (auto* choiceParameter = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        element->setAttribute (attributeName, juce::String (choiceParameter->getIndex()));
}

// False covers both an absent and an unreadable value. An implied 0 dB threshold gives true
// although the element holds no such attribute.
bool PresetService::loadParameterFromXml (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                                          const juce::XmlElement* element)
{
    return applyAttribute (parameter, attributeName, element) == Reading::applied;
}

// A parameter outside the lock pairs is never locked, and one whose lock parameter is not in the
// tree counts as unlocked.
bool PresetService::isMeterParameterLockedForPresetLoad (const juce::String& parameterId,
                                                         juce::AudioProcessorValueTreeState& tree)
{
    for (const auto& pair : LOCK_PAIRS)
    {
        if (parameterId != pair.parameterId)
            continue;

        auto* lock = tree.getParameter (pair.lockId);

        if (lock == nullptr)
            return false;

        if (auto* boolLock = dynamic_cast<juce::AudioParameterBool*> (lock))
            return static_cast<juce::AudioProcessorParameter*> (boolLock)->getValue() >= LOCK_ON_THRESHOLD;

        // A lock of another kind is judged by its real value, so the normalised position is
        // converted back first.
        return lock->convertFrom0to1 (lock->getValue()) >= LOCK_ON_THRESHOLD;
    }

    return false;
}

// The result lies between 0 and 2. A choice gives its index; any other kind is rounded from its
// real value, so 1.6 gives 2.
int PresetService::getFactoryDriveMode (juce::AudioProcessorValueTreeState& tree)
{
    auto* mode = tree.getParameter (FACTORY_DRIVE_MODE_ID);

    if (mode == nullptr)
        return FACTORY_DRIVE_MODE_NEUTRAL;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (mode))
        return juce::jlimit (0, FACTORY_DRIVE_MODE_MAX, choice->getIndex());

    const auto rounded = std::lround (mode->convertFrom0to1 (mode->getValue()));
    return static_cast<int> (juce::jlimit<long> (0, FACTORY_DRIVE_MODE_MAX, rounded));
}

void PresetService::writeCurrentPresetProperties (juce::AudioProcessorValueTreeState& mainTree,
                                                  const juce::String& name, const juce::String& category,
                                                  const juce::String& filePath)
{
    // setProperty notifies only when the value changes, so a repeated load is silent.
    auto state = mainTree.state;
    // The local state is a ValueTree handle onto the same data as mainTree.state, so these writes
    // reach the live state. The null argument is the undo manager: the changes cannot be undone.
    // The dirty flag is cleared last, when name and path already describe the new preset.
    state.setProperty (CURRENT_NAME_PROPERTY, name, nullptr);
    state.setProperty (CURRENT_CATEGORY_PROPERTY, category, nullptr);
    state.setProperty (CURRENT_PATH_PROPERTY, filePath, nullptr);
    state.setProperty (CURRENT_DIRTY_PROPERTY, false, nullptr);
}

// Applies the group named inside the file and falls back to groupId when the file names none.
// groupId still matters after that: upper-cased, it is the category recorded for the current
// preset. A failure before the loop leaves the parameters and the recorded preset unchanged.
PresetOperationResult PresetService::loadParameterGroupPreset (const juce::File& presetFile,
                                                               const juce::String& groupId,
                                                               juce::AudioProcessorValueTreeState& mainTree,
                                                               juce::AudioProcessorValueTreeState* crossfeedTree)
{
    PresetOperationResult result;
    const auto path = presetFile.getFullPathName();

    if (! PresetRoots::isInsidePresetRoots (presetFile))
    {
        result.errorMessage = OUTSIDE_ROOTS + path;
        return result;
    }

    const auto root = PresetXml::parseFile (presetFile);

    if (root == nullptr)
    {
        result.errorMessage = PARSE_FAILED + path;
        return result;
    }

    const auto displayName = displayNameOf (*root, presetFile);
    auto fileGroup = root->getStringAttribute (GROUP_ATTRIBUTE);

    if (fileGroup.isEmpty())
        fileGroup = groupId.toUpperCase();

    const auto canonicalGroup = toCanonicalGroupId (fileGroup);
    const auto crossfeedGroup = isCrossfeedCategory (canonicalGroup);

    // Refused when either the request or the file asks for crossfeed and there is no tree for it.
    // The dereference below depends on this check.
    if ((isCrossfeedCategory (groupId) || crossfeedGroup) && crossfeedTree == nullptr)
    {
        result.errorMessage = CROSSFEED_TREE_MISSING + groupId;
        return result;
    }

    auto& target = crossfeedGroup ? *crossfeedTree : mainTree;
    // Compares the trees, not the category: a caller that passes one tree for both gets the lock
    // and drive rules below for crossfeed groups too.
    const auto loadsIntoCrossfeed = &target != &mainTree;
    const auto group = PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (canonicalGroup);

    if (group.parameterIds.empty())
    {
        result.errorMessage = NO_GROUP_PARAMETERS + canonicalGroup;
        return result;
    }

    const auto isFactory = root->getBoolAttribute (IS_FACTORY_ATTRIBUTE, false);
    LoadCounts counts;

    for (const auto& idText : group.parameterIds)
    {
        const juce::String id (idText);

        if (loadsIntoCrossfeed)
        {
            counts.add (applyAttribute (target.getParameter (id), id, root.get()));
            continue;
        }

        if (id != DRIVE_ID)
        {
            // A locked parameter counts as skipped only if the preset has a value for it;
            // otherwise a preset with nothing to offer would pass as a success.
            if (isMeterParameterLockedForPresetLoad (id, mainTree))
            {
                if (root->hasAttribute (id))
                    ++counts.skipped;

                continue;
            }

            counts.add (applyAttribute (mainTree.getParameter (id), id, root.get()));
            continue;
        }

        // Drive has its own path because its value can be overridden. A preset without it leaves
        // the current drive alone.
        if (! root->hasAttribute (id))
            continue;

        auto storedDrive = toFloat (StoredNumber::readDecimal (root->getStringAttribute (id)));

        if (isMeterParameterLockedForPresetLoad (id, mainTree))
        {
            ++counts.skipped;
            continue;
        }

        // Comes after the lock check, so a locked drive stays as it is. The mode is read from the
        // live tree. In neutral mode the stored value is replaced, even an unreadable one: a
        // factory preset with a drive of 4.5 loads 0, while in the other modes it loads 4.5.
        if (isFactory && getFactoryDriveMode (mainTree) == FACTORY_DRIVE_MODE_NEUTRAL)
            storedDrive = 0.0f;

        if (auto* drive = mainTree.getParameter (id))
            counts.add (applyRealValue (*drive, storedDrive));
    }

    result = counts.toResult();

    // A load that changed nothing must not claim the preset as the current one.
    if (result.success)
        writeCurrentPresetProperties (mainTree, displayName, groupId.toUpperCase(), path);

    return result;
}

// FULL_STATE_PARAMS drives the loop, not the file: an id in the file that is not on that list is
// ignored, and values are applied in the list's order.
PresetOperationResult PresetService::loadFullStatePreset (const juce::File& presetFile,
                                                          juce::AudioProcessorValueTreeState& mainTree)
{
    PresetOperationResult result;
    const auto path = presetFile.getFullPathName();

    if (! PresetRoots::isInsidePresetRoots (presetFile))
    {
        result.errorMessage = OUTSIDE_ROOTS + path;
        return result;
    }

    const auto root = PresetXml::parseFile (presetFile);

    if (root == nullptr)
    {
        result.errorMessage = PARSE_FAILED + path;
        return result;
    }

    const auto displayName = displayNameOf (*root, presetFile);
    const auto isFactory = root->getBoolAttribute (IS_FACTORY_ATTRIBUTE, false);

    // Serves only as a test of the root: the tree is thrown away, and the values are read from the
    // XML itself.
    if (! juce::ValueTree::fromXml (*root).isValid())
    {
        result.errorMessage = NO_VALUE_TREE + path;
        return result;
    }

    // A NaN is kept as no number, so that a later child with the same id still replaces it.
    std::map<juce::String, std::optional<float>> values;

    // Children missing either attribute are passed over. When an id is repeated, the last child in
    // document order wins.
    for (const auto* child : root->getChildIterator())
        if (child->hasAttribute (ID_ATTRIBUTE) && child->hasAttribute (VALUE_ATTRIBUTE))
            values[child->getStringAttribute (ID_ATTRIBUTE)] =
                toFloat (StoredNumber::readDecimal (child->getStringAttribute (VALUE_ATTRIBUTE)));

    LoadCounts counts;

    for (const auto& idText : PresetParameterGroups::FULL_STATE_PARAMS)
    {
        const juce::String id (idText);
        auto* parameter = mainTree.getParameter (id);
        const auto found = values.find (id);

        // No lock check is needed in this branch, since the implied thresholds are not among the
        // lockable ids.
        if (found == values.end())
        {
            if (isImpliedZeroThreshold (id) && parameter != nullptr)
                counts.add (applyRealValue (*parameter, DEFAULT_THRESHOLD_DB));

            continue;
        }

        if (isMeterParameterLockedForPresetLoad (id, mainTree))
        {
            ++counts.skipped;
            continue;
        }

        auto value = found->second;

        if (id == DRIVE_ID && isFactory && getFactoryDriveMode (mainTree) == FACTORY_DRIVE_MODE_NEUTRAL)
            value = 0.0f;

        // An id the tree does not know is counted nowhere.
        if (parameter != nullptr)
            counts.add (applyRealValue (*parameter, value));
    }

    result = counts.toResult();

    if (result.success)
        writeCurrentPresetProperties (mainTree, displayName, FULL_STATE_CATEGORY, path);

    return result;
}

namespace
{
constexpr const char* SYNCED_PARAMETERS_TAG = "PARAMETERS";
constexpr const char* FIRST_SLOT_MARK = "_L1";
constexpr const char* SECOND_SLOT_MARK = "_L2";
constexpr const char* SYNCED_SECOND_SLOT_ENABLE_ID = "enabledSimpleLimiter2Slot1";
constexpr std::array<const char*, 4> SECOND_SLOT_THRESHOLDS { "thresholdLimiter2Slot1", "thresholdSimpleLimiter2Slot1",
                                                              "standardThresholdL2S1", "enhancedThresholdL2S1" };
constexpr const char* ZERO_DB_TEXT = "0.0";

constexpr const char* NO_TARGET_PARAMETERS = "No parameters found for target group: ";
constexpr const char* NO_TARGET_DIRECTORY = "Could not create target directory for: ";
constexpr const char* NOTHING_SAVED = "No parameters saved for synced preset: ";
constexpr const char* WRITE_FAILED = "Failed to write synced preset file: ";
constexpr const char* NOT_A_MIRROR = "A preset of the same name that is not a mirrored copy exists: ";

bool isSecondSlotThreshold (const juce::String& id)
{
    for (const auto* threshold : SECOND_SLOT_THRESHOLDS)
        if (id == threshold)
            return true;

    return false;
}

// Tests for the attribute itself, whatever it holds. A file that cannot be parsed answers false
// and so is treated as a preset to be kept.
bool carriesSyncedFrom (const juce::File& file)
{
    const auto root = PresetXml::parseFile (file);
    return root != nullptr && root->hasAttribute (SYNCED_FROM_ATTRIBUTE);
}
} // namespace

// An empty answer can mean a missing file, one that cannot be parsed, or a preset that is no
// mirror. The existence test lets callers pass on the result of a search that found nothing.
juce::String PresetService::getSyncedFrom (const juce::File& presetFile)
{
    const auto root = presetFile.existsAsFile() ? PresetXml::parseFile (presetFile) : nullptr;
    return root != nullptr ? root->getStringAttribute (SYNCED_FROM_ATTRIBUTE) : juce::String();
}

// The checks come first: the target group has parameters, its folder exists or can be made and
// lies inside the roots, and no unrelated preset is in the way. Only then are identity, header and
// values put together, and the file is written last, so a refusal leaves the existing presets as
// they were.
PresetSaveResult PresetService::saveSyncedLimiterPreset (const juce::String& presetName,
                                                         const juce::String& sourceGroupId,
                                                         const juce::String& targetGroupId,
                                                         juce::AudioProcessorValueTreeState& mainTree)
{
    using PresetParameterGroups::PresetParameterGroupManager;

    const auto sourceId = toCanonicalGroupId (sourceGroupId);
    const auto targetId = toCanonicalGroupId (targetGroupId);
    const auto sourceGroup = PresetParameterGroupManager::getParameterGroup (sourceId);
    const auto targetGroup = PresetParameterGroupManager::getParameterGroup (targetId);

    if (targetGroup.parameterIds.empty())
        return failedSave (NO_TARGET_PARAMETERS + targetId);

    const auto sourceIsFirstSlot = sourceId.contains (FIRST_SLOT_MARK);
    const auto targetIsSecondSlot = targetId.contains (SECOND_SLOT_MARK);

    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup (targetId);

    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        if (! folder.createDirectory())
            return failedSave (NO_TARGET_DIRECTORY + targetId);

    // The check takes a file, so a name inside the folder is made up for it; nothing is created
    // under that name here.
    if (! PresetRoots::isInsidePresetRoots (folder.getChildFile ("probe.xml")))
        return failedSave (NO_TARGET_DIRECTORY + targetId);

    const auto sameNamed = findPresetFileByXmlNameInDirectory (folder, presetName);
    const auto hasSameNamed = sameNamed.existsAsFile();

    // The sibling folder may hold a preset the user saved there under the same name: only a file of
    // the pair may be replaced, that is a mirror, or the file the source preset was mirrored from.
    const auto sourceFile = findPresetFileByXmlNameInDirectory (
        PresetDirectoryManager::getInstance().getDirectoryForGroup (sourceId), presetName);
    // Lets a mirror write back to its origin. If "Warm" was saved in SIMPLE_L1 and mirrored to
    // SIMPLE_L2, the file in SIMPLE_L2 names SIMPLE_L1 as its source; a sync from SIMPLE_L2 may
    // then replace the original, though that carries no mark of its own.
    const auto sourceIsMirrorOfTarget = toCanonicalGroupId (getSyncedFrom (sourceFile)) == targetId;

    if (hasSameNamed && ! carriesSyncedFrom (sameNamed) && ! sourceIsMirrorOfTarget)
    {
        auto refused = failedSave (NOT_A_MIRROR + sameNamed.getFullPathName());
        // Lets the caller tell this refusal from the other failures, which do not set the flag.
        refused.keptUnrelatedPreset = true;
        return refused;
    }

    // Taken once and used for the file name, the choice of target and the header, so that all
    // three carry the same identity.
    const auto identity = getPresetUuidForWrite (hasSameNamed ? sameNamed : juce::File(), {});
    const auto newFile =
        folder.getChildFile (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken (presetName, identity));

    const auto where = PresetWriteTarget::choose (sameNamed, newFile, identity, true);

    PresetHeader header;
    header.name = presetName;
    header.description = "User " + targetId + " preset (synced)";
    header.group = targetId;
    // This mark is what carriesSyncedFrom and getSyncedFrom look for at the next sync; without it
    // the copy would be taken for an unrelated preset.
    header.syncedFrom = sourceId;
    header.lookupId = targetId;
    header.replaced = where.replaced;
    header.uuid = identity;

    juce::XmlElement element (SYNCED_PARAMETERS_TAG);
    header.writeTo (element);

    std::set<std::string> sourceIds (sourceGroup.parameterIds.begin(), sourceGroup.parameterIds.end());
    const auto& mapper = PresetSyncMapper::getInstance();
    // The loop below walks the target's ids, so the map must be keyed by the target's slot: going
    // from L1 to L2, each L2 id is looked up in l2ToL1 to find the L1 id to read.
    const auto& counterparts = sourceIsFirstSlot ? mapper.l2ToL1 : mapper.l1ToL2;
    int written = 0;

    for (const auto& idText : targetGroup.parameterIds)
    {
        const juce::String id (idText);

        // A second-slot copy enables its slot whatever the live switch says.
        if (targetIsSecondSlot && id == SYNCED_SECOND_SLOT_ENABLE_ID)
        {
            element.setAttribute (id, "1");
            ++written;
            continue;
        }

        // Tested before the counterpart lookup, so that no mapped first-slot threshold is copied
        // across. SIMPLE_L1 to SIMPLE_L2 writes 0.0; when the source is not a first slot, the
        // target's own live value is kept.
        if (targetIsSecondSlot && isSecondSlotThreshold (id))
        {
            auto* own = mainTree.getParameter (id);

            if (sourceIsFirstSlot || own == nullptr)
                element.setAttribute (id, ZERO_DB_TEXT);
            else
                saveParameterToXml (own, id, &element);

            ++written;
            continue;
        }

        const auto found = counterparts.find (idText);
        const auto counterpart = found != counterparts.end() ? found->second : std::string();

        // The counterpart must be in the map, in the source group and in the tree. Its value is
        // stored under the target's id, which is what makes the copy load into the other slot. If
        // one of these fails, the target's own live value is written, provided the tree has that
        // parameter.
        if (auto* source = mainTree.getParameter (juce::String (counterpart));
            ! counterpart.empty() && sourceIds.count (counterpart) > 0 && source != nullptr)
        {
            saveParameterToXml (source, id, &element);
            ++written;
        }
        else if (auto* own = mainTree.getParameter (id))
        {
            saveParameterToXml (own, id, &element);
            ++written;
        }
    }

    // Returns before the write, so that an existing file is not replaced by a header without
    // values.
    if (written == 0)
        return failedSave (NOTHING_SAVED + targetId);

    if (! where.write (element))
        return failedSave (WRITE_FAILED + where.target.getFullPathName());

    PresetSaveResult result;
    result.success = true;
    result.parameterCount = written;
    result.filePath = where.target.getFullPathName();
    return result;
}
