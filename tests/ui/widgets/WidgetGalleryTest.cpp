/*
 * Renders a page of widgets in English and Japanese, first in the starting theme and then in a
 * light one, saves the pictures and checks that no listed widget's cell is blank. Gallery builds
 * and places the widgets in its constructor and paints stripes and text as a backdrop for the
 * frosted card. renderGallery then has to keep an order: set the bounds, let the card capture the
 * backdrop, and only then render the page. The tooltip is rendered on its own and drawn into the
 * finished picture. The English pictures of both themes are compared at two pixels to show that
 * the theme reaches the page and the pills.
 */
#include "ui/widgets/AppFont.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/InnerColumnComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"

#include "standalone/XErrorTolerance.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace WidgetGalleryTests
{
// These index the tables of localized texts; they are not locale codes such as "en".
constexpr int ENGLISH = 0;
constexpr int JAPANESE = 2;

// The icons are SVG texts in the source, so the test needs no image files. Their paths are filled
// white in a 24 × 24 view box.
const char* const CHEVRON_DOWN =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#ffffff" d="M20.13 7.67L21.9 9.44 12 19.34l-9.9-9.9 1.77-1.77L12 15.8z"/></svg>)";
const char* const CHEVRON_UP =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#ffffff" d="M3.87 16.33L2.1 14.56 12 4.66l9.9 9.9-1.77 1.77L12 8.2z"/></svg>)";
const char* const COPY_ICON =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#ffffff" d="M16 1H4v14h2V3h10zm3 4H8v18h11zm-2 16h-7V7h7z"/></svg>)";
const char* const UNDO_ICON =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#ffffff" d="M12.5 8c-2.65 0-5.05 1-6.9 2.6L2 7v9h9l-3.62-3.62A8 8 0 0 1 20.3 16l2.37-.78A10.5 10.5 0 0 0 12.5 8z"/></svg>)";
const char* const REDO_ICON =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#ffffff" d="M11.5 8c2.65 0 5.05 1 6.9 2.6L22 7v9h-9l3.62-3.62A8 8 0 0 0 3.7 16l-2.37-.78A10.5 10.5 0 0 1 11.5 8z"/></svg>)";
const char* const GEAR_ICON =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#ffffff" d="M12 8a4 4 0 1 0 0 8 4 4 0 0 0 0-8zm9 5v-2l-2.2-.4-.6-1.5 1.3-1.8-1.4-1.4-1.8 1.3-1.5-.6L14 3h-2l-.4 2.2-1.5.6-1.8-1.3-1.4 1.4 1.3 1.8-.6 1.5L3 11v2l2.2.4.6 1.5-1.3 1.8 1.4 1.4 1.8-1.3 1.5.6.4 2.6h2l.4-2.2 1.5-.6 1.8 1.3 1.4-1.4-1.3-1.8.6-1.5z"/></svg>)";

/** Paints the frosted-glass card it owns, captured from what lies behind it in its parent. */
class CardHost : public juce::Component
{
public:
    // Names the host as the component to hide while the background is captured, so that the card
    // does not end up in its own backdrop.
    CardHost() { card.setHideDuringCapture (this); }

    // The card is not added as a child here, so the host has to pass on both its size and its
    // painting.
    void resized() override { card.setBounds (getLocalBounds()); }
    void paint (juce::Graphics& g) override { card.paint (g); }

    void capture()
    {
        // The area is in the parent's coordinates. The host therefore needs a parent and its final
        // bounds before this is called.
        card.captureBackgroundForArea (getParentComponent(), getBoundsInParent());
        repaint();
    }

    FrostedGlassCard card;
};

/** Every widget of the toolkit in its states, with the texts of one language. */
class Gallery : public juce::Component
{
public:
    // Sets up states that would otherwise need a mouse, a timer or a user, so a single render
    // shows them all side by side.
    explicit Gallery (int language)
    {
        // Each table holds one text per language. The lambda fixes the language, so the code below
        // names only the table.
        const auto text = [language] (const char* const* table)
        { return LocaleStrings::getLocalizedText (table, language); };

        // Pills: off, on, hovered, disabled, outline-only on, underline tab on, pulsing.
        const char* const* labels[] = { LocaleStrings::presetpanel_load,
                                        LocaleStrings::presetpanel_save,
                                        LocaleStrings::presetpanel_delete,
                                        LocaleStrings::bottommenu_color,
                                        LocaleStrings::windowbuttonpanel_spectrogram,
                                        LocaleStrings::presetpanel_title,
                                        LocaleStrings::metercontainer_input };

        for (int i = 0; i < 7; ++i)
        {
            auto& pill = *pills.add (new HorizontalButton (text (labels[i])));
            addAndMakeVisible (pill);
            // The pills are 120 px wide and 130 px apart; the seventh ends at 20 + 780 + 120 =
            // 920, inside the 940 px page.
            pill.setBounds (20 + i * 130, 20, 120, 32);
        }

        pills[1]->setToggleState (true, juce::dontSendNotification);
        // Forces the hovered look, as no mouse is over the pill.
        pills[2]->setState (juce::Button::buttonOver);
        pills[3]->setEnabled (false);
        pills[4]->setOutlineOnly (true);
        pills[4]->setToggleState (true, juce::dontSendNotification);
        pills[5]->setUnderlineTabStyle (true);
        pills[5]->setToggleState (true, juce::dontSendNotification);
        pills[6]->setPulsing (true);

        // Steps the pulse on by hand, so the picture shows it under way without waiting for time
        // to pass.
        for (int i = 0; i < 25; ++i)
            pills[6]->advancePulse();

        // Pills with a nested toggle: power off and on, the language pill with its chevron and icon.
        for (int i = 0; i < 3; ++i)
        {
            // The first two pills share one text, so power off and on can be compared directly;
            // only the third, the language pill, has another.
            auto& pill = *togglePills.add (new HorizontalButtonWToggle (
                text (i == 2 ? LocaleStrings::bottommenu_manual : LocaleStrings::windowbuttonpanel_loudness)));
            addAndMakeVisible (pill);
            pill.setBounds (20 + i * 190, 72, 180, 32);
            pill.setFontSize (12.0f);
            pill.setNestedToggleEnabled (true);
        }

        togglePills[1]->setNestedToggleOn (true);
        togglePills[1]->setToggleState (true, juce::dontSendNotification);
        togglePills[2]->setNestedToggleKind (HorizontalButtonWToggle::dropDownChevron);
        togglePills[2]->setMainIconFromSvg (GEAR_ICON);

        // The top bar's pill, every control on.
        addAndMakeVisible (topBar);
        topBar.setButtonText (language == JAPANESE ? juce::String::fromUTF8 ("温かい部屋 プリセット") : "Warm room");
        topBar.setBounds (600, 72, 320, 32);
        topBar.setMenuButtonEnabled (true);
        topBar.setArrowButtonsEnabled (true);
        topBar.setActionButtonsEnabled (true);
        topBar.menuButtonSvg = CHEVRON_DOWN;
        topBar.upArrowSvg = CHEVRON_UP;
        topBar.downArrowSvg = CHEVRON_DOWN;
        topBar.actionButtonSvgs[HorizontalButtonWDualToggle::copy] = COPY_ICON;
        topBar.actionButtonSvgs[HorizontalButtonWDualToggle::undo] = UNDO_ICON;
        topBar.actionButtonSvgs[HorizontalButtonWDualToggle::redo] = REDO_ICON;
        // Comes after the icon texts are assigned, since assigning a plain field does not by
        // itself make the bar build anything.
        topBar.refreshThemeColours();
        // Slots count from 0. The active slot and the one marked as holding data are different, so
        // both marks can be seen apart.
        topBar.setActiveSlot (1);
        topBar.setSlotHasData (0, true);

        // Dialog pills, enabled and disabled; arrows up and down.
        for (int i = 0; i < 2; ++i)
        {
            auto& button = *dialogButtons.add (new juce::TextButton (
                text (i == 0 ? LocaleStrings::presetpanel_save : LocaleStrings::presetpanel_close)));
            // The button keeps only a pointer to this skin; the destructor takes it away again.
            button.setLookAndFeel (&dialogLookAndFeel);
            addAndMakeVisible (button);
            button.setBounds (20 + i * 150, 130, 140, 34);
        }

        dialogButtons[1]->setEnabled (false);

        for (int i = 0; i < 2; ++i)
        {
            auto& arrow = *arrows.add (new ArrowButtonComponent());
            addAndMakeVisible (arrow);
            arrow.setBounds (330 + i * 50, 130, 40, 34);
        }

        // Only the first arrow is given a direction; the second keeps its default.
        arrows[0]->setFixedDirection (0);

        // The inner column with a knob and a toggle, and the card over the pills' backdrop.
        addAndMakeVisible (column);
        column.setBounds (20, 190, 200, 220);
        column.setTopToBottom (true);
        // The column takes over the knob and the toggle and knows them by these ids.
        // setLayoutOrder below must use the same ids.
        column.addKnob (std::make_unique<RotaryKnobContainer> (text (LocaleStrings::metercontainer_output)), "knob");
        column.addToggle (std::make_unique<ToggleButtonContainer> (text (LocaleStrings::bottommenu_color)), "toggle");
        column.setLayoutOrder ({ "knob", "toggle" });

        addAndMakeVisible (cardHost);
        // Covers x 300 to 660 and y 215 to 395, so it lies wholly on the striped area that paint
        // draws.
        cardHost.setBounds (300, 215, 360, 180);
    }

    // Runs while all members still exist, so the buttons let go of the skin before either is
    // destroyed, and the pulse started in the constructor is ended on a live pill.
    ~Gallery() override
    {
        for (auto* button : dialogButtons)
            button->setLookAndFeel (nullptr);

        pills[6]->setPulsing (false);
    }

    void paint (juce::Graphics& g) override
    {
        // Fills the whole page first, as the stripes and text below cover only part of it.
        g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG);

        // Something for the card to blur: stripes of accent colours and text behind it.
        using namespace TemplateConstantsV2;
        const juce::Colour stripes[] = { CorePalette::ACCENT_PINK, CorePalette::ACCENT_PURPLE, Status::SUCCESS,
                                         CorePalette::LEFT_CHANNEL };

        // The four colours are used twice. Stripes of 30 px every 60 px span x 250 to 700 and y
        // 190 to 420, reaching past the card on each side, so its blur has colour up to the edges.
        for (int i = 0; i < 8; ++i)
        {
            g.setColour (stripes[i % 4]);
            g.fillRect (250 + i * 60, 190, 30, 230);
        }

        g.setColour (Text::PRIMARY);
        g.setFont (AppFont::bold (28.0f));
        // Lies at y 260 to 320, behind the middle of the card, so the blur also has sharp letters
        // to soften.
        g.drawText ("Tessary 2", 250, 260, 460, 60, juce::Justification::centred);
    }

    /** Every widget, for checks cell by cell. */
    std::vector<juce::Component*> widgets()
    {
        // The pointers are valid only while the gallery lives. A widget left out of this list is
        // not checked for being blank.
        std::vector<juce::Component*> all;

        for (auto* c : pills)
            all.push_back (c);

        for (auto* c : togglePills)
            all.push_back (c);

        all.push_back (&topBar);

        for (auto* c : dialogButtons)
            all.push_back (c);

        for (auto* c : arrows)
            all.push_back (c);

        // The column counts as one cell: its knob and toggle are not checked one by one.
        all.push_back (&column);
        all.push_back (&cardHost);
        return all;
    }

    juce::OwnedArray<HorizontalButton> pills;
    juce::OwnedArray<HorizontalButtonWToggle> togglePills;
    HorizontalButtonWDualToggle topBar { "preset" };
    // Declared before dialogButtons, so it is destroyed after the buttons that use it.
    DialogPillButtonLookAndFeel dialogLookAndFeel;
    juce::OwnedArray<juce::TextButton> dialogButtons;
    juce::OwnedArray<ArrowButtonComponent> arrows;
    InnerColumnComponent column;
    CardHost cardHost;
};

