/*
 * Follows an edit of the colour panel through its effects: the undo history, the shared theme, the
 * refresh of open editors, the processor's state tree, the hero wave and the delayed write of the
 * theme file. Edits are made through the panel's own rows and buttons, and the results are read
 * from the place where they should land. The last tests call the panel's static helpers directly:
 * one builds pairs of old and new colours from two snapshots, the other walks a component tree,
 * recolours what matches a pair and refreshes themed components. The theme manager is shared by
 * all panels, so an edit in one panel reaches the others.
 */
#include "ColorPanelTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeRefreshable.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelPreview : public PanelTest
{
};

// Counts how often a refresh walk visits it, which shows both a missed component and one visited
// twice.
struct RefreshCounter : juce::Component, Theme::ThemeRefreshable
{
    void refreshThemeColours() override { ++refreshes; }
    int refreshes = 0;
};

/** An editor root inside a window, as the standalone window and a host's holder hold one. */
struct WindowWithRoot
{
    // The counter lies in the root and the root in the window, so a walk from the window and a
    // walk from the root can both reach it. Registering the root lets panels outside this tree
    // find it too.
    WindowWithRoot()
    {
        window.setSize (960, 900);
        window.addAndMakeVisible (root);
        root.setSize (960, 900);
        root.addAndMakeVisible (counter);
        Theme::ThemeManager::getInstance().addEditorRoot (root);
    }

    // Runs before the members are destroyed, so the manager drops the root while it still exists.
    ~WindowWithRoot() { Theme::ThemeManager::getInstance().removeEditorRoot (root); }

    juce::Component window, root;
    RefreshCounter counter;
};

// Three distinct opaque colours, so a wrong match or a second replacement shows in the result.
const juce::Colour COLOUR_A (0xff112233), COLOUR_B (0xff445566), COLOUR_C (0xff778899);

TEST_F (ColorPanelPreview, UndoKeepsTheLast32Steps)
{
    auto& panel = makePanel();
    EXPECT_FALSE (panel.undoButton->isEnabled());

    // The 33 edits would need 33 steps. The history holds 32, so the oldest one, leading back to
    // the state before the first edit, is dropped, and 32 undos end at 1%.
    for (int percent = 1; percent <= 33; ++percent)
        panel.pastelRow.slider.setValue (percent, juce::sendNotificationSync);

    EXPECT_EQ (panel.history.size(), 32u);
    EXPECT_TRUE (panel.undoButton->isEnabled());

    for (int i = 0; i < 32; ++i)
        panel.undoButton->onClick();

    EXPECT_FALSE (panel.undoButton->isEnabled());
    EXPECT_NEAR (panel.workingSeeds.pastelAmount, 0.01f, 1e-6f) << "the first edit cannot be undone";
    EXPECT_EQ (panel.pastelRow.valueLabel.getText(), "1%");
    EXPECT_NEAR (Theme::ThemeManager::getInstance().getSeeds().pastelAmount, 0.01f, 1e-6f);
}

TEST_F (ColorPanelPreview, PresetEqualToTheThemeAddsNoStepButStillApplies)
{
    WindowWithRoot window;
    auto& panel = makePanel();
    window.root.addAndMakeVisible (panel);

    // The first factory preset equals the theme in force, so there is nothing to undo, yet the
    // refresh, the wave request and the save timer must still happen.
    panel.factoryPresetButtons[0].onClick();
    EXPECT_TRUE (panel.history.empty());
    EXPECT_EQ (window.counter.refreshes, 1) << "walked once";
    EXPECT_EQ (waveRequests.size(), 1u);
    EXPECT_TRUE (panel.isTimerRunning());

    // The first click records the earlier theme as a step; the second finds the theme already
    // equal and adds none.
    panel.factoryPresetButtons[7].onClick();
    panel.factoryPresetButtons[7].onClick();
    EXPECT_EQ (panel.history.size(), 1u) << "the same preset twice is one step";
    EXPECT_TRUE (Theme::ThemeManager::getInstance().getSeeds().matches (Theme::FactoryThemePresets::get (7)));
}

TEST_F (ColorPanelPreview, EveryApplyRefreshesEachThemedComponentOnce)
{
    // The panel sits in the editor, the editor in the window: the window's walk must not visit the
    // editor again.
    WindowWithRoot window;
    auto& panel = makePanel();
    window.root.addAndMakeVisible (panel);
    RefreshCounter besideTheRoot;
    // A sibling of the editor root, reached by the walk over the window but not by one over the
    // root alone.
    window.window.addAndMakeVisible (besideTheRoot);

    panel.primaryAccentRow.setColour (juce::Colour (0xff20c080), true);
    EXPECT_EQ (window.counter.refreshes, 1);
    EXPECT_EQ (besideTheRoot.refreshes, 1) << "the rest of the window is refreshed too";

    // A panel outside every editor still reaches the registered editors.
    auto& loose = makePanel();
    // This panel has no parent, so the editor can be reached only through its registration; its
    // count goes from 1 to 2.
    loose.primaryAccentRow.setColour (juce::Colour (0xff2080c0), true);
    EXPECT_EQ (window.counter.refreshes, 2);
}

