/*
 * Draws a settings row that folds open, and works out how tall it wants to be. A click flips the
 * expanded state, lays the children out again and then tells the owner, which is expected to ask
 * for the preferred height and give the card new bounds. Until it does, an opened card still has
 * its old height and its description has no room. The placed control is a raw pointer read by
 * layout, painting and clicks, so it has to stay alive until another control or null replaces it.
 */
#include "ui/navigation/SettingCard.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr float SETTING_TITLE_MIN_SCALE = 0.7f;
constexpr juce::uint8 SETTING_TITLE_ALPHA = 0xD1;
constexpr juce::uint8 SETTING_DESCRIPTION_ALPHA = 0x9E;
constexpr juce::uint8 FILL_ALPHA = 0x0D;
constexpr juce::uint8 HOVER_FILL_ALPHA = 0x16;
constexpr juce::uint8 BORDER_ALPHA = 0x24;
constexpr juce::uint8 EXPANDED_BORDER_ALPHA = 0x38;
constexpr juce::uint8 CHEVRON_ALPHA = 0xB2;
constexpr float CARD_CORNER = 10.0f;
constexpr float CHEVRON_STROKE = 1.6f;
// The base is the 40 px header, the 10 px bottom margin and one spare pixel; the empty height is
// the same without the spare one. A change to the header height or the margin has to be carried
// over here by hand.
constexpr int EXPANDED_BASE_HEIGHT = 51;
constexpr int EXPANDED_EMPTY_HEIGHT = 50;
constexpr int MAX_DESCRIPTION_LINES = 3;
constexpr int DESCRIPTION_BOTTOM_MARGIN = 10;
} // namespace

