#include "processor/StateBlob.h"

#include "services/StoredNumber.h"
#include "services/XmlGuard.h"

#include <climits>
#include <cstring>

namespace
{
// A saved main tree is three levels deep; anything far deeper is not one of ours, and JUCE's
// reader recurses once per level.
constexpr int MAX_STREAM_NESTING_LEVELS = 32;

// Deepest element nesting taken from a blob's XML text; JUCE's parser recurses once per level.
constexpr int MAX_XML_NESTING_LEVELS = 32;

// A parameter's entry in a parameter tree, as JUCE's AudioProcessorValueTreeState keeps it.
constexpr const char* PARAM_TYPE = "PARAM";
constexpr const char* ID_PROPERTY = "id";
constexpr const char* VALUE_PROPERTY = "value";

// Most bytes a compressed integer of JUCE's streams takes after its size byte.
constexpr int MAX_COMPRESSED_INT_BYTES = 4;

// The value markers of JUCE's var stream form.
enum VarMarker : std::uint8_t
{
    VAR_INT = 1,
    VAR_BOOL_TRUE = 2,
    VAR_BOOL_FALSE = 3,
    VAR_DOUBLE = 4,
    VAR_STRING = 5,
    VAR_INT64 = 6,
    VAR_ARRAY = 7,
    VAR_BINARY = 8
};

std::uint32_t readLittleEndian32 (const std::uint8_t* bytes) noexcept
{
    return (std::uint32_t) bytes[0] | ((std::uint32_t) bytes[1] << 8) | ((std::uint32_t) bytes[2] << 16)
           | ((std::uint32_t) bytes[3] << 24);
}

/** Walks a binary value-tree stream the way JUCE's reader would, without building anything, and
    rejects whatever would make that reader allocate or loop by counts the data cannot hold. */
class ValueTreeStreamScanner
{
public:
    ValueTreeStreamScanner (const std::uint8_t* bytesToScan, size_t length)
        : bytes (bytesToScan)
        , size (length)
    {
    }

    bool scanTree (int level)
    {
        if (level > MAX_STREAM_NESTING_LEVELS)
            return false;

        size_t typeLength = 0;
        if (! scanString (typeLength) || typeLength == 0)
            return false;

        int numProperties = 0;
        if (! scanCount (numProperties))
            return false;

        for (int i = 0; i < numProperties; ++i)
        {
            size_t nameLength = 0;
            if (! scanString (nameLength) || nameLength == 0 || ! scanVar (level + 1))
                return false;
        }

        int numChildren = 0;
        if (! scanCount (numChildren))
            return false;

        for (int i = 0; i < numChildren; ++i)
            if (! scanTree (level + 1))
                return false;

        return true;
    }

private:
    size_t remaining() const noexcept { return size - position; }

    /** A zero-terminated UTF-8 string; its length excludes the terminator. */
    bool scanString (size_t& length)
    {
        const auto* start = bytes + position;
        const auto* terminator = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));
        if (terminator == nullptr)
            return false;

        length = (size_t) (terminator - start);
        if (! XmlGuard::isWellFormedUtf8 (start, length))
            return false;

        position += length + 1;
        return true;
    }

    bool scanCompressedInt (int& value)
    {
        if (remaining() < 1)
            return false;

        const auto sizeByte = bytes[position++];
        if (sizeByte == 0)
        {
            value = 0;
            return true;
        }

        const int numBytes = sizeByte & 0x7f;
        if (numBytes > MAX_COMPRESSED_INT_BYTES || remaining() < (size_t) numBytes)
            return false;

        std::uint32_t magnitude = 0;
        for (int k = 0; k < numBytes; ++k)
            magnitude |= (std::uint32_t) bytes[position + (size_t) k] << (8 * k);
        position += (size_t) numBytes;

        if (magnitude > (std::uint32_t) INT_MAX)
            return false;

        value = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
        return true;
    }

    /** A count of items that each take at least one byte, so it cannot exceed what is left. */
    bool scanCount (int& count) { return scanCompressedInt (count) && count >= 0 && (size_t) count <= remaining(); }

    bool skip (size_t numBytes)
    {
        if (remaining() < numBytes)
            return false;

        position += numBytes;
        return true;
    }

    bool scanVar (int level)
    {
        if (level > MAX_STREAM_NESTING_LEVELS)
            return false;

        int numBytes = 0;
        if (! scanCompressedInt (numBytes))
            return false;

        if (numBytes <= 0)
            return true;

        if (remaining() < 1)
            return false;

        const auto marker = bytes[position++];
        const auto payload = (size_t) numBytes - 1;

        switch (marker)
        {
            case VAR_INT: return skip (4);
            case VAR_BOOL_TRUE:
            case VAR_BOOL_FALSE: return true;
            case VAR_DOUBLE:
            case VAR_INT64: return skip (8);
            case VAR_STRING:
            {
                if (remaining() < payload)
                    return false;
                const auto* text = bytes + position;
                const auto* terminator = static_cast<const std::uint8_t*> (std::memchr (text, 0, payload));
                const auto textLength = terminator != nullptr ? (size_t) (terminator - text) : payload;
                if (! XmlGuard::isWellFormedUtf8 (text, textLength))
                    return false;
                return skip (payload);
            }
            case VAR_ARRAY:
            {
                int numElements = 0;
                if (! scanCount (numElements))
                    return false;
                for (int i = 0; i < numElements; ++i)
                    if (! scanVar (level + 1))
                        return false;
                return true;
            }
            case VAR_BINARY:
            default: return skip (payload);
        }
    }

    const std::uint8_t* bytes;
    size_t size;
    size_t position = 0;
};

