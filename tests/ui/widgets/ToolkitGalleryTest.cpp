/*
 * Paints a card of widgets in chosen states once for each gallery theme and saves every picture as
 * a PNG to look at; the one automatic check is that the first knob's name left ink. Gallery's
 * constructor places everything at fixed coordinates, and MenuSamples calls the popup skins'
 * drawing methods directly, so menus appear on the card without opening a window. renderIn sets
 * the theme before it builds the Gallery, because the constructor copies theme colours into its
 * widgets. Several widgets point to skins and a row model held by the same Gallery, so the order
 * of its members and its destructor matter.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "support/GalleryLooks.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/FilterMenuLookAndFeel.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ScrollingNameLabel.h"
#include "ui/widgets/StylizedTableContainer.h"
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/VeskPopupMenuLookAndFeel.h"

#include <gtest/gtest.h>

namespace ToolkitGalleryTests
{
/** Popup menus drawn flat: each skin's background with a plain, a lit, a ticked, an inactive
    item and a separator. */
class MenuSamples final : public juce::Component
{
public:
    // The columns start 190 px apart and are 180 px wide, so the last one ends at 560, within the
    // 570 px that Gallery gives this component.
    void paint (juce::Graphics& g) override
    {
        int x = 0;
        drawMenu (g, VeskPopupMenuLookAndFeel::getShared(), x,
                  [] (auto& look, auto& gr, int w, int h) { look.drawPopupMenuBackground (gr, w, h); });
        x += 190;
        drawMenu (g, filter, x, [] (auto& look, auto& gr, int w, int h) { look.drawPopupMenuBackground (gr, w, h); });
        x += 190;
        drawMenu (
            g, type, x, [] (auto& look, auto& gr, int w, int h) { look.drawPopupMenuBackground (gr, w, h); }, true);
    }

private:
    // Look is the skin's own type, so the calls need no common base class here. The background
    // callback gets the same skin, already moved to the column's origin.
    template <typename Look, typename Background>
    void drawMenu (juce::Graphics& g, Look& look, int x, Background background, bool typeList = false)
    {
        // setOrigin adds to the current origin. Without restoring it, the second column's offset
        // would be added to the third's.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (x, 0);
        background (look, g, 180, 160);
        // The order matches the flags in the loop: plain with a shortcut, lit at 1, ticked at 2,
        // separator at 3, inactive at 4. With typeList the first text is a heading in dashes
        // instead.
        const juce::String texts[] = { typeList ? "--- GRAPHS ---" : "Graphs full", "Crossfeed", "Limiter", "",
                                       "Disabled" };
        // Items start at 5 + i * 30. The separator is only 10 px high but keeps its 30 px slot, so
        // the last item runs from 125 to 155, inside the 160 px background.
        for (int i = 0; i < 5; ++i)
            look.drawPopupMenuItem (g, { 5, 5 + i * 30, 170, i == 3 ? 10 : 30 }, i == 3, i != 4, i == 1, i == 2, false,
                                    texts[i], i == 0 ? "ctrl+g" : "", nullptr, nullptr);
    }

    // These two skins are owned here and live as long as the component, while the first column
    // uses a shared instance.
    FilterMenuLookAndFeel filter;
    PresetTypeDropdownLookAndFeel type;
};

