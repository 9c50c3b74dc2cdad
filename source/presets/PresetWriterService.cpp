/*
 * Saves, resaves and deletes user presets as XML files. A save request is checked, routed to a
 * group and folder, and confirmed first when a preset of that name exists; then a header and the
 * current values from the parameter trees are written through PresetWriteTarget. A resave rewrites
 * the listed file in place, except that graph layouts go through the ordinary save by name.
 * Limiter-slot presets can also get a copy in the sibling slot's folder, and deletion removes such
 * a twin along with its partner. Results reach the interface through optional callbacks for
 * notices, confirmations and list changes.
 */
#include "presets/PresetWriterService.h"

#include "presets/PresetDeletionManifest.h"
#include "presets/PresetDirectoryManager.h"
#include "presets/PresetFilenameUtils.h"
#include "presets/PresetHeader.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroupManager.h"
#include "presets/PresetRoots.h"
#include "presets/PresetScanner.h"
#include "presets/PresetService.h"
#include "presets/PresetWriteTarget.h"
#include "presets/PresetXml.h"
#include "processor/PathConstants.h"
#include "ui/graphs/GraphLayoutState.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/locale/LocaleManager.h"

#include <array>

namespace
{
// Path separators and the characters Windows reserves in file names. The preset name becomes part
// of the file name, so one of these could change the path or make it invalid.
constexpr const char* REFUSED_NAME_CHARACTERS = "/<>:\"|?*\\";
constexpr const char* CROSSFEED_GROUP = "CROSSFEED";
constexpr const char* FULL_STATE_GROUP = "FULL_STATE";
constexpr const char* GRAPHS_FULL_GROUP = "GRAPHS_FULL";
constexpr const char* GRAPHS_SPLIT_GROUP = "GRAPHS_SPLIT";
constexpr const char* COLOR_GROUP = "COLOR";
constexpr const char* MOOD_GROUP = "MOOD_PRESET";
constexpr const char* DRIVE_REDUCTION_EDITOR_TYPE = "DRIVE_REDUCTION_EDITOR";
constexpr const char* DRIVE_REDUCTION_GROUP = "DRIVE_REDUCTION";
// Compared with the upper-cased preset type. The family name alone is not a group id:
// performSavePreset appends _L1 or _L2 to it.
constexpr std::array<const char*, 4> LIMITER_FAMILIES { "VESK_PASS1", "SIMPLE", "STANDARD", "ENHANCED" };
// These live as properties on the tree's state, not as parameters, so writeGroupParameters does
// not reach them and they need a writer of their own.
constexpr std::array<const char*, 8> PROFILE_PROPERTIES { "htProfile0Path", "htProfile1Path", "htProfile0Name",
                                                          "htProfile1Name", "htProfile0Ref",  "htProfile1Ref",
                                                          "profile0_blob",  "profile1_blob" };
constexpr const char* ENABLE_SECOND_SLOT_ID = "enabledSimpleLimiter2Slot1";
constexpr const char* PARAMETERS_TAG = "PARAMETERS";
constexpr const char* GRAPHS_TAG = "GRAPHS_PRESET";
constexpr const char* PARAM_TAG = "PARAM";
constexpr const char* GRAPH_LAYOUT_TAG = "GraphLayout";
constexpr const char* FULL_STATE_DEFAULT_DESCRIPTION = "User full state preset";
constexpr const char* GRAPHS_DEFAULT_DESCRIPTION = "User graph layout preset";
// Both separator styles are listed because the deletion checks search the path as plain text. The
// comparison is case-sensitive.
constexpr const char* USER_SLASH = "/USER/";
constexpr const char* FACTORY_SLASH = "/FACTORY/";
constexpr const char* USER_BACKSLASH = "\\USER\\";
constexpr const char* FACTORY_BACKSLASH = "\\FACTORY\\";
constexpr const char* MIRROR_REFUSED_KEY = "presetpanel_mirror_refused";
constexpr const char* MIRROR_FAILED_KEY = "presetpanel_mirror_failed";

juce::String userGroupDescription (const juce::String& group)
{
    return "User " + group + " preset";
}

bool isLimiterFamily (const juce::String& upperType)
{
    for (const auto* family : LIMITER_FAMILIES)
        if (upperType == family)
            return true;

    return false;
}

// Swaps the slot suffix and keeps its case: "SIMPLE_L1" becomes "SIMPLE_L2" and "simple_l2"
// becomes "simple_l1". A group without such a suffix comes back unchanged, so callers must make
// sure they hold a limiter slot before treating the result as a different group.
juce::String siblingSlot (const juce::String& group)
{
    if (group.endsWith ("_L1"))
        return group.dropLastCharacters (3) + "_L2";
    if (group.endsWith ("_L2"))
        return group.dropLastCharacters (3) + "_L1";
    if (group.endsWith ("_l1"))
        return group.dropLastCharacters (3) + "_l2";
    if (group.endsWith ("_l2"))
        return group.dropLastCharacters (3) + "_l1";
    return group;
}

juce::File crossfeedUserFolder()
{
    return PathConstants::getSharedCrossfeedPresetDirectory().getChildFile ("USER/CROSSFEED");
}

// Crossfeed presets live in a shared folder of their own; other groups are resolved by the
// directory manager. The comparison is exact, so the id has to arrive as upper-case "CROSSFEED" to
// take the first branch.
juce::File parameterGroupFolder (const juce::String& groupId)
{
    return groupId == CROSSFEED_GROUP ? crossfeedUserFolder()
                                      : PresetDirectoryManager::getInstance().getDirectoryForGroup (groupId);
}

bool ensureFolder (const juce::File& folder)
{
    if (folder.getFullPathName().isNotEmpty() && folder.isDirectory())
        return true;

    // The folder is tested again after creation, so true means it is really there and not merely
    // that the create call reported no error.
    return folder.createDirectory().wasOk() && folder.isDirectory();
}

const char* panelFolderName (GraphLayout::PanelMode mode)
{
    return mode == GraphLayout::PanelMode::split ? "SPLIT" : "FULL";
}

// Writes one parameter's value; false when the parameter is of none of the four kinds.
bool writeParameter (juce::RangedAudioParameter& parameter, const juce::String& id, juce::XmlElement& element,
                     bool secondSlotEnabled)
{
    const auto isKnownKind = dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr
                             || dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr
                             || dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr
                             || dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr;

    // Returning false keeps the parameter out of the written count, which the callers compare with
    // zero to detect a preset without content.
    if (! isKnownKind)
        return false;

    // A second-slot preset stores its enable switch as on, whatever the switch's current value.
    // The other parameters, and this one in a first-slot save, are stored as they stand.
    if (secondSlotEnabled && id == ENABLE_SECOND_SLOT_ID
        && dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        element.setAttribute (id, "1");
    else
        PresetService::saveParameterToXml (&parameter, id, &element);

    return true;
}

// Writes the parameters of a group as attributes and returns how many were written. Ids the tree
// does not know are skipped without an error: a list of 12 ids of which 10 exist returns 10.
// Callers treat 0 as a failed save.
int writeGroupParameters (juce::XmlElement& element, const std::vector<std::string>& ids,
                          juce::AudioProcessorValueTreeState& tree, bool secondSlotEnabled)
{
    int written = 0;

    for (const auto& idText : ids)
    {
        const juce::String id (idText);

        if (auto* parameter = tree.getParameter (id);
            parameter != nullptr && writeParameter (*parameter, id, element, secondSlotEnabled))
            ++written;
    }

    return written;
}

void writeProfileProperties (juce::XmlElement& element, const juce::AudioProcessorValueTreeState& tree)
{
    // A property missing from the state yields an empty string, so the file carries all eight
    // attributes either way.
    for (const auto* property : PROFILE_PROPERTIES)
        element.setAttribute (property, tree.state.getProperty (property).toString());
}

// The full state as a copy of the main tree's state type with one PARAM per parameter, each value
// the parameter's real value as a double.
std::unique_ptr<juce::XmlElement> buildFullStateElement (juce::AudioProcessorValueTreeState& tree, int& count)
{
    // Only the type is taken from the live state. Starting from an empty tree keeps the state's
    // own properties and unlisted parameters out of the preset.
    juce::ValueTree copy (tree.state.getType());
    count = 0;

    for (const auto& idText : PresetParameterGroups::FULL_STATE_PARAMS)
    {
        const juce::String id (idText);

        // Listed ids without a parameter in the tree are left out and not counted, so count
        // matches the number of PARAM children.
        if (auto* parameter = tree.getParameter (id))
        {
            juce::ValueTree child (PARAM_TAG);
            child.setProperty ("id", id, nullptr);
            // getValue is normalised to 0..1 and convertFrom0to1 maps it to the parameter's own
            // range: 0.5 in a linear range from -60 to 0 is stored as -30.
            child.setProperty (
                "value", static_cast<double> (static_cast<float> (parameter->convertFrom0to1 (parameter->getValue()))),
                nullptr);
            copy.appendChild (child, nullptr);
            ++count;
        }
    }

    return copy.createXml();
}

// Shared by saving and resaving a full state. The replaced file is handed to the header so that
// the new content can carry on from it, which is why callers settle on that file before coming
// here.
void setFullStateAttributes (juce::XmlElement& element, const juce::String& name, const juce::String& description,
                             const juce::File& replaced, const juce::String& uuid)
{
    PresetHeader header;
    header.name = name;
    header.description = description.isEmpty() ? juce::String (FULL_STATE_DEFAULT_DESCRIPTION) : description;
    header.group = FULL_STATE_GROUP;
    header.replaced = replaced;
    header.uuid = uuid;
    header.writeTo (element);
}

// Returns the stored layout of the panel mode, or an empty layout when nothing is stored or the
// stored text does not parse to a GraphLayout root. Damaged layout text therefore gives a preset
// with an empty layout instead of a failed save. The result can still be null if the fallback text
// does not parse either, and the caller checks for that.
std::unique_ptr<juce::XmlElement> graphLayoutElement (const juce::AudioProcessorValueTreeState& tree,
                                                      GraphLayout::PanelMode mode)
{
    GraphLayout::GraphLayoutState empty;
    // The mode is set before serialising, so the fallback text belongs to the panel being saved
    // and not to the default one.
    empty.mode = mode;
    const auto emptyText = juce::String (GraphLayout::serialize (empty));

    auto layoutText = GraphLayout::Store::loadInstance (tree, mode);

    if (layoutText.isEmpty())
        layoutText = emptyText;

    auto layout = PresetXml::parseText (layoutText);

    if (layout == nullptr || ! layout->getTagName().equalsIgnoreCase (GRAPH_LAYOUT_TAG))
        layout = PresetXml::parseText (emptyText);

    return layout;
}

// Expects the upper-case spelling: "SIMPLE_L1" matches, "simple_l1" does not. Callers holding a
// group of unknown case convert it first.
bool isInLimiterSlotGroup (const juce::String& group)
{
    for (const auto* slotGroup : { "VESK_PASS1_L1", "VESK_PASS1_L2", "SIMPLE_L1", "SIMPLE_L2", "STANDARD_L1",
                                   "STANDARD_L2", "ENHANCED_L1", "ENHANCED_L2" })
        if (group == slotGroup)
            return true;

    return false;
}

// The resave's key: limiter slots by their lower-case alias, everything else upper-cased.
juce::String resaveLookupKey (const juce::String& parameterGroup)
{
    // "Simple_L1" becomes "simple_l1", while "eq_full" becomes "EQ_FULL". The test runs on the
    // upper-case form because isInLimiterSlotGroup is case-sensitive.
    const auto upper = parameterGroup.toUpperCase();
    return isInLimiterSlotGroup (upper) ? upper.toLowerCase() : upper;
}

// Works on keys from resaveLookupKey, where limiter slots are already lower-case. It needs both a
// family prefix and a slot suffix: "simple_l2" passes, while "EQ_FULL" and an upper-case
// "SIMPLE_L2" do not.
bool namesLimiterSlot (const juce::String& key)
{
    const auto family = key.upToFirstOccurrenceOf ("_", false, false) == "vesk" || key.startsWith ("vesk_pass1_")
                        || key.startsWith ("simple_") || key.startsWith ("standard_") || key.startsWith ("enhanced_");
    return family && (key.endsWith ("_l1") || key.endsWith ("_l2"));
}

// The name attribute wins over the file name, because the canonical file name also contains an
// identity token. A file that does not parse, or has no name attribute, falls back to the file
// name without its extension.
juce::String storedNameOf (const juce::File& file)
{
    if (const auto root = PresetXml::parseFile (file); root != nullptr && root->hasAttribute ("name"))
        return root->getStringAttribute ("name");

    return file.getFileNameWithoutExtension();
}

// Finds the sibling slot's copy of a limiter preset by comparing stored names, case included, and
// returns the first match. An empty File means there is no twin: the path does not lie in a
// limiter slot, the sibling folder is missing, or no name matches. The group is taken from the
// path, not from the preset's own parameterGroup.
juce::File findTwin (const PresetInfo& preset)
{
    const auto group = PresetScanner::detectParameterGroupFromPath (juce::File (preset.filePath));

    if (! isInLimiterSlotGroup (group))
        return {};

    const auto storedName = storedNameOf (juce::File (preset.filePath));
    const auto folder =
        PathConstants::getLimiterPresetDirectoryRealPath().getChildFile ("USER").getChildFile (siblingSlot (group));

    if (! folder.isDirectory())
        return {};

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();

        // Files that do not parse are skipped here, since storedNameOf would otherwise fall back
        // to their file name and could report a broken file as the twin.
        if (! file.getFileName().matchesWildcard ("*.xml", true) || PresetXml::parseFile (file) == nullptr)
            continue;

        if (storedNameOf (file) == storedName)
            return file;
    }

    return {};
}
} // namespace

