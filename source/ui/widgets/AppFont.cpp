#include "ui/widgets/AppFont.h"

#include "ui/widgets/AppLookAndFeelBase.h"

namespace AppFont
{
juce::Font make (float height, int styleFlags)
{
    // A font resolved before the product's look-and-feel is installed keeps JUCE's own face.
    jassert (AppLookAndFeelBase::ScopedDefault::isActive());
    return juce::Font (height, styleFlags);
}

juce::Font plain (float height)
{
    return make (height, juce::Font::plain);
}

juce::Font bold (float height)
{
    return make (height, juce::Font::bold);
}
} // namespace AppFont
