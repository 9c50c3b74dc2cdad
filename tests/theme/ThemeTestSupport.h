#pragma once

#include "support/MessageLoop.h"
#include "support/TemporaryHomeTest.h"
#include "theme/ThemeManager.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace TessaryTest
{
/** Runs every message posted so far (a change message posted before this call is delivered). */
inline void flushMessages()
{
    bool done = false;
    juce::MessageManager::callAsync ([&done] { done = true; });
    pumpMessagesUntil ([&done] { return done; });
}

/** The theme manager is one per process: every theme test starts and ends with the factory seeds
    and no pending change message. */
class ThemeTest : public TemporaryHomeTest
{
protected:
    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        flushMessages();
    }

    void TearDown() override
    {
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        flushMessages();
        TemporaryHomeTest::TearDown();
    }
};

/** Counts change callbacks from one broadcaster. */
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter (juce::ChangeBroadcaster& source)
        : broadcaster (source)
    {
        broadcaster.addChangeListener (this);
    }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    int count = 0;

private:
    juce::ChangeBroadcaster& broadcaster;
};

/** Rows of a tab-separated data file under tests/data, comment lines skipped. */
inline std::vector<juce::StringArray> readDataRows (const juce::String& relativePath)
{
    const auto file = juce::File (TESSARY_TEST_DATA_DIR).getChildFile (relativePath);
    std::vector<juce::StringArray> rows;

    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());

    for (const auto& line : lines)
    {
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        rows.push_back (juce::StringArray::fromTokens (line, "\t", {}));
    }

    return rows;
}

/** "#AARRGGBB" as a colour. */
inline juce::Colour argbFromText (const juce::String& text)
{
    return juce::Colour ((juce::uint32) text.substring (1).getHexValue64());
}

inline std::string argbText (juce::Colour colour)
{
    return ("#" + juce::String::toHexString ((juce::int64) colour.getARGB()).paddedLeft ('0', 8).toUpperCase())
        .toStdString();
}
} // namespace TessaryTest
