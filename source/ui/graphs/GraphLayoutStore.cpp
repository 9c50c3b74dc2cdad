#include "ui/graphs/GraphLayoutStore.h"

#include "processor/PathConstants.h"
#include "services/UserFileWriter.h"
#include "ui/graphs/GraphLayoutSettingsFile.h"
#include "ui/graphs/GraphLayoutText.h"

#include <functional>

namespace GraphLayout
{
namespace
{
constexpr const char* STATE_FOLDER_NAME = "state";
constexpr const char* SETTINGS_FILE_NAME = "graph_layout.settings";
constexpr const char* APPLICATION_NAME = "VESKLimiterBeta";
constexpr const char* SETTINGS_SUFFIX = ".settings";
constexpr const char* LOCK_NAME_PREFIX = "com.brelmont.tessary2.graph_layout.";
constexpr int SAVE_DELAY_MS = 3000;
// Long enough for another process to finish one small write, short enough never to hang the UI.
constexpr int LOCK_TIMEOUT_MS = 2000;

juce::File& productDirectoryOverride()
{
    static juce::File folder;
    return folder;
}

juce::File productDirectory()
{
    const auto& override = productDirectoryOverride();
    return override != juce::File() ? override : PathConstants::getProductDirectoryRealPath();
}

// The lock lives in the system's lock folder, named after the settings file so that every
// process that edits this very file, and only those, contend for it.
juce::String lockNameFor (const juce::File& file)
{
    return LOCK_NAME_PREFIX + juce::String::toHexString (file.getFullPathName().hashCode64());
}

/** Runs one read-modify-write of the user file under the inter-process lock, writing only when
    the edit changed something; skipped (and the file left alone) when the lock cannot be had in
    time. A file with content that cannot be read is kept for the user to recover rather than
    replaced; when it cannot even be moved aside, nothing is written. */
void editUserFile (const std::function<void (juce::StringPairArray&)>& edit)
{
    const auto file = Store::getSettingsFile();
    juce::InterProcessLock lock (Store::getLockName());

    if (! lock.enter (LOCK_TIMEOUT_MS))
        return;

    auto values = SettingsFile::read (file);

    if (! values.has_value() && UserFileWriter::moveAside (file))
        values = juce::StringPairArray (false);

    if (values.has_value())
    {
        const auto before = *values;
        edit (*values);

        // A failed write keeps the old file whole; the instance property is set regardless.
        if (*values != before)
        {
            [[maybe_unused]] const auto written = SettingsFile::write (file, *values);
        }
    }

    lock.exit();
}

juce::String readUserValue (const juce::String& key)
{
    const auto values = SettingsFile::read (Store::getSettingsFile());
    return values.has_value() ? (*values)[key] : juce::String();
}
} // namespace

juce::File Store::getSettingsFile()
{
    const auto stateFolder = productDirectory().getChildFile (STATE_FOLDER_NAME);

    if (stateFolder.getFullPathName().isEmpty() || ! stateFolder.exists())
        stateFolder.createDirectory();

    return stateFolder.getChildFile (SETTINGS_FILE_NAME);
}

juce::PropertiesFile::Options Store::createPropertiesOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = APPLICATION_NAME;
    options.filenameSuffix = SETTINGS_SUFFIX;
    options.folderName = productDirectory().getChildFile (STATE_FOLDER_NAME).getFullPathName();
    options.osxLibrarySubFolder = {};
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = SAVE_DELAY_MS;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // The store holds its own lock across each whole read-modify-write instead.
    options.processLock = nullptr;
    return options;
}

juce::String Store::keyFor (PanelMode mode)
{
    return mode == PanelMode::split ? SPLIT_KEY : FULL_KEY;
}

juce::String Store::loadInstance (const juce::AudioProcessorValueTreeState& parameters, PanelMode mode)
{
    return loadInstance (parameters.state, mode);
}

juce::String Store::loadInstance (const juce::ValueTree& stateTree, PanelMode mode)
{
    return stateTree.getProperty (juce::Identifier (keyFor (mode))).toString();
}

juce::String Store::loadUserDefault (PanelMode mode)
{
    return readUserValue (keyFor (mode));
}

void Store::commit (juce::AudioProcessorValueTreeState& parameters, const GraphLayoutState& state)
{
    commit (parameters.state, state);
}

void Store::commit (juce::ValueTree& stateTree, const GraphLayoutState& state)
{
    const juce::String text (serialize (state));
    const auto key = keyFor (state.mode);

    stateTree.setProperty (juce::Identifier (key), text, nullptr);
    editUserFile ([&] (juce::StringPairArray& values) { values.set (key, text); });
}

GraphLayoutState Store::loadForNewPanel (const juce::ValueTree& stateTree, PanelMode mode)
{
    juce::StringArray candidates { loadInstance (stateTree, mode) };

    if (getNewInstanceLayout() == NewInstanceLayout::lastUsed)
        candidates.add (loadUserDefault (mode));

    for (const auto& candidate : candidates)
    {
        GraphLayoutState state;

        if (candidate.isNotEmpty() && parse (candidate.toStdString(), state))
        {
            state.mode = mode;
            return state;
        }
    }

    GraphLayoutState empty;
    empty.mode = mode;
    return empty;
}

void Store::clearUserDefault (PanelMode mode)
{
    const auto key = keyFor (mode);
    editUserFile ([&] (juce::StringPairArray& values) { values.remove (juce::StringRef (key)); });
}

Store::NewInstanceLayout Store::getNewInstanceLayout()
{
    return readUserValue (NEW_INSTANCE_KEY).getIntValue() == 1 ? NewInstanceLayout::empty : NewInstanceLayout::lastUsed;
}

void Store::setNewInstanceLayout (NewInstanceLayout choice)
{
    const auto value = choice == NewInstanceLayout::empty ? 1 : 0;
    editUserFile ([value] (juce::StringPairArray& values) { values.set (NEW_INSTANCE_KEY, juce::String (value)); });
}

juce::String Store::getLockName()
{
    return lockNameFor (getSettingsFile());
}

void Store::setProductDirectoryOverride (const juce::File& productDirectory)
{
    productDirectoryOverride() = productDirectory;
}
} // namespace GraphLayout