// The main tree must outlive the service, which works on it directly. The crossfeed tree may be
// null; saving or resaving a crossfeed preset then ends with a notice.
PresetWriterService::PresetWriterService (juce::AudioProcessorValueTreeState& mainTreeToUse,
                                          juce::AudioProcessorValueTreeState* crossfeedTreeToUse)
    : mainTree (mainTreeToUse)
    , crossfeedTree (crossfeedTreeToUse)
{
}

PresetWriterService::~PresetWriterService() = default;

// The title is looked up from its key, whereas the message arrives as finished text because
// callers add names and counts to it. The message key travels along with the text.
void PresetWriterService::showNotice (const juce::String& titleKey, const juce::String& messageKey,
                                      const juce::String& message)
{
    // Stored before the callback runs, so a listener already finds the new notice in place. It
    // replaces the previous one and is kept even when nobody listens.
    currentNotice = PresetNotice { titleKey, messageKey, LocaleManager::getInstance().getString (titleKey), message };

    if (onNotice)
        onNotice (*currentNotice);
}

// Puts the overwrite question to the interface and runs onConfirmed only after a yes. The message
// reads as prefix, quoted name and suffix, with the prefix chosen by the caller so that graph
// presets can be worded differently.
void PresetWriterService::askToOverwrite (const juce::String& prefixKey, const juce::String& name,
                                          std::function<void()> onConfirmed)
{
    PresetConfirmation question { "presetpanel_overwrite_title",
                                  prefixKey,
                                  LocaleManager::text ("presetpanel_overwrite_title"),
                                  LocaleManager::getInstance().getString (prefixKey) + " '" + name + "' "
                                      + LocaleManager::text ("presetpanel_overwrite_named_suffix"),
                                  LocaleManager::text ("presetpanel_overwrite_button"),
                                  LocaleManager::text ("presetdialog_cancel_button") };

    // With nobody to ask, the action is dropped, so an existing preset is not replaced without
    // consent.
    if (! onConfirmationRequested)
        return;

    // The answer may come after the service is gone. The save actions passed in capture a raw this
    // pointer, so the weak reference must be tested before one of them runs.
    juce::WeakReference<PresetWriterService> self (this);
    onConfirmationRequested (question,
                             [self, onConfirmed = std::move (onConfirmed)] (bool confirmed)
                             {
                                 if (self.get() != nullptr && confirmed)
                                     onConfirmed();
                             });
}

