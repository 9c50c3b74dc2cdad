/*
 * Tests the process-wide theme manager: how new seeds become a palette, constants and change
 * messages, how they travel to and from a state tree and the theme file, and how editor roots are
 * tracked. setSeeds ignores seeds that match the current ones; otherwise it rewrites the constants
 * at once and leaves the listeners to the message loop, so the tests call flushMessages before
 * they count callbacks. The manager is a singleton and outlives the listeners and components a
 * test hands to it, so these have to be taken off again.
 */
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeEngine.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"
#include "theme/TrackedPaletteConstants.h"

#include <gtest/gtest.h>

using TessaryTest::ChangeCounter;
using TessaryTest::flushMessages;

namespace
{
using ThemeManagerTest = TessaryTest::ThemeTest;

// Differs from the factory seeds in one colour and in the pastel amount, far beyond the tolerance,
// so setSeeds takes it as a change.
Theme::ThemeSeeds someDarkSeeds()
{
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.accentPrimary = juce::Colour { 0xff2563ebu };
    seeds.pastelAmount = 0.25f;
    return seeds;
}
} // namespace

TEST_F (ThemeManagerTest, SetSeedsIgnoresChangesBelowTheTolerance)
{
    auto& manager = Theme::ThemeManager::getInstance();
    ChangeCounter counter (manager);
    const auto before = Theme::TrackedPaletteConstants::snapshot();

    // Each number moves by less than 0.0001, so the seeds still match. The tolerance holds per
    // number: the three offsets add up to 0.00023, which would be too much for a single one.
    auto nearly = manager.getSeeds();
    nearly.pastelAmount += 0.00009f;
    nearly.sunlightBasePastel -= 0.00009f;
    nearly.sunlightStackedPastel += 0.00005f;
    manager.setSeeds (nearly);
    manager.setSeeds (Theme::ThemeSeeds::factory());
    flushMessages();

    EXPECT_EQ (counter.count, 0);
    EXPECT_TRUE (manager.getSeeds().matches (Theme::ThemeSeeds::factory()));
    EXPECT_EQ (Theme::TrackedPaletteConstants::snapshot(), before);

    // A change of the tolerance itself, of one colour bit or of the flag does count.
    const auto expectOneChange = [&] (const Theme::ThemeSeeds& seeds, const char* what)
    {
        SCOPED_TRACE (what);
        // The return to the factory seeds at the end of a case notifies as well, so the count it
        // left is cleared first.
        counter.count = 0;
        manager.setSeeds (seeds);
        flushMessages();
        EXPECT_EQ (counter.count, 1);
        manager.setSeeds (Theme::ThemeSeeds::factory());
        flushMessages();
    };

    auto pastel = Theme::ThemeSeeds::factory();
    pastel.pastelAmount = 0.0001f;
    expectOneChange (pastel, "pastel 0.0001");

    auto colourBit = Theme::ThemeSeeds::factory();
    // Flips the lowest bit of blue, 0xff4e198e to 0xff4e198f; colours are compared exactly,
    // without a tolerance.
    colourBit.panelTint = juce::Colour (colourBit.panelTint.getARGB() ^ 1u);
    expectOneChange (colourBit, "one colour bit");

    auto alphaOnly = Theme::ThemeSeeds::factory();
    alphaOnly.backgroundBase = alphaOnly.backgroundBase.withAlpha ((juce::uint8) 254);
    expectOneChange (alphaOnly, "alpha byte");

    auto flag = Theme::ThemeSeeds::factory();
    flag.sunlightPanelBacking = true;
    expectOneChange (flag, "backing flag");
}

TEST_F (ThemeManagerTest, TwoSetSeedsBeforeTheLoopRunsGiveOneCallbackWithTheSecondSeeds)
{
    auto& manager = Theme::ThemeManager::getInstance();
    ChangeCounter first (manager);
    ChangeCounter second (manager);

    int seenInCallback = 0;
    // Records the background constant at the moment of the callback, because a check after
    // flushMessages could not tell what a listener sees while it runs.
    struct Probe : juce::ChangeListener
    {
        explicit Probe (int& s)
            : seen (s)
        {
        }
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            seen = (int) TemplateConstantsV2::CorePalette::DARK_BG.getARGB();
        }
        int& seen;
    } probe (seenInCallback);
    manager.addChangeListener (&probe);

    // A ChangeBroadcaster merges messages that are still pending, so two changes before the loop
    // runs reach each listener as one callback.
    manager.setSeeds (someDarkSeeds());
    manager.setSeeds (Theme::FactoryThemePresets::get (2));

    // The constants are rewritten before any listener runs.
    EXPECT_EQ (TemplateConstantsV2::CorePalette::DARK_BG, manager.getPalette().darkBg);
    flushMessages();
    // The probe is a local object, so it must leave the manager's listener list before it is
    // destroyed.
    manager.removeChangeListener (&probe);

    EXPECT_EQ (first.count, 1);
    EXPECT_EQ (second.count, 1);
    EXPECT_TRUE (manager.getSeeds().matches (Theme::FactoryThemePresets::get (2)));
    EXPECT_EQ ((juce::uint32) seenInCallback,
               Theme::ThemeEngine::buildPalette (Theme::FactoryThemePresets::get (2)).darkBg.getARGB());
}