// Whether two trees have the same types, property names and children, values aside.
bool haveSameShape (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.getType() != b.getType() || a.getNumProperties() != b.getNumProperties()
        || a.getNumChildren() != b.getNumChildren())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
        if (a.getPropertyName (i) != b.getPropertyName (i))
            return false;

    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! haveSameShape (a.getChild (i), b.getChild (i)))
            return false;

    return true;
}

bool hasXmlNames (const juce::ValueTree& tree)
{
    if (! juce::XmlElement::isValidXmlName (tree.getType().toString()))
        return false;

    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! juce::XmlElement::isValidXmlName (tree.getPropertyName (i).toString()))
            return false;

    for (const auto& child : tree)
        if (! hasXmlNames (child))
            return false;

    return true;
}

// The restored tree is saved as XML later, and JUCE's writer puts names out as they are: a name
// holding markup would change the saved document, and names its parser refuses (non-ASCII letters
// outside a UTF-8 locale) would make it unreadable. A tree is taken only when every name is an
// XML name and its XML reads back with the same shape.
bool savesAsXml (const juce::ValueTree& tree)
{
    if (! hasXmlNames (tree))
        return false;

    const auto xml = tree.createXml();
    if (xml == nullptr)
        return false;

    const auto parsed =
        XmlGuard::parse (xml->toString (juce::XmlElement::TextFormat().singleLine()), MAX_XML_NESTING_LEVELS);
    return parsed != nullptr && haveSameShape (juce::ValueTree::fromXml (*parsed), tree);
}

juce::ValueTree withType (const juce::ValueTree& tree, const juce::Identifier& type)
{
    if (! tree.isValid() || tree.hasType (type))
        return tree;

    juce::ValueTree retyped (type);
    retyped.copyPropertiesAndChildrenFrom (tree, nullptr);
    return retyped;
}