// Turns a preset type from the interface into a group id and sends it to the matching save path. A
// limiter family gets its slot from the column: "simple" with useFirstColumn false becomes
// "SIMPLE_L2". Other types are used in upper case as they are, apart from the drive reduction
// editor, which saves under its group's id.
void PresetWriterService::performSavePreset (const juce::String& name, const juce::String& type,
                                             const juce::String& description, bool useFirstColumn)
{
    // Both name checks come before the routing, so a refused name creates no folder and raises no
    // overwrite question.
    if (name.isEmpty())
        return showNotice ("presetpanel_save_error_title", "presetpanel_name_empty",
                           LocaleManager::text ("presetpanel_name_empty"));

    if (name.containsAnyOf (REFUSED_NAME_CHARACTERS))
        return showNotice ("presetpanel_save_error_title", "presetpanel_name_invalid_chars",
                           LocaleManager::text ("presetpanel_name_invalid_chars"));

    const auto upperType = type.toUpperCase();
    auto group = upperType;

    if (upperType == DRIVE_REDUCTION_EDITOR_TYPE)
        group = DRIVE_REDUCTION_GROUP;
    else if (isLimiterFamily (upperType))
        group = upperType + (useFirstColumn ? "_L1" : "_L2");

    if (group == FULL_STATE_GROUP)
        return saveFullStatePreset (name, description);

    if (group == GRAPHS_FULL_GROUP || group == GRAPHS_SPLIT_GROUP)
        return saveGraphsPreset (name, description, group);

    // The family type decides about mirroring, not the finished group id: a type already given as
    // "SIMPLE_L1" is no family name and is saved without a copy.
    saveParameterGroupPresetMirrored (name, group, description, isLimiterFamily (upperType));
}

