#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the preset browser's dialog cards share: the contrast rule for text on a palette colour,
    the card paints, the placement on the overlay and the delivery of an answer. Message thread. */
namespace DialogCard
{
/** Cards narrower than this take their compact form (smaller margins and gaps). */
inline constexpr int COMPACT_WIDTH_PX = 380;

/** The factory white or near-black, whichever reads on the colour (perceived brightness below
    0.55 gives white), fully opaque. */
juce::Colour contrastColour (juce::Colour background);

/** The plain card: background, gradient border, radial wash, title and up to four lines of message. */
void paintCard (juce::Graphics& g, int width, int height, const juce::String& title, const juce::String& message);

/** The confirmation card: rounded background and wash, a compact form below 380 px, and a message
    aligned left when it holds a bulleted line. */
void paintConfirmCard (juce::Graphics& g, int width, int height, const juce::String& title,
                       const juce::String& message);

/** Whether a confirmation message holds a line starting with a dash or a bullet. */
bool hasBulletedLine (const juce::String& message);

/** Adds the card to the overlay, centres it (never larger than the overlay less 16 px a side) and
    brings it to the front with focus. */
void present (juce::Component& card, juce::Component& overlay);

/** Centres a child in its parent, shrinking it to the parent less 16 px a side. */
void centreInParent (juce::Component& child, int parentWidth, int parentHeight);

/** Takes the card off its parent and posts the callback, so no card is deleted inside its own
    click. A callback that is empty when the message arrives is skipped. */
void deliver (juce::Component& card, std::function<void()> callback);

/** Gives the buttons the text colour that reads on the pill fill. */
void applyPillTextColours (std::initializer_list<juce::TextButton*> buttons);
} // namespace DialogCard
