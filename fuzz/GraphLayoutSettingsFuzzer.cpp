// Feeds arbitrary bytes through the reader of "graph_layout.settings", which every graph panel runs
// when it is built, and through its writer: the reader must never crash, hang or recurse without
// bound; every value it gives must go through the layout text reader; what it accepts must be
// written as a document that reads back with the same keys, and after that one round the values
// must stay as they are.

#include "ui/graphs/GraphLayoutSettingsFile.h"
#include "ui/graphs/GraphLayoutText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

std::optional<juce::StringPairArray> writtenAndReadBack (const juce::StringPairArray& values)
{
    const auto text = GraphLayout::SettingsFile::createXml (values)->toString();
    return GraphLayout::SettingsFile::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto values = GraphLayout::SettingsFile::parse (data, size);

    if (! values.has_value())
        return 0;

    for (const auto& value : values->getAllValues())
    {
        GraphLayout::GraphLayoutState state;
        (void) GraphLayout::parse (value.toStdString(), state);
    }

    const auto once = writtenAndReadBack (*values);
    check (once.has_value());
    check (once->getAllKeys() == values->getAllKeys());

    const auto twice = writtenAndReadBack (*once);
    check (twice.has_value());
    check (twice->getAllKeys() == once->getAllKeys());
    check (twice->getAllValues() == once->getAllValues());
    return 0;
}