// Takes a group id as it is and never asks for a mirrored copy, so saving a limiter slot this way
// leaves the sibling slot's folder untouched.
void PresetWriterService::saveParameterGroupPreset (const juce::String& name, const juce::String& groupId,
                                                    const juce::String& description)
{
    saveParameterGroupPresetMirrored (name, groupId, description, false);
}

// Checks everything that can fail early, then writes at once or after a confirmation. The
// availability and parameter checks precede ensureFolder, so a group that cannot be saved leaves
// no empty folder behind.
void PresetWriterService::saveParameterGroupPresetMirrored (const juce::String& name, const juce::String& groupId,
                                                            const juce::String& description, bool mirror)
{
    if (groupId == CROSSFEED_GROUP && crossfeedTree == nullptr)
        return showNotice ("presetpanel_save_error_title", "presetpanel_crossfeed_unavailable",
                           LocaleManager::text ("presetpanel_crossfeed_unavailable"));

    if (PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (groupId).parameterIds.empty())
        return showNotice ("presetpanel_save_error_title", "presetpanel_no_parameters_for_group",
                           LocaleManager::text ("presetpanel_no_parameters_for_group") + " " + groupId);

    const auto folder = parameterGroupFolder (groupId);

    if (! ensureFolder (folder))
        return showNotice ("presetpanel_save_error_title", "presetpanel_create_preset_dir_for_failed",
                           LocaleManager::text ("presetpanel_create_preset_dir_for_failed") + " " + groupId);

    // The strings are captured by value because the confirmation may arrive long after this method
    // has returned, when references to its arguments would dangle. The write looks up the existing
    // file again, so a change made while the question was open is taken into account.
    auto write = [this, name, groupId, description, mirror]
    { (void) writeParameterGroupPreset (name, groupId, description, mirror); };

    // The search goes by preset name, not by file name, because the canonical file name also
    // depends on the preset's identity and cannot be predicted from the name alone.
    if (findPresetFileByXmlNameInDirectory (folder, name).existsAsFile())
        askToOverwrite ("presetpanel_overwrite_named_prefix", name, std::move (write));
    else
        write();
}

void PresetWriterService::saveFullStatePreset (const juce::String& name, const juce::String& description)
{
    // This tree is the preset directory manager, not a parameter tree. Its directories are created
    // before the group's folder is requested and checked.
    const auto& tree = PresetDirectoryManager::getInstance();
    tree.ensureDirectoriesExist();
    const auto folder = tree.getDirectoryForGroup (FULL_STATE_GROUP);

    if (! ensureFolder (folder))
        return showNotice ("presetpanel_save_error_title", "presetpanel_create_preset_dir_failed",
                           LocaleManager::text ("presetpanel_create_preset_dir_failed"));

    auto write = [this, name, description] { (void) performFullStateSave (name, description); };

    if (findPresetFileByXmlNameInDirectory (folder, name).existsAsFile())
        askToOverwrite ("presetpanel_overwrite_named_prefix", name, std::move (write));
    else
        write();
}

void PresetWriterService::saveGraphsPreset (const juce::String& name, const juce::String& description,
                                            const juce::String& category)
{
    // Anything other than GRAPHS_SPLIT is treated as the full panel. The mode then selects the
    // folder as well as the layout that is stored.
    const auto mode = category == GRAPHS_SPLIT_GROUP ? GraphLayout::PanelMode::split : GraphLayout::PanelMode::full;

    PathConstants::ensureSharedGraphsDirectoryExists();
    const auto folder = PathConstants::getSharedGraphsUserDirectory (panelFolderName (mode));

    if (! ensureFolder (folder))
        return showNotice ("presetpanel_save_error_title", "presetpanel_create_graphs_dir_failed",
                           LocaleManager::text ("presetpanel_create_graphs_dir_failed"));

    auto write = [this, name, description, mode] { (void) performGraphsSave (name, description, mode); };

    if (findPresetFileByXmlNameInDirectory (folder, name).existsAsFile())
        askToOverwrite ("presetpanel_overwrite_graphs_named_prefix", name, std::move (write));
    else
        write();
}

