/*
 * Draws a toggle button as an arrow by recolouring and turning one right-pointing icon. The inner
 * button fills the component and paints through a look-and-feel that asks the owner's isPointingUp
 * at each draw, so the direction is decided in one place. Clicks and setFixedDirection only change
 * state and ask for a repaint.
 */
#include "ui/widgets/ArrowButtonComponent.h"

#include "theme/TemplateConstantsV2.h"

namespace
{
constexpr float PAD_OF_SIZE = 0.05f;
constexpr float ROTATION_UP = 4.712389f;    // three quarters of a turn: the right-pointing icon points up
constexpr float ROTATION_DOWN = 1.5707964f; // a quarter turn: it points down
// 230 of 255, about 90 % opaque; the idle value is 128, about 50 %.
constexpr juce::uint8 ALPHA_HIGHLIGHTED = 0xe6;
constexpr juce::uint8 ALPHA_IDLE = 0x80;
} // namespace

const char* const ArrowButtonComponent::ARROW_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" height="24" viewBox="0 0 24 24" width="24"><path d="M0 0h24v24H0z" fill="none"/><path d="M16.01 11H4v2h12.01v3L20 12l-3.99-4z"/></svg>)";

//==============================================================================
ArrowButtonComponent::ArrowButtonLookAndFeel::ArrowButtonLookAndFeel (ArrowButtonComponent& ownerToUse)
    : owner (ownerToUse)
{
}

// The shorter side sets the size and the square is centred in the button. For 40 × 20, m is 20,
// pad is 1 and side is 18, which puts the square at (11, 1).
juce::Rectangle<float> ArrowButtonComponent::ArrowButtonLookAndFeel::getArrowSquare (float width, float height)
{
    const auto m = juce::jmin (width, height);
    const auto pad = PAD_OF_SIZE * m;
    const auto side = juce::jmax (0.0f, m - 2.0f * pad);
    return { width / 2.0f - m / 2.0f + pad, height / 2.0f - m / 2.0f + pad, side, side };
}

void ArrowButtonComponent::ArrowButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    const bool up = owner.isPointingUp();

    if (arrowDrawable == nullptr)
        arrowDrawable = juce::Drawable::createFromImageData (ARROW_SVG, std::strlen (ARROW_SVG));

    if (arrowDrawable == nullptr)
        return;

    // replaceColour swaps out the source colour, which the next draw must find again, so the
    // cached icon stays untouched and a copy is changed.
    auto copy = arrowDrawable->createCopy();

    if (copy == nullptr)
        return;

    const auto square = getArrowSquare ((float) button.getWidth(), (float) button.getHeight());
    const auto colour =
        TemplateConstantsV2::Text::PRIMARY.withAlpha (shouldDrawButtonAsHighlighted ? ALPHA_HIGHLIGHTED : ALPHA_IDLE);
    copy->replaceColour (TemplateConstantsV2::Transport::ICON_SVG_SOURCE, colour);
    copy->setTransformToFit (square, juce::RectanglePlacement (juce::RectanglePlacement::centred
                                                               | juce::RectanglePlacement::fillDestination));

    // The turn comes after the fit and goes around the square's centre, so the arrow stays in
    // place. The shift then moves it 1 left and 1 down when up, or 3 left and 2 down when down.
    const auto centre = square.getCentre();
    copy->setTransform (copy->getTransform()
                            .rotated (up ? ROTATION_UP : ROTATION_DOWN, centre.x, centre.y)
                            .translated (up ? -1.0f : -3.0f, up ? 1.0f : 2.0f));
    copy->draw (g, 1.0f);
}

//==============================================================================
ArrowButtonComponent::ArrowButtonComponent()
    : arrowLookAndFeel (std::make_unique<ArrowButtonLookAndFeel> (*this))
    , arrowButton ("ArrowToggleButton")
{
    arrowButton.setClickingTogglesState (true);
    // The button is drawn from a cached image, so a new direction shows only once the button
    // itself is repainted, as setFixedDirection does.
    arrowButton.setBufferedToImage (true);
    arrowButton.setLookAndFeel (arrowLookAndFeel.get());
    arrowButton.setToggleState (false, juce::dontSendNotification);
    arrowButton.addListener (this);
    addAndMakeVisible (arrowButton);
}

ArrowButtonComponent::~ArrowButtonComponent()
{
    // The reset below destroys the look-and-feel while the button still exists, so the button has
    // to let go of it first.
    arrowButton.removeListener (this);
    arrowButton.setLookAndFeel (nullptr);
    arrowLookAndFeel.reset();
}

void ArrowButtonComponent::setFixedDirection (int direction)
{
    fixedDirection = direction;
    hasFixedDirection = true;
    arrowButton.repaint();
    repaint();
}

bool ArrowButtonComponent::isPointingUp() const
{
    if (hasFixedDirection)
        return fixedDirection == 0;

    return arrowButton.getToggleState();
}

void ArrowButtonComponent::paint (juce::Graphics&) {}

void ArrowButtonComponent::resized()
{
    arrowButton.setBounds (getLocalBounds());
}

void ArrowButtonComponent::buttonClicked (juce::Button* button)
{
    if (button == &arrowButton)
    {
        arrowButton.repaint();
        repaint();
    }
}
