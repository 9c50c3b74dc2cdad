/*
 * Draws the two card styles and handles a card's way on and off the overlay. A card is shown
 * through present, which adds and centres it, and leaves through deliver, which detaches it and
 * posts its answer. The paint functions keep no state and work from the size and texts passed in,
 * clamping widths and heights so that a very small card yields empty rectangles instead of
 * negative ones. Text colours come from contrastColour, so titles, messages and pill labels follow
 * one rule.
 */
#include "ui/presets/DialogCard.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

namespace
{
namespace Overlay = TemplateConstantsV2::DialogOverlay;

constexpr int OVERLAY_MARGIN_PX = 32;
constexpr int MAX_MESSAGE_LINES = 4;
constexpr juce::uint8 CARD_MESSAGE_ALPHA = 0xD9;
constexpr juce::uint8 CONFIRM_MESSAGE_ALPHA = 0xCC;
} // namespace

namespace DialogCard
{
juce::Colour contrastColour (juce::Colour background)
{
    // The pill skin applies the same rule to its labels; one rule serves every card.
    return PresetDialogPillButtonLookAndFeel::contrastingTextFor (background);
}

void paintCard (juce::Graphics& g, int width, int height, const juce::String& title, const juce::String& message)
{
    const auto w = (float) width;
    const auto h = (float) height;

    g.fillAll (Overlay::BACKGROUND);

    juce::ColourGradient border (Overlay::BORDER_1, 2.0f, 2.0f, Overlay::BORDER_3, w - 2.0f, h - 2.0f, false);
    border.addColour (0.5, Overlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f), 10.0f, 2.0f);

    g.setGradientFill (
        juce::ColourGradient (Overlay::RADIAL_CENTER, 0.5f * w, 0.3f * h, Overlay::RADIAL_EDGE, w, 0.3f * h, true));
    g.fillRect (0.0f, 0.0f, w, h);

    const auto textColour = contrastColour (Overlay::BACKGROUND);
    g.setColour (textColour);
    g.setFont (AppFont::bold (24.0f));
    g.drawText (title, juce::Rectangle<float> (20.0f, 15.0f, juce::jmax (w - 40.0f, 0.0f), 35.0f),
                juce::Justification::centredTop, true);

    g.setColour (textColour.withAlpha (CARD_MESSAGE_ALPHA));
    g.setFont (AppFont::plain (16.0f));
    // The message box is fixed at y 70 to 170 whatever the card's height. A card using this paint
    // has to keep its buttons below that; on one 240 px high, buttons placed 60 px above the
    // bottom start at 180.
    g.drawFittedText (message, juce::Rectangle<int> (30, 70, juce::jmax (width - 60, 0), 100),
                      juce::Justification::centred, MAX_MESSAGE_LINES);
}

bool hasBulletedLine (const juce::String& message)
{
    // A line counts only when the mark directly follows a newline. "Delete:\n- a" matches, but "-
    // a" as the first line or an indented "\n - a" does not.
    return message.contains ("\n-") || message.contains (juce::String::fromUTF8 ("\n\xe2\x80\xa2"));
}

void paintConfirmCard (juce::Graphics& g, int width, int height, const juce::String& title, const juce::String& message)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto compact = width < COMPACT_WIDTH_PX;
    const juce::Rectangle<float> outer (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));

    g.setColour (Overlay::BACKGROUND);
    g.fillRoundedRectangle (outer, 12.0f);

    juce::ColourGradient border (Overlay::BORDER_1, 1.0f, 1.0f, Overlay::BORDER_3, w - 1.0f, h - 1.0f, false);
    border.addColour (0.5, Overlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (outer, 12.0f, 2.0f);

    // The second point lies 0.6 times the height to the right of the centre, so the wash's radius
    // follows the height and not the width.
    g.setGradientFill (juce::ColourGradient (Overlay::RADIAL_CENTER, 0.5f * w, 0.5f * h, Overlay::RADIAL_EDGE,
                                             0.5f * w + 0.6f * h, 0.5f * h, true));
    g.fillRoundedRectangle (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f), 10.0f);

    const auto textColour = contrastColour (Overlay::BACKGROUND);
    const auto titleInset = compact ? 12 : 20;
    g.setColour (textColour);
    g.setFont (AppFont::bold (compact ? 18.0f : 24.0f));
    g.drawText (title, juce::Rectangle<int> (titleInset, titleInset, juce::jmax (width - 2 * titleInset, 0), 40),
                juce::Justification::centredTop, true);

    const auto messageHeight = compact ? 13.0f : 16.0f;
    const auto margin = compact ? 16 : 30;
    const auto top = compact ? 50 : 70;
    const auto bottom = height - (compact ? 66 : 76);
    // On a very low card the text's bottom edge rises above its usual top; taking the smaller
    // keeps the box height at 0 or more. At height 100 in the wide form, bottom is 24 and y
    // becomes 24 instead of 70.
    const auto y = juce::jmin (top, bottom);
    const auto lineStep = (int) (messageHeight + 4.0f);
    // Whole lines that fit between y and bottom. In the wide form a step is 20 px: height 300
    // gives (224 - 70) / 20 = 7 lines, while height 240 gives 94 / 20 = 4, which falls back to
    // MAX_MESSAGE_LINES below.
    const auto fitLines = (bottom - y) / lineStep;

    g.setColour (textColour.withAlpha (CONFIRM_MESSAGE_ALPHA));
    g.setFont (AppFont::plain (messageHeight));
    g.drawFittedText (message, juce::Rectangle<int> (margin, y, juce::jmax (width - 2 * margin, 0), bottom - y),
                      hasBulletedLine (message) ? juce::Justification::topLeft : juce::Justification::centredTop,
                      fitLines >= 5 ? fitLines : MAX_MESSAGE_LINES);
}

void centreInParent (juce::Component& child, int parentWidth, int parentHeight)
{
    // The size is the smaller of the child's own and the parent's less the margin: a card 520 wide
    // in a parent 400 wide becomes 368. A parent smaller than the margin gives 0.
    child.centreWithSize (juce::jmax (0, juce::jmin (parentWidth - OVERLAY_MARGIN_PX, child.getWidth())),
                          juce::jmax (0, juce::jmin (parentHeight - OVERLAY_MARGIN_PX, child.getHeight())));
}

void present (juce::Component& card, juce::Component& overlay)
{
    overlay.addAndMakeVisible (card);
    // Has to follow the add, because centreWithSize centres a component within its current parent.
    centreInParent (card, overlay.getWidth(), overlay.getHeight());
    card.toFront (true);
}

void deliver (juce::Component& card, std::function<void()> callback)
{
    if (auto* parent = card.getParentComponent())
        parent->removeChildComponent (&card);

    // The lambda owns the callback and holds no reference to the card, so the card may be
    // destroyed before the message runs.
    juce::MessageManager::callAsync (
        [moved = std::move (callback)]
        {
            if (moved)
                moved();
        });
}

void applyPillTextColours (std::initializer_list<juce::TextButton*> buttons)
{
    const auto text = contrastColour (Overlay::PILL_FILL);

    for (auto* button : buttons)
    {
        button->setColour (juce::TextButton::textColourOffId, text);
        button->setColour (juce::TextButton::textColourOnId, text);
    }
}
} // namespace DialogCard