/** Every widget of the toolkit in its states, on one card, for looking at. */
class Gallery final : public RoundedPanelBase
{
public:
    // A JUCE parent does not own the children given to addAndMakeVisible by reference. The widgets
    // are members or belong to the two arrays of icon buttons, and the Gallery frees them.
    Gallery()
    {
        setBorderWidth (1.4f);
        setSize (1000, 720);

        nested.setBorderWidth (1.4f);
        nested.setBackingEnabled (true);
        nested.setBounds (20, 20, 200, 150);
        addAndMakeVisible (nested);
        inner.setBorderWidth (1.4f);
        inner.setBackingEnabled (true);
        // Relative to nested, not to the card: on the card the inner panel covers x 40 to 200 and
        // y 40 to 150.
        inner.setBounds (20, 20, 160, 110);
        nested.addAndMakeVisible (inner);

        gradientCard.setCustomGradient (true);
        gradientCard.setBorderWidth (1.4f);
        gradientCard.setBounds (240, 20, 200, 150);
        addAndMakeVisible (gradientCard);

        heading.setText ("Crossfeed **level** and a longer caption that wraps");
        heading.setBounds (460, 20, 220, 40);
        addAndMakeVisible (heading);
        lockOff.setBounds (700, 20, 20, 14);
        lockOn.setBounds (730, 20, 20, 14);
        lockOn.getToggle().setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (lockOff);
        addAndMakeVisible (lockOn);

        int x = 20;
        for (auto* knob : { &knobGain, &knobLong, &knobDisabled })
        {
            // The range comes before the values below, since a juce::Slider clamps a value to its
            // range and -8 needs a negative minimum.
            knob->setRange (-12.0, 12.0, 0.1);
            knob->setBounds (x, 190, 100, 130);
            addAndMakeVisible (*knob);
            x += 110;
        }
        // The synchronous notification runs the listeners before setValue returns, so what they
        // update is ready when the card is painted.
        knobGain.getSlider().setValue (3.5, juce::sendNotificationSync);
        // Narrowed only after the loop, to show the long name in 64 px instead of 100.
        knobLong.setBounds (knobLong.getBounds().withWidth (64));
        knobLong.getSlider().setValue (-8.0, juce::sendNotificationSync);
        knobDisabled.setEnabled (false);

        int y = 190;
        for (auto* dropDown : { &dropPanel, &dropDark, &dropClear })
        {
            dropDown->setItems ({ "Crossfeed", "Graphs Full", "Graphs Split" });
            dropDown->setFontHeight (14.0f);
            dropDown->setBounds (360, y, 200, 30);
            addAndMakeVisible (*dropDown);
            y += 40;
        }
        dropDark.setStyle (RoundedDropDownContainer::darkPill);
        dropClear.setStyle (RoundedDropDownContainer::transparentPill);
        dropClear.setSelectedItemIndex (1);

        for (auto* toggle : { &toggleOff, &toggleOn })
        {
            toggle->setLookAndFeel (&look);
            // A colour set on the component itself wins over the one from its skin.
            toggle->setColour (juce::ToggleButton::textColourId, TemplateConstantsV2::Text::PRIMARY);
            addAndMakeVisible (*toggle);
        }
        toggleOff.setBounds (600, 190, 160, 24);
        toggleOn.setBounds (600, 220, 160, 24);
        toggleOn.setToggleState (true, juce::dontSendNotification);
        for (auto* slider : { &plainSlider, &controlSlider })
        {
            slider->setLookAndFeel (&look);
            // No range is set, so juce::Slider's default of 0 to 10 applies and 0.6 puts the thumb
            // near the left end.
            slider->setValue (0.6);
        }
        plainSlider.setBounds (600, 250, 180, 30);
        addAndMakeVisible (plainSlider);
        // controlSlider has the same skin, value and size as plainSlider. Only its named parent
        // differs, so a difference between the two in the picture comes from that parent.
        controlRow.setName ("GainControlRow");
        controlRow.setBounds (600, 285, 180, 30);
        controlSlider.setBounds (0, 0, 180, 30);
        controlRow.addAndMakeVisible (controlSlider);
        addAndMakeVisible (controlRow);

        // The table takes over the list box, but the box keeps only a pointer to rows, which must
        // therefore outlive it.
        table.setTableListBox (std::make_unique<juce::TableListBox> ("Presets", &rows));
        table.getTableListBox()->getHeader().addColumn ("Name", 1, 200);
        table.getTableListBox()->getHeader().addColumn ("Type", 2, 120);
        // Rows does not override sortOrderChanged, so this marks column 2 in the header as sorted
        // and leaves the rows as they are.
        table.getTableListBox()->getHeader().setSortColumnId (2, true);
        table.setBounds (20, 340, 380, 180);
        addAndMakeVisible (table);

        pills.refreshThemeColours();
        for (auto* pill : { &pillSave, &pillNarrow, &pillOff })
        {
            pill->setLookAndFeel (&pills);
            addAndMakeVisible (*pill);
        }
        pillSave.setBounds (420, 340, 120, 32);
        pillNarrow.setBounds (550, 340, 40, 32);
        pillOff.setBounds (600, 340, 120, 32);
        pillOff.setEnabled (false);

        typeBox.setLookAndFeel (&typeLook);
        // These three colours go to the skin, where a box using it finds them as defaults; the
        // text colour is set on the box itself.
        typeLook.setColour (juce::ComboBox::backgroundColourId, TemplateConstantsV2::DialogOverlay::FIELD_BG);
        typeLook.setColour (juce::ComboBox::outlineColourId, TemplateConstantsV2::DialogOverlay::FIELD_OUTLINE);
        typeLook.setColour (juce::ComboBox::arrowColourId, TemplateConstantsV2::Text::PRIMARY);
        typeBox.setColour (juce::ComboBox::textColourId, TemplateConstantsV2::Text::PRIMARY);
        // Ids count from 1, because juce::ComboBox keeps 0 for no selection. Id 1 is "Full state".
        typeBox.addItemList ({ "Full state", "Crossfeed" }, 1);
        typeBox.setSelectedId (1);
        typeBox.setBounds (740, 340, 200, 28);
        addAndMakeVisible (typeBox);

        menus.setBounds (420, 390, 570, 170);
        addAndMakeVisible (menus);

        // Icon buttons: styles 0 to 6 off, then on, then a rippling one.
        for (int i = 0; i < 7; ++i)
        {
            for (auto* list : { &iconsOff, &iconsOn })
            {
                // The array owns the button, and add returns its pointer, so the reference stays
                // valid while the array grows.
                auto& button = *list->add (std::make_unique<ToggleIconButtonComponent>());
                button.setDesignStyle ((ToggleIconButtonComponent::DesignStyle) i);
                // Columns are 40 px apart, with the off row at y 540 and the on row at 580. The
                // seventh ends at 20 + 240 + 30 = 290, just short of the rippling button at 300.
                button.setBounds (20 + i * 40, list == &iconsOff ? 540 : 580, 30, 30);
                button.setToggleState (list == &iconsOn, juce::dontSendNotification);
                addAndMakeVisible (button);
            }
        }
        rippling.setBounds (300, 540, 30, 30);
        rippling.setRippleEnabled (true);
        // Fixes the ripple at half its growth, so the picture does not depend on how many ticks
        // have run.
        rippling.rippleProgress = 0.5f;
        addAndMakeVisible (rippling);
        textButton.setBounds (300, 580, 50, 30);
        textButton.offText = "OFF";
        textButton.setDesignStyle (ToggleIconButtonComponent::outlineCircle);
        addAndMakeVisible (textButton);

        int y2 = 566;
        for (auto* toggle : { &toggleWide, &toggleNarrow, &toggleJapanese, &toggleRussian })
        {
            // The three narrow toggles leave 80 px for a caption beside the 30 px of the switch,
            // which puts line breaking to use. The rows start at 566, 604, 642 and 680, and the
            // last ends at 714 of 720.
            toggle->setBounds (380, y2, toggle == &toggleWide ? 200 : 110, 34);
            addAndMakeVisible (*toggle);
            y2 += 38;
        }
        toggleNarrow.getButton().setToggleState (true, juce::dontSendNotification);
        toggleWide.setLabelPlacement (4);
        nameStill.setText ("Studio");
        nameStill.setBounds (780, 20, 120, 20);
        // Both names get the same 120 px, so the short and the long one can be compared.
        nameLong.setText ("Warm Studio Monitors, Wide");
        nameLong.setBounds (780, 44, 120, 20);
        for (auto* name : { &nameStill, &nameLong })
            addAndMakeVisible (*name);
        knobJapanese.setRange (0.0, 1.0, 0.01);
        knobJapanese.setBounds (760, 570, 100, 130);
        addAndMakeVisible (knobJapanese);
    }

