/*
 * Builds icons from SVG text or from an existing drawable and recolours them. Both routes end in
 * tintDrawable, so they recognise the same source colours, and a stage that yields nothing returns
 * an empty pointer.
 */
#include "ui/widgets/SvgIcon.h"

#include "theme/TemplateConstantsV2.h"

namespace Theme::SvgIcon
{
void tintDrawable (juce::Drawable& drawable, juce::Colour colour)
{
    // The passes can't undo one another: if the new colour equals a later source colour, that pass
    // replaces it with itself.
    drawable.replaceColour (TemplateConstantsV2::Transport::ICON_SVG_SOURCE, colour);
    drawable.replaceColour (juce::Colours::white, colour);
    drawable.replaceColour (TemplateConstantsV2::Text::PRIMARY, colour);
    drawable.replaceColour (TemplateConstantsV2::Button::ICON_COLOR, colour);
}

std::unique_ptr<juce::Drawable> createTintedDrawableFromSvg (const juce::String& svgText, juce::Colour colour)
{
    if (svgText.isEmpty())
        return {};

    const auto document = juce::XmlDocument::parse (svgText);

    if (document == nullptr)
        return {};

    auto drawable = juce::Drawable::createFromSVG (*document);

    if (drawable == nullptr)
        return {};

    tintDrawable (*drawable, colour);
    return drawable;
}

std::unique_ptr<juce::Drawable> createRetintedCopy (const juce::Drawable* drawable, juce::Colour colour)
{
    if (drawable == nullptr)
        return {};

    // Tinting changes a drawable in place, so the caller's icon is copied first.
    auto copy = drawable->createCopy();
    if (copy != nullptr)
        tintDrawable (*copy, colour);
    return copy;
}
} // namespace Theme::SvgIcon
