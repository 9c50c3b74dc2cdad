#pragma once

#include "presets/PresetXml.h"

namespace PresetTest
{
/** Makes every preset file write fail for its lifetime, as a full disk or a read-only folder would. */
struct ScopedFailingWriter
{
    ScopedFailingWriter() { PresetXml::setWriterHookForTesting (failingWriter); }
    ~ScopedFailingWriter() { PresetXml::setWriterHookForTesting (nullptr); }

private:
    static bool failingWriter (const juce::XmlElement&, const juce::File&) { return false; }
};
} // namespace PresetTest
