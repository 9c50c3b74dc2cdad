/*
 * Turns theme seeds into JSON and back, and reads and writes them on disk. Reading goes through
 * parseObject, which checks the file's size and decodes it, then parseText, which checks the JSON,
 * then varToSeeds, which converts one field after another from the ThemeSeeds::getFields table.
 * Saving starts from the parsed old file, so its other keys survive, and swaps in the new text as
 * a whole. No state is kept between calls: each read or save parses the file afresh.
 */
#include "theme/ThemeFile.h"

#include "processor/PathConstants.h"
#include "services/JsonNesting.h"
#include "services/UserFileWriter.h"
#include "services/XmlGuard.h"
#include "theme/ThemeCssHex.h"
#include "theme/ThemeNumberText.h"
#include "theme/ThemeUtf8.h"

namespace Theme
{
namespace
{
constexpr const char* THEME_FILE_NAME = "color_theme.json";
constexpr const char* STATE_FOLDER_NAME = "state";
constexpr int FILE_VERSION = 2;
// The framework's JSON writer on one line, numbers with at most this many decimals.
constexpr int JSON_DECIMAL_PLACES = 15;

// A key holding JSON null still counts as present; the reader of that type then decides what null
// yields.
bool isPresent (const juce::DynamicObject& object, const juce::Identifier& key)
{
    return object.hasProperty (key) && ! object.getProperty (key).isMethod();
}

juce::Colour readColourKey (const juce::DynamicObject& object, const char* key, juce::Colour fallback)
{
    const juce::Identifier id (key);

    if (! isPresent (object, id))
        return fallback;

    // The parser gets a copy to write into, and a failed parse returns the fallback whatever it
    // left there.
    auto colour = fallback;
    return Detail::parseCssHex (object.getProperty (id).toString(), colour) ? colour : fallback;
}

float readNumberKey (const juce::DynamicObject& object, const char* key, float low, float high)
{
    const juce::Identifier id (key);

    if (! isPresent (object, id))
        return 0.0f;

    // Narrowed to float first, then clamped: with a range of 0 to 1, a stored 1.7 reads as 1.
    return juce::jlimit (low, high, (float) Detail::readNumber (object.getProperty (id)));
}
} // namespace

juce::File ThemeFile::getStateDirectory()
{
    return PathConstants::getProductDirectory().getChildFile (STATE_FOLDER_NAME);
}

juce::File ThemeFile::getThemeFile()
{
    return getStateDirectory().getChildFile (THEME_FILE_NAME);
}

juce::var ThemeFile::seedsToVar (const ThemeSeeds& seeds)
{
    auto object = std::make_unique<juce::DynamicObject>();

    // A field is a colour or a number when that member pointer is set, otherwise a flag, so the
    // flag branch has to stay last.
    for (const auto& field : ThemeSeeds::getFields())
    {
        if (field.colour != nullptr)
            object->setProperty (field.fileKey, Detail::toRgbHex (seeds.*field.colour));
        else if (field.number != nullptr)
            object->setProperty (field.fileKey, (double) (seeds.*field.number));
        else
            object->setProperty (field.fileKey, seeds.*field.flag);
    }

    // The var takes over the reference-counted object; release stops the unique_ptr from deleting
    // it as well.
    return juce::var (object.release());
}

bool ThemeFile::varToSeeds (const juce::var& value, ThemeSeeds& seeds)
{
    const auto* object = value.getDynamicObject();

    // Tested before the first write, which is what leaves the caller's seeds alone on failure.
    if (object == nullptr)
        return false;

    const auto factory = ThemeSeeds::factory();

    for (const auto& field : ThemeSeeds::getFields())
    {
        if (field.colour != nullptr)
            seeds.*field.colour = readColourKey (*object, field.fileKey, factory.*field.colour);
        else if (field.number != nullptr)
            seeds.*field.number = readNumberKey (*object, field.fileKey, field.low, field.high);
        else
            seeds.*field.flag = isPresent (*object, field.fileKey) && (bool) object->getProperty (field.fileKey);
    }

    return true;
}

juce::var ThemeFile::parseObject (const juce::File& file)
{
    // Within the size that every file of the state folder is read to: the theme file is a few
    // hundred bytes, and one far larger is no theme file of ours.
    if (! file.existsAsFile() || file.getSize() > XmlGuard::DEFAULT_MAX_FILE_BYTES)
        return {};

    const auto text = Detail::loadUtf8File (file);
    return text.has_value() ? parseText (*text) : juce::var();
}

juce::var ThemeFile::parseText (const juce::String& text)
{
    juce::var parsed;

    // Valid JSON with an array or a plain value at the top is refused too, since callers look up
    // keys on the result.
    if (JsonNesting::parseBounded (text, parsed).failed() || parsed.getDynamicObject() == nullptr)
        return {};

    return parsed;
}

bool ThemeFile::readCurrentSeeds (const juce::File& file, ThemeSeeds& seeds)
{
    const auto root = parseObject (file);

    if (root.getDynamicObject() == nullptr)
        return false;

    // Filled in a local and copied out only on success, so a file without a usable "current"
    // leaves the caller's seeds as they were.
    auto result = ThemeSeeds::factory();

    if (! varToSeeds (root.getProperty ("current", {}), result))
        return false;

    seeds = result;
    return true;
}

ThemeFile::UserSlots ThemeFile::readUserSlots (const juce::File& file)
{
    UserSlots slots;
    const auto root = parseObject (file);
    // The array is owned by root, so root has to stay in scope while the pointer is used.
    const auto* array = root.getDynamicObject() != nullptr ? root.getProperty ("userSlots", {}).getArray() : nullptr;

    if (array == nullptr)
        return slots;

    // Entries keep their index: an array of object, null, object fills slots 0 and 2 and leaves 1
    // and 3 empty. Entries past the fourth are ignored.
    for (int i = 0; i < std::min (array->size(), NUM_USER_SLOTS); ++i)
    {
        auto seeds = ThemeSeeds::factory();

        if (varToSeeds (array->getReference (i), seeds))
            slots[(size_t) i] = seeds;
    }

    return slots;
}

juce::Result ThemeFile::saveToFile (const juce::File& file, const ThemeSeeds& current, const UserSlots& slots)
{
    // Checked first because exists() below is also true for a folder, which would then be moved
    // aside as if it were a file.
    if (file.isDirectory())
        return juce::Result::fail ("A folder is in the place of the theme file: " + file.getFullPathName());

    auto root = parseObject (file);

    if (root.getDynamicObject() == nullptr)
    {
        if (file.exists())
        {
            // Whatever is there may hold the user's slots (a crash mid-write, a newer format, a
            // hand edit): keep it for recovery instead of overwriting it.
            const auto aside = file.getParentDirectory().getNonexistentChildFile (
                file.getFileNameWithoutExtension() + UNREADABLE_SUFFIX, file.getFileExtension(), false);

            // Returning here leaves the unreadable file in place with nothing written over it.
            if (! file.moveFileTo (aside))
                return juce::Result::fail ("Could not move the unreadable theme file aside: " + file.getFullPathName());
        }

        root = juce::var (new juce::DynamicObject());
    }

    auto* object = root.getDynamicObject();
    object->setProperty ("version", FILE_VERSION);
    object->setProperty ("current", seedsToVar (current));

    juce::Array<juce::var> slotArray;

    // An empty slot is written as a void value rather than skipped, so that later slots keep their
    // positions.
    for (const auto& slot : slots)
        slotArray.add (slot.has_value() ? seedsToVar (*slot) : juce::var());

    object->setProperty ("userSlots", slotArray);

    const auto folder = file.getParentDirectory();

    // The product's own folder is created through PathConstants; a file elsewhere relies on the
    // plain createDirectory below.
    if (folder == getStateDirectory())
        PathConstants::ensureStateDirectoryExists();

    if (! folder.isDirectory())
    {
        const auto created = folder.createDirectory();

        if (created.failed())
            return created;
    }

    // Replaced only once the new text is on disk whole: a full disk keeps the old slots.
    return UserFileWriter::replaceWithText (file, juce::JSON::toString (root, true, JSON_DECIMAL_PLACES));
}
} // namespace Theme
