// The settings card laid over a spectrum view: what shows open and closed, which part takes a
// click, which parts the view keeps its labels clear of, and what each container passes in.

#include "SpectrumViewTestSupport.h"

#include "ui/graphs/spectrum/SettingsOverlay.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/spectrum/SharedSpectrogramContainer.h"
#include "ui/widgets/ControlsAbove.h"

#include <gtest/gtest.h>

namespace SettingsOverlayTests
{
using namespace SpectrumViewTest;

namespace
{
using R = juce::Rectangle<int>;

class SettingsOverlayTest : public SpectrumGuiTest
{
};

/** Whether `hit` is `component` or one of its children. */
bool within (juce::Component* hit, juce::Component& component)
{
    // `isParentOf` looks at all depths, not just direct children, and is false for null, so a
    // click that hits nothing counts as outside.
    return hit == &component || component.isParentOf (hit);
}

SettingsOverlay::Setup twoSettings()
{
    SettingsOverlay::Setup setup;
    setup.settingsTooltipKey = "fft_settings_tooltip";
    setup.closeTooltipKey = "fft_close_settings_tooltip";
    // One key for each caption and drop-down handed to the overlay, in the same order.
    setup.captionKeys = { "spectrogram_setting_fft_size", "spectrogram_setting_window" };
    return setup;
}

/** A card of two settings over a plain view, placed as a container places it. */
struct Card
{
    Card()
    {
        host.setBounds (0, 0, 300, 200);
        // `getComponentAt` finds nothing in a component that is not visible, and a plain component
        // starts hidden.
        host.setVisible (true);
        // Added before the overlay is made, so the overlay's parts lie above the view.
        host.addAndMakeVisible (view);
        view.setBounds (host.getLocalBounds());
        overlay = std::make_unique<SettingsOverlay> (host, twoSettings(), captions, dropDowns);
        overlay->placeGear (GEAR);
        overlay->placeCard (CARD, CLOSE, CAPTIONS, DROP_DOWNS);
    }

    /** What a click at `point` of the host reaches. */
    juce::Component* at (juce::Point<int> point) { return host.getComponentAt (point); }

    // All in host coordinates. The gear ends at y 32, above the card's top at 40, so the two never
    // compete for a click; the close button sits 12 pixels in from the card's top and right edges.
    static inline const R GEAR { 262, 4, 28, 28 };
    static inline const R CARD { 100, 40, 184, 150 };
    static inline const R CLOSE { 248, 52, 24, 24 };
    static inline const std::array<R, 2> CAPTIONS { { { 112, 80, 60, 18 }, { 182, 80, 60, 18 } } };
    static inline const std::array<R, 2> DROP_DOWNS { { { 112, 98, 60, 28 }, { 182, 98, 60, 28 } } };

    juce::Component host, view;
    std::array<juce::Label, 2> captions;
    std::array<RoundedDropDownContainer, 2> dropDowns;
    // Declared last and so destroyed first, while the host, captions and drop-downs it was given
    // still exist.
    std::unique_ptr<SettingsOverlay> overlay;
};

TEST_F (SettingsOverlayTest, ClicksReachTheCardWhereItIsOpenAndTheViewEverywhereElse)
{
    Card card;
    // `onCard` lies below the drop-downs, which end at y 126, so it meets bare card; `beside` is
    // left of the card's edge at x 100.
    const juce::Point<int> onCard { 150, 170 }, beside { 40, 120 };

    // Closed: only the gear stands over the view.
    EXPECT_EQ (card.at (Card::GEAR.getCentre()), &card.overlay->settingsButton);
    for (auto point : { onCard, beside, Card::CLOSE.getCentre(), Card::CAPTIONS[0].getCentre() })
        EXPECT_EQ (card.at (point), &card.view) << point.toString();

    card.overlay->setOpen (true);
    // The click lands on the last panel, the topmost one where the panels overlap.
    EXPECT_EQ (card.at (onCard), &card.overlay->settingsPanels.back());
    EXPECT_EQ (card.at (Card::CLOSE.getCentre()), &card.overlay->closeButton);
    EXPECT_EQ (card.at (Card::GEAR.getCentre()), &card.overlay->settingsButton);
    EXPECT_EQ (card.at (beside), &card.view);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (card.at (Card::CAPTIONS[i].getCentre()), &card.captions[i]) << i;
        // A part inside the drop-down may take the click itself, so being within it is enough.
        EXPECT_TRUE (within (card.at (Card::DROP_DOWNS[i].getCentre()), card.dropDowns[i])) << i;
    }