TEST_F (ColorPanelPreview, SeedsLandInTheProcessorsTreeAndTheHeroWave)
{
    auto& panel = makePanel();
    panel.factoryPresetButtons[6].onClick();

    // Read back from the processor's own tree and not from the manager, since this is the state
    // the processor holds.
    const auto stored = Theme::ThemeManager::readSeedsFromValueTree (host.parameters.state);
    EXPECT_TRUE (stored.matches (Theme::FactoryThemePresets::get (6)));
    // The colour is stored as text, a hash sign and six hex digits.
    EXPECT_EQ (host.parameters.state.getProperty ("theme_seed_accent_primary").toString(), "#4C63F7");

    // One preset click must ask for one wave, not one for each seed it changes.
    ASSERT_EQ (waveRequests.size(), 1u);
    const auto& style = waveRequests.front();
    EXPECT_TRUE (style.seeds.matches (Theme::FactoryThemePresets::get (6)));
    EXPECT_TRUE (style.mirrored);
    EXPECT_FLOAT_EQ (style.brightness, 1.15f);
}

TEST_F (ColorPanelPreview, ABurstOfEditsWritesTheFileOnce)
{
    auto& panel = makePanel();
    const auto file = ColorPanel::getThemeFile();

    // Five edits in quick succession, of which the file must hold the last: 50 percent is a seed
    // of 0.5.
    for (int percent = 10; percent <= 50; percent += 10)
        panel.backingPastel1Row.slider.setValue (percent, juce::sendNotificationSync);

    // Half the delay passes here, so a file that exists already was written too early.
    TessaryTest::pumpMessages (200);
    EXPECT_FALSE (file.exists()) << "not before 400 ms have passed";

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&file] { return file.existsAsFile(); }, 3000));
    Theme::ThemeSeeds current;
    ASSERT_TRUE (Theme::ThemeFile::readCurrentSeeds (file, current));
    EXPECT_NEAR (current.sunlightBasePastel, 0.5f, 1e-6f);

    // With the file removed, a second write would bring it back; 500 ms outlasts the 400 ms delay.
    file.deleteFile();
    TessaryTest::pumpMessages (500);
    EXPECT_FALSE (file.exists()) << "written once";
}

TEST_F (ColorPanelPreview, DestroyingThePanelSavesAPendingEdit)
{
    auto& panel = makePanel();
    // triggerClick posts its click to the message thread, so settle() has to run before the edit
    // exists.
    panel.panelBackingRow.toggleButton.triggerClick();
    settle();
    // A running timer proves that the edit has not been saved yet; without this the test could
    // pass on an earlier write.
    ASSERT_TRUE (panel.isTimerRunning());

    // Nothing pumps messages from here on, so the write can come only from the destruction itself.
    panels.clear();
    Theme::ThemeSeeds current;
    ASSERT_TRUE (Theme::ThemeFile::readCurrentSeeds (ColorPanel::getThemeFile(), current));
    EXPECT_TRUE (current.sunlightPanelBacking);
}

TEST_F (ColorPanelPreview, AnotherPanelsChangeUpdatesTheRowsWithoutHistory)
{
    auto& editing = makePanel();
    auto& watching = makePanel();

    // The edit reaches the second panel through the shared theme. The follower takes over colours
    // and seeds but records no step and starts no save, so one edit stays one undo step and one
    // write.
    editing.factoryPresetButtons[2].onClick();
    settle();

    EXPECT_EQ (watching.primaryAccentRow.colour, juce::Colour (0xff2563eb));
    EXPECT_TRUE (watching.workingSeeds.matches (Theme::FactoryThemePresets::get (2)));
    EXPECT_TRUE (watching.history.empty());
    EXPECT_FALSE (watching.isTimerRunning()) << "nothing is saved by the follower";
    EXPECT_EQ (editing.history.size(), 1u);
}

TEST_F (ColorPanelPreview, PairsLeaveOutUnchangedAndTransparentColours)
{
    // Matched by position: A to A and C to C are unchanged, the third old colour has zero alpha,
    // and the sixth new colour has no old partner. That leaves B to C and A to B, in list order.
    const std::vector<juce::Colour> before { COLOUR_A, COLOUR_B, juce::Colour (0x00112233), COLOUR_A, COLOUR_C };
    const std::vector<juce::Colour> after { COLOUR_A, COLOUR_C, COLOUR_B, COLOUR_B, COLOUR_C, COLOUR_A };
    const auto pairs = ColorPanel::buildColourPairs (before, after);

    ASSERT_EQ (pairs.size(), 2u);
    EXPECT_EQ (pairs[0], std::make_pair (COLOUR_B, COLOUR_C));
    EXPECT_EQ (pairs[1], std::make_pair (COLOUR_A, COLOUR_B));

    // The snapshot's size is fixed here, so adding or removing a tracked colour means changing
    // this number.
    EXPECT_EQ (makePanel().snapshotTrackedColours().size(), 373u);
}

