/*
 * Paints a rounded frame around one owned table and restyles that table through a look-and-feel
 * object the container also owns. Colours flow from the palette constants into the look's public
 * fields, and from there through updateColors into JUCE's colour ids; the drawing overrides take
 * some colours from the fields and others straight from the palette. Painting runs in layers:
 * paint fills the background, the table draws itself, then paintOverChildren strokes the border.
 * The table holds a pointer to the look, so replacing the table and destroying the container both
 * detach it first.
 */
#include "ui/widgets/StylizedTableContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/WidgetColours.h"

#include <cmath>

namespace
{
namespace T = TemplateConstantsV2;

constexpr int DEFAULT_TABLE_WIDTH = 400;
constexpr int DEFAULT_TABLE_HEIGHT = 300;
constexpr int HEADER_TEXT_INSET = 9;
constexpr float HEADER_TEXT_ALPHA = 0.72f;
} // namespace

//==============================================================================
StylizedTableContainer::StylizedTableLookAndFeel::StylizedTableLookAndFeel (juce::Colour background,
                                                                            juce::Colour lightAccent, juce::Colour text,
                                                                            juce::Colour borderStart,
                                                                            juce::Colour borderEnd, float radius,
                                                                            float headerHeight)
    : backgroundColour (background)
    , lightAccentColour (lightAccent)
    , textColour (text)
    , borderStartColour (borderStart)
    , borderEndColour (borderEnd)
    , cornerRadius (radius)
    , headerFontHeight (headerHeight)
{
}

// Copies the fields into JUCE's colour ids. Assigning a field alone reaches only the code that
// reads it directly, such as drawLabel, so call this after changing backgroundColour,
// lightAccentColour or textColour. The border pair has no id here; borderGradientFor reads it from
// the fields.
void StylizedTableContainer::StylizedTableLookAndFeel::updateColors()
{
    const auto brighterAccent = lightAccentColour.brighter (0.2f);
    setColour (juce::ListBox::backgroundColourId, backgroundColour);
    setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ListBox::textColourId, textColour);
    setColour (juce::TableHeaderComponent::backgroundColourId, lightAccentColour);
    setColour (juce::TableHeaderComponent::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TableHeaderComponent::highlightColourId, brighterAccent);
    setColour (juce::TableHeaderComponent::textColourId, textColour);
    setColour (juce::TextEditor::backgroundColourId, backgroundColour);
    setColour (juce::TextEditor::textColourId, textColour);
    setColour (juce::TextEditor::highlightColourId, lightAccentColour);
    setColour (juce::TextEditor::highlightedTextColourId, textColour);
    setColour (juce::TextButton::buttonColourId, lightAccentColour);
    setColour (juce::TextButton::buttonOnColourId, brighterAccent);
    setColour (juce::TextButton::textColourOffId, textColour);
    setColour (juce::TextButton::textColourOnId, textColour);
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y,
                                                                      int width, int height, bool isScrollbarVertical,
                                                                      int thumbStartPosition, int thumbSize,
                                                                      bool isMouseOver, bool isMouseDown)
{
    // Half the bar's thickness gives fully round ends: a vertical bar 12 px wide gets a radius of
    // 6. The track and the thumb share it.
    const auto radius = (float) (isScrollbarVertical ? width : height) * 0.5f;
    g.setColour (WidgetColours::withAlphaFraction (T::StylizedTable::SCROLLBAR_THUMB, 0.12f));
    g.fillRoundedRectangle (juce::Rectangle<int> (x, y, width, height).toFloat(), radius);

    // The thumb fills the bar's thickness and takes its position and length along the scrolling
    // axis.
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    auto colour = T::StylizedTable::SCROLLBAR_THUMB;
    // Pressed is tested before hovered because a pressed thumb is usually under the mouse too, and
    // the stronger highlight should win.
    if (isMouseDown)
        colour = colour.brighter (0.3f);
    else if (isMouseOver)
        colour = colour.brighter (0.15f);
    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), radius);
}

int StylizedTableContainer::StylizedTableLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar&)
{
    return MINIMUM_THUMB_PX;
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // While a label is edited, its text editor shows the text, so only the background is filled
    // here; drawing the text as well would show it twice.
    if (label.isBeingEdited())
    {
        g.fillAll (label.findColour (juce::TextEditor::backgroundColourId));
        return;
    }

    const auto font = getLabelFont (label);
    // Uses the table's text colour, so a text colour set on a single label has no effect here.
    g.setColour (textColour);
    g.setFont (font);
    g.drawText (label.getText(), getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()),
                label.getJustificationType(), true);
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawTableHeaderBackground (juce::Graphics& g,
                                                                                  juce::TableHeaderComponent& header)
{
    const auto w = (float) header.getWidth();
    const auto h = (float) header.getHeight();
    // This is the look's own cornerRadius, separate from the container's member of the same name,
    // so a change to one must be repeated in the other. At 15 the header's top corners get a
    // radius of 14; the bottom corners stay square where the rows begin.
    const float radius = cornerRadius - 1.0f;
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, radius, radius, true, true, false, false);
    // Read from the palette at every paint instead of the header background id, so updateColors
    // doesn't affect it.
    g.setColour (T::MobileUI::SUB_CARD_FILL);
    g.fillPath (shape);
    g.setColour (T::MobileUI::SUB_CARD_BORDER);
    // A one pixel line along the bottom edge: in a header 28 px high it covers y 27 to 28.
    g.fillRect (0.0f, h - 1.0f, w, 1.0f);
}

