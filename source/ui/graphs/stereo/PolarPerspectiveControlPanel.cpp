/*
 * Builds a card of five slider rows, lays them out in a column and paints a translucent gradient
 * panel behind them. A change in one of the four live rows ends in rowChanged(), which reads all
 * four sliders afresh and hands them together to the owner's callback, so the receiver gets a
 * complete camera and needs no memory of earlier values. Binding to parameters is a separate later
 * step and feeds the same path.
 */
#include "ui/graphs/stereo/PolarPerspectiveControlPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/WidgetColours.h"

namespace
{
constexpr float CORNER = 15.0f;
constexpr float FILL_ALPHA = 0.76f;
constexpr float PANEL_BORDER_ALPHA = 0.78f;
constexpr float PANEL_BORDER_WIDTH = 1.4f;
constexpr float DISABLED_LABEL_ALPHA = 0.42f;
} // namespace

PolarPerspectiveControlPanel::PolarPerspectiveControlPanel (float yaw, float pitch, float roll, float perspective,
                                                            AnglesCallback callback)
    : onAnglesChanged (std::move (callback))
{
    const char* names[] { "Yaw", "Pitch", "Roll", "View Depth", "Perspective" };
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::make_unique<PolarPerspectiveControlRow> (names[i], sliderSkin);

    getRow (yawRow).configure (-180.0, 180.0, 0.1, yaw, 1, true);
    getRow (pitchRow).configure (-180.0, 180.0, 0.1, pitch, 1, true);
    getRow (rollRow).configure (0.0, 360.0, 0.1, roll, 1, false);
    getRow (viewDepthRow).configure (0.0, 1.0, 1.0, 1.0, 0, false);
    getRow (perspectiveRow).configure (0.5, 2.5, 0.01, perspective, 2, false);

    // View Depth is display only: it is fixed at 1, takes no drag or typed text, and is left out
    // of both the callback loop and the parameter bindings below.
    auto& depth = getRow (viewDepthRow);
    depth.slider.setEnabled (false);
    depth.valueLabel.setEditable (false);
    depth.nameLabel.setAlpha (DISABLED_LABEL_ALPHA);
    depth.valueLabel.setAlpha (DISABLED_LABEL_ALPHA);

    for (auto& row : rows)
        addAndMakeVisible (*row);

    // Hooked up after configure(), which sets its values silently, so building the card does not
    // report angles to the owner.
    for (const auto row : { yawRow, pitchRow, rollRow, perspectiveRow })
        getRow (row).onRowValueChange = [this] (float) { rowChanged(); };

    setBufferedToImage (true);
}

PolarPerspectiveControlPanel::~PolarPerspectiveControlPanel() = default;

void PolarPerspectiveControlPanel::rowChanged()
{
    if (onAnglesChanged)
        onAnglesChanged ((float) getRow (yawRow).slider.getValue(), (float) getRow (pitchRow).slider.getValue(),
                         (float) getRow (rollRow).slider.getValue(), (float) getRow (perspectiveRow).slider.getValue());
}

void PolarPerspectiveControlPanel::connectToParameters (juce::AudioProcessorValueTreeState& state)
{
    // Connecting a row pulls in its parameter's value at once, and a value that differs from the
    // slider's runs rowChanged(). While the rows are bound one after another, the owner can
    // therefore receive sets that mix restored and constructor values; the last such call carries
    // the final set.
    const std::pair<Row, const char*> bindings[] { { yawRow, "polar_sample_yaw" },
                                                   { pitchRow, "polar_sample_pitch" },
                                                   { rollRow, "polar_sample_roll" },
                                                   { perspectiveRow, "polar_sample_perspective" } };

    for (const auto& [row, id] : bindings)
        if (auto* parameter = state.getParameter (id))
            getRow (row).connectToParameter (*parameter, state.undoManager);
}

void PolarPerspectiveControlPanel::resized()
{
    const auto innerWidth = juce::jmax (getWidth() - 18, 0);
    auto free = juce::jmax (getHeight() - 16, 0);
    // Four gaps of 4 pixels are taken off before the height is shared out. At a height of 182,
    // free is 166 and each row gets (166 - 16) / 5 = 30, so the rows start at 8, 42, 76, 110 and
    // 144.
    const auto rowHeight = juce::jmax (1, (free - 16) / 5);
    auto y = 8;

    for (auto& row : rows)
    {
        // On a card too short for the rows, the later ones shrink to zero height instead of
        // running past the space that is left.
        const auto height = juce::jmin (rowHeight, free);
        row->setBounds (9, y, innerWidth, height);
        free -= height;
        const auto gap = juce::jmin (4, free);
        y += height + gap;
        free -= gap;
    }
}

void PolarPerspectiveControlPanel::paint (juce::Graphics& g)
{
    using namespace TemplateConstantsV2::RoundedPanel;
    using WidgetColours::withAlphaScaled;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setGradientFill (juce::ColourGradient (withAlphaScaled (BG_GRADIENT_1, FILL_ALPHA), 0.0f, 0.0f,
                                             withAlphaScaled (BG_GRADIENT_2, FILL_ALPHA), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, CORNER);

    juce::ColourGradient border (withAlphaScaled (BORDER_GRADIENT_1, PANEL_BORDER_ALPHA), 0.0f, 0.0f,
                                 withAlphaScaled (BORDER_GRADIENT_4, PANEL_BORDER_ALPHA), w, h, false);
    border.addColour (0.08, withAlphaScaled (BORDER_GRADIENT_2, PANEL_BORDER_ALPHA));
    border.addColour (0.87, withAlphaScaled (BORDER_GRADIENT_3, PANEL_BORDER_ALPHA));
    g.setGradientFill (border);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), CORNER,
                            PANEL_BORDER_WIDTH);
}

void PolarPerspectiveControlPanel::refreshThemeColours()
{
    for (auto& row : rows)
        row->refreshThemeColours();

    // The card is buffered to an image, so the old colours would stay on screen until this
    // discards that image.
    repaint();
}