    // Detaches the skins while widgets and skins all still exist; juce::LookAndFeel asserts when
    // it is destroyed while in use. A widget that is given a skin in the constructor needs an
    // entry here.
    ~Gallery() override
    {
        for (auto* c : std::initializer_list<juce::Component*> { &toggleOff, &toggleOn, &plainSlider, &controlSlider,
                                                                 &pillSave, &pillNarrow, &pillOff, &typeBox })
            c->setLookAndFeel (nullptr);
    }

    // Draws text only. The empty row background leaves visible whatever the table paints behind
    // its cells.
    struct Rows final : juce::TableListBoxModel
    {
        int getNumRows() override { return 12; }
        void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
        void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool) override
        {
            g.setColour (TemplateConstantsV2::StylizedTable::TEXT);
            g.setFont (AppFont::plain (14.0f));
            // column is the id given to addColumn, not a position: id 1 shows "Preset 1" for row
            // 0, and the other column shows the same type in each row. The width loses the 8 px by
            // which the text is indented.
            g.drawText (column == 1 ? "Preset " + juce::String (row + 1) : juce::String ("Crossfeed"), 8, 0, width - 8,
                        height, juce::Justification::centredLeft);
        }
    };

    // Members are destroyed in reverse order, so the skins and rows must stay above the widgets
    // that point to them. With rows below table, the list box would outlive its model.
    AppDesLookAndFeel look;
    PresetDialogPillButtonLookAndFeel pills;
    PresetTypeDropdownLookAndFeel typeLook;
    Rows rows;
    RoundedPanelBase nested, inner, gradientCard;
    LabelComponent heading;
    LockButtonComponent lockOff, lockOn;
    RotaryKnobContainer knobGain { "Gain" }, knobLong { "Low Frequency Cut" }, knobDisabled { "Disabled" };
    RoundedDropDownContainer dropPanel, dropDark, dropClear;
    juce::ToggleButton toggleOff { "Show peaks" }, toggleOn { "Hold" };
    juce::Slider plainSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox },
        controlSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Component controlRow;
    StylizedTableContainer table;
    juce::TextButton pillSave { "SAVE" }, pillNarrow { "OK" }, pillOff { "DELETE" };
    juce::ComboBox typeBox;
    MenuSamples menus;
    juce::OwnedArray<ToggleIconButtonComponent> iconsOff, iconsOn;
    ToggleIconButtonComponent rippling, textButton;
    ToggleButtonContainer toggleWide { "Regulate" }, toggleNarrow { "Filter enable" },
        toggleJapanese { juce::String::fromUTF8 ("フィルター有効") },
        toggleRussian { juce::String::fromUTF8 ("фильтр вкл.") };
    ScrollingNameLabel nameStill, nameLong;
    RotaryKnobContainer knobJapanese { juce::String::fromUTF8 ("クロスフィード") };
};

