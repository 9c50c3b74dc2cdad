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
int boldWidth (const juce::String& text, float height)
{
    return (int) std::ceil (AppFont::bold (height).getStringWidthFloat (text));
}

/** The container width that gives the caption label exactly this width (placement 1). */
int containerFor (int labelWidth)
{
    return labelWidth + 30;
}

class ToggleContainer : public TessaryTest::ThemedWidgetTest
{
};

TEST_F (ToggleContainer, CaptionsFitOnOneLineOrBreakIntoTwo)
{
    const struct
    {
        const char* what;
        const char* caption;
        int labelWidth; // 0: wide enough for 16 px
        const char* text;
        float size;
    } rows[] = {
        { "fits at 16", "Regulate", 0, "REGULATE", 16.0f },
        { "two words", "Filter enable", boldWidth ("ENABLE", 12.0f), "FILTER\nENABLE", 12.0f },
        { "two words, smaller", "Filter enable", boldWidth ("ENABLE", 10.0f), "FILTER\nENABLE", 10.0f },
        { "eleven letters", "Attenuation", boldWidth ("ATTENUATI", 12.0f), "ATTENUATI\nON", 12.0f },
        { "seven letters", "Balance", boldWidth ("ANCE", 12.0f), "BAL\nANCE", 12.0f },
        { "words dropped", "A B C D E F G H I J K L", boldWidth ("A B C D E", 12.0f), "A B C D E\nF G H I J", 12.0f },
    };
    for (const auto& row : rows)
    {
        ToggleButtonContainer container (row.caption);
        container.setBounds (0, 0, row.labelWidth > 0 ? containerFor (row.labelWidth) : 300, 30);
        EXPECT_EQ (container.getLabel().getText(), row.text) << row.what;
        EXPECT_EQ (container.getLabel().getFont(), AppFont::bold (row.size)) << row.what;
        EXPECT_EQ (container.getLabel().getJustificationType(), juce::Justification (juce::Justification::centred))
            << row.what;
        if (juce::String (row.text).contains ("\n"))
        {
            EXPECT_EQ (
                container.getLabel().getBounds(),
                juce::Rectangle<int> (30, -(int) (0.6f * row.size), container.getWidth() - 30, (int) (2.2f * row.size)))
                << row.what;
        }
    }
}

TEST_F (ToggleContainer, PlacementMovesTheButtonAndAlignsTheCaption)
{
    ToggleButtonContainer container ("Filter enable");
    container.setBounds (0, 0, 300, 30);
    EXPECT_EQ (container.getButton().getBounds(), juce::Rectangle<int> (2, 2, 25, 25));

    container.setLabelPlacement (4);
    EXPECT_EQ (container.getButton().getBounds(), juce::Rectangle<int> (272, 2, 25, 25));
    EXPECT_EQ (container.getLabel().getBounds(), juce::Rectangle<int> (0, 0, 270, 30));
    EXPECT_EQ (container.getLabel().getJustificationType(), juce::Justification (juce::Justification::centredLeft));

    container.setLabelPlacement (8);
    container.setSize (containerFor (boldWidth ("ENABLE", 10.0f)), 30);
    EXPECT_EQ (container.getButton().getX(), 2);
    EXPECT_EQ (container.getLabel().getX(), 30);
    EXPECT_EQ (container.getLabel().getY(), 1) << "a two-line caption hangs 1 px below the top";
    EXPECT_EQ (container.getLabel().getJustificationType(), juce::Justification (juce::Justification::centredRight));
}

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
    ASSERT_EQ (container.getLabel().getText(), "FILTER\nENABLE");

    const auto expectFresh = [&container] (const char* what)
    {
        ToggleButtonContainer fresh ("Filter enable");
        fresh.setBounds (container.getBounds());
        EXPECT_EQ (container.getLabel().getText(), fresh.getLabel().getText()) << what;
        EXPECT_EQ (container.getLabel().getFont(), fresh.getLabel().getFont()) << what;
        EXPECT_EQ (container.getLabel().getBounds(), fresh.getLabel().getBounds()) << what;
    };

    container.setSize (300, 30);
    EXPECT_EQ (container.getLabel().getText(), "FILTER ENABLE") << "widening gives one line";
    expectFresh ("widened");
    container.setSize (narrow, 30);
    container.setSize (narrow + 1, 30);
    expectFresh ("resized on two lines");
    container.setLabelText ("Filter enable");
    container.setLabelText ("Filter enable");
    expectFresh ("the same caption twice");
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
            EXPECT_FALSE (WidgetTest::findInk (image, container.getLabel().getBounds()).isEmpty())
                << code << " " << key;
            EXPECT_FALSE (WidgetTest::findInk (image, container.getButton().getBounds()).isEmpty()) << "the switch";
        }
    }
    locale.loadLocale ("en");
}
} // namespace ToggleButtonContainerTests
