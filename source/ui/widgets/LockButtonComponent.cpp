/*
 * Shows a parameter-bound toggle as a padlock whose tint follows its on and hover states. The
 * outer component paints nothing itself: the toggle fills it and draws through a look-and-feel
 * that this component owns. Clicks change the toggle, and the attachment links it to the
 * parameter. That ownership sets the teardown order, with the attachment released before the
 * toggle it works on.
 */
#include "ui/widgets/LockButtonComponent.h"

#include "theme/TemplateConstantsV2.h"

namespace
{
// An outlined padlock with its shackle and a round keyhole, drawn in black (no fill attribute).
const char* const PADLOCK_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M0 0h24v24H0z" fill="none"/>)"
    R"(<path d="M18 8h-1V6c0-2.76-2.24-5-5-5S7 3.24 7 6v2H6c-1.1 0-2 .9-2 2v10c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V10)"
    R"(c0-1.1-.9-2-2-2zM9 6c0-1.66 1.34-3 3-3s3 1.34 3 3v2H9V6zm8 14H7c-.55 0-1-.45-1-1v-8c0-.55.45-1 1-1h10c.55 0)"
    R"( 1 .45 1 1v8c0 .55-.45 1-1 1zm-5-3c1.1 0 2-.9 2-2s-.9-2-2-2-2 .9-2 2 .9 2 2 2z"/>)"
    R"(</svg>)";

constexpr float MARGIN_FRACTION = 0.05f;
} // namespace

// The alphas out of 255 come to about 95 % hovered and 70 % idle when on, and 80 % and 40 % when
// off.
juce::Colour LockButtonComponent::LockButtonLookAndFeel::tintFor (bool on, bool highlighted)
{
    namespace T = TemplateConstantsV2;
    if (on)
        return T::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) (highlighted ? 242 : 178));
    return T::Text::PRIMARY.withAlpha ((juce::uint8) (highlighted ? 204 : 102));
}

// For a 40 × 20 button the smaller side is 20 and the margin 1, giving an 18 × 18 square at (11,
// 1). A zero-sized button gives an empty square.
juce::Rectangle<float> LockButtonComponent::LockButtonLookAndFeel::padlockArea (float width, float height)
{
    const float s = juce::jmin (width, height);
    const float m = MARGIN_FRACTION * s;
    const float side = juce::jmax (s - 2.0f * m, 0.0f);
    return { width * 0.5f - s * 0.5f + m, height * 0.5f - s * 0.5f + m, side, side };
}

void LockButtonComponent::LockButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                   bool shouldDrawButtonAsHighlighted, bool)
{
    // The SVG is parsed on the first draw and kept. If parsing fails nothing is drawn, and the
    // next draw tries again.
    if (padlock == nullptr)
        if (const auto svg = juce::XmlDocument::parse (PADLOCK_SVG))
            padlock = juce::Drawable::createFromSVG (*svg);
    if (padlock == nullptr)
        return;

    // Tinting works on a copy because replaceColour alters the drawable: once recoloured, the kept
    // padlock would no longer hold the source colour that the next tint has to find.
    auto copy = padlock->createCopy();
    copy->replaceColour (TemplateConstantsV2::Transport::ICON_SVG_SOURCE,
                         tintFor (button.getToggleState(), shouldDrawButtonAsHighlighted));
    copy->drawWithin (g, padlockArea ((float) button.getWidth(), (float) button.getHeight()),
                      juce::RectanglePlacement::centred, 1.0f);
}

LockButtonComponent::LockButtonComponent()
    : lookAndFeel (std::make_unique<LockButtonLookAndFeel>())
{
    toggle.setClickingTogglesState (true);
    toggle.setLookAndFeel (lookAndFeel.get());
    toggle.setToggleState (false, juce::dontSendNotification);
    toggle.addListener (this);
    setTooltip ("Lock parameter during preset loading");
    addAndMakeVisible (toggle);
}

// The attachment goes first, while the toggle it refers to is still whole. The toggle then drops
// its pointers to this listener and to the look-and-feel before either is destroyed.
LockButtonComponent::~LockButtonComponent()
{
    attachment.reset();
    toggle.removeListener (this);
    toggle.setLookAndFeel (nullptr);
}

void LockButtonComponent::setParameterAttachment (juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& parameterID)
{
    // The old attachment is released before the new one is built; a plain assignment would
    // construct the new one first and leave the toggle bound to both for a moment.
    attachment.reset();
    attachment = std::make_unique<SafeButtonAttachment> (state, parameterID, toggle);
}

void LockButtonComponent::resized()
{
    toggle.setBounds (getLocalBounds());
}

// Repainting this component also redraws the toggle inside it.
void LockButtonComponent::buttonClicked (juce::Button* button)
{
    if (button == &toggle)
        repaint();
}