// Saves without asking: a preset of the same name is replaced, and no mirrored copy is written.
PresetSaveResult PresetWriterService::performParameterGroupSave (const juce::String& name, const juce::String& groupId,
                                                                 const juce::String& description)
{
    return writeParameterGroupPreset (name, groupId, description, false);
}

// Writes the sibling slot's copy and returns null on success, or else the text key of what went
// wrong. A copy refused because an unrelated preset holds the name gets a different key from a
// failed write. The group id must end in a slot suffix, since siblingSlot would otherwise name the
// source group itself as the target.
const char* PresetWriterService::writeMirroredCopy (const juce::String& name, const juce::String& groupId)
{
    lastMirrorResult = PresetService::saveSyncedLimiterPreset (name, groupId, siblingSlot (groupId), mainTree);

    if (lastMirrorResult->success)
        return nullptr;

    return lastMirrorResult->keptUnrelatedPreset ? MIRROR_REFUSED_KEY : MIRROR_FAILED_KEY;
}

// A problem with the copy does not turn the notice into an error: the success title stays, the
// mirror text is appended after a blank line, and the mirror key becomes the notice's message key.
void PresetWriterService::showSavedNotice (const char* titleKey, const char* messageKey, const juce::String& message,
                                           const char* mirrorKey, const juce::String& name)
{
    if (mirrorKey == nullptr)
        return showNotice (titleKey, messageKey, message);

    // The preset itself was written; the notice says so and adds what became of its copy.
    showNotice (titleKey, mirrorKey, message + "\n\n" + LocaleManager::text (mirrorKey).replace ("{0}", name));
}

// Writes one parameter group, optionally followed by its mirrored copy. The order matters: the
// identity fixes the canonical file name, the write target fixes which file's content is carried
// on, and only then can the header be filled. Nothing is written to disk until the parameters have
// been collected and counted.
PresetSaveResult PresetWriterService::writeParameterGroupPreset (const juce::String& name, const juce::String& groupId,
                                                                 const juce::String& description, bool mirror)
{
    PresetSaveResult result;
    // Stores the message in the result, shows it and returns the result, so a failure exits with a
    // single statement and the caller and the user get the same text.
    const auto failWith = [this, &result] (const char* messageKey, const juce::String& message)
    {
        result.errorMessage = message;
        showNotice ("presetpanel_save_error_title", messageKey, message);
        return result;
    };

    // Tested again although the mirrored save already did so, because performParameterGroupSave
    // arrives here directly. The dereference that follows relies on it.
    if (groupId == CROSSFEED_GROUP && crossfeedTree == nullptr)
        return failWith ("presetpanel_crossfeed_unavailable",
                         LocaleManager::text ("presetpanel_crossfeed_unavailable"));

    auto& tree = groupId == CROSSFEED_GROUP ? *crossfeedTree : mainTree;
    const auto folder = parameterGroupFolder (groupId);
    const auto group = PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (groupId);
    const auto canonicalId = PresetService::toCanonicalGroupId (groupId);

    const auto existing = findPresetFileByXmlNameInDirectory (folder, name);
    const auto uuid = getPresetUuidForWrite (existing, {});
    const auto canonical = folder.getChildFile (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken (name, uuid));
    // When the preset still sits under an older file name and the canonical name is free, the
    // canonical file becomes the target and the older one is removed after the write. The final
    // true also lets a canonical file with the same identity be overwritten.
    const auto where = PresetWriteTarget::choose (existing, canonical, uuid, true);

    PresetHeader header;
    header.name = name;
    header.description = description.isEmpty() ? userGroupDescription (canonicalId) : description;
    header.group = canonicalId;
    // Stored only when the id differs from the lower-case canonical form: "SIMPLE_L1" is kept as
    // the lookup id, while "simple_l1" leaves it empty.
    header.lookupId = groupId != canonicalId.toLowerCase() ? groupId : juce::String();
    header.syncedFrom = PresetService::getSyncedFrom (where.replaced); // a rewritten mirror stays one
    header.replaced = where.replaced;
    header.uuid = uuid;

    juce::XmlElement element (PARAMETERS_TAG);
    header.writeTo (element);

    // A substring test in both cases, so "SIMPLE_L2" and "simple_l2" both count as the second slot
    // and get their enable switch written as on.
    const auto secondSlot = groupId.contains ("l2") || groupId.contains ("L2");
    const auto written = writeGroupParameters (element, group.parameterIds, tree, secondSlot);

    // These properties are not part of the written count, so they do not save a profile preset
    // from the zero check when none of its parameters was found.
    if (groupId == "PROFILE" || groupId == "EQ_FULL")
        writeProfileProperties (element, tree);

    // Comes before the write, so an existing preset is not replaced by a file without parameters.
    if (written == 0)
        return failWith ("presetpanel_no_valid_parameters_for_group",
                         LocaleManager::text ("presetpanel_no_valid_parameters_for_group") + " " + groupId);

    if (! where.write (element))
        return failWith ("presetpanel_resave_write_failed",
                         LocaleManager::text ("presetpanel_resave_write_failed") + " " + name);

    result.success = true;
    result.parameterCount = written;
    result.filePath = where.target.getFullPathName();

    // The copy is made only once the preset itself is on disk. From here on the result stays a
    // success, and trouble with the copy shows up in the notice alone.
    const auto* mirrorKey = mirror ? writeMirroredCopy (name, groupId) : nullptr;

    // Called after the mirror attempt, so a listener that rescans the folders finds the preset and
    // its copy in one pass.
    if (onPresetListChanged)
        onPresetListChanged();

    showSavedNotice ("presetpanel_saved_title", "presetpanel_saved_successfully",
                     LocaleManager::text ("presetpanel_preset_label") + " '" + name + "' "
                         + LocaleManager::text ("presetpanel_saved_successfully") + "\n(" + juce::String (written) + " "
                         + LocaleManager::text ("presetpanel_parameters_suffix") + ")",
                     mirrorKey, name);
    return result;
}

