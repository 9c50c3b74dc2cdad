// Texts that stand on lit fills, frosted drawers and the moving background read at 4.5 : 1 or
// more in the factory theme, measured against the worst pixel of what really lies under them.

#include "ui/editor/EditorTestSupport.h"

#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/navigation/OptimizationDataPanel.h"
#include "ui/navigation/OptimizationPanel.h"
#include "ui/navigation/OptimizationMetrics.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"

namespace
{
constexpr float MIN_TEXT_CONTRAST = 4.5f;

class EditorTextContrast : public EditorTest::EditorGuiTest
{
protected:
    juce::Image snapshot()
    {
        return editor->createComponentSnapshot (editor->getLocalBounds()).convertedToFormat (juce::Image::ARGB);
    }

    /** The editor with the label's text left out: what the text stands on. */
    juce::Image snapshotWithoutText (juce::Label& label)
    {
        const auto colour = label.findColour (juce::Label::textColourId);
        label.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
        auto image = snapshot();
        label.setColour (juce::Label::textColourId, colour);
        return image;
    }

    /** The component's area in the editor. */
    juce::Rectangle<int> inEditor (juce::Component& component, juce::Rectangle<int> area)
    {
        return editor->getLocalArea (&component, area);
    }

    void openDrawer (VESKLimiterAudioProcessorEditorV2::Drawer drawer)
    {
        mainEditor().toggleDrawer (drawer);
        auto* host = mainEditor().getDrawerHost (drawer);
        ASSERT_NE (host, nullptr);
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
            [host] { return host->getSlideProgress() >= 1.0f && ! host->isSliding(); }, 5000));
    }
};

// The performance drawer's figures and its status line stand on the frosted drawer, in every
// colour a state gives them.
TEST_F (EditorTextContrast, PerformanceFiguresAndStatusReadOnTheDrawer)
{
    openEditor();
    editor->setSize (960, 780);
    TessaryTest::pumpMessages (10);
    openDrawer (VESKLimiterAudioProcessorEditorV2::Drawer::optimizationData);
    auto* drawer = dynamic_cast<OptimizationDataPanel*> (
        mainEditor().getDrawerHost (VESKLimiterAudioProcessorEditorV2::Drawer::optimizationData)->getContentPanel());
    ASSERT_NE (drawer, nullptr);
    auto& panel = *drawer->getPanel();

    OptimizationMetrics::Snapshot healthy;
    healthy.sampleRate = 48000.0;
    healthy.nowMs = 1000;
    healthy.lastBlockMillis = 990;

    const struct
    {
        const char* name;
        std::function<void (OptimizationMetrics::Snapshot&)> change;
    } states[] = {
        { "healthy", [] (auto&) {} },
        { "busy", [] (auto& s) { s.cpuLoadPercent = 60.0; } },
        { "overloaded, overruns",
          [] (auto& s)
          {
              s.cpuLoadPercent = 95.0;
              s.overrunCount = 2;
          } },
        { "dropouts", [] (auto& s) { s.dropoutCount = 3; } },
        { "stalled", [] (auto& s) { s.nowMs = 5000; } },
        { "first silence captured", [] (auto& s) { s.firstSilenceCaptured = true; } },
    };

    for (const auto& state : states)
    {
        SCOPED_TRACE (state.name);
        auto snapshot = healthy;
        state.change (snapshot);
        panel.showMetrics (snapshot);

        for (auto* label : { &panel.getValueLabel (OptimizationPanel::cpuLoadRow), &panel.getStatusLabel() })
        {
            const auto colour = label->findColour (juce::Label::textColourId);
            const auto under = snapshotWithoutText (*label);
            const auto box = inEditor (*label, label->getBorderSize().subtractedFrom (label->getLocalBounds()));
            EXPECT_GE (WidgetTest::lowestContrast (under, box, colour), MIN_TEXT_CONTRAST)
                << label->getText() << " in " << colour.toDisplayString (true);
        }
    }
}

