#include "ui/widgets/CaptionLabel.h"

namespace
{
constexpr float CAPTION_DISABLED_TEXT_ALPHA = 0.5f;
}

CaptionLabel::CaptionLabel (const juce::String& nameOfComponent, const juce::String& labelText)
    : juce::Label (nameOfComponent, labelText)
{
    // A caption has its box to itself: the fitting measures against all of it.
    setBorderSize ({});
}

CaptionLayout::Layout CaptionLabel::getLayout() const
{
    // JUCE's look-and-feel asks for a mutable label, though it only reads it.
    auto& self = const_cast<CaptionLabel&> (*this);
    auto& skin = getLookAndFeel();
    return CaptionLayout::fit (getText(), skin.getLabelFont (self),
                               skin.getLabelBorderSize (self).subtractedFrom (getLocalBounds()).toFloat());
}

void CaptionLabel::paint (juce::Graphics& g)
{
    // As JUCE's own label draws itself, with the text laid out as a caption.
    auto& skin = getLookAndFeel();
    g.fillAll (findColour (backgroundColourId));

    if (! isBeingEdited())
    {
        const auto alpha = isEnabled() ? 1.0f : CAPTION_DISABLED_TEXT_ALPHA;
        g.setColour (findColour (textColourId).withMultipliedAlpha (alpha));
        CaptionLayout::draw (g, getText(), skin.getLabelFont (*this),
                             skin.getLabelBorderSize (*this).subtractedFrom (getLocalBounds()), getJustificationType());
        g.setColour (findColour (outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (isEnabled())
    {
        g.setColour (findColour (outlineColourId));
    }

    g.drawRect (getLocalBounds());
}
