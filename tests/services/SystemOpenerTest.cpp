/*
 * Checks which addresses may be opened, how XdgOpener hands a target to its program, and how a
 * test double replaces the process-wide opener. The XdgOpener tests run a shell script in place of
 * the real program; it writes its arguments to a log in the temporary home, and the tests read
 * that log back. Since the script runs in a child process, results are polled with waitUntil
 * instead of being read straight after the call.
 */
#include "services/ServiceWaitLimit.h"
#include "services/SystemOpener.h"
#include "services/XdgOpener.h"

#include "support/RecordingOpener.h"
#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
/** Waits without pumping messages (the opener needs no message loop). */
bool waitUntil (const std::function<bool()>& condition)
{
    const auto deadline = juce::Time::getMillisecondCounter() + WAIT_LIMIT_MS;

    while (! condition())
    {
        // One last look after the deadline, so that a condition met during the final sleep still
        // counts as success.
        if (juce::Time::getMillisecondCounter() > deadline)
            return condition();

        juce::Thread::sleep (5);
    }

    return true;
}
} // namespace

TEST (SystemOpener, AcceptsOnlyHttpsAndMailtoAddresses)
{
    struct Row
    {
        const char* address;
        bool accepted;
    };

    const Row rows[] = {
        { "https://brelmont.com/download/Setup.dmg", true },
        { "HTTPS://brelmont.com", true },
        { "https://brelmont.com/a;b$(touch${IFS}x)'q", true },
        { "https://user@brelmont.com:8443/x", true }, // passed as one argument, never to a shell
        { "mailto:support@brelmont.com", true },
        { "mailto:support@brelmont.com?subject=Tessary%202", true },
        { "http://brelmont.com/Setup.dmg", false },
        { "http://127.0.0.1:8080/Setup.dmg", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://brelmont.com/x", false },
        { "https://", false },
        { "https:///path", false },
        { "https://brelmont.com/a b", false },
        { "https://brelmont.com/a\nb", false },
        { "mailto:", false },
        { "-https://brelmont.com", false },
        { "--help", false },
        { "", false },
        { "/tmp/x", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (SystemOpener::isOpenableAddress (juce::URL (row.address)), row.accepted) << row.address;
}

class XdgOpenerTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void SetUp() override
    {
        // Must come first: the paths below are built from home().
        TemporaryHomeTest::SetUp();
        log = home().getChildFile ("opened.txt");
        script = home().getChildFile ("fake-xdg-open");
        // One line per argument, so that a split argument shows as several lines.
        ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                                                 + log.getFullPathName() + "'; done\nprintf -- '--\\n' >> '"
                                                 + log.getFullPathName() + "'\n",
                                             false, false, "\n"));
        // A newly written file has no execute permission, and without it the child could not run
        // the script.
        ASSERT_EQ (::chmod (script.getFullPathName().toRawUTF8(), 0700), 0);
    }

    // Each run of the script ends with one "--" line, so this is the number of finished runs.
    // Before the first run there is no log, which reads as empty text and gives 0.
    int countSeparators() const
    {
        int separators = 0;

        for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
            if (line == "--")
                ++separators;

        return separators;
    }

    juce::File log, script;
};

TEST_F (XdgOpenerTest, PassesEachTargetAsOneArgumentAndReapsTheChild)
{
    XdgOpener opener (script.getFullPathName());
    const auto folder = home().getChildFile ("Downloads");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Setup (1).dmg");
    ASSERT_TRUE (file.replaceWithText ("x"));
    // Were a shell to read this address, its command substitution would create "pwned" in the home
    // folder. ${IFS} takes the place of a blank, which isOpenableAddress refuses.
    const juce::String address ("https://brelmont.com/a;b$(touch${IFS}" + home().getFullPathName() + "/pwned)'q\"`id`");

    EXPECT_TRUE (opener.openAddress (juce::URL (address)));
    // Each child must have finished its log entry before the next one starts; otherwise their
    // lines could come in any order and the comparison below would not hold.
    ASSERT_TRUE (waitUntil ([&] { return countSeparators() == 1; }));
    EXPECT_TRUE (opener.openFolder (folder));
    ASSERT_TRUE (waitUntil ([&] { return countSeparators() == 2; }));
    EXPECT_TRUE (opener.openFileInFolder (file, folder));
    ASSERT_TRUE (waitUntil ([&] { return countSeparators() == 3; }));

    // Three runs with one argument each give six lines. trimEnd drops the last newline, which
    // would otherwise add an empty entry.
    EXPECT_EQ (juce::StringArray::fromLines (log.loadFileAsString().trimEnd()),
               juce::StringArray (address, "--", folder.getFullPathName(), "--", file.getFullPathName(), "--"));
    EXPECT_FALSE (home().getChildFile ("pwned").exists()) << "no shell ever saw the address";
    // Polled because the script writes its separator before it exits, so the child may still be
    // running when the third one is seen.
    EXPECT_TRUE (waitUntil ([&] { return opener.getNumRunningChildren() == 0; })) << "every child is reaped";
}

TEST_F (XdgOpenerTest, RefusalsStartNothing)
{
    XdgOpener opener (script.getFullPathName());
    const auto folder = home().getChildFile ("manual");
    ASSERT_TRUE (folder.createDirectory());
    const auto outside = home().getChildFile ("outside.html");
    ASSERT_TRUE (outside.replaceWithText ("x"));
    // By its path the link lies inside the folder, but its target is outside.html one level up, so
    // comparing paths alone would accept it.
    const auto link = folder.getChildFile ("link.html");
    ASSERT_TRUE (outside.createSymbolicLink (link, true));

    EXPECT_FALSE (opener.openAddress (juce::URL ("http://brelmont.com")));
    EXPECT_FALSE (opener.openAddress (juce::URL ("-x")));
    EXPECT_FALSE (opener.openFolder (home().getChildFile ("missing")));
    EXPECT_FALSE (opener.openFolder (juce::File())) << "no path";
    EXPECT_FALSE (opener.openFolder (outside)) << "a file is no folder";
    EXPECT_FALSE (opener.openFileInFolder (outside, folder)) << "a file of another folder";
    EXPECT_FALSE (opener.openFileInFolder (link, folder)) << "a link that leads out of the folder";
    EXPECT_FALSE (opener.openFileInFolder (folder.getChildFile ("missing.html"), folder));

    // A child started by mistake would write its log a little later, so the check for no log has
    // to give it time.
    juce::Thread::sleep (200);
    EXPECT_FALSE (log.exists());
    EXPECT_EQ (opener.getNumRunningChildren(), 0);
}

TEST (SystemOpener, TheOverrideIsInstalledForItsLifetime)
{
    auto* real = &SystemOpener::getInstance();

    {
        // Constructing the fake installs it and leaving the block removes it again, which the
        // pointer comparison after the block confirms.
        TessaryTest::RecordingOpener fake;
        EXPECT_EQ (&SystemOpener::getInstance(), &fake);
        // The fake applies the address rules too: it refuses this one, yet still records the call,
        // with accepted set to false.
        EXPECT_FALSE (SystemOpener::getInstance().openAddress (juce::URL ("http://127.0.0.1/x")));
        ASSERT_EQ (fake.getCalls().size(), 1u);
        EXPECT_FALSE (fake.getCalls()[0].accepted);
    }

    EXPECT_EQ (&SystemOpener::getInstance(), real);
}
