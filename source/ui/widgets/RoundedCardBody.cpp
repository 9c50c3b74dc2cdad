/*
 * Paints a card as up to three stacked rounded rectangles, each filled with a gradient across the
 * whole card. Sharing one diagonal keeps the layers' colours aligned. Painting, the final fill and
 * the comparison read the same fields, so a new field that affects pixels has to be added to
 * operator== too, or a kept picture would go stale.
 */
#include "ui/widgets/RoundedCardBody.h"

#include "ui/widgets/LinearGradientFill.h"

juce::ColourGradient RoundedCardBody::diagonal (const std::array<juce::uint32, 2>& colours) const
{
    return juce::ColourGradient (juce::Colour (colours[0]), 0.0f, 0.0f, juce::Colour (colours[1]), width, height,
                                 false);
}

juce::ColourGradient RoundedCardBody::borderGradient() const
{
    // The outer colours take the ends, 0 and 1; the inner two are added as stops between them.
    auto gradient = diagonal ({ borderColours[0], borderColours[3] });
    gradient.addColour (0.08, juce::Colour (borderColours[1]));
    gradient.addColour (0.87, juce::Colour (borderColours[2]));
    return gradient;
}

void RoundedCardBody::paint (juce::Graphics& g) const
{
    const juce::Rectangle<float> bounds (0.0f, 0.0f, width, height);

    if (backing)
        LinearGradientFill::fillRoundedRectangle (g, diagonal (backingColours), bounds, radius);

    if (fill)
        LinearGradientFill::fillRoundedRectangle (g, diagonal (fillColours), bounds, radius);

    if (border)
    {
        g.setGradientFill (borderGradient());
        g.drawRoundedRectangle (bounds, radius, borderWidth);
    }
}

void RoundedCardBody::applyFinalFill (juce::Graphics& g) const
{
    // Tested in the reverse of the paint order, because the topmost enabled layer is the one that
    // sets the fill last.
    if (border)
        g.setGradientFill (borderGradient());
    else if (fill)
        g.setGradientFill (diagonal (fillColours));
    else if (backing)
        g.setGradientFill (diagonal (backingColours));
}

bool RoundedCardBody::operator== (const RoundedCardBody& other) const noexcept
{
    return width == other.width && height == other.height && radius == other.radius && borderWidth == other.borderWidth
           && backing == other.backing && fill == other.fill && border == other.border
           && backingColours == other.backingColours && fillColours == other.fillColours
           && borderColours == other.borderColours;
}