    card.overlay->setOpen (false);
    EXPECT_EQ (card.at (onCard), &card.view);
    EXPECT_TRUE (card.overlay->settingsButton.isVisible());
}

TEST_F (SettingsOverlayTest, TheViewKeepsItsLabelsClearOfTheShownControlsOnly)
{
    Card card;
    using Areas = std::vector<R>;
    EXPECT_EQ (ControlsAbove::find (card.view), Areas { Card::GEAR });

    card.overlay->setOpen (true);
    // The captions and the card's panels are not in the list, though they are showing. The
    // comparison covers the order as well, and the areas match the host's numbers because the view
    // starts at the host's origin.
    EXPECT_EQ (ControlsAbove::find (card.view),
               (Areas { Card::DROP_DOWNS[0], Card::DROP_DOWNS[1], Card::GEAR, Card::CLOSE }));
}

TEST_F (SettingsOverlayTest, TheGearAndCloseButtonAskAndTheOwnerDecides)
{
    Card card;
    std::vector<bool> asked;
    // Records the request without acting on it, so a change of state could only come from the
    // overlay itself.
    card.overlay->onOpenRequested = [&] (bool open) { asked.push_back (open); };

    card.overlay->settingsButton.triggerClick();
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (asked, std::vector<bool> { true });
    EXPECT_FALSE (card.overlay->isOpen()) << "the owner has not answered";

    card.overlay->setOpen (true);
    card.overlay->closeButton.triggerClick();
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (asked, (std::vector<bool> { true, false }));
    // The close button has asked for false, yet the card stays open until `setOpen` is called.
    EXPECT_TRUE (card.overlay->isOpen());
}

TEST_F (SettingsOverlayTest, EachContainerPassesItsSizesAndTexts)
{
    juce::Component parent;
    SharedFftContainer fft (state);
    SharedSpectrogramContainer spectrogram (state);
    parent.addAndMakeVisible (fft);
    parent.addAndMakeVisible (spectrogram);

    struct Case
    {
        const char* name;
        juce::Component& container;
        SettingsOverlay& overlay;
        // Spans, so that containers with different numbers of settings fit the same case; they
        // point into the containers declared above.
        std::span<juce::Label> captions;
        std::span<RoundedDropDownContainer> dropDowns;
        float captionHeight, dropDownHeight;
        const char* tooltipKey;
        const char* lastCaptionKey;
    };
    const Case cases[] = {
        { "fft", fft, *fft.settingsOverlay, fft.settingsLabels, fft.settingsDropDowns, 11.0f, 12.0f,
          "fft_settings_tooltip", "spectrogram_setting_release" },
        { "spectrogram", spectrogram, *spectrogram.settingsOverlay, spectrogram.settingsLabels,
          spectrogram.settingsDropDowns, 14.0f, 14.0f, "spectrogram_settings_tooltip",
          "spectrogram_setting_placement" },
    };
    auto& locale = LocaleManager::getInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.overlay.settingsButton.getTooltip(), locale.getString (c.tooltipKey));
        // The last caption has its text only if the keys reach the end of the labels, so it stands
        // in for the whole list.
        EXPECT_EQ (c.captions.back().getText(), locale.getString (c.lastCaptionKey));
        for (size_t i = 0; i < c.captions.size(); ++i)
        {
            // Captions belong to the container itself, not to the overlay laid over it.
            EXPECT_EQ (c.captions[i].getParentComponent(), &c.container) << i;
            EXPECT_FLOAT_EQ (c.captions[i].getFont().getHeight(), c.captionHeight) << i;
            EXPECT_FLOAT_EQ (c.dropDowns[i].getFontHeight(), c.dropDownHeight) << i;
        }
    }
}

TEST_F (SettingsOverlayTest, TheSpectrogramsViewControlsTakeClicksThroughTheClosedOverlay)
{
    juce::Component parent;
    SharedSpectrogramContainer container (state);
    parent.setSize (900, 520);
    parent.addAndMakeVisible (container);
    container.setSize (900, 520);
    for (int tick = 0; tick < 8; ++tick)
        container.stepViewControlFade (true);
    // The fade is stepped by hand instead of by a timer; until it reports the controls as
    // interactive, the click check below would prove nothing.
    ASSERT_TRUE (container.getViewControlFade().interactive);

    auto& slider = container.viewControlRows[0]->slider;
    // The slider sits inside a row, so its bounds are converted to container coordinates before
    // its centre is taken.
    const auto centre = container.getLocalArea (&slider, slider.getLocalBounds()).getCentre();
    EXPECT_EQ (container.getComponentAt (centre), &slider);
    EXPECT_TRUE (within (container.getComponentAt (juce::Point<int> { 100, 300 }), container.view));
}
} // namespace
} // namespace SettingsOverlayTests