// Saves the whole parameter state without asking. It follows the same path as a group save, from
// lookup through identity and target to header and write, but has no mirror and treats neither
// missing ids nor a count of zero as an error.
PresetSaveResult PresetWriterService::performFullStateSave (const juce::String& name, const juce::String& description)
{
    PresetSaveResult result;
    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup (FULL_STATE_GROUP);

    const auto fail = [this, &result]
    {
        result.errorMessage = LocaleManager::text ("presetpanel_resave_write_failed");
        showNotice ("presetpanel_save_error_title", "presetpanel_resave_write_failed", result.errorMessage);
        return result;
    };

    // Checked here as well, since time may have passed since saveFullStatePreset prepared the
    // folder, and this method can be entered without it.
    if (! ensureFolder (folder))
        return fail();

    const auto existing = findPresetFileByXmlNameInDirectory (folder, name);
    const auto uuid = getPresetUuidForWrite (existing, {});
    const auto canonical = folder.getChildFile (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken (name, uuid));
    // Passing false differs from the group and graph saves: if a separate canonical file already
    // exists, even with the same identity, the older file is written in place and both remain.
    const auto where = PresetWriteTarget::choose (existing, canonical, uuid, false);

    int count = 0;
    const auto element = buildFullStateElement (mainTree, count);

    if (element == nullptr)
        return fail();

    // Has to follow choose, which determines the replaced file, and precede the write, because
    // these attributes go on the same root element that holds the parameters.
    setFullStateAttributes (*element, name, description, where.replaced, uuid);

    if (! where.write (*element))
        return fail();

    result.success = true;
    result.parameterCount = count;
    result.filePath = where.target.getFullPathName();

    if (onPresetListChanged)
        onPresetListChanged();

    showNotice ("presetpanel_saved_title", "presetpanel_saved_successfully",
                LocaleManager::text ("presetpanel_full_state_preset_label") + " '" + name + "' "
                    + LocaleManager::text ("presetpanel_saved_successfully") + "\n(" + juce::String (count) + " "
                    + LocaleManager::text ("presetpanel_parameters_suffix") + ")");
    return result;
}

// Saves the layout of one graph panel without asking. The resave path enters here directly too, so
// the folder and the existing file are worked out again instead of being passed in.
PresetSaveResult PresetWriterService::performGraphsSave (const juce::String& name, const juce::String& description,
                                                         GraphLayout::PanelMode mode)
{
    PresetSaveResult result;
    const auto group = mode == GraphLayout::PanelMode::split ? GRAPHS_SPLIT_GROUP : GRAPHS_FULL_GROUP;

    PathConstants::ensureSharedGraphsDirectoryExists();
    const auto folder = PathConstants::getSharedGraphsUserDirectory (panelFolderName (mode));

    const auto existing = findPresetFileByXmlNameInDirectory (folder, name);
    const auto uuid = getPresetUuidForWrite (existing, {});
    const auto canonical = folder.getChildFile (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken (name, uuid));
    const auto where = PresetWriteTarget::choose (existing, canonical, uuid, true);

    // Stops before a document is built when there is no path to write to, and names the folder in
    // the message so that the cause can be traced.
    if (where.target.getFullPathName().isEmpty())
    {
        result.errorMessage = LocaleManager::text ("presetpanel_internal_empty_path") + "\n"
                              + LocaleManager::text ("presetpanel_save_dir_label") + ": " + folder.getFullPathName();
        showNotice ("presetpanel_save_error_title", "presetpanel_internal_empty_path", result.errorMessage);
        return result;
    }

    PresetHeader header;
    header.name = name;
    header.description = description.isEmpty() ? juce::String (GRAPHS_DEFAULT_DESCRIPTION) : description;
    header.group = group;
    header.panel = mode == GraphLayout::PanelMode::split ? "split" : "full";
    header.replaced = where.replaced;
    header.uuid = uuid;

    juce::XmlElement element (GRAPHS_TAG);
    header.writeTo (element);

    // addChildElement takes ownership, hence the release. When no layout could be produced, the
    // preset is written with its header alone.
    if (auto layout = graphLayoutElement (mainTree, mode))
        element.addChildElement (layout.release());

    if (! where.write (element))
    {
        // The write reports just true or false, so the message adds the full path and whether the
        // parent folder exists and is writable, to help the user find the reason.
        const auto holder = where.target.getParentDirectory();
        const auto yesNo = [] (bool value)
        { return LocaleManager::text (value ? "presetpanel_yes" : "presetpanel_no"); };
        result.errorMessage =
            LocaleManager::text ("presetpanel_resave_graphs_write_failed") + "\n\n"
            + LocaleManager::text ("presetpanel_file_label") + ": " + where.target.getFullPathName() + "\n"
            + LocaleManager::text ("presetpanel_dir_exists_label") + ": " + yesNo (holder.isDirectory()) + "\n"
            + LocaleManager::text ("presetpanel_dir_writable_label") + ": " + yesNo (holder.hasWriteAccess());
        showNotice ("presetpanel_save_error_title", "presetpanel_resave_graphs_write_failed", result.errorMessage);
        return result;
    }

    // The parameter count is left alone, because a graph preset holds a layout and no parameters.
    result.success = true;
    result.filePath = where.target.getFullPathName();

    if (onPresetListChanged)
        onPresetListChanged();

    showNotice ("presetpanel_saved_title", "presetpanel_saved_successfully",
                LocaleManager::text ("presetpanel_graphs_preset_label") + " '" + name + "' "
                    + LocaleManager::text ("presetpanel_saved_successfully"));
    return result;
}

