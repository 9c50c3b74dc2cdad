/*
 * Checks how popup menu items and dialog pills are laid out and drawn under several
 * look-and-feels. The geometry is tested as plain numbers from PopupItemLayout::compute. The
 * drawing tests paint an item into the fixture's image and then look for colours or ink at chosen
 * pixels. The theme constants are read at the moment of comparison, so a test that switches the
 * theme has to do so before it draws and compares.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/FilterMenuLookAndFeel.h"
#include "ui/widgets/PopupItemLayout.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/VeskPopupMenuLookAndFeel.h"

#include <gtest/gtest.h>

namespace PopupSkinsTests
{
namespace T = TemplateConstantsV2;

class PopupSkins : public TessaryTest::ThemedWidgetTest
{
protected:
    juce::Image image { juce::Image::ARGB, 300, 60, true };

    // Clears the shared image first, so a test sees only the item drawn last. The Graphics ends
    // with the call, and pixels are read after that. The submenu flag is fixed to false, and there
    // is neither an icon nor a text colour of its own.
    template <typename Look>
    void drawItem (Look& look, juce::Rectangle<int> area, bool separator, bool active, bool highlighted, bool ticked,
                   const juce::String& text, const juce::String& shortcut = {})
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, false, text, shortcut, nullptr,
                                nullptr);
    }
};

TEST (PopupItemGeometry, TicksTextAreasArrowsAndShortcuts)
{
    // The ticked rows follow the item height: the box side is the height less 8, and the text
    // starts at x + height + 5. For height 30 that is 22 and 10 + 35 = 45. At height 6 the box
    // side stops at 0 instead of going negative, while the text still starts at 10 + 11 = 21.
    // Without a tick the text starts at x + 10.
    const struct
    {
        int h;
        bool ticked;
        juce::Rectangle<int> box;
        int textX;
    } rows[] = {
        { 30, true, { 14, 24, 22, 22 }, 45 }, // item at (10, 20): box 22, text at x + 35
        { 28, true, { 14, 24, 20, 20 }, 43 }, // box 20, text at x + 33
        { 30, false, {}, 20 },
        { 6, true, { 14, 24, 0, 0 }, 21 },
    };
    for (const auto& row : rows)
    {
        const auto layout = PopupItemLayout::compute ({ 10, 20, 200, row.h }, row.ticked, false, 10.0f);
        EXPECT_EQ (layout.tickBox, row.box) << row.h;
        EXPECT_EQ (layout.textArea.getX(), row.textX) << row.h;
        EXPECT_EQ (layout.textArea.getHeight(), row.h);
        // The plate is one pixel narrower than the item on each side but keeps its full height.
        EXPECT_EQ (layout.plate, juce::Rectangle<float> (11.0f, 20.0f, 198.0f, (float) row.h));
        EXPECT_EQ (layout.shortcutArea, juce::Rectangle<int> (110, 20, 100, row.h)) << "the right half";
    }

    const auto ticked = PopupItemLayout::compute ({ 10, 20, 200, 30 }, true, false, 10.0f);
    // The tick's points are fractions of the 22-pixel box: 0.2 × 22 = 4.4 and 0.5 × 22 = 11 for
    // the first, 11 and 0.8 × 22 = 17.6 for the second.
    EXPECT_EQ (ticked.tick[0], juce::Point<float> (14.0f + 4.4f, 24.0f + 11.0f));
    EXPECT_EQ (ticked.tick[1], juce::Point<float> (14.0f + 11.0f, 24.0f + 17.6f));

    const auto sub = PopupItemLayout::compute ({ 0, 0, 200, 30 }, false, true, 10.0f);
    // Before the arrow takes its share, the text area runs from 10 to 190, so the tip lies at 187,
    // half-way down the item.
    EXPECT_EQ (sub.arrow[1], juce::Point<float> (187.0f, 15.0f)) << "the tip: text area's right - 3";
    EXPECT_EQ (sub.textArea.getWidth(), 180 - 11) << "loses (int) (0.6 × ascent + 5)";

    const auto separator = PopupItemLayout::compute ({ 0, 0, 100, 9 }, false, false, 10.0f);
    // The two lines of a separator touch, in rows 3 and 4 of the 9-pixel item, and stop 5 pixels
    // short of either side.
    EXPECT_EQ (separator.separatorUpper, juce::Rectangle<int> (5, 3, 90, 1));
    EXPECT_EQ (separator.separatorLower, juce::Rectangle<int> (5, 4, 90, 1));
}

TEST_F (PopupSkins, MenuItemsAreCapitalisedAndColouredBySkin)
{
    auto& vesk = VeskPopupMenuLookAndFeel::getShared();
    EXPECT_EQ (&vesk, &VeskPopupMenuLookAndFeel::getShared());
    FilterMenuLookAndFeel filter;
    EXPECT_EQ (vesk.getPopupMenuFont(), AppFont::bold (14.0f));

    const juce::Rectangle<int> item (0, 0, 300, 30);
    const auto plateAt = [this] { return image.getPixelAt (150, 2); }; // above the text

    // The same item is drawn three times with the highlight flag set. Only the active flag and the
    // look change, so a different plate colour comes from one of those two.
    drawItem (vesk, item, false, true, true, false, "graphs");
    EXPECT_TRUE (WidgetTest::nearlyEqual (plateAt(), T::Dropdown::ITEM_HIGHLIGHT, 3));
    drawItem (vesk, item, false, false, true, false, "graphs");
    EXPECT_TRUE (WidgetTest::nearlyEqual (plateAt(), T::Dropdown::ITEM_BG, 3)) << "an inactive item is never lit";
    drawItem (filter, item, false, false, true, false, "graphs");
    EXPECT_TRUE (WidgetTest::nearlyEqual (plateAt(), T::Browser::POPUP_HIGHLIGHT, 3)) << "the filter lights it anyway";
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (1, 15), T::Browser::POPUP_HIGHLIGHT, 40))
        << "but draws no outline";

    // The text in capitals: the same ink as an item written in capitals.
    const auto inkOf = [&] (const juce::String& text)
    {
        // The result is the area around the pixels close to the text colour. The shortcut is drawn
        // with each text, so for a short text such as "x" the right edge of that area belongs to
        // the shortcut. The Cyrillic word checks that the capitals go beyond ASCII.
        drawItem (vesk, item, false, true, false, false, text, "ctrl+g");
        return WidgetTest::findPixels (image, image.getBounds(),
                                       [] (juce::Colour c)
                                       { return WidgetTest::nearlyEqual (c, T::Dropdown::TEXT, 60); });
    };
    EXPECT_EQ (inkOf (juce::String::fromUTF8 ("grаphs привет")),
               inkOf (TextCase::toUpper (juce::String::fromUTF8 ("grаphs привет"))));
    EXPECT_GE (inkOf ("x").getRight(), 150) << "the shortcut sits in the right half";
}

TEST_F (PopupSkins, PillsHideTheirTextWhenNarrowAndHalveItWhenDisabled)
{
    PresetDialogPillButtonLookAndFeel look;
    look.refreshThemeColours();
    juce::TextButton button ("SAVE");
    button.setLookAndFeel (&look);

    const auto inkIn = [&] (int width)
    {
        // Returns the strongest alpha on a transparent picture: 0 means that no text was drawn,
        // and a disabled button shows as a lower peak.
        button.setSize (width, 30);
        juce::Image shot (juce::Image::ARGB, width, 30, true);
        juce::Graphics g (shot);
        look.drawButtonText (g, button, false, false);
        int strongest = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < width; ++x)
                strongest = juce::jmax (strongest, (int) shot.getPixelAt (x, y).getAlpha());
        return strongest;
    };
    // The limit lies between 40 and 41 pixels: at 40 the text is left out altogether, at 41 it is
    // drawn at full strength.
    EXPECT_EQ (inkIn (40), 0);
    const int enabled = inkIn (41);
    EXPECT_GT (enabled, 128);
    button.setEnabled (false);
    EXPECT_NEAR (inkIn (120), enabled / 2, 3);
    button.setLookAndFeel (nullptr);

    // A dark ground gets the light text and a light ground the near-black one. Both are compared
    // at full alpha and with the default constants, not with those of the live theme.
    EXPECT_EQ (PresetDialogPillButtonLookAndFeel::contrastingTextFor (juce::Colour (0xff101018)),
               TemplateConstantsV2Default::Text::PRIMARY.withAlpha ((juce::uint8) 255));
    EXPECT_EQ (PresetDialogPillButtonLookAndFeel::contrastingTextFor (juce::Colour (0xffe8e8f0)),
               TemplateConstantsV2Default::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 255));
}

TEST_F (PopupSkins, TypeListShowsHeadersSeparatorsAndPlainRows)
{
    PresetTypeDropdownLookAndFeel look;
    // A header has to start and end with three dashes. One group of three counts as both, so "---"
    // is a header with an empty label, as is "------". Dashes at one end only leave a plain row,
    // whose label is not looked up.
    const struct
    {
        const char* text;
        bool header;
        const char* label;
    } rows[] = { { "--- GRAPHS ---", true, "GRAPHS" },
                 { "---", true, "" },
                 { "--- GRAPHS", false, "" },
                 { "Graphs ---", false, "" },
                 { "------", true, "" } };
    for (const auto& row : rows)
    {
        EXPECT_EQ (PresetTypeDropdownLookAndFeel::isSectionHeader (row.text), row.header) << row.text;
        if (row.header)
        {
            EXPECT_EQ (PresetTypeDropdownLookAndFeel::sectionHeaderLabel (row.text), row.label) << row.text;
        }
    }

    // A header draws its label and the line under it even when disabled.
    drawItem (look, { 0, 0, 300, 30 }, false, false, false, false, "--- GRAPHS ---");
    // The searched area ends at row 27, so the line in row 28 cannot pass for the label's ink.
    EXPECT_FALSE (WidgetTest::findInk (image, { 10, 0, 200, 27 }).isEmpty());
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (150, 28), T::DialogOverlay::POPUP_SEPARATOR, 2));
    drawItem (look, { 0, 0, 300, 30 }, false, true, true, true, "Limiter");
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (5, 15), T::CorePalette::ACCENT_PINK, 3)) << "pink plate";
    EXPECT_TRUE (WidgetTest::findInk (image, { 0, 0, 15, 30 }, 250).getWidth() <= 13) << "no check mark";

    int width = 0, height = 0;
    // A separator takes half the standard height, 30 / 2 = 15. A text item without a standard
    // height falls back to 26, and its width is the rounded-up text width plus 40.
    look.getIdealPopupMenuItemSize ({}, true, 30, width, height);
    EXPECT_EQ (height, 15);
    look.getIdealPopupMenuItemSize ("Graphs", false, 0, width, height);
    EXPECT_EQ (height, 26);
    EXPECT_EQ (width, (int) std::ceil (AppFont::plain (14.0f).getStringWidthFloat ("Graphs")) + 40);
    EXPECT_EQ (look.getPopupMenuBorderSize(), 5);
}

// The filter menu's background is fixed dark; its text used to follow the live primary text
// colour, which a light theme turns dark: dark on dark.
TEST_F (PopupSkins, FilterMenuTextStaysReadableInALightTheme)
{
    setTheme (Theme::FactoryThemePresets::get (7));
    // Makes sure the chosen preset really has dark primary text; with a light one the check below
    // would prove nothing.
    ASSERT_LT (T::Text::PRIMARY.getPerceivedBrightness(), 0.5f);
    FilterMenuLookAndFeel filter;
    {
        juce::Graphics g (image);
        filter.drawPopupMenuBackground (g, 300, 60);
    }
    {
        // The item goes over the background already in the image. The drawItem helper would clear
        // that background first, and the contrast between the two is what is tested here.
        juce::Graphics g (image);
        filter.drawPopupMenuItem (g, { 0, 0, 300, 30 }, false, true, false, false, false, "Factory", {}, nullptr,
                                  nullptr);
    }
    const auto light = WidgetTest::findPixels (image, { 0, 0, 300, 30 },
                                               [] (juce::Colour c) { return c.getPerceivedBrightness() > 0.8f; });
    EXPECT_FALSE (light.isEmpty()) << "light text on the dark menu";
}
} // namespace PopupSkinsTests
