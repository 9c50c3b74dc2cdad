/*
 * Checks the pure layout functions, the rule for when the slider follows the system volume, and
 * the search that finds a selector's combo box by its label. The first two are plain calls on
 * numbers, run as tables or single values that include sizes too small for the content. The search
 * needs real components, so its fixture places labels and combo boxes by hand and moves them
 * across each limit by one pixel.
 */
#include "standalone/AudioSettingsLayout.h"
#include "standalone/CompactAudioSettingsPanel.h"
#include "standalone/OutputVolumeSync.h"
#include "support/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

TEST (AudioSettingsLayoutTest, DrawerStacksTheVolumeSectionOverTheCard)
{
    struct Row
    {
        int width, height;
        bool hasSection;
        Rect section, card;
    };

    // At 700 high the section ends at 12 + 74 = 86 and the card gets 614. At 50 high only 50 - 12
    // = 38 are left for the section and the card is empty. At 20 x 8 even the top margin is cut to
    // 8, and the width 20 - 24 ends at 0 instead of going negative.
    const Row rows[] = {
        { 420, 700, true, { 12, 12, 396, 74 }, { 0, 86, 420, 614 } },
        { 420, 700, false, {}, { 0, 0, 420, 700 } },
        { 420, 50, true, { 12, 12, 396, 38 }, { 0, 50, 420, 0 } },
        { 20, 8, true, { 12, 8, 0, 0 }, { 0, 8, 20, 0 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.width << " x " << row.height << " section " << row.hasSection);
        const auto layout = AudioSettingsLayout::layoutDrawer (row.width, row.height, row.hasSection);
        EXPECT_EQ (layout.volumeSection, row.section);
        EXPECT_EQ (layout.compactPanel, row.card);
    }
}

TEST (AudioSettingsLayoutTest, VolumeSectionRowsAreClippedToTheSectionHeight)
{
    struct Row
    {
        int height;
        Rect title, device, slider;
    };

    // The margins are 12 at the sides and 8 above and below. At height 74 all rows fit, with 6
    // pixels between the device label and the slider. At height 50 the rows must end at 42, so the
    // label that starts at 28 keeps 14 of its 16 pixels and the slider is empty at y = 42. At
    // height 10 nothing is left between the margins, and each row is empty at y = 8.
    const Row rows[] = {
        { 74, { 12, 8, 372, 20 }, { 12, 28, 372, 16 }, { 12, 50, 372, 10 } },
        { 50, { 12, 8, 372, 20 }, { 12, 28, 372, 14 }, { 12, 42, 372, 0 } },
        { 10, { 12, 8, 372, 0 }, { 12, 8, 372, 0 }, { 12, 8, 372, 0 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.height);
        const auto layout = AudioSettingsLayout::layoutVolumeSection (396, row.height);
        EXPECT_EQ (layout.title, row.title);
        EXPECT_EQ (layout.deviceLabel, row.device);
        // Only the slider's vertical placement is compared, the part that changes with the
        // section's height.
        EXPECT_EQ (layout.slider.getY(), row.slider.getY());
        EXPECT_EQ (layout.slider.getHeight(), row.slider.getHeight());
    }
}

TEST (AudioSettingsLayoutTest, CompactCardPlacesHeaderToggleAndViewport)
{
    // A margin of 12 leaves 280 pixels across: 250 for the title and 30 for the close area. The
    // header ends at 50, the toggle follows 12 lower at 62 and ends at 92, and the viewport starts
    // 8 below that and runs to 600 - 12 = 588. The selector is 16 narrower than the viewport.
    const auto layout = AudioSettingsLayout::layoutCompactPanel (304, 600);
    EXPECT_EQ (layout.closeArea, Rect (262, 12, 30, 38));
    EXPECT_EQ (layout.title, Rect (12, 12, 250, 38));
    EXPECT_EQ (layout.muteToggle, Rect (12, 62, 280, 30));
    EXPECT_EQ (layout.viewport, Rect (12, 100, 280, 488));
    EXPECT_EQ (layout.selectorWidth, 264);

    // Too small for everything: the rows that do not fit are empty, never negative.
    const auto tiny = AudioSettingsLayout::layoutCompactPanel (10, 60);
    EXPECT_EQ (tiny.selectorWidth, 0);
    EXPECT_EQ (tiny.muteToggle.getHeight(), 0);
    EXPECT_EQ (tiny.viewport.getHeight(), 0);
    EXPECT_GE (tiny.title.getWidth(), 0);
}

TEST (AudioSettingsLayoutTest, NativeDialogContentWrapperAndCloseButton)
{
    // The toggle is inset by 5 on both sides and 30 high; after a gap of 10 the selector takes the
    // other 360 pixels.
    const auto content = AudioSettingsLayout::layoutNativeContent (450, 400);
    EXPECT_EQ (content.muteToggle, Rect (5, 0, 440, 30));
    EXPECT_EQ (content.selector, Rect (0, 40, 450, 360));

    // The toggle keeps its full height and the gap shrinks to the 4 pixels left, so the selector
    // is empty at the bottom edge and not outside it.
    const auto squeezed = AudioSettingsLayout::layoutNativeContent (450, 34);
    EXPECT_EQ (squeezed.muteToggle, Rect (5, 0, 440, 30));
    EXPECT_EQ (squeezed.selector, Rect (0, 34, 450, 0));

    EXPECT_EQ (AudioSettingsLayout::layoutNativeViewport (474, 464), Rect (12, 12, 450, 440));
    // The button is 22 square, 4 from the right edge and centred vertically: 500 - 4 - 22 = 474
    // and (30 - 22) / 2 = 4. The second bar starts at (1, 1), which shows that its origin is
    // added: 499 - 4 - 22 = 473 and 1 + (26 - 22) / 2 = 3.
    EXPECT_EQ (AudioSettingsLayout::layoutNativeCloseButton ({ 0, 0, 500, 30 }), Rect (474, 4, 22, 22));
    EXPECT_EQ (AudioSettingsLayout::layoutNativeCloseButton ({ 1, 1, 498, 26 }), Rect (473, 3, 22, 22));
}

TEST (OutputVolumeSyncTest, SliderFollowsOnlyChangesBeyondTheTolerance)
{
    struct Row
    {
        double slider;
        float system;
        bool moves;
    };

    // Differences of 0.003 stay and those of 0.006 move, upwards and downwards alike. A system
    // volume of 0 is followed like any other value.
    const Row rows[] = {
        { 0.5, 0.503f, false }, { 0.5, 0.506f, true }, { 0.5, 0.494f, true },
        { 0.5, 0.497f, false }, { 0.3, 0.0f, true },   { 0.0, 0.0f, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.slider << " -> " << row.system);
        const auto target = OutputVolumeSync::sliderTarget (row.slider, row.system);
        EXPECT_EQ (target.has_value(), row.moves);

        if (target.has_value())
        {
            // The target is the system's value unrounded; snapping to steps is left to the slider.
            EXPECT_DOUBLE_EQ (*target, static_cast<double> (row.system));
        }
    }

    // Either flag alone enables the slider; it is disabled only when both are false.
    EXPECT_TRUE (OutputVolumeSync::isSliderEnabled (true, false));
    EXPECT_TRUE (OutputVolumeSync::isSliderEnabled (false, true));
    EXPECT_FALSE (OutputVolumeSync::isSliderEnabled (false, false));
}

//==============================================================================
/** A root with labelled combo boxes placed by hand. */
class ComboLookupTest : public TessaryTest::GuiTest
{
protected:
    juce::ComboBox& addCombo (Rect bounds)
    {
        // The array owns the combo box and holds a pointer to it, so the returned reference stays
        // valid when more are added.
        auto& combo = *combos.add (new juce::ComboBox());
        combo.setBounds (bounds);
        root.addAndMakeVisible (combo);
        return combo;
    }

    // The bounds are relative to the parent, which is the root when none is given.
    juce::Label& addLabel (const juce::String& text, Rect bounds, juce::Component* parent = nullptr)
    {
        auto& label = *labels.add (new juce::Label ({}, text));
        label.setBounds (bounds);
        (parent != nullptr ? *parent : root).addAndMakeVisible (label);
        return label;
    }

    // Declared before the arrays so that it is destroyed after them: each label and combo box can
    // then still detach itself from a living parent.
    juce::Component root;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ComboBox> combos;
};

TEST_F (ComboLookupTest, MatchesTheNearestLabelOnTheLeftByLettersAndDigits)
{
    root.setSize (400, 300);
    auto& rate = addCombo ({ 140, 10, 200, 24 });
    addLabel ("Sample rate:", { 0, 10, 140, 24 });
    auto& buffer = addCombo ({ 140, 60, 200, 24 });
    addLabel ("Audio buffer size:", { 0, 60, 140, 24 });

    using Panel = CompactAudioSettingsPanel;
    // Only letters and digits count, without regard to case, so both spellings match "Sample
    // rate:". Any one of the given names is enough, as the unmatched "nothing" shows.
    EXPECT_EQ (Panel::findComboBoxForLabel (&root, { "samplerate" }), &rate);
    EXPECT_EQ (Panel::findComboBoxForLabel (&root, { "sample rate" }), &rate);
    EXPECT_EQ (Panel::findComboBoxForLabel (&root, { "nothing", "AUDIO-BUFFER SIZE" }), &buffer);
    EXPECT_EQ (Panel::findComboBoxForLabel (&root, { "output" }), nullptr);
    // A null root is allowed and finds nothing.
    EXPECT_EQ (Panel::findComboBoxForLabel (nullptr, { "samplerate" }), nullptr);
}

TEST_F (ComboLookupTest, LabelsMoreThan24PixelsIntoTheComboAreIgnored)
{
    root.setSize (400, 100);
    auto& combo = addCombo ({ 100, 10, 200, 24 });
    auto& label = addLabel ("Output:", { 0, 10, 124, 24 });
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), &combo) << "right edge x + 24";

    // One pixel further right, 25 into the combo box that starts at x = 100, and the label no
    // longer counts.
    label.setBounds (0, 10, 125, 24);
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), nullptr) << "right edge x + 25";

    // Too far above or below: the centres may differ by at most max (20, combo height).
    label.setBounds (0, 35, 100, 24);
    // The label's centre is at 35 + 12 = 47 and the combo box's at 22. That is 25 apart, one more
    // than the combo height of 24; at y = 34 it is exactly 24 and matches.
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), nullptr);
    label.setBounds (0, 34, 100, 24);
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), &combo);
    combo.setBounds (100, 10, 200, 10);
    // With a height of 10 the limit of 20 applies instead. The centres are 36 and 15, so 21 apart;
    // at y = 30 they are 20 apart and match.
    label.setBounds (0, 31, 100, 10);
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), nullptr) << "a low combo: 20";
    label.setBounds (0, 30, 100, 10);
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), &combo);
}

