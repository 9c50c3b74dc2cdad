/*
 * Checks how a toggle's caption is fitted beside its switch: font height, line breaks, alignment
 * and glyph coverage. Widths at which a caption must break or shrink are measured with the bold
 * face itself, through boldWidth and largestFitting, and containerFor turns such a label width
 * into a container width. The tests then compare the label's text, font, bounds and getLayout()
 * result after a resize, rename or change of placement. The language test changes the locale of
 * the whole process and sets English again at its end.
 */
#include "ThemedWidgetTest.h"
#include "WidgetTestSupport.h"

#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/AppTypefaceProvider.h"
#include "ui/widgets/TextCase.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ToggleButtonContainerTests
{
// Rounds up, so a label of this width is not narrower than the text: a measured 51.2 px gives 52.
int boldWidth (const juce::String& text, float height)
{
    return (int) std::ceil (AppFont::bold (height).getStringWidthFloat (text));
}

/** The container width that gives the caption label exactly this width (placement 1). */
int containerFor (int labelWidth)
{
    // The label starts at x 30, right of the 25 px switch at x 2, and runs to the container's
    // right edge, so a 60 px label needs a 90 px container.
    return labelWidth + 30;
}

class ToggleContainer : public TessaryTest::ThemedWidgetTest
{
};

/** The largest height of the series start, start - 0.25, ... at which every text is at most the width. */
float largestFitting (const juce::StringArray& texts, int width, float start)
{
    // Quarter steps are exact in binary, so the float counter gathers no rounding error and the
    // result can be compared with the label's font height. A start of 11.75 tries 11.75, 11.5,
    // 11.25 and so on.
    for (float height = start; height > 1.0f; height -= 0.25f)
    {
        bool fits = true;
        for (const auto& text : texts)
            fits = fits && boldWidth (text, height) <= width;
        if (fits)
            return height;
    }
    // 0 means that no height above 1 px fits, which fails the ASSERT_GE of a row that names its
    // size.
    return 0.0f;
}

// Each row gives the label just the width that forces its outcome. A horizontal scale of 1 shows
// that the caption was broken or set in a smaller font, not squeezed.
TEST_F (ToggleContainer, CaptionsFitOnOneLineOrBreakBetweenWordsIntoTwo)
{
    const struct
    {
        const char* what;
        const char* caption;
        int labelWidth;    // 0: wide enough for 16 px
        const char* lines; // as drawn, "|" between lines
        float size;        // 0: the largest that fits the lines, below 12 in steps of 0.25
    } rows[] = {
        { "fits at 16", "Regulate", 0, "REGULATE", 16.0f },
        { "two words", "Filter enable", boldWidth ("ENABLE", 12.0f), "FILTER|ENABLE", 12.0f },
        { "two words, smaller", "Filter enable", boldWidth ("ENABLE", 10.0f), "FILTER|ENABLE", 10.0f },
        { "one long word shrinks", "Attenuation", boldWidth ("ATTENUATI", 12.0f), "ATTENUATION", 0.0f },
        { "one short word shrinks", "Balance", boldWidth ("ANCE", 12.0f), "BALANCE", 0.0f },
        { "every word is kept, snapped down to 10", "A B C D E F G H I J K L", boldWidth ("A B C D E", 12.0f),
          "A B C D E F|G H I J K L", 10.0f },
    };
    for (const auto& row : rows)
    {
        ToggleButtonContainer container (row.caption);
        // A row with 0 gets a 300 px container, so a 270 px label.
        container.setBounds (0, 0, row.labelWidth > 0 ? containerFor (row.labelWidth) : 300, 30);
        const auto& label = container.getLabel();
        const auto lines = juce::StringArray::fromTokens (row.lines, "|", "");
        // A size of 0 is worked out from the real glyph widths, starting at 11.75, the first
        // quarter step below 12.
        const auto size = row.size > 0.0f ? row.size : largestFitting (lines, label.getWidth(), 11.75f);
        // Tests the row's premise before the widget: if the installed face were too wide for the
        // expected size, the test stops here instead of blaming the layout.
        ASSERT_GE (largestFitting (lines, label.getWidth(), 16.0f), size) << row.what << ": the face must allow it";

        // The label's text stays the whole caption on one line; the break appears only in the
        // layout.
        EXPECT_EQ (label.getText(), TextCase::toUpper (row.caption)) << row.what;
        EXPECT_EQ (label.getFont(), AppFont::bold (size)) << row.what;
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred)) << row.what;
        const auto layout = label.getLayout();
        EXPECT_EQ (layout.lines, lines) << row.what;
        EXPECT_FLOAT_EQ (layout.fontHeight, size) << row.what;
        EXPECT_FLOAT_EQ (layout.horizontalScale, 1.0f) << row.what;

        // Two lines are centred on the container and stay inside it.
        if (lines.size() == 2)
        {
            // Two lines take 2.2 times the font height, rounded up. At 12 px that is 26.4, so 27,
            // and the label's top is (30 - 27) / 2 = 1.
            const int height = (int) std::ceil (2.2f * size);
            EXPECT_EQ (label.getBounds(),
                       juce::Rectangle<int> (30, (30 - height) / 2, container.getWidth() - 30, height))
                << row.what;
        }
    }
}

