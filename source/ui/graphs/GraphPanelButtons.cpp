// The graph panel's selector buttons: one toggle per graph, their texts and tooltips, the
// spectrogram's short title, and keeping their toggles in step with the tiles.

#include "ui/graphs/GraphPanel.h"

#include "ui/graphs/GraphSelectorBar.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/locale/TooltipStrings.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <cmath>

namespace
{
// Makes one toggle button per tile kind, stored at the index of its GraphKind value, and keeps
// titles, tooltips and toggles current. The tiles decide, not the buttons: a click asks whether
// the kind has a tile and removes or adds it, and syncButtonToggles then copies the tiles' state
// back to the buttons. The loudness button is of another class and carries a second, nested
// switch, which writes a parameter instead of changing the layout.
constexpr float SELECTOR_FONT_HEIGHT = 10.5f;
constexpr float PARAMETER_EPSILON = 0.01f;

// Indexed by the value of GraphKind, so the order here must follow the enum. An entry left out at
// the end would be a null table.
const std::array<const char* const*, NUM_TILE_GRAPH_KINDS> TEXT_TABLES {
    LocaleStrings::windowbuttonpanel_vectorscope, LocaleStrings::windowbuttonpanel_polar_sample,
    LocaleStrings::windowbuttonpanel_polar_level, LocaleStrings::windowbuttonpanel_spectrum,
    LocaleStrings::windowbuttonpanel_spectrogram, LocaleStrings::windowbuttonpanel_waveform,
    LocaleStrings::windowbuttonpanel_metering,    LocaleStrings::windowbuttonpanel_loudness
};

juce::String tooltipFor (GraphKind kind, juce::AudioProcessorValueTreeState& parameters)
{
    switch (kind)
    {
        case GraphKind::vectorscope:
            return TooltipStrings::getTooltipText (TooltipStrings::window_vectorscope, parameters);
        case GraphKind::polarSample:
            return TooltipStrings::getTooltipText (TooltipStrings::window_polar_sample, parameters);
        case GraphKind::polarLevel:
            return TooltipStrings::getTooltipText (TooltipStrings::window_polar_level, parameters);
        case GraphKind::spectrum: return TooltipStrings::getTooltipText (TooltipStrings::window_spectrum, parameters);
        case GraphKind::spectrogram:
            return LocaleStrings::getLocalizedText (LocaleStrings::tooltip_window_spectrogram, parameters);
        case GraphKind::waveform: return TooltipStrings::getTooltipText (TooltipStrings::window_waveform, parameters);
        case GraphKind::metering: return TooltipStrings::getTooltipText (TooltipStrings::window_metering, parameters);
        case GraphKind::loudness: return TooltipStrings::getTooltipText (TooltipStrings::window_loudness, parameters);
        // Kinds that have no button get an empty tooltip.
        case GraphKind::mobile:
        default: return {};
    }
}
} // namespace

// Must run before the selector bar collects its raw pointers. The bar and loudnessButton both
// point into graphButtons, so replacing a button later would leave them dangling.
void GraphPanel::createButtons()
{
    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
    {
        const auto kind = static_cast<GraphKind> (i);
        const auto text = LocaleStrings::getLocalizedText (TEXT_TABLES[(size_t) i], parameters);
        // Holds kind by value, as each turn of the loop needs its own, and a safe pointer, as a
        // click may arrive when the panel is gone.
        const auto handler = [safe = juce::Component::SafePointer<GraphPanel> (this), kind]
        {
            if (safe != nullptr && safe->isUsable())
                safe->graphButtonClicked (kind);
        };

        if (kind == GraphKind::loudness)
        {
            auto button = std::make_unique<HorizontalButtonWToggle> (text);
            // Taken before the move below, which hands over ownership but leaves the button at the
            // same address.
            loudnessButton = button.get();
            button->setNestedToggleEnabled (true);
            button->onNestedToggle = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool on)
            {
                if (safe == nullptr || ! safe->isUsable())
                    return;

                if (auto* parameter = safe->parameters.getParameter (LOUDNESS_ENABLED_ID))
                {
                    const auto target = on ? 1.0f : 0.0f;
                    // Both sides are normalised, 0 to 1. Switching on while the parameter is
                    // already at 1.0 gives a difference of 0, so the host hears nothing; from 0.0
                    // the difference is 1 and the change goes out.
                    if (std::abs (parameter->getValue() - target) > PARAMETER_EPSILON)
                        parameter->setValueNotifyingHost (target);
                }
            };
            graphButtons[(size_t) i] = std::move (button);
        }
        else
        {
            graphButtons[(size_t) i] = std::make_unique<HorizontalButton> (text);
        }

        // JUCE flips the toggle before it calls onClick, which is why graphButtonClicked looks at
        // the tiles and not at the button.
        graphButtons[(size_t) i]->setClickingTogglesState (true);
        graphButtons[(size_t) i]->onClick = handler;
    }
}