void StylizedTableContainer::StylizedTableLookAndFeel::drawTableHeaderColumn (juce::Graphics& g,
                                                                              juce::TableHeaderComponent&,
                                                                              const juce::String& columnName, int,
                                                                              int width, int height, bool, bool,
                                                                              int columnFlags)
{
    // Either sort direction counts. A sorted column is marked by centring its name, and no arrow
    // is drawn.
    const bool sorted =
        (columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0;
    g.setColour (WidgetColours::withAlphaFraction (textColour, HEADER_TEXT_ALPHA));
    g.setFont (AppFont::bold (headerFontHeight));
    // The inset applies on both sides, so a 120 px column leaves 102 px for the name. A column
    // narrower than 18 px would give a negative width, which is clamped to 0.
    g.drawText (columnName,
                juce::Rectangle<int> (HEADER_TEXT_INSET, 0, juce::jmax (width - 2 * HEADER_TEXT_INSET, 0),
                                      juce::jmax (height, 0)),
                sorted ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

//==============================================================================
StylizedTableContainer::StylizedTableContainer()
    : lookAndFeel (std::make_unique<StylizedTableLookAndFeel> (
        T::StylizedTable::DEFAULT_BG, T::StylizedTable::LIGHT_ACCENT, T::StylizedTable::TEXT,
        T::StylizedTable::BORDER_START, T::StylizedTable::BORDER_END, 15.0f, 14.0f))
{
    // The look's constructor only stores its arguments, so the colour ids must be written before a
    // table uses them.
    lookAndFeel->updateColors();
    setSize (DEFAULT_TABLE_WIDTH, DEFAULT_TABLE_HEIGHT);
}

// Detaches and deletes the table while the look still exists; lookAndFeel is destroyed after this
// body, when nothing may refer to it.
StylizedTableContainer::~StylizedTableContainer()
{
    if (tableListBox != nullptr)
        tableListBox->setLookAndFeel (nullptr);
    borderGradient.reset();
    tableListBox.reset();
}

// Deletes the old table before adopting the new one, so a pointer obtained earlier from
// getTableListBox dangles after this call.
void StylizedTableContainer::setTableListBox (std::unique_ptr<juce::TableListBox> table)
{
    if (tableListBox != nullptr)
    {
        tableListBox->setLookAndFeel (nullptr);
        removeChildComponent (tableListBox.get());
        tableListBox.reset();
    }

    tableListBox = std::move (table);
    if (tableListBox == nullptr)
        return;

    // The header, rows and scroll bars inherit this look from the table unless they have their
    // own.
    tableListBox->setLookAndFeel (lookAndFeel.get());
    addAndMakeVisible (*tableListBox);
    // Swapping the table doesn't change the container's size, so JUCE wouldn't lay out the new
    // child by itself.
    resized();
}

// A stored gradient stays for the container's lifetime: later calls replace it, but none returns
// to the palette pair.
void StylizedTableContainer::setBorderGradient (const juce::ColourGradient& gradient)
{
    borderGradient = gradient;
    repaint();
}

juce::ColourGradient StylizedTableContainer::borderGradientFor (float width, float height) const
{
    if (borderGradient.has_value())
    {
        // The stops are the owner's; the direction is always corner to corner.
        auto gradient = *borderGradient;
        // The points passed in by the owner are overwritten: at 400 by 300 the gradient runs from
        // (0, 0) to (400, 300), and it stretches with each resize.
        gradient.point1 = { 0.0f, 0.0f };
        gradient.point2 = { width, height };
        return gradient;
    }
    return juce::ColourGradient (lookAndFeel->borderStartColour, 0.0f, 0.0f, lookAndFeel->borderEndColour, width,
                                 height, false);
}

// Rereads the palette into the fields, then has updateColors publish them, then repaints. That
// order matters, since updateColors works from the fields.
void StylizedTableContainer::refreshThemeColours()
{
    lookAndFeel->backgroundColour = T::StylizedTable::DEFAULT_BG;
    lookAndFeel->lightAccentColour = T::StylizedTable::LIGHT_ACCENT;
    lookAndFeel->textColour = T::StylizedTable::TEXT;
    if (! borderGradient.has_value())
    {
        lookAndFeel->borderStartColour = T::StylizedTable::BORDER_START;
        lookAndFeel->borderEndColour = T::StylizedTable::BORDER_END;
    }
    lookAndFeel->updateColors();

    if (tableListBox != nullptr)
    {
        tableListBox->repaint();
        tableListBox->getHeader().repaint();
    }
    repaint();
}

void StylizedTableContainer::paint (juce::Graphics& g)
{
    g.setColour (lookAndFeel->backgroundColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
}

// JUCE calls this after the children are painted, so the table can't cover the border.
void StylizedTableContainer::paintOverChildren (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const float b = borderWidth;
    g.setGradientFill (borderGradientFor (w, h));
    // A stroke is centred on its path, so the path is inset by half the width. With 1.4 at 400 px
    // wide it runs from 0.7 to 399.3, and the stroke's outer edges land on 0 and 400 instead of
    // being clipped.
    g.drawRoundedRectangle ({ b * 0.5f, b * 0.5f, juce::jmax (w - b, 0.0f), juce::jmax (h - b, 0.0f) }, cornerRadius,
                            b);
}

void StylizedTableContainer::resized()
{
    if (tableListBox == nullptr)
        return;

    // The border width is rounded up and 2 px of gap added: 1.4 gives 4, so a 400 by 300 container
    // holds a 392 by 292 table at (4, 4). Sizes below 8 px clamp to 0.
    const int m = (int) std::ceil (borderWidth) + 2;
    tableListBox->setBounds (m, m, juce::jmax (getWidth() - 2 * m, 0), juce::jmax (getHeight() - 2 * m, 0));
}
