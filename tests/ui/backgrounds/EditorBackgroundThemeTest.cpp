#include "services/OneShotJobs.h"
#include "support/SameBytes.h"
#include "ui/backgrounds/BackgroundTestSupport.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

// The editor's main background under a theme of the user's own, wherever the editor's views are
// built without a theme change reaching them.

namespace
{
/** The default style behind an editor's main view, or null. */
DeriravuvUzizeVuzuvedeze* mainBackgroundStyleOf (MasterEditor& editor)
{
    auto* main = editor.getMainEditor();
    auto* background = main != nullptr ? main->getBackground() : nullptr;
    return background != nullptr ? dynamic_cast<DeriravuvUzizeVuzuvedeze*> (background->getBackgroundComponent())
                                 : nullptr;
}

class EditorBackgroundThemeTest : public EditorTest::EditorGuiTest
{
protected:
    void TearDown() override
    {
        EditorGuiTest::TearDown();
        OneShotJobs::getInstance().stopAll();
    }

    /** The main background's picture once its recolouring has settled. */
    static juce::Image settledMainBackground (MasterEditor& owner)
    {
        auto* style = mainBackgroundStyleOf (owner);

        if (style == nullptr)
        {
            ADD_FAILURE() << "the main view shows the default style";
            return {};
        }

        EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
            [style] { return style->hasRemappedLayers() && ! style->isRemapInFlight(); }, 20000))
            << "recoloured to the seeds in force";
        return owner.getMainEditor()->getBackground()->getSnapshotImage().createCopy();
    }
};

TEST_F (EditorBackgroundThemeTest, TheSavedThemeRecoloursTheBackgroundAfterARestartAWakeAndInASecondEditor)
{
    auto& theme = Theme::ThemeManager::getInstance();
    auto seeds = BackgroundTest::otherSeeds();
    seeds.accentPrimary = juce::Colour (0xffd04080);
    seeds.accentSecondary = juce::Colour (0xff40d0a0);

    // A restart: the seeds are saved in the processor's state, and the first editor of a fresh
    // process restores them before anything listens to the theme.
    theme.setSeeds (seeds);
    theme.saveToValueTree (state());
    setTheme (Theme::ThemeSeeds::factory());
    theme.setPersistedSeedsLoaded (false);
    openEditor();
    ASSERT_TRUE (theme.getSeeds().matches (seeds));
    const auto afterRestart = settledMainBackground (*editor);

    // Blackout and wake build the main view again, with nothing else holding the pictures.
    editor->switchToBlackout();
    editor->switchToMain();
    EXPECT_TRUE (TessaryTest::sameBytes (afterRestart, settledMainBackground (*editor))) << "after wake";

    // A second editor takes the theme in force.
    auto secondProcessor = makePreparedProcessor();
    auto second = openEditor (*secondProcessor);
    ASSERT_EQ (second->getBounds(), editor->getBounds());
    EXPECT_TRUE (TessaryTest::sameBytes (afterRestart, settledMainBackground (*second))) << "second editor";

    // The live change: the first editor back to the factory theme, then to the saved seeds, with
    // its background refreshed as the colour panel's walk refreshes it.
    setTheme (Theme::ThemeSeeds::factory());
    theme.setSeeds (seeds);
    editor->getMainEditor()->getBackground()->refreshThemeColours();
    EXPECT_TRUE (TessaryTest::sameBytes (afterRestart, settledMainBackground (*editor))) << "after a live change";

    second.reset();
}
} // namespace