// The active slot's letter stands on the pill's fill; lit (hovered or on), that fill is the
// accent, which the letter used to be drawn in. Wherever the pill lies on the background.
TEST_F (EditorTextContrast, TheActiveSlotLetterReadsOnTheLitPill)
{
    openEditor();

    for (const auto size : { juce::Point<int> (960, 780), { 900, 600 }, { 1400, 900 } })
    {
        editor->setSize (size.x, size.y);
        TessaryTest::pumpMessages (10);
        auto* pill = mainEditor().getTopBar()->getPresetButton();
        ASSERT_NE (pill, nullptr);
        pill->setActiveSlot (HorizontalButtonWDualToggle::slotB);

        for (const bool on : { false, true })
        {
            SCOPED_TRACE (testing::Message() << size.x << " x " << size.y << (on ? ", on" : ", hovered"));
            pill->setToggleState (on, juce::dontSendNotification);
            pill->setState (on ? juce::Button::buttonNormal : juce::Button::buttonOver);
            const auto image = snapshot();

            // The letter stands in the middle of its 16 x 24 box; the box's top and bottom rows
            // are the fill.
            const auto box =
                inEditor (*pill, pill->actionButtonBounds[HorizontalButtonWDualToggle::slotB].toNearestInt());
            ASSERT_EQ (box.getHeight(), 24);
            const auto fillRows = { box.withHeight (3), box.withTrimmedTop (box.getHeight() - 3) };
            const auto fill = WidgetTest::meanColour (image, box.withHeight (3));
            EXPECT_GT (Theme::Detail::contrastRatio (fill, TemplateConstantsV2::Button::DARK_FILL), 1.5f)
                << "the pill is lit";

            // The letter's ink: the pixels of the box that stand out from the fill; its colour is
            // the one that stands out most.
            int ink = 0;
            juce::Colour letter = fill;

            for (int y = box.getY(); y < box.getBottom(); ++y)
                for (int x = box.getX(); x < box.getRight(); ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    ink += Theme::Detail::contrastRatio (c, fill) >= 3.0f ? 1 : 0;
                    if (Theme::Detail::contrastRatio (c, fill) > Theme::Detail::contrastRatio (letter, fill))
                        letter = c;
                }

            EXPECT_GE (ink, 20) << "the letter is drawn";

            for (const auto& rows : fillRows)
                EXPECT_GE (WidgetTest::lowestContrast (image, rows, letter), MIN_TEXT_CONTRAST)
                    << letter.toDisplayString (true) << " on " << rows.toString();
        }

        pill->setToggleState (false, juce::dontSendNotification);
        pill->setState (juce::Button::buttonNormal);
    }
}

// The crossfeed card's graph titles stand on the moving background, which runs from near black to
// white behind them, at every size and in every language's length.
TEST_F (EditorTextContrast, GraphTitlesReadOnTheBackground)
{
    const struct
    {
        const char* language;
        int width, height;
    } cases[] = { { "en", 960, 780 },   { "en", 900, 600 }, { "en", 1400, 900 },
                  { "en", 2000, 1200 }, { "jp", 960, 780 }, { "ru", 1280, 800 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.language << " " << c.width << " x " << c.height);
        openEditorIn (TessaryTest::languageOf (c.language), c.width, c.height);
        TessaryTest::pumpMessages (20);
        auto* crossfeed = mainEditor().getCrossfeedPanel();
        ASSERT_NE (crossfeed, nullptr);

        for (int i = 0; i < 3; ++i)
        {
            auto& title = crossfeed->getGraphLabel (i);
            ASSERT_TRUE (title.isVisible() && ! title.getBounds().isEmpty()) << title.getText();
            const auto textWidth = (int) std::ceil (title.getFont().getStringWidthFloat (title.getText()));
            const auto box =
                inEditor (title, title.getBorderSize().subtractedFrom (title.getLocalBounds()).withWidth (textWidth));
            EXPECT_GE (WidgetTest::lowestContrast (snapshotWithoutText (title), box,
                                                   title.findColour (juce::Label::textColourId)),
                       MIN_TEXT_CONTRAST)
                << title.getText();
        }

        editor.reset();
    }

    LocaleManager::getInstance().loadLocale ("en");
}
} // namespace