// Overwrites a user preset with the current values, without a further question. Groups and full
// states are written straight to the listed file and keep its path and listed identity, so
// PresetWriteTarget and its renaming are not involved. Failures use the resave title, so they can
// be told from those of a first save.
void PresetWriterService::performResave (const PresetInfo& preset)
{
    // Comes first, so a factory preset is turned away before its path is used or a folder is
    // created.
    if (preset.isFactory)
        return showNotice ("presetpanel_resave_not_allowed_title", "presetpanel_resave_factory_disallowed",
                           LocaleManager::text ("presetpanel_resave_factory_disallowed"));

    const juce::File file (preset.filePath);
    const auto resaveFailed = [this]
    {
        showNotice ("presetpanel_resave_error_title", "presetpanel_resave_write_failed",
                    LocaleManager::text ("presetpanel_resave_write_failed"));
    };

    // The path comes from the browser's list, which a restored state may have filled: only a
    // file inside the preset folders is ever rewritten.
    if (! juce::File::isAbsolutePath (preset.filePath) || ! PresetRoots::isInsidePresetRoots (file))
        return resaveFailed();

    // Runs after the path check, so folders are created only inside the preset roots. The result
    // is ignored because a folder that is still missing shows up when the file is written.
    if (! file.getParentDirectory().isDirectory())
        (void) file.getParentDirectory().createDirectory();

    if (preset.parameterGroup == COLOR_GROUP)
        return;

    // Graph presets are handed to the ordinary save, which finds the file by name in the panel's
    // user folder instead of using the listed path. The user therefore sees the saved notice, not
    // the resaved one.
    if (preset.parameterGroup == GRAPHS_FULL_GROUP || preset.parameterGroup == GRAPHS_SPLIT_GROUP)
    {
        (void) performGraphsSave (
            preset.name, preset.description.isEmpty() ? juce::String (GRAPHS_DEFAULT_DESCRIPTION) : preset.description,
            preset.parameterGroup == GRAPHS_SPLIT_GROUP ? GraphLayout::PanelMode::split : GraphLayout::PanelMode::full);
        return;
    }

    if (preset.parameterGroup == FULL_STATE_GROUP)
    {
        int count = 0;
        const auto element = buildFullStateElement (mainTree, count);

        if (element == nullptr)
            return showNotice ("presetpanel_resave_error_title", "presetpanel_resave_xml_failed",
                               LocaleManager::text ("presetpanel_resave_xml_failed"));

        // The listed file is both the one being replaced and the one being written, so the header
        // has to be filled before writeFile overwrites it.
        setFullStateAttributes (*element, preset.name, preset.description, file, preset.uuid);

        if (! PresetXml::writeFile (*element, file))
            return resaveFailed();

        // Read back from the element just written, so the notice shows the version that is in the
        // file; 1 stands in when the attribute is absent.
        const auto version = element->getIntAttribute ("version", 1);

        if (onPresetListChanged)
            onPresetListChanged();

        // Nothing is sent anywhere, so the notice claims no syncing.
        return showNotice ("presetpanel_resaved_title", "presetpanel_resaved_local_suffix",
                           "'" + preset.name + "' " + LocaleManager::text ("presetpanel_resaved_local_suffix") + " (v"
                               + juce::String (version) + ")");
    }

    // Two spellings are needed: key finds the parameters, upperGroup goes into the file. For
    // "SIMPLE_L2" they are "simple_l2" and "SIMPLE_L2"; for other groups they are equal.
    const auto key = resaveLookupKey (preset.parameterGroup);
    const auto upperGroup = preset.parameterGroup.toUpperCase();

    if (key == CROSSFEED_GROUP && crossfeedTree == nullptr)
        return showNotice ("presetpanel_resave_error_title", "presetpanel_crossfeed_unavailable",
                           LocaleManager::text ("presetpanel_crossfeed_unavailable"));

    auto& tree = key == CROSSFEED_GROUP ? *crossfeedTree : mainTree;
    const auto group = PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (key);

    if (group.parameterIds.empty())
        return showNotice ("presetpanel_resave_error_title", "presetpanel_no_parameters_for_group",
                           LocaleManager::text ("presetpanel_no_parameters_for_group") + " " + key);

    PresetHeader header;
    header.name = preset.name;
    header.description = preset.description.isEmpty() ? userGroupDescription (upperGroup) : preset.description;
    header.group = upperGroup;
    header.lookupId = upperGroup;
    header.syncedFrom = PresetService::getSyncedFrom (file); // a rewritten mirror stays one
    header.replaced = file;
    // The identity comes from the listed preset and is not worked out afresh, so the rewritten
    // file remains the same preset.
    header.uuid = preset.uuid;

    juce::XmlElement element (PARAMETERS_TAG);
    header.writeTo (element);

    // Testing lower-case "l2" is enough here, because resaveLookupKey has already lower-cased the
    // limiter slots.
    const auto written = writeGroupParameters (element, group.parameterIds, tree, key.contains ("l2"));

    if (upperGroup == "PROFILE" || upperGroup == "EQ_FULL")
        writeProfileProperties (element, tree);

    // The count is tested first, so with nothing to write the file is left as it was.
    if (written == 0 || ! PresetXml::writeFile (element, file))
        return resaveFailed();

    // Resaving a limiter slot refreshes the sibling's copy as well, so the pair stays in step. The
    // lower-case key is passed on, and siblingSlot keeps that case.
    const auto* mirrorKey = namesLimiterSlot (key) ? writeMirroredCopy (preset.name, key) : nullptr;

    if (onPresetListChanged)
        onPresetListChanged();

    showSavedNotice ("presetpanel_resaved_title", "presetpanel_resaved_local_suffix",
                     "'" + preset.name + "' " + LocaleManager::text ("presetpanel_resaved_local_suffix"), mirrorKey,
                     preset.name);
}