const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& root, const char* tag)
{
    for (const auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

// A parameter tree takes each PARAM's value as it finds it, and a NaN there would become the
// parameter's value and be saved again. The entry itself stays, so the restore knows its id.
// Text with an exponent too long for JUCE's reader is replaced by the number it stands for.
juce::StringArray removeUnreadableValues (juce::ValueTree& tree)
{
    const juce::Identifier paramType (PARAM_TYPE);
    const juce::Identifier idProperty (ID_PROPERTY);
    const juce::Identifier valueProperty (VALUE_PROPERTY);
    juce::StringArray ids;

    for (auto child : tree)
    {
        if (! child.hasType (paramType) || ! child.hasProperty (valueProperty))
            continue;

        const auto value = child[valueProperty];
        const auto number = StoredNumber::fromVar (value);

        if (! number.has_value())
        {
            child.removeProperty (valueProperty, nullptr);
            ids.add (child[idProperty].toString());
        }
        else if (value.isString() && StoredNumber::hasOverlongExponent (value.toString()))
        {
            // The parameter tree would read the text with JUCE's reader, which overflows on it.
            child.setProperty (valueProperty, *number, nullptr);
        }
    }

    return ids;
}

void removeUnreadableValues (StateBlob::Contents& contents)
{
    contents.unreadableMainIds = removeUnreadableValues (contents.mainTree);
    contents.unreadableCrossfeedIds = removeUnreadableValues (contents.crossfeedTree);
}

std::unique_ptr<juce::XmlElement> parseBinaryXml (const std::uint8_t* bytes, int sizeInBytes)
{
    if (sizeInBytes < StateBlob::FRAMING_BYTES || readLittleEndian32 (bytes) != StateBlob::MAGIC)
        return {};

    const auto length = (std::int32_t) readLittleEndian32 (bytes + 4);
    if (length <= 0)
        return {};

    const auto textBytes = (size_t) std::min (length, sizeInBytes - StateBlob::HEADER_BYTES);
    return XmlGuard::parseUtf8 (bytes + StateBlob::HEADER_BYTES, textBytes, MAX_XML_NESTING_LEVELS);
}
} // namespace

//==============================================================================
std::unique_ptr<juce::XmlElement> StateBlob::createStateXml (juce::ValueTree mainTreeCopy,
                                                             const juce::ValueTree& crossfeedTreeCopy)
{
    auto root = std::make_unique<juce::XmlElement> (ROOT_TAG);

    if (mainTreeCopy.isValid())
    {
        if (! (bool) mainTreeCopy.getProperty ("persist_device_selection", false))
        {
            mainTreeCopy.removeProperty ("selected_device_uuid", nullptr);
            mainTreeCopy.removeProperty ("selected_device_name", nullptr);
        }

        if (auto xml = mainTreeCopy.createXml())
            root->addChildElement (xml.release());
    }

    if (crossfeedTreeCopy.isValid())
    {
        if (auto xml = crossfeedTreeCopy.createXml())
        {
            xml->setTagName (CROSSFEED_TAG);
            root->addChildElement (xml.release());
        }
    }

    return root;
}

void StateBlob::write (const juce::XmlElement& xml, juce::MemoryBlock& destination)
{
    destination.reset();
    {
        juce::MemoryOutputStream out (destination, false);
        out.writeInt ((int) MAGIC);
        out.writeInt (0);
        xml.writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }

    const auto length = (std::uint32_t) (destination.getSize() - (size_t) FRAMING_BYTES);
    auto* bytes = static_cast<std::uint8_t*> (destination.getData());
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = (std::uint8_t) (length >> (8 * k));
}

bool StateBlob::isWellFormedValueTreeStream (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0)
        return false;

    ValueTreeStreamScanner scanner (static_cast<const std::uint8_t*> (data), sizeInBytes);
    return scanner.scanTree (0);
}

StateBlob::Contents StateBlob::read (const void* data, int sizeInBytes)
{
    Contents contents;

    if (data == nullptr || sizeInBytes <= 0)
    {
        contents.error = "The saved state is empty.";
        return contents;
    }

    const auto* bytes = static_cast<const std::uint8_t*> (data);

    if (const auto xml = parseBinaryXml (bytes, sizeInBytes))
    {
        if (xml->getTagName() == ROOT_TAG)
        {
            contents.form = Form::stateRoot;

            if (const auto* mainXml = findChildIgnoringCase (*xml, MAIN_TAG))
                contents.mainTree = withType (juce::ValueTree::fromXml (*mainXml), MAIN_TAG);

            if (const auto* crossfeedXml = findChildIgnoringCase (*xml, CROSSFEED_TAG))
                contents.crossfeedTree = withType (juce::ValueTree::fromXml (*crossfeedXml), CROSSFEED_TREE_TYPE);
        }
        else
        {
            contents.form = Form::mainTreeAlone;
            contents.mainTree = withType (juce::ValueTree::fromXml (*xml), MAIN_TAG);
        }

        if (! contents.mainTree.isValid() && ! contents.crossfeedTree.isValid())
            contents.error = "The saved state holds no parameter tree.";

        removeUnreadableValues (contents);
        return contents;
    }

    // The oldest form: the main tree alone as a value-tree stream. Other bytes (plain XML text, a
    // cut-off blob) decode as some tree too, so only a well-formed "Parameters" tree is taken, and
    // only one that can be saved again.
    const auto size = (size_t) sizeInBytes;
    const auto typeLength = std::strlen (MAIN_TAG) + 1;
    if (size > typeLength && std::memcmp (bytes, MAIN_TAG, typeLength) == 0
        && isWellFormedValueTreeStream (bytes, size))
    {
        auto tree = juce::ValueTree::readFromData (bytes, size);
        if (tree.isValid() && tree.hasType (MAIN_TAG) && savesAsXml (tree))
        {
            contents.form = Form::legacyValueTree;
            contents.mainTree = tree;
            removeUnreadableValues (contents);
            return contents;
        }
    }

    contents.error = "The saved state is in no known form.";
    return contents;
}
