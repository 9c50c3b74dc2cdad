/*
 * Computes the update dialog's geometry from plain numbers, without touching a component.
 * placement() gives the dialog's bounds in its parent; stack() divides that size into rows from
 * the top and places buttons, bar and status from the bottom, using the sizes metricsFor() picks
 * for the width.
 */
#include "services/UpdateDialogLayout.h"

namespace
{
constexpr int GAP_AFTER_TITLE = 8;
constexpr int BUTTON_HEIGHT = 40;
constexpr int BUTTONS_FROM_BOTTOM = 60;
constexpr int PROGRESS_FROM_BOTTOM = 92;
constexpr int PROGRESS_HEIGHT = 12;
constexpr int STATUS_FROM_BOTTOM = 78;
constexpr int STATUS_HEIGHT = 10;

constexpr int PLACEMENT_MARGIN = 24;
constexpr int MAX_PARENT_WIDTH = 498;
constexpr int PARENT_HEIGHT_RESERVE = 64;
constexpr int BOTTOM_GAP = 40;
constexpr int MIN_ROOM_BELOW = 65;
constexpr int MAX_ANCHOR_WIDTH = 544;
constexpr int MIN_ANCHOR_WIDTH = 25;
constexpr int ANCHOR_INSET = 24;
constexpr int ANCHOR_TOP = 12;
constexpr int ANCHOR_FALLBACK_TOP = 24;

/** Takes up to the wanted height from what is left. */
int take (int& left, int wanted)
{
    const int taken = juce::jmin (wanted, left);
    left -= taken;
    return taken;
}
} // namespace

UpdateDialogLayout::Metrics UpdateDialogLayout::metricsFor (int width)
{
    Metrics m;

    // Wider dialogs keep the defaults of Metrics; only the values set here differ in the compact
    // form.
    if (width < COMPACT_BELOW_WIDTH)
    {
        m.compact = true;
        m.sideMargin = 16;
        m.top = 16;
        m.gap = 12;
        m.verticalPadding = 32;
        m.titleFont = 18.0f;
        m.titleRow = 34;
        m.versionFont = 13.0f;
        m.versionRow = 24;
        m.notesFont = 14.0f;
        m.minViewport = 100;
        m.viewportReserve = 84;
        m.buttonMargin = 12;
        m.forcedButtonWidth = 180;
    }

    return m;
}

UpdateDialogLayout::Stack UpdateDialogLayout::stack (int width, int height, bool notesShown, bool forceUpdate)
{
    Stack s;
    s.metrics = metricsFor (width);
    const auto& m = s.metrics;

    s.contentWidth = juce::jmax (width - 2 * m.sideMargin, 0);
    int left = juce::jmax (height - m.verticalPadding, 0);
    int y = m.top;

    // In a compact dialog 80 high, 80 - 32 = 48 is left: the title takes 34, the gap 8, and the
    // version row gets 6 of its 24.
    const auto row = [&] (int wanted)
    {
        const juce::Rectangle<int> r (m.sideMargin, y, s.contentWidth, take (left, wanted));
        y += r.getHeight();
        return r;
    };

    s.title = row (m.titleRow);
    y += take (left, GAP_AFTER_TITLE);
    s.version = row (m.versionRow);
    y += take (left, m.gap);
    s.toggle = row (m.toggleRow);
    y += take (left, m.gap);

    if (notesShown)
    {
        // Keeps the reserve free, but prefers the minimum height to the reserve and never exceeds
        // what is left. Compact: 250 left gives 166, 150 gives 100, 70 gives 70.
        const int viewportHeight = juce::jmin (juce::jmax (left - m.viewportReserve, m.minViewport), left);
        s.viewport = { m.sideMargin, y, s.contentWidth, viewportHeight };
    }

    const int buttonY = height - BUTTONS_FROM_BOTTOM;
    const int rowWidth = juce::jmax (width - 2 * m.buttonMargin, 0);

    if (forceUpdate)
    {
        const int w = juce::jmin (m.forcedButtonWidth, rowWidth);
        s.download = { m.buttonMargin + (rowWidth - w) / 2, buttonY, w, BUTTON_HEIGHT };
    }
    else
    {
        const int spacing = m.compact ? 10 : 15;
        // Compact at width 300: the row is 276 wide and each button 133, at x 12 and 155.
        const int half = (rowWidth - spacing) / 2;
        s.download = { m.buttonMargin, buttonY, juce::jmax (half, 0), BUTTON_HEIGHT };
        s.dismiss = { m.buttonMargin + half + spacing, buttonY, juce::jmax (half, 0), BUTTON_HEIGHT };
    }

    const int barWidth = juce::jmax (width - 2 * m.sideMargin, 0);
    s.progress = { m.sideMargin, height - PROGRESS_FROM_BOTTOM, barWidth, PROGRESS_HEIGHT };
    s.status = { m.sideMargin, height - STATUS_FROM_BOTTOM, barWidth, STATUS_HEIGHT };
    return s;
}

juce::Rectangle<int> UpdateDialogLayout::placement (int parentWidth, int parentHeight,
                                                    const std::optional<juce::Rectangle<int>>& anchor, bool tall)
{
    const int preferredHeight = tall ? TALL_HEIGHT : HEIGHT;
    int x = 0, y = 0, w = 0, h = 0;

    if (! anchor.has_value())
    {
        w = juce::jmin (parentWidth, MAX_PARENT_WIDTH) - 2 * PLACEMENT_MARGIN;
        h = juce::jmin (parentHeight - PARENT_HEIGHT_RESERVE, preferredHeight);
        // At the height limit exactly 64 px remain, and 24 above leaves 40 below, the same bottom
        // gap as in the other case.
        y = parentHeight - h >= MIN_ROOM_BELOW ? parentHeight - h - BOTTOM_GAP : PLACEMENT_MARGIN;
        x = PLACEMENT_MARGIN;
    }
    else
    {
        auto r = *anchor;

        // An empty anchor is replaced by the parent's area below the top 24 px.
        if (r.getWidth() <= 0 || r.getHeight() <= 0)
            r = { 0, ANCHOR_FALLBACK_TOP, parentWidth, juce::jmax (parentHeight - ANCHOR_FALLBACK_TOP, 0) };

        w = juce::jmax (juce::jmin (r.getWidth(), MAX_ANCHOR_WIDTH), MIN_ANCHOR_WIDTH) - ANCHOR_INSET;
        h = juce::jmax (juce::jmin (r.getHeight() - ANCHOR_INSET, preferredHeight), 1);
        // Centred on the anchor: one at x 100 and 700 wide gives w = 520 and x = 100 + 350 - 260 =
        // 190.
        x = r.getX() + r.getWidth() / 2 - w / 2;
        y = r.getY() + ANCHOR_TOP;
    }

    // A parent smaller than the margins makes the size negative, as in 40 - 48 = -8, which becomes
    // 0.
    return { x, y, juce::jmax (w, 0), juce::jmax (h, 0) };
}