TEST_F (ColorPanelPreview, ExplicitColoursMoveToTheFirstPairsNewValue)
{
    // Two pairs start from A, and the first must win. The pairs also form a chain, C to A and A to
    // B, so the outline set to C must stop at A; a walk that applied pairs one after another would
    // carry it on to B.
    const ColorPanel::ColourPairs pairs { { COLOUR_A, COLOUR_B }, { COLOUR_A, COLOUR_C }, { COLOUR_C, COLOUR_A } };

    juce::Component root;
    juce::Label explicitLabel, themeLabel;
    explicitLabel.setColour (juce::Label::textColourId, COLOUR_A);
    explicitLabel.setColour (juce::Label::outlineColourId, COLOUR_C);
    juce::TextButton button;
    button.setColour (juce::TextButton::buttonOnColourId, COLOUR_A);
    juce::TextEditor editor;
    // The caret and popup colours belong to other classes' colour ids but are set on the editor
    // and the combo box, so the walk has to look for them there as well.
    editor.setColour (juce::CaretComponent::caretColourId, COLOUR_A);
    juce::ComboBox combo;
    combo.setColour (juce::PopupMenu::highlightedBackgroundColourId, COLOUR_A);
    LabelComponent labelComponent ("x");
    labelComponent.setTextColour (COLOUR_A);
    ScrollingNameLabel fixedName, providedName;
    fixedName.setTextColour (COLOUR_A);
    providedName.setColourProvider ([] { return COLOUR_A; });

    for (auto* child : std::initializer_list<juce::Component*> { &explicitLabel, &themeLabel, &button, &editor, &combo,
                                                                 &labelComponent, &fixedName, &providedName })
        root.addAndMakeVisible (child);

    // Taken before the walk, to show that a label without a colour of its own keeps following the
    // theme instead of getting a fixed colour.
    const auto themeDefault = themeLabel.findColour (juce::Label::textColourId);
    ColorPanel::repaintComponentTree (&root, pairs);

    EXPECT_EQ (explicitLabel.findColour (juce::Label::textColourId), COLOUR_B);
    EXPECT_EQ (explicitLabel.findColour (juce::Label::outlineColourId), COLOUR_A);
    EXPECT_FALSE (themeLabel.isColourSpecified (juce::Label::textColourId));
    EXPECT_EQ (themeLabel.findColour (juce::Label::textColourId), themeDefault);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), COLOUR_B);
    EXPECT_EQ (editor.findColour (juce::CaretComponent::caretColourId), COLOUR_B);
    EXPECT_EQ (combo.findColour (juce::PopupMenu::highlightedBackgroundColourId), COLOUR_B);
    EXPECT_EQ (labelComponent.getTextColour(), COLOUR_B);
    EXPECT_EQ (fixedName.getTextColour(), COLOUR_B);
    EXPECT_EQ (providedName.getTextColour(), COLOUR_A) << "a provider keeps choosing";

    // A null root must be accepted; the test only needs the call to return.
    ColorPanel::repaintComponentTree (nullptr, pairs);
}

TEST_F (ColorPanelPreview, NearBlackLabelTextBecomesThePrimaryTextAndStaysThere)
{
    // A light theme's primary text equal to the old value of another constant: the label's text,
    // just set to the new primary, is not moved on to that constant's new value.
    const auto primary = TemplateConstantsV2::Text::PRIMARY;
    // If the pair were applied after the near-black rule, the label would go from 0xff101010 to
    // the primary text and on to COLOUR_C.
    const ColorPanel::ColourPairs pairs { { primary, COLOUR_C } };

    juce::Component root;
    juce::Label nearBlack, translucentDark;
    nearBlack.setColour (juce::Label::textColourId, juce::Colour (0xff101010));
    // As dark as the other label but with an alpha of 0x40, so the near-black rule must leave it
    // alone.
    translucentDark.setColour (juce::Label::textColourId, juce::Colour (0x40101010));
    root.addAndMakeVisible (nearBlack);
    root.addAndMakeVisible (translucentDark);

    ColorPanel::repaintComponentTree (&root, pairs);
    EXPECT_EQ (nearBlack.findColour (juce::Label::textColourId), primary);
    EXPECT_EQ (translucentDark.findColour (juce::Label::textColourId), juce::Colour (0x40101010));
}

TEST_F (ColorPanelPreview, RepaintWalkSkipsTheListedSubtrees)
{
    juce::Component top, skipped;
    RefreshCounter inside, outside;
    top.addAndMakeVisible (skipped);
    skipped.addAndMakeVisible (inside);
    top.addAndMakeVisible (outside);

    // With no pairs nothing is recoloured, but themed components are still refreshed. The skip
    // list names the parent, and its child must be left out with it.
    ColorPanel::repaintComponentTree (&top, {}, { &skipped });
    EXPECT_EQ (inside.refreshes, 0);
    EXPECT_EQ (outside.refreshes, 1);
}
} // namespace
