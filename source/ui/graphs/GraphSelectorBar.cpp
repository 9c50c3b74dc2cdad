/*
 * Places buttons it does not own in rows and draws the rounded strip behind them. The static
 * functions hold the arithmetic and touch no component: planRows picks the row count,
 * computeHeight turns it into a bar height, and computeLayout turns a size into rectangles.
 * Setters and the chevron click change stored state and then call resized, which feeds that state
 * to computeLayout and copies the result onto the child components. Height and layout both rely on
 * planRows, so a bar given the computed height for its width has room for exactly the planned
 * rows.
 */
#include "ui/graphs/GraphSelectorBar.h"

#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int INNER_MARGIN_PX = GraphSelectorBar::INNER_MARGIN_PX;
constexpr int TOP_PX = 6;
// With 30 + 8 per row this makes 42 for one row: the row itself plus 6 px above and below.
constexpr int BAR_FRAME_PX = 4;
// Chevron size 24 plus a gap of 8. computeLayout takes the same 32 off the row width, so the two
// must change together.
constexpr int CHEVRON_ROOM_PX = 32;
// Minimum button width 54 plus the gap of 8 after it.
constexpr int BUTTON_SLOT_PX = 62;
constexpr float TITLE_FONT_HEIGHT = 12.5f;
constexpr float BUTTON_FONT_HEIGHT = 10.5f;
constexpr int SHORT_TEXT_MARGIN_PX = 12;
constexpr float MAX_CORNER = 15.0f;
constexpr float BORDER_THICKNESS = 1.4f;
constexpr float FILL_ALPHA_SCALE = 0.48f;
constexpr float BORDER_ALPHA_SCALE = 0.72f;

const char* const CHEVRON_UP_PATH = "M12 8l-6 6 1.41 1.41L12 10.83l4.59 4.58L18 14z";
const char* const CHEVRON_DOWN_PATH = "M16.59 8.59L12 13.17 7.41 8.59 6 10l6 6 6-6z";

juce::String chevronSvg (const char* path)
{
    return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                         "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path d=\"")
           + path + "\"/></svg>";
}

int perRow (int n, int width)
{
    // The last button has no gap after it, so one gap is added before dividing: 242 px gives 250 /
    // 62 = 4 buttons. The lower bound of 1 covers very narrow widths and keeps ceilDiv from
    // dividing by zero.
    return std::max (1, std::min (n, (width + INNER_MARGIN_PX) / BUTTON_SLOT_PX));
}

int ceilDiv (int a, int b)
{
    return (a + b - 1) / b;
}

juce::Colour scaledAlpha (juce::Colour c, float scale)
{
    // The cast picks the withAlpha overload that takes 0 to 255 rather than a fraction, and the
    // cap stops the byte from wrapping. Alpha 200 at 0.48 gives 96.
    return c.withAlpha (static_cast<juce::uint8> (std::min (255, juce::roundToInt (c.getAlpha() * scale))));
}

// Lays k buttons out as one centred row in the width avail, starting at x0.
void placeCentredRow (std::vector<juce::Rectangle<int>>& bounds, const std::vector<size_t>& indices, int x0, int avail,
                      int top, int height)
{
    const auto k = static_cast<int> (indices.size());
    if (k == 0)
        return;

    // Shares out what the k - 1 gaps leave: two buttons in 284 px could take (292 - 16) / 2 = 138
    // each and are capped at 120.
    auto b = std::min ((avail + INNER_MARGIN_PX - INNER_MARGIN_PX * k) / k, GraphSelectorBar::MAX_BUTTON_WIDTH_PX);
    if (b < GraphSelectorBar::MIN_BUTTON_WIDTH_PX + 1)
        b = GraphSelectorBar::MIN_BUTTON_WIDTH_PX;

    // Splits the spare width evenly, so those two buttons start at (292 - 256) / 2 = 18. An
    // overfull row starts at 0.
    const auto left = std::min (avail, std::max ((avail + INNER_MARGIN_PX - (b + INNER_MARGIN_PX) * k) / 2, 0));
    auto x = x0 + left;
    auto remaining = avail - left;

    // No button passes the right edge: the first that does not fit is narrowed, and those after it
    // get zero width.
    for (const auto i : indices)
    {
        const auto w = std::min (remaining, b);
        bounds[i] = { x, top, w, height };
        x += w;
        remaining -= w;
        const auto gap = std::min (remaining, INNER_MARGIN_PX);
        x += gap;
        remaining -= gap;
    }
}
} // namespace