// Clamps instead of failing: mobile, which lies past the tile kinds, yields the last button,
// loudness.
juce::Button& GraphPanel::getGraphButton (GraphKind kind) const
{
    return *graphButtons[(size_t) juce::jlimit (0, NUM_TILE_GRAPH_KINDS - 1, static_cast<int> (kind))];
}

void GraphPanel::graphButtonClicked (GraphKind kind)
{
    if (findTile (kind) != nullptr)
        removeGraph (kind);
    else
        addGraph (kind);
}

juce::String GraphPanel::getGraphTitle (GraphKind kind) const
{
    const auto index = static_cast<int> (kind);
    if (index >= 0 && index < NUM_TILE_GRAPH_KINDS)
        return LocaleStrings::getLocalizedText (TEXT_TABLES[(size_t) index], parameters);
    return kind == GraphKind::mobile ? juce::String ("MOBILE") : juce::String();
}

void GraphPanel::refreshButtonTexts()
{
    // Runs on each change of language, since titles and tooltips both depend on it.
    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
    {
        const auto kind = static_cast<GraphKind> (i);
        const auto text = getGraphTitle (kind);
        auto* button = graphButtons[(size_t) i].get();

        if (auto* horizontal = dynamic_cast<HorizontalButton*> (button))
            horizontal->setStateTexts (text, text);
        else if (auto* withToggle = dynamic_cast<HorizontalButtonWToggle*> (button))
        {
            // Both states get the same text, so the title does not change when the button is
            // switched.
            withToggle->setStateTexts (text, text);
            withToggle->setFontSize (SELECTOR_FONT_HEIGHT);
            withToggle->setNestedToggleEnabled (true);
        }

        if (auto* horizontal = dynamic_cast<HorizontalButton*> (button))
            horizontal->setFontSize (SELECTOR_FONT_HEIGHT);

        button->setTooltip (tooltipFor (kind, parameters));
    }
}

// Has to be repeated after a change of language: the full title is translated, while the short one
// is fixed. The bar is given both and the button they belong to.
void GraphPanel::configureAdaptiveSelectorTitles()
{
    if (selectorBar == nullptr)
        return;

    auto* button = graphButtons[(size_t) GraphKind::spectrogram].get();
    if (button == nullptr)
        return;

    selectorBar->setAdaptiveText (
        button, LocaleStrings::getLocalizedText (LocaleStrings::windowbuttonpanel_spectrogram, parameters), "SPECTRO");
}

// Sends no notification, because onClick would run graphButtonClicked and so remove the very tile
// whose button is being switched on.
void GraphPanel::syncButtonToggles()
{
    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
    {
        auto& button = *graphButtons[(size_t) i];
        const bool on = findTile (static_cast<GraphKind> (i)) != nullptr;

        // Button::setToggleState is not virtual in JUCE, so the call goes through the derived type
        // in case that class declares its own.
        if (auto* horizontal = dynamic_cast<HorizontalButton*> (&button))
            horizontal->setToggleState (on, juce::dontSendNotification);
        else
            button.setToggleState (on, juce::dontSendNotification);
    }
}

// Calls resized directly, since setBounds with an unchanged size would not lay the buttons out
// again after their texts changed.
void GraphPanel::layOutBar()
{
    if (selectorBar != nullptr)
        selectorBar->resized();
}