class ToolkitGallery : public TessaryTest::ThemedWidgetTest
{
protected:
    juce::Image renderIn (const Theme::ThemeSeeds& seeds, const juce::String& fileName)
    {
        // setTheme returns after the change message has been delivered, so the gallery below is
        // built wholly in the new colours.
        setTheme (seeds);
        Gallery gallery;
        juce::Image image (juce::Image::ARGB, gallery.getWidth(), gallery.getHeight(), true);
        {
            // The scope ends the drawing before the image is saved and read.
            juce::Graphics g (image);
            g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG);
            gallery.paintEntireComponent (g, false);
        }
        WidgetTest::savePng (image, fileName);
        return image;
    }
};

TEST_F (ToolkitGallery, RendersEveryWidgetInTheDarkAndALightTheme)
{
    for (const auto& [name, seeds] : TessaryTest::galleryThemes())
    {
        const auto file = juce::String ("toolkit-gallery-") + name + ".png";
        const auto image = renderIn (seeds, file);
        // The first knob covers y 190 to 320 at x 20, so this region is the bottom 25 px of it,
        // where its name stands.
        EXPECT_FALSE (WidgetTest::findInk (image, { 20, 295, 100, 25 }).isEmpty()) << file << ": a knob's name";
    }
}
} // namespace ToolkitGalleryTests