TEST_F (ThemeManagerTest, StateTreeKeysValuesAndOrder)
{
    auto& manager = Theme::ThemeManager::getInstance();
    auto seeds = Theme::FactoryThemePresets::get (5);
    seeds.backgroundBase = juce::Colour { 0x801b1630u }; // translucent: stored without alpha
    manager.setSeeds (seeds);

    juce::ValueTree state ("Parameters");
    state.setProperty ("other", 1, nullptr);
    // Adds eight properties behind the one already in the tree, which stays first and unchanged.
    manager.saveToValueTree (state);

    const char* keys[] = { "other",
                           "theme_seed_background_base",
                           "theme_seed_panel_tint",
                           "theme_seed_accent_primary",
                           "theme_seed_accent_secondary",
                           "theme_seed_pastel_amount",
                           "theme_seed_sunlight_base_pastel",
                           "theme_seed_sunlight_stacked_pastel",
                           "theme_seed_sunlight_panel_backing" };
    ASSERT_EQ (state.getNumProperties(), 9);

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (state.getPropertyName (i).toString(), juce::String (keys[i]));

    // The alpha of 0x801b1630 is dropped here; toCssHex would have written #1B163080.
    EXPECT_EQ (state["theme_seed_background_base"].toString(), "#1B1630");
    EXPECT_EQ (state["theme_seed_panel_tint"].toString(), "#4A3C8C");
    EXPECT_EQ (state["theme_seed_accent_primary"].toString(), "#E04DFF");
    EXPECT_EQ (state["theme_seed_accent_secondary"].toString(), "#B39DFF");
    EXPECT_TRUE (state["theme_seed_pastel_amount"].isDouble());
    // The seeds hold floats and the tree doubles, so the expected value is the float widened:
    // (double) 0.1f is not equal to 0.1.
    EXPECT_DOUBLE_EQ ((double) state["theme_seed_sunlight_base_pastel"], (double) 0.1f);
    EXPECT_DOUBLE_EQ ((double) state["theme_seed_sunlight_stacked_pastel"], (double) 0.4f);
    EXPECT_TRUE (state["theme_seed_sunlight_panel_backing"].isBool());
    EXPECT_TRUE ((bool) state["theme_seed_sunlight_panel_backing"]);

    const auto back = Theme::ThemeManager::readSeedsFromValueTree (state);
    EXPECT_EQ (back.backgroundBase.getARGB(), 0xff1b1630u);
    // The background came back opaque, so it cannot match what was saved. The copy takes over the
    // value read back, which leaves the other fields to be compared.
    EXPECT_TRUE (back.matches (
        [&]
        {
            auto s = seeds;
            s.backgroundBase = back.backgroundBase;
            return s;
        }()));

    juce::ValueTree invalid;
    manager.saveToValueTree (invalid); // no object: nothing happens
    EXPECT_FALSE (invalid.isValid());
}

TEST_F (ThemeManagerTest, StateTreeNumbersAreParsedAndClamped)
{
    // The pastel amount is kept within 0 and 1 and the two sunlight numbers within -1 and 1: 7, -3
    // and 3 become 1, -1 and 1, and a pastel of -0.5 becomes 0. Text is parsed, with a leading
    // space or plus sign allowed; "abc" and "nan" both give 0.
    const struct
    {
        juce::var pastel, basePastel, stackedPastel;
        float expectedPastel, expectedBase, expectedStacked;
    } cases[] = {
        { 7.0, -3.0, 3.0, 1.0f, -1.0f, 1.0f },
        { -0.5, 0.25, -0.75, 0.0f, 0.25f, -0.75f },
        { "0.5", " -0.2", "+0.3", 0.5f, -0.2f, 0.3f },
        { "abc", juce::var(), "nan", 0.0f, 0.0f, 0.0f },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE ("case " + std::to_string (i));
        const auto& c = cases[i];
        juce::ValueTree state ("Parameters");
        state.setProperty ("theme_seed_pastel_amount", c.pastel, nullptr);
        // A void entry means that the property is absent, so it is not set at all.
        if (! c.basePastel.isVoid())
            state.setProperty ("theme_seed_sunlight_base_pastel", c.basePastel, nullptr);
        state.setProperty ("theme_seed_sunlight_stacked_pastel", c.stackedPastel, nullptr);

        const auto seeds = Theme::ThemeManager::readSeedsFromValueTree (state);
        EXPECT_FLOAT_EQ (seeds.pastelAmount, c.expectedPastel);
        EXPECT_FLOAT_EQ (seeds.sunlightBasePastel, c.expectedBase);
        EXPECT_FLOAT_EQ (seeds.sunlightStackedPastel, c.expectedStacked);
    }

    const auto empty = Theme::ThemeManager::readSeedsFromValueTree (juce::ValueTree ("Parameters"));
    EXPECT_TRUE (empty.isFactory());
}