TEST_F (ComboLookupTest, NearestScoreWinsAndTheFirstWinsTies)
{
    root.setSize (400, 200);
    // Destroyed before the fixture's labels. A JUCE component does not delete its children, so the
    // label placed in it still belongs to the array.
    juce::Component nested;
    nested.setBounds (0, 0, 100, 200);
    root.addAndMakeVisible (nested);

    auto& combo = addCombo ({ 100, 50, 200, 24 });
    // Inside a nested component: bounds are taken relative to the root.
    addLabel ("Input:", { 0, 50, 100, 24 }, &nested);
    addLabel ("Output:", { 0, 58, 100, 24 });
    // A combo box answers only to its nearest label. "Input:" is level with it and "Output:" is 8
    // pixels lower, so looking for the latter finds nothing although its text matches.
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), nullptr)
        << "the nearer label reads Input";
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "input" }), &combo);

    // Two labels with the same score: the first one in the tree decides.
    labels[0]->setBounds (0, 46, 100, 24);
    // The labels are now 4 pixels above and 4 below the combo box. "Input:" wins because its
    // nested parent was added to the root before "Output:".
    labels[1]->setBounds (0, 54, 100, 24);
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "input" }), &combo);
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), nullptr);

    // A label without text does not count, so the other one is nearest.
    labels[0]->setText ({}, juce::dontSendNotification);
    // The emptied label has not moved, so only its missing text takes it out of the comparison.
    EXPECT_EQ (CompactAudioSettingsPanel::findComboBoxForLabel (&root, { "output" }), &combo);
}
} // namespace
