/*
 * Checks the rows of the colour panel: typed hex colours, text contrast, percent texts, the preset
 * button's fill and the life of the colour picker. Some tests drive a bare row with callbacks of
 * their own. Others take a whole panel from makePanel, whose hero-wave requests land in the
 * fixture's waveRequests. Colour broadcasts and the picker's deletion arrive as messages, so these
 * tests call settle() between an action and the checks that depend on it.
 */
#include "ColorPanelTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"

namespace
{
using ColorPanelTest::PanelTest;

class ColorPanelRows : public PanelTest
{
};

// Looks at the panel's direct children by type rather than at pickerCallout, so a replaced picker
// that was still attached would be counted too.
int countPickers (ColorPanel& panel)
{
    int count = 0;

    for (auto* child : panel.getChildren())
        if (dynamic_cast<ColorPanel::ColourPickerCallout*> (child) != nullptr)
            ++count;

    return count;
}

TEST_F (ColorPanelRows, HexTextCommitsAsAnOpaqueColourOrIsRestored)
{
    struct Case
    {
        const char* typed;
        bool accepted;
    };
    // Eight digits are read with the alpha last: "ff880080" gives ff8800 and drops the 80, where
    // an alpha-first reading would give 880080. Four digits are refused, and the field goes back
    // to the row's colour.
    const Case cases[] = { { "ff8800", true }, { "#ff880080", true }, { "ff880080", true }, { "#ff88", false } };

    for (const auto& c : cases)
    {
        ColorPanel::ColourRow row;
        // The start colour is set before the callback is attached, so reported holds nothing but
        // what the commit sends.
        row.setColour (juce::Colour (0xff123456), false);
        std::vector<juce::Colour> reported;
        row.onColourChanged = [&reported] (juce::Colour colour) { reported.push_back (colour); };

        // The false argument sends no text-change message; the direct call to commitText is what
        // commits.
        row.hexEditor.setText (c.typed, false);
        row.commitText();

        if (c.accepted)
        {
            EXPECT_EQ (row.colour, juce::Colour (0xffff8800)) << c.typed;
            EXPECT_EQ (row.hexEditor.getText(), "#FF8800") << c.typed;
            // ASSERT rather than EXPECT, because the next line indexes the first element.
            ASSERT_EQ (reported.size(), 1u) << c.typed;
            EXPECT_EQ (reported[0], juce::Colour (0xffff8800)) << c.typed;
        }
        else
        {
            EXPECT_EQ (row.colour, juce::Colour (0xff123456)) << c.typed;
            EXPECT_EQ (row.hexEditor.getText(), "#123456") << c.typed;
            EXPECT_TRUE (reported.empty()) << c.typed;
        }
    }
}

TEST_F (ColorPanelRows, HexFieldTextContrastsWithItsColour)
{
    // The greys 0x8c and 0x8d are neighbours and pin the exact point where the text flips from
    // white to black. Mid grey 0x80 still gets white text.
    const std::pair<juce::uint32, juce::Colour> cases[] = {
        { 0xffffffff, juce::Colours::black }, { 0xff808080, juce::Colours::white },
        { 0xff8c8c8c, juce::Colours::white }, { 0xff8d8d8d, juce::Colours::black },
        { 0xff0a0a0a, juce::Colours::white },
    };

    for (const auto& [fill, expected] : cases)
    {
        ColorPanel::ColourRow row;
        row.setColour (juce::Colour (fill), false);
        const auto label = TessaryTest::argbText (juce::Colour (fill));
        EXPECT_EQ (row.hexEditor.findColour (juce::TextEditor::textColourId), expected) << label;
        EXPECT_EQ (row.hexEditor.findColour (juce::TextEditor::backgroundColourId), juce::Colour (fill)) << label;
        // The outline is the text colour at alpha 0x59, 89 of 255 or about 35%.
        EXPECT_EQ (row.hexEditor.findColour (juce::TextEditor::outlineColourId),
                   expected.withAlpha ((juce::uint8) 0x59))
            << label;
    }
}

TEST_F (ColorPanelRows, ValueTextsRoundToWholePercent)
{
    // The sign follows the rounded number, not the raw value: -0.004 is -0.4%, rounds to zero and
    // loses its minus, while 0.006 is 0.6%, rounds to 1 and gains a plus.
    const std::pair<float, const char*> bipolar[] = {
        { -0.004f, "0%" }, { 0.25f, "+25%" }, { -1.0f, "-100%" }, { -0.4f, "-40%" }, { 0.006f, "+1%" },
    };

    for (const auto& [value, expected] : bipolar)
        EXPECT_EQ (ColorPanel::BipolarPastelRow::formatValue (value), expected) << value;

    EXPECT_EQ (ColorPanel::PastelRow::formatValue (0.35f), "35%");
    EXPECT_EQ (ColorPanel::PastelRow::formatValue (0.0f), "0%");

    // The user's slider reaches the label and the callback in the row's own range.
    ColorPanel::BipolarPastelRow row;
    float reported = 0.0f;
    row.onValueChanged = [&reported] (float v) { reported = v; };
    // The slider counts in percent and the callback in fractions, so -40 arrives as -0.4. The
    // synchronous notification runs the callback inside setValue, so both results can be read
    // straight away.
    row.slider.setValue (-40.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (reported, -0.4f);
    EXPECT_EQ (row.valueLabel.getText(), "-40%");
}

TEST_F (ColorPanelRows, WritesFromThePanelFireNoRowCallback)
{
    auto& panel = makePanel();
    int calls = 0;

    // Assigning these functions replaces the handlers the rows held, so from here on a callback
    // raises the counter and does nothing else.
    for (auto* row : { &panel.backgroundRow, &panel.panelTintRow, &panel.primaryAccentRow, &panel.secondaryAccentRow })
        row->onColourChanged = [&calls] (juce::Colour) { ++calls; };

    for (auto* row : { &panel.backingPastel1Row, &panel.backingPastel2Row })
        row->onValueChanged = [&calls] (float) { ++calls; };

    panel.pastelRow.onValueChanged = [&calls] (float) { ++calls; };
    panel.panelBackingRow.onToggled = [&calls] (bool) { ++calls; };

    // Goes round the normal apply path: the seeds are written directly and syncRowsFromSeeds
    // copies them into the rows.
    panel.workingSeeds = Theme::FactoryThemePresets::get (5);
    panel.syncRowsFromSeeds();
    // A notification that was posted instead of sent at once would arrive here and still be
    // counted.
    settle();

    EXPECT_EQ (calls, 0);
    EXPECT_EQ (panel.backgroundRow.colour, juce::Colour (0xff1b1630));
    EXPECT_EQ (panel.backingPastel2Row.slider.getValue(), 40.0);
    EXPECT_EQ (panel.backingPastel2Row.valueLabel.getText(), "+40%");
    EXPECT_TRUE (panel.panelBackingRow.toggleButton.getToggleState());
    EXPECT_EQ (panel.panelBackingRow.toggleButton.getButtonText(), "On");
}

TEST_F (ColorPanelRows, PresetButtonFillFollowsItsState)
{
    const juce::Colour off (0xff336699), on (0xff102030);
    using B = ColorPanel::PresetCircleButton;

    // The three flags are pressed, hovered and enabled, in that order. Hovering lightens each
    // channel of the off colour: 0x33 to 0x42, 0x66 to 0x71 and 0x99 to 0xa0.
    EXPECT_EQ (B::fillColour (off, on, true, false, true), on) << "pressed";
    EXPECT_EQ (B::fillColour (off, on, false, true, true), juce::Colour (0xff4271a0)) << "hovered";
    EXPECT_EQ (B::fillColour (off, on, false, false, false), off.withAlpha ((juce::uint8) 115)) << "disabled";

    // Painted: the fill shows inside the circle, away from the text.
    juce::Component parent;
    B button;
    parent.addAndMakeVisible (button);
    button.setBounds (0, 0, 34, 34);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::buttonOnColourId, on);

    const auto pixelWhen = [&button] (bool highlighted, bool down)
    {
        // The image starts out cleared and has an alpha channel, so a translucent fill can be read
        // back with its own alpha instead of blended with a backdrop.
        juce::Image image (juce::Image::ARGB, 34, 34, true);
        juce::Graphics g (image);
        button.paintButton (g, highlighted, down);
        // Row 17 is the vertical middle of the 34 px button, and x = 6 lies 11 px left of its
        // centre.
        return image.getPixelAt (6, 17);
    };

    EXPECT_TRUE (WidgetTest::nearlyEqual (pixelWhen (false, true), on));
    EXPECT_TRUE (WidgetTest::nearlyEqual (pixelWhen (true, false), juce::Colour (0xff4271a0)));
    // A component counts as enabled only while its parents are, so this disables the button
    // without a call on the button itself.
    parent.setEnabled (false);
    // ARGB images hold premultiplied colour, so at alpha 115 the channels come back slightly
    // rounded; the tolerance of 3 allows for that.
    EXPECT_TRUE (WidgetTest::nearlyEqual (pixelWhen (false, false), off.withAlpha ((juce::uint8) 115), 3));
}

TEST_F (ColorPanelRows, OnePickerAtATimeAndOpeningItChangesNothing)
{
    auto& panel = makePanel();
    settle();
    // Drops the requests made while the panel was being built, so the size checked below counts
    // those of the picker alone.
    waveRequests.clear();
    const auto seedsBefore = panel.workingSeeds;

    panel.backgroundRow.swatchButton.onClick();
    // Opened while the first picker is still there: the second has to replace it, not join it.
    panel.primaryAccentRow.swatchButton.onClick();
    EXPECT_EQ (countPickers (panel), 1);
    ASSERT_NE (panel.pickerCallout, nullptr);
    // The origin is that of a 280 x 350 box centred in 480 x 896: (480 - 280) / 2 = 100 and (896 -
    // 350) / 2 = 273.
    EXPECT_EQ (panel.pickerCallout->getBounds(), juce::Rectangle<int> (100, 273, 280, 350));
    // Ten pixels from the right edge: 280 - 30 - 10 = 240. The selector keeps the same margin
    // below: 44 + 296 = 340 of 350.
    EXPECT_EQ (panel.pickerCallout->closeButton.getBounds(), juce::Rectangle<int> (240, 10, 30, 30));
    EXPECT_EQ (panel.pickerCallout->selector.getBounds(), juce::Rectangle<int> (10, 44, 260, 296));

    // The selector's first broadcast is a pick of the row's own colour: one apply, nothing changed.
    settle();
    EXPECT_EQ (waveRequests.size(), 1u);
    EXPECT_TRUE (panel.history.empty());
    EXPECT_TRUE (panel.workingSeeds.matches (seedsBefore));
    EXPECT_FALSE (panel.undoButton->isEnabled());
    EXPECT_TRUE (panel.isTimerRunning());
}

TEST_F (ColorPanelRows, PickedColourReachesTheRowAndTheTheme)
{
    auto& panel = makePanel();
    panel.panelTintRow.swatchButton.onClick();
    // Delivers the selector's opening broadcast first, so the pick below travels as a message of
    // its own.
    settle();

    panel.pickerCallout->selector.setCurrentColour (juce::Colour (0xff2080c0), juce::sendNotification);
    settle();

    EXPECT_EQ (panel.panelTintRow.colour, juce::Colour (0xff2080c0));
    EXPECT_EQ (Theme::ThemeManager::getInstance().getSeeds().panelTint, juce::Colour (0xff2080c0));
    EXPECT_EQ (panel.history.size(), 1u);
}

TEST_F (ColorPanelRows, ClosingThePickerOutlivesTheClickThatClosedIt)
{
    auto& panel = makePanel();
    panel.secondaryAccentRow.swatchButton.onClick();
    // A SafePointer turns null when its component is deleted, so it can watch the picker without
    // owning it.
    const juce::Component::SafePointer<juce::Component> picker (panel.pickerCallout.get());
    ASSERT_NE (picker.getComponent(), nullptr);

    // The close button's own click: the picker leaves the panel at once but is destroyed only
    // after the click has returned.
    panel.pickerCallout->closeButton.onClick();
    EXPECT_EQ (panel.pickerCallout, nullptr);
    ASSERT_NE (picker.getComponent(), nullptr);
    EXPECT_EQ (picker->getParentComponent(), nullptr);

    // The deferred deletion happens while these messages are delivered.
    settle();
    EXPECT_EQ (picker.getComponent(), nullptr);
}

TEST_F (ColorPanelRows, RowsPaintTheirOwnBackgroundOnlyOutsideTheDrawer)
{
    for (const bool cards : { false, true })
    {
        auto& panel = makePanel (cards);
        panel.setSize (480, 896);
        const auto row = panel.pastelRow.getBoundsInParent();
        const auto image = WidgetTest::render (panel.pastelRow);
        // The corner of the row lies outside every child: only the row's own fill shows there.
        const auto corner = image.getPixelAt (5, row.getHeight() / 2);
        EXPECT_EQ (corner.getAlpha() > 0, ! cards) << "cards " << cards;
    }
}
} // namespace