TEST_F (ThemeManagerTest, FirstEditorRestoresTreeThenFileLaterEditorsFollowTheProcess)
{
    auto& manager = Theme::ThemeManager::getInstance();
    // Clears the flag so that the next prepareEditorState acts as the first one of the process and
    // reads the stored seeds.
    manager.setPersistedSeedsLoaded (false);

    // The tree holds preset 3, the file's "current" entry preset 5: the file wins.
    juce::ValueTree firstTree ("Parameters");
    {
        // The manager serves here to fill the tree with preset 3. Going back to the factory seeds
        // afterwards means that a later match must come from the tree or the file.
        Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (3));
        manager.saveToValueTree (firstTree);
        manager.setSeeds (Theme::ThemeSeeds::factory());
    }
    const auto themeFile = Theme::ThemeFile::getThemeFile();
    // Ends the test before the save below if the path should lie outside the fixture's home.
    ASSERT_TRUE (themeFile.isAChildOf (home()));
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (themeFile, Theme::FactoryThemePresets::get (5), {}).wasOk());

    manager.prepareEditorState (firstTree);
    EXPECT_TRUE (manager.hasPersistedSeedsLoaded());
    EXPECT_TRUE (manager.getSeeds().matches (Theme::FactoryThemePresets::get (5)));
    // The seeds that won are written back, so the accent of preset 5 now stands in the tree that
    // held preset 3.
    EXPECT_EQ (firstTree["theme_seed_accent_primary"].toString(), "#E04DFF");

    // A second editor does not read its tree: it takes the theme of the process.
    juce::ValueTree secondTree ("Parameters");
    secondTree.setProperty ("theme_seed_accent_primary", "#010203", nullptr);
    manager.prepareEditorState (secondTree);
    EXPECT_TRUE (manager.getSeeds().matches (Theme::FactoryThemePresets::get (5)));
    // Its own #010203 is overwritten, which keeps the tree in step with the theme on screen.
    EXPECT_EQ (secondTree["theme_seed_accent_primary"].toString(), "#E04DFF");

    // Without a usable file the tree's seeds stay.
    manager.setPersistedSeedsLoaded (false);
    ASSERT_TRUE (themeFile.replaceWithText ("{ not json"));
    juce::ValueTree thirdTree ("Parameters");
    thirdTree.setProperty ("theme_seed_accent_primary", "#010203", nullptr);
    manager.prepareEditorState (thirdTree);
    // Six digits carry no alpha, so the colour is read as opaque.
    EXPECT_EQ (manager.getSeeds().accentPrimary.getARGB(), 0xff010203u);
    EXPECT_EQ (thirdTree["theme_seed_accent_primary"].toString(), "#010203");
}

TEST_F (ThemeManagerTest, EditorRootsArePrunedInOrder)
{
    auto& manager = Theme::ThemeManager::getInstance();
    // The singleton may already hold roots, so the counts and indices below are relative to this
    // number.
    const auto rootsBefore = manager.getEditorRoots().size();

    auto a = std::make_unique<juce::Component>();
    auto b = std::make_unique<juce::Component>();
    auto c = std::make_unique<juce::Component>();
    manager.addEditorRoot (*a);
    manager.addEditorRoot (*b);
    manager.addEditorRoot (*a); // already a root
    manager.addEditorRoot (*c);
    // Four calls add three roots, because the repeated one has no effect and does not move to the
    // end.
    ASSERT_EQ (manager.getEditorRoots().size(), rootsBefore + 3);

    // Destroyed without removeEditorRoot, which is the case pruning handles; the other two must
    // close the gap in their old order.
    b.reset();
    manager.pruneEditorRoots();
    ASSERT_EQ (manager.getEditorRoots().size(), rootsBefore + 2);
    EXPECT_EQ (manager.getEditorRoots()[rootsBefore].getComponent(), a.get());
    EXPECT_EQ (manager.getEditorRoots()[rootsBefore + 1].getComponent(), c.get());

    manager.removeEditorRoot (*a);
    ASSERT_EQ (manager.getEditorRoots().size(), rootsBefore + 1);
    EXPECT_EQ (manager.getEditorRoots().back().getComponent(), c.get());
    // Both remaining roots are taken off while their components still exist, which brings the list
    // back to its size at the start.
    manager.removeEditorRoot (*c);
    EXPECT_EQ (manager.getEditorRoots().size(), rootsBefore);
}