/** The number of distinct colours in a region: a blank cell has one. */
int distinctColours (const juce::Image& image, juce::Rectangle<int> region)
{
    // Whole ARGB values are compared, so pixels that differ only in alpha count as two colours.
    // Outside the image getPixelAt gives transparent black, so a region over the edge gains a
    // colour.
    std::set<juce::uint32> colours;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

class WidgetGalleryTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetTest::WidgetGuiTest::SetUp();
        TessaryTest::tolerateXErrors();
    }

    /** The gallery rendered in the current theme, with a tooltip bubble drawn in its corner. */
    juce::Image renderGallery (int language, const juce::String& fileName)
    {
        // Built anew for each picture, so its widgets are created under the theme that is current
        // at the call.
        Gallery gallery (language);
        gallery.setBounds (0, 0, 940, 560);
        gallery.cardHost.setVisible (false); // the card shows what lies behind it, not itself
        gallery.cardHost.setVisible (true);
        // Must follow setBounds, since it reads the host's place in the laid-out page, and come
        // before the render, which paints the captured backdrop.
        gallery.cardHost.capture();

        auto image = WidgetTest::render (gallery);

        EventDrivenTooltip tooltip;
        tooltip.showTooltip (TooltipStrings::getTooltipText (TooltipStrings::crossfeed_enabled, language),
                             gallery.pills[0]);
        // The bubble now exists as an image of its own, so the tooltip can be detached before the
        // picture is put together.
        const auto bubble = WidgetTest::render (tooltip);
        tooltip.detachFromComponent (nullptr);
        {
            juce::Graphics g (image);
            // The bubble's lower edge is at y 540 whatever its height, 20 px above the bottom of
            // the page.
            g.drawImageAt (bubble, 20, 540 - bubble.getHeight());
        }

        // The widgets are direct children of the gallery, so their bounds are also image
        // coordinates. A flat fill with a plain border stays at a few colours, while smoothed text
        // or icons add many shades. EXPECT lets the loop go on, so one run names every blank
        // widget and still saves the picture.
        for (auto* widget : gallery.widgets())
            EXPECT_GT (distinctColours (image, widget->getBounds()), 4)
                << fileName << ": " << widget->getName() << " at " << widget->getBounds().toString() << " is blank";

        EXPECT_GT (distinctColours (image, { 250, 420 - bubble.getHeight(), bubble.getWidth(), bubble.getHeight() }),
                   4);

        WidgetTest::savePng (image, fileName);
        return image;
    }
};

// The order matters, because setTheme affects everything rendered after it. Only the English
// pictures are kept, so the comparison is between two themes with the same texts.
TEST_F (WidgetGalleryTest, EveryWidgetInDarkAndLightThemesInEnglishAndJapanese)
{
    const auto darkEnglish = renderGallery (ENGLISH, "tessary-widgets-dark-en.png");
    renderGallery (JAPANESE, "tessary-widgets-dark-jp.png");

    setTheme (Theme::FactoryThemePresets::get (7)); // preset "8", a light theme
    const auto lightEnglish = renderGallery (ENGLISH, "tessary-widgets-light-en.png");
    renderGallery (JAPANESE, "tessary-widgets-light-jp.png");

    // The light theme reaches the widgets: the page and the pills' fills change.
    EXPECT_NE (darkEnglish.getPixelAt (5, 5), lightEnglish.getPixelAt (5, 5));
    // (30, 36) lies in the first pill, which covers x 20 to 140 and y 20 to 52, near its left end
    // at mid-height. (5, 5) above is bare page.
    EXPECT_NE (darkEnglish.getPixelAt (30, 36), lightEnglish.getPixelAt (30, 36));
}
} // namespace WidgetGalleryTests