GraphSelectorBar::GraphSelectorBar()
{
    // paintContent draws the fill and border, so the base panel's own are switched off.
    setFillSuppressed (true);
    setBorderWidth (0.0f);

    titleLabel.setFont (AppFont::bold (TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    addChildComponent (titleLabel);

    collapseButton = std::make_unique<ToggleIconButtonComponent>();
    collapseButton->setDesignStyle (ToggleIconButtonComponent::flat);
    // The bar's collapsed flag is the one record of the state, so a click must not flip a second
    // one in the button.
    collapseButton->setClickingTogglesState (false);
    collapseButton->onClick = [this] { collapseClicked(); };
    addChildComponent (*collapseButton);
    updateChevron();

    LocaleManager::getInstance().addLocaleListener (this);
    refreshLocalizedText();
}

GraphSelectorBar::~GraphSelectorBar()
{
    // Unregistered first, so that no locale callback reaches a bar that is being taken apart.
    LocaleManager::getInstance().removeLocaleListener (this);
    collapseButton->onClick = nullptr;
    collapseButton.reset();
}

GraphSelectorBar::RowPlan GraphSelectorBar::planRows (int n, int barWidth, int leading)
{
    if (n <= 0)
        return {};

    const auto c = std::max (barWidth - 2 * INNER_MARGIN_PX - std::max (leading, 0), 0);
    // The chevron is needed only if the buttons wrap without it, so the first count uses the full
    // width. Its room can then cost another row: 8 buttons in a 258 px bar have 242 px and go 4
    // per row in 2 rows, but with 32 px less they go 3 per row in 3 rows.
    const auto multiRow = ceilDiv (n, perRow (n, c)) >= 2;
    const auto c2 = multiRow ? c - CHEVRON_ROOM_PX : c;
    return { multiRow, ceilDiv (n, perRow (n, c2)) };
}

int GraphSelectorBar::computeHeight (int n, int barWidth, bool isCollapsed, int leading)
{
    if (n <= 0)
        return ROW_HEIGHT_PX + ROW_GAP_PX + BAR_FRAME_PX;

    const auto plan = planRows (n, barWidth, leading);
    // Collapsing matters only where there are several rows to fold. Two open rows give 60 + 16 + 4
    // = 80.
    const auto r = plan.multiRow && isCollapsed ? 1 : plan.rows;
    return ROW_HEIGHT_PX * r + ROW_GAP_PX * std::max (r, 1) + BAR_FRAME_PX;
}

GraphSelectorBar::Layout GraphSelectorBar::computeLayout (int w, int h, const std::vector<bool>& buttonOn,
                                                          bool isCollapsed, bool hasCollapseButton, int leading)
{
    const auto n = static_cast<int> (buttonOn.size());
    Layout out;
    out.buttons.resize (buttonOn.size());
    out.buttonVisible.assign (buttonOn.size(), false);

    if (w <= 0 || h <= 0)
        return out;

    auto avail = std::max (w - 2 * INNER_MARGIN_PX, 0);
    // Height between the 6 px at the top and bottom; for a bar of 80 it is 68, two rows and the
    // gap between them.
    const auto l = std::max (h, 12) - 12;
    const auto plan = planRows (n, w, leading);

    // The kept room comes off the start of every row; the control in it shares the first row.
    leading = std::min (std::max (leading, 0), avail);
    avail -= leading;
    const auto x0 = INNER_MARGIN_PX + leading;
    const auto leadingIn = [&] (int top, int height)
    {
        // The kept room includes the gap to the first button: of 100 px the control gets 92, and
        // the buttons' area starts at 108.
        if (leading > INNER_MARGIN_PX)
            out.leading = { INNER_MARGIN_PX, top, leading - INNER_MARGIN_PX, height };
    };

    if (hasCollapseButton && plan.multiRow)
    {
        // The chevron ends 8 px before the right edge, at x = 268 in a 300 px bar. With less than
        // 24 px free it keeps its size and is centred on the free strip.
        const auto m = std::min (avail, CHEVRON_SIZE_PX);
        out.collapseButtonVisible = true;
        out.collapseButton = { std::max (w, 16) - m - (CHEVRON_SIZE_PX - m) / 2 - INNER_MARGIN_PX,
                               (std::max (h, 12) - 36) / 2 + TOP_PX, CHEVRON_SIZE_PX, CHEVRON_SIZE_PX };
        avail -= m;
        avail -= std::min (avail, INNER_MARGIN_PX);
    }

    // Only the buttons that are on are placed, in their usual order and in one row however many
    // there are; the others keep empty bounds. With none on, the title takes the row.
    if (isCollapsed && plan.multiRow)
    {
        std::vector<size_t> shown;
        for (size_t i = 0; i < buttonOn.size(); ++i)
            if (buttonOn[i])
                shown.push_back (i);

        for (const auto i : shown)
            out.buttonVisible[i] = true;

        const auto rh = std::min (std::max (l, 0), ROW_HEIGHT_PX);
        const auto top = std::max ((l - rh) / 2, 0) + TOP_PX;
        leadingIn (top, rh);

        if (! shown.empty())
        {
            if (avail > 0 && l > 0)
                placeCentredRow (out.buttons, shown, x0, avail, top, rh);
        }
        else
        {
            out.titleVisible = true;
            out.title = { x0, TOP_PX, avail, l };
        }

        return out;
    }

    out.buttonVisible.assign (buttonOn.size(), true);
    leadingIn (TOP_PX, std::min (std::max (l, 0), ROW_HEIGHT_PX));
    if (n == 0)
        return out;

    // Spreads the buttons over the planned rows instead of filling the first ones: 5 buttons in 2
    // rows become 3 and 2, even where 4 would fit.
    const auto inRow = ceilDiv (n, std::max (plan.rows, 1));
    auto y = TOP_PX;
    auto remainingHeight = l;
    size_t next = 0;

    // When width or height runs out, the buttons not yet placed keep their empty bounds.
    while (next < buttonOn.size() && avail > 0 && remainingHeight > 0)
    {
        const auto rowHeight = std::min (remainingHeight, ROW_HEIGHT_PX);
        std::vector<size_t> row;
        for (int k = 0; k < inRow && next < buttonOn.size(); ++k)
            row.push_back (next++);

        placeCentredRow (out.buttons, row, x0, avail, y, rowHeight);
        y += rowHeight;
        remainingHeight -= rowHeight;

        if (next < buttonOn.size())
        {
            const auto gap = std::min (remainingHeight, ROW_GAP_PX);
            y += gap;
            remainingHeight -= gap;
        }
    }

    return out;
}

bool GraphSelectorBar::needsShortText (int buttonWidth, int fullTextWidth) noexcept
{
    // A full text 80 px wide needs a button of at least 92; at 91 the short text is used.
    return buttonWidth < fullTextWidth + SHORT_TEXT_MARGIN_PX;
}

void GraphSelectorBar::setButtons (const std::vector<juce::Button*>& newButtons)
{
    // Old buttons are detached, not deleted. The new ones must stay alive while they are in this
    // list, because resized reaches them through the raw pointers.
    for (auto* b : buttons)
        removeChildComponent (b);

    buttons = newButtons;
    for (auto* b : buttons)
        addChildComponent (b);

    resized();
}

void GraphSelectorBar::setAdaptiveText (juce::Button* button, const juce::String& fullText,
                                        const juce::String& shortText)
{
    auto found = std::find_if (adaptiveTexts.begin(), adaptiveTexts.end(),
                               [button] (const AdaptiveButtonText& e) { return e.button == button; });

    // applied starts as false either way, so the next layout that shows the button writes the text
    // even if the short or full choice is unchanged.
    if (found == adaptiveTexts.end())
        adaptiveTexts.push_back ({ button, fullText, shortText, false, false });
    else
        *found = { button, fullText, shortText, false, false };

    resized();
}

void GraphSelectorBar::setLeadingRoom (int pixels)
{
    pixels = std::max (pixels, 0);
    if (leadingRoom == pixels)
        return;

    leadingRoom = pixels;
    resized();
}

void GraphSelectorBar::setCollapsed (bool shouldBeCollapsed)
{
    if (collapsed == shouldBeCollapsed)
        return;

    collapsed = shouldBeCollapsed;
    updateChevron();
    resized();
    repaint();
}

void GraphSelectorBar::collapseClicked()
{
    collapsed = ! collapsed;
    updateChevron();
    resized();
    repaint();

    // Called last, so a listener finds the flag, chevron and layout already in the new state.
    callCopy (onCollapsedChanged, collapsed);
}

void GraphSelectorBar::updateChevron()
{
    collapseButton->setIconFromSvg (chevronSvg (collapsed ? CHEVRON_DOWN_PATH : CHEVRON_UP_PATH));
}

void GraphSelectorBar::refreshLocalizedText()
{
    titleLabel.setText (LocaleManager::getInstance().getString ("graphselectorbar_title"), juce::dontSendNotification);
}

void GraphSelectorBar::localeChanged()
{
    // A Label may be changed only on the message thread; when the helper returns true, the refresh
    // is left to the lambda.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.refreshLocalizedText(); }))
        return;

    refreshLocalizedText();
}

void GraphSelectorBar::refreshThemeColours()
{
    // The label stores its own copy of the colour and needs it set again, while paintContent reads
    // the panel colours at each repaint.
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    titleLabel.repaint();
    collapseButton->refreshThemeColours();
    repaint();
}

void GraphSelectorBar::resized()
{
    // The on states are sampled at each layout. The bar does not listen to the buttons, so a
    // collapsed bar follows a toggle at the next resized.
    std::vector<bool> on;
    on.reserve (buttons.size());
    for (auto* b : buttons)
        on.push_back (b->getToggleState());

    const auto layout = computeLayout (getWidth(), getHeight(), on, collapsed, collapseButton != nullptr, leadingRoom);
    // Stored before the size check, so a bar without area reports no kept room instead of its old
    // place.
    leadingArea = layout.leading;
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    collapseButton->setVisible (layout.collapseButtonVisible);
    if (layout.collapseButtonVisible)
        collapseButton->setBounds (layout.collapseButton);

    // Must stay the same test as in computeLayout, or shownButtons would not match the buttons
    // made visible.
    const auto collapsedLayout =
        collapsed && planRows (static_cast<int> (buttons.size()), getWidth(), leadingRoom).multiRow;
    if (collapsedLayout)
        shownButtons.clear();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto* b = buttons[i];
        b->setVisible (layout.buttonVisible[i]);
        b->setBounds (layout.buttons[i]);

        if (collapsedLayout && layout.buttonVisible[i])
            shownButtons.push_back (b);

        // Comes after setBounds because the choice of text depends on the new width.
        for (auto& entry : adaptiveTexts)
            if (entry.button == b && b->getWidth() > 0 && layout.buttonVisible[i])
                applyAdaptiveText (entry);
    }

    titleLabel.setVisible (layout.titleVisible);
    if (layout.titleVisible)
        titleLabel.setBounds (layout.title);
}

void GraphSelectorBar::applyAdaptiveText (AdaptiveButtonText& entry)
{
    // The full text is measured even while the short one shows, so the choice depends on the width
    // alone and cannot flip back and forth.
    const auto fullWidth =
        static_cast<int> (std::ceil (AppFont::bold (BUTTON_FONT_HEIGHT).getStringWidthFloat (entry.fullText)));
    const auto useShort = needsShortText (entry.button->getWidth(), fullWidth);

    if (entry.applied && useShort == entry.showingShort)
        return;

    const auto& text = useShort ? entry.shortText : entry.fullText;

    if (auto* horizontal = dynamic_cast<HorizontalButton*> (entry.button))
        horizontal->setStateTexts (text, text);
    else if (auto* withToggle = dynamic_cast<HorizontalButtonWToggle*> (entry.button))
        withToggle->setStateTexts (text, text);
    else if (entry.button->getButtonText() != text)
    {
        entry.button->setButtonText (text);
        entry.button->repaint();
    }

    entry.applied = true;
    entry.showingShort = useShort;
}

void GraphSelectorBar::paintContent (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    if (w < 2.0f || h < 2.0f)
        return;

    namespace Panel = TemplateConstantsV2::RoundedPanel;
    const auto r = std::min (MAX_CORNER, std::min (w, h) / 2.0f);

    g.setGradientFill (juce::ColourGradient (scaledAlpha (Panel::BG_GRADIENT_1, FILL_ALPHA_SCALE), 0.0f, 0.0f,
                                             scaledAlpha (Panel::BG_GRADIENT_2, FILL_ALPHA_SCALE), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, r);

    // Runs from the top left to the bottom right corner. Colour 4 is the end stop, so 2 and 3 are
    // added in between.
    juce::ColourGradient border (scaledAlpha (Panel::BORDER_GRADIENT_1, BORDER_ALPHA_SCALE), 0.0f, 0.0f,
                                 scaledAlpha (Panel::BORDER_GRADIENT_4, BORDER_ALPHA_SCALE), w, h, false);
    border.addColour (0.08, scaledAlpha (Panel::BORDER_GRADIENT_2, BORDER_ALPHA_SCALE));
    border.addColour (0.87, scaledAlpha (Panel::BORDER_GRADIENT_3, BORDER_ALPHA_SCALE));
    g.setGradientFill (border);
    // The stroke is centred on its path, so the half-pixel inset keeps most of the 1.4 px line
    // inside the bar.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), r, BORDER_THICKNESS);
}