TEST_F (ToggleContainer, PlacementMovesTheButtonAndAlignsTheCaption)
{
    ToggleButtonContainer container ("Filter enable");
    container.setBounds (0, 0, 300, 30);
    EXPECT_EQ (container.getButton().getBounds(), juce::Rectangle<int> (2, 2, 25, 25));

    // The bounds are checked with no resize in between, so setLabelPlacement has to lay out again
    // by itself. The switch then ends at 297, 3 px from the right edge, and the label ends 2 px
    // before the switch.
    container.setLabelPlacement (4);
    EXPECT_EQ (container.getButton().getBounds(), juce::Rectangle<int> (272, 2, 25, 25));
    EXPECT_EQ (container.getLabel().getBounds(), juce::Rectangle<int> (0, 0, 270, 30));
    EXPECT_EQ (container.getLabel().getJustificationType(), juce::Justification (juce::Justification::centredLeft));

    container.setLabelPlacement (8);
    // This width breaks the caption into two lines, which placement 8 hangs from the top instead
    // of centring.
    container.setSize (containerFor (boldWidth ("ENABLE", 10.0f)), 30);
    EXPECT_EQ (container.getButton().getX(), 2);
    EXPECT_EQ (container.getLabel().getX(), 30);
    EXPECT_EQ (container.getLabel().getY(), 1) << "a two-line caption hangs 1 px below the top";
    EXPECT_EQ (container.getLabel().getLayout().lines.size(), 2);
    EXPECT_EQ (container.getLabel().getJustificationType(), juce::Justification (juce::Justification::centredRight));
}

// Without a caption or a width there is nothing to fit, so the font has to stay at 16 px instead
// of being searched down to nothing.
TEST_F (ToggleContainer, NoWidthOrNoCaptionLeavesTheLabelAlone)
{
    ToggleButtonContainer empty ("");
    empty.setBounds (0, 0, 200, 30);
    EXPECT_EQ (empty.getLabel().getFont(), AppFont::bold (16.0f));

    ToggleButtonContainer narrow ("Regulate");
    narrow.setBounds (0, 0, 30, 30); // the label gets no width
    EXPECT_EQ (narrow.getLabel().getFont(), AppFont::bold (16.0f));
    EXPECT_EQ (narrow.getLabel().getText(), "REGULATE");
}

// A caption used to be re-split from its own two-line text on the next layout.
TEST_F (ToggleContainer, ALayoutAfterAnyResizeOrRenameEqualsAFreshOne)
{
    const int narrow = containerFor (boldWidth ("ENABLE", 10.0f));
    ToggleButtonContainer container ("Filter enable");
    container.setBounds (0, 0, narrow, 30);
    ASSERT_EQ (container.getLabel().getLayout().lines, juce::StringArray ({ "FILTER", "ENABLE" }));

    // The fresh container has been laid out at the same bounds only, so anything left over from
    // earlier sizes or captions shows as a difference. The container must carry "Filter enable"
    // again when this is called.
    const auto expectFresh = [&container] (const char* what)
    {
        ToggleButtonContainer fresh ("Filter enable");
        fresh.setBounds (container.getBounds());
        EXPECT_EQ (container.getLabel().getText(), fresh.getLabel().getText()) << what;
        EXPECT_EQ (container.getLabel().getFont(), fresh.getLabel().getFont()) << what;
        EXPECT_EQ (container.getLabel().getBounds(), fresh.getLabel().getBounds()) << what;
    };

    container.setSize (300, 30);
    EXPECT_EQ (container.getLabel().getLayout().lines, juce::StringArray ("FILTER ENABLE"))
        << "widening gives one line";
    expectFresh ("widened");
    container.setSize (narrow, 30);
    // JUCE calls resized() only when the size changes, so the extra pixel forces a second layout
    // that starts from a caption already on two lines.
    container.setSize (narrow + 1, 30);
    expectFresh ("resized on two lines");
    container.setLabelText ("Filter enable");
    container.setLabelText ("Filter enable");
    expectFresh ("the same caption twice");
    // Goes through a caption that needs no break, so neither its font nor its bounds may linger
    // after the return.
    container.setLabelText ("Regulate");
    container.setLabelText ("Filter enable");
    expectFresh ("there and back");
}

TEST_F (ToggleContainer, RussianAndJapaneseCaptionsHaveEveryGlyph)
{
    auto& locale = LocaleManager::getInstance();
    auto& provider = AppTypefaceProvider::getInstance();
    for (const char* code : { "ru", "jp" })
    {
        locale.loadLocale (code);
        for (const char* key : { "crossfeedpanel_filter_enable", "crossfeedpanel_regulate" })
        {
            const auto caption = locale.getString (key);
            // Stops before the glyph checks if the lookup gives a bracketed text, whose Latin
            // letters would prove nothing about the language.
            ASSERT_FALSE (caption.startsWith ("[")) << code << " " << key;
            ToggleButtonContainer container (caption);
            container.setBounds (0, 0, 140, 30);
            EXPECT_TRUE (provider.findMissingCharacters (container.getLabel().getText(), true).isEmpty())
                << code << " " << key;

            juce::Image image (juce::Image::ARGB, 140, 30, true);
            {
                juce::Graphics g (image);
                container.paintEntireComponent (g, false);
            }
            // The caption and the switch are checked apart, so a drawn switch can't hide a blank
            // caption.
            EXPECT_FALSE (WidgetTest::findInk (image, container.getLabel().getBounds()).isEmpty())
                << code << " " << key;
            EXPECT_FALSE (WidgetTest::findInk (image, container.getButton().getBounds()).isEmpty()) << "the switch";
        }
    }
    // The locale manager is one per process, so tests that run later would otherwise start in
    // Japanese.
    locale.loadLocale ("en");
}
} // namespace ToggleButtonContainerTests
