/*
 * Writes each shared XML guard case to the window state file and checks that the plain reader
 * returns a root exactly for the accepted ones, while the creating reader returns a root for both
 * kinds.
 */
#include "standalone/StandaloneStateFiles.h"
#include "support/TemporaryHomeTest.h"
#include "support/XmlGuardCases.h"

#include <gtest/gtest.h>

namespace
{
using StandaloneStateFilesReadTest = TessaryTest::TemporaryHomeTest;
} // namespace

TEST_F (StandaloneStateFilesReadTest, ReadsOnlyWhatTheXmlGuardLetsThrough)
{
    const auto file = StandaloneStateFiles::getWindowStateFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    for (const auto& c : TessaryTest::XML_GUARD_CASES)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.replaceWithText (juce::String::fromUTF8 (c.text)));
        EXPECT_EQ (StandaloneStateFiles::readRootElement (file) != nullptr, c.accepted);

        const auto orCreated = StandaloneStateFiles::readRootElementOrCreate (file, "WindowState");
        ASSERT_NE (orCreated, nullptr);
        // A refused text must leave no trace: the replacement root has the requested tag and no
        // attributes.
        if (! c.accepted)
        {
            EXPECT_TRUE (orCreated->hasTagName ("WindowState"));
            EXPECT_EQ (orCreated->getNumAttributes(), 0);
        }
    }
}