SettingCard::SettingCard()
{
    titleLabel.setFont (AppFont::bold (TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setMinimumHorizontalScale (SETTING_TITLE_MIN_SCALE);
    // The labels let clicks through, so a click on the text reaches the card's own mouseDown and
    // toggles it.
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setColour (juce::Label::textColourId,
                          TemplateConstantsV2::Text::PRIMARY.withAlpha (SETTING_TITLE_ALPHA));
    addAndMakeVisible (titleLabel);

    descriptionLabel.setFont (AppFont::plain (DESCRIPTION_FONT_HEIGHT));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    // No horizontal squeezing: the text has to wrap at the width that getPreferredHeight measures
    // with.
    descriptionLabel.setMinimumHorizontalScale (1.0f);
    descriptionLabel.setInterceptsMouseClicks (false, false);
    descriptionLabel.setColour (juce::Label::textColourId,
                                TemplateConstantsV2::Text::PRIMARY.withAlpha (SETTING_DESCRIPTION_ALPHA));
    addChildComponent (descriptionLabel);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SettingCard::~SettingCard()
{
    onExpandedChanged = nullptr;
}

void SettingCard::setControl (juce::Component* newControl)
{
    // The old control may have been given another parent meanwhile, so it is removed only while it
    // is still a child of this card.
    if (control != nullptr && control->getParentComponent() == this)
        removeChildComponent (control);

    control = newControl;

    if (control != nullptr)
        addAndMakeVisible (*control);

    resized();
}

void SettingCard::setControlWidth (int width)
{
    controlWidth = width;
    resized();
}

void SettingCard::setControlOnLeft (bool onLeft)
{
    controlOnLeft = onLeft;
    resized();
}

int SettingCard::getPreferredHeight (int width) const
{
    const auto description = descriptionLabel.getText();

    if (! expanded || description.isEmpty())
        return HEADER_HEIGHT;

    const auto border = descriptionLabel.getBorderSize();
    // Takes off the same insets and label border that the description gets in the layout;
    // measuring with another width could give a wrong line count.
    const int textWidth = width - 2 * INSET - border.getLeftAndRight();

    if (textWidth <= 0)
        return EXPANDED_EMPTY_HEIGHT;

    juce::AttributedString text;
    text.setWordWrap (juce::AttributedString::byWord);
    text.setJustification (juce::Justification::topLeft);
    text.append (description, descriptionLabel.getFont());
    juce::TextLayout layout;
    layout.createLayout (text, (float) textWidth);
    // Longer text is held to three lines. Five measured lines count as 3, and at a font height of
    // 12 the card becomes 51 + 36 = 87 px plus the label's vertical border.
    const int lines = juce::jlimit (1, MAX_DESCRIPTION_LINES, layout.getNumLines());

    return EXPANDED_BASE_HEIGHT + border.getTopAndBottom()
           + juce::roundToInt ((float) lines * descriptionLabel.getFont().getHeight());
}

void SettingCard::mouseDown (const juce::MouseEvent& e)
{
    // A press inside the control's bounds belongs to the control and must not fold the card.
    if (control != nullptr && control->getBounds().contains (e.getEventRelativeTo (this).getPosition()))
        return;

    expanded = ! expanded;
    descriptionLabel.setVisible (expanded && descriptionLabel.getText().isNotEmpty());
    resized();
    repaint();

    // Comes last, so that a callback asking for the preferred height already sees the new state.
    callCopy (onExpandedChanged);
}

void SettingCard::resized()
{
    const int w = getWidth(), h = getHeight();
    // For a width of 300, inner is 280 and the header part runs from 30 to 290. A 150 px control
    // on the right then sits at 140 to 290, and the title gets 260 - 150 - 8 = 102 px, from 30 to
    // 132.
    const int inner = juce::jmax (w - 2 * INSET, 0);
    const int chevron = juce::jmin (inner, CHEVRON_WIDTH);
    const int headerStart = INSET + chevron;
    const int headerWidth = inner - chevron;
    int titleStart = headerStart;
    int titleWidth = headerWidth;

    if (control != nullptr)
    {
        // In a narrow card the control is served first, then the gap; the title gets what is left,
        // down to zero.
        const int c = juce::jmin (headerWidth, controlWidth);
        const int gap = juce::jmin (CONTROL_GAP, headerWidth - c);

        if (controlOnLeft)
        {
            control->setBounds (headerStart, CONTROL_TOP, c, CONTROL_HEIGHT);
            titleStart = headerStart + c + gap;
        }
        else
        {
            control->setBounds (inner - c + INSET, CONTROL_TOP, c, CONTROL_HEIGHT);
        }

        titleWidth = headerWidth - c - gap;
    }

    titleLabel.setBounds (titleStart, 0, titleWidth, HEADER_HEIGHT);

    if (expanded)
    {
        const int top = juce::jmin (h, HEADER_HEIGHT);
        descriptionLabel.setBounds (INSET, top, juce::jmax (w - 2 * INSET, 0),
                                    juce::jmax (h - top - DESCRIPTION_BOTTOM_MARGIN, 0));
    }
    else
    {
        descriptionLabel.setBounds ({});
    }
}

void SettingCard::paint (juce::Graphics& g)
{
    const auto primary = TemplateConstantsV2::Text::PRIMARY;
    // The half-pixel inset centres the 1 px border on whole pixels, so it stays sharp and inside
    // the card.
    const auto area = juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (0.0f, (float) getWidth() - 1.0f),
                                              juce::jmax (0.0f, (float) getHeight() - 1.0f));

    // Hovering over the control leaves the card's fill at its normal strength, as a click there
    // does not toggle it.
    const bool overControl = control != nullptr && control->isMouseOverOrDragging (true);
    g.setColour (primary.withAlpha (isMouseOver (true) && ! overControl ? HOVER_FILL_ALPHA : FILL_ALPHA));
    g.fillRoundedRectangle (area, CARD_CORNER);

    g.setColour (primary.withAlpha (expanded ? EXPANDED_BORDER_ALPHA : BORDER_ALPHA));
    g.drawRoundedRectangle (area, CARD_CORNER, 1.0f);

    juce::Path chevron;

    // Both shapes are centred on (16, 20), the middle of the 40 px header. The points are fixed
    // numbers and do not follow the layout constants.
    if (expanded)
    {
        chevron.startNewSubPath (12.5f, 18.25f);
        chevron.lineTo (16.0f, 21.75f);
        chevron.lineTo (19.5f, 18.25f);
    }
    else
    {
        chevron.startNewSubPath (14.25f, 16.5f);
        chevron.lineTo (17.75f, 20.0f);
        chevron.lineTo (14.25f, 23.5f);
    }

    g.setColour (primary.withAlpha (CHEVRON_ALPHA));
    g.strokePath (chevron,
                  juce::PathStrokeType (CHEVRON_STROKE, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