// Returns the first reason against deleting the preset, or nothing when it may go. It shows
// nothing itself: the caller gets a finished notice with the preset's name filled in for {0}.
std::optional<PresetNotice> PresetWriterService::checkDeletable (const PresetInfo& preset) const
{
    const auto notice = [&preset] (const char* titleKey, const char* messageKey)
    {
        return PresetNotice { titleKey, messageKey, LocaleManager::text (titleKey),
                              LocaleManager::text (messageKey).replace ("{0}", preset.name) };
    };

    const auto& path = preset.filePath;

    // Comes before the user-folder test, so a path containing both folder names is reported as a
    // factory preset.
    if (path.contains (FACTORY_SLASH) || path.contains (FACTORY_BACKSLASH))
        return notice ("presetdialog_error_factory_title", "presetdialog_error_factory_message");

    if (preset.parameterGroup.equalsIgnoreCase (MOOD_GROUP))
        return notice ("presetdialog_error_mood_title", "presetdialog_error_mood_message");

    // The path must name a USER folder, be absolute and lie inside the preset roots. The absolute
    // test stands before the File is built, because JUCE's File expects an absolute path.
    if (! (path.contains (USER_SLASH) || path.contains (USER_BACKSLASH)) || ! juce::File::isAbsolutePath (path)
        || ! PresetRoots::isInsidePresetRoots (juce::File (path)))
        return notice ("presetdialog_error_user_only_title", "presetdialog_error_user_only_message");

    // Left until last, so the disk is asked about this file only after its path has passed the
    // other checks.
    if (! juce::File (path).existsAsFile())
        return notice ("presetdialog_error_delete_title", "presetdialog_error_not_found_message");

    return std::nullopt;
}

// Deletes the preset and, for a limiter slot, its twin. The deleted flag speaks for the preset
// itself, while removedPaths lists the files that actually went, so it holds one or two entries
// after a success and none after a failure.
PresetDeletionOutcome PresetWriterService::executePresetDeletion (const PresetInfo& preset)
{
    PresetDeletionOutcome outcome;
    const auto deleteFailed = [this, &preset]
    {
        showNotice ("presetdialog_error_delete_title", "presetdialog_error_delete_failed_message",
                    LocaleManager::text ("presetdialog_error_delete_failed_message").replace ("{0}", preset.name));
    };

    // The path is checked here as well and not left to checkDeletable, since this method does not
    // call it and nothing here ensures that the caller did.
    if (! juce::File::isAbsolutePath (preset.filePath)
        || ! PresetRoots::isInsidePresetRoots (juce::File (preset.filePath)))
    {
        deleteFailed();
        return outcome;
    }

    const juce::File file (preset.filePath);
    const auto limiterSlot = isInLimiterSlotGroup (preset.parameterGroup.toUpperCase());
    const auto isFactoryPath = preset.filePath.contains (FACTORY_SLASH) || preset.filePath.contains (FACTORY_BACKSLASH);
    // The twin must be looked up before the deletion: findTwin reads the stored name from the
    // preset's own file. Once that file is gone, the file name would be used instead, and with its
    // identity token it would not match the twin's name.
    const auto twin = limiterSlot && ! isFactoryPath ? findTwin (preset) : juce::File();

    // The identities are read while the files still exist, and logged only for files that are gone.
    const auto uuid = PresetDeletionManifest::extractUuidFromPreset (file);
    const auto twinUuid = twin.existsAsFile() ? PresetDeletionManifest::extractUuidFromPreset (twin) : juce::String();

    // JUCE's deleteFile also returns true for a file that was already missing, so a preset that
    // vanished in the meantime counts as deleted. The second test catches anything that still
    // exists at the path.
    if (! file.deleteFile() || file.exists())
    {
        deleteFailed();
        return outcome;
    }

    outcome.deleted = true;
    outcome.removedPaths.add (file.getFullPathName());
    (void) PresetDeletionManifest::logDeletion (uuid);

    // The twin goes only after the preset itself is gone, so a failed deletion leaves the pair
    // complete. If the twin cannot be removed, the outcome stays a success and its path is simply
    // not listed.
    if (twin.existsAsFile() && PresetRoots::isInsidePresetRoots (twin) && twin.deleteFile())
    {
        outcome.removedPaths.add (twin.getFullPathName());
        (void) PresetDeletionManifest::logDeletion (twinUuid);
    }

    // Called once after both removals, so a listener does not rescan while the twin is still
    // waiting to be deleted.
    if (onPresetListChanged)
        onPresetListChanged();

    return outcome;
}
