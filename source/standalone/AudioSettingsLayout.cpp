/*
 * Works out child rectangles for the settings views, either by insetting an area and slicing rows
 * off its top or by clamping edges directly. The functions keep no state, so they can be asked
 * again on each resize. The order of the slices is the order of the rows; in the device card and
 * the native content, whatever height is left goes to the viewport or the selector.
 */
#include "standalone/AudioSettingsLayout.h"

namespace AudioSettingsLayout
{
namespace
{
constexpr int DRAWER_MARGIN = 12;
constexpr int SECTION_MARGIN_X = 12;
constexpr int SECTION_MARGIN_Y = 8;
constexpr int SECTION_TITLE_HEIGHT = 20;
constexpr int SECTION_DEVICE_HEIGHT = 16;
constexpr int SECTION_SLIDER_GAP = 6;
constexpr int SECTION_SLIDER_HEIGHT = 10;
constexpr int CARD_MARGIN = 12;
constexpr int CARD_HEADER_HEIGHT = 38;
constexpr int CARD_CLOSE_AREA_WIDTH = 30;
constexpr int CARD_HEADER_GAP = 12;
constexpr int CARD_TOGGLE_HEIGHT = 30;
constexpr int CARD_TOGGLE_GAP = 8;
constexpr int CARD_SELECTOR_INSET = 16;
constexpr int NATIVE_TOGGLE_X = 5;
constexpr int NATIVE_TOGGLE_HEIGHT = 30;
constexpr int NATIVE_TOGGLE_GAP = 10;
} // namespace

Drawer layoutDrawer (int width, int height, bool hasVolumeSection)
{
    width = juce::jmax (0, width);
    height = juce::jmax (0, height);

    if (! hasVolumeSection)
        return { {}, { 0, 0, width, height } };

    // At 400 by 600 the section is 376 by 74 at (12, 12) and the card gets 514 px from y 86. At
    // height 50 the section shrinks to 38 px and the card to none.
    const auto y = juce::jmin (DRAWER_MARGIN, height);
    const juce::Rectangle<int> section (DRAWER_MARGIN, y, juce::jmax (0, width - 2 * DRAWER_MARGIN),
                                        juce::jmin (height - y, VOLUME_SECTION_HEIGHT));
    return { section, { 0, section.getBottom(), width, height - section.getBottom() } };
}

VolumeSection layoutVolumeSection (int width, int height)
{
    juce::Rectangle<int> area (SECTION_MARGIN_X, SECTION_MARGIN_Y, juce::jmax (0, width - 2 * SECTION_MARGIN_X),
                               juce::jmax (0, height - 2 * SECTION_MARGIN_Y));
    VolumeSection layout;
    // At the section's height of 74 the inset area is 58 px high; the rows and the gap take 52 of
    // it.
    layout.title = area.removeFromTop (SECTION_TITLE_HEIGHT);
    layout.deviceLabel = area.removeFromTop (SECTION_DEVICE_HEIGHT);
    area.removeFromTop (SECTION_SLIDER_GAP);
    layout.slider = area.removeFromTop (SECTION_SLIDER_HEIGHT);
    return layout;
}

CompactPanel layoutCompactPanel (int width, int height)
{
    juce::Rectangle<int> content (CARD_MARGIN, CARD_MARGIN, juce::jmax (0, width - 2 * CARD_MARGIN),
                                  juce::jmax (0, height - 2 * CARD_MARGIN));
    CompactPanel layout;
    layout.selectorWidth = juce::jmax (0, content.getWidth() - CARD_SELECTOR_INSET);

    // At 300 by 400 the header spans y 12 to 50, the toggle 62 to 92, and the viewport gets 288 px
    // from y 100.
    auto header = content.removeFromTop (CARD_HEADER_HEIGHT);
    layout.closeArea = header.removeFromRight (CARD_CLOSE_AREA_WIDTH);
    layout.title = header;
    content.removeFromTop (CARD_HEADER_GAP);
    layout.muteToggle = content.removeFromTop (CARD_TOGGLE_HEIGHT);
    content.removeFromTop (CARD_TOGGLE_GAP);
    layout.viewport = content;
    return layout;
}

NativeContent layoutNativeContent (int width, int height)
{
    height = juce::jmax (0, height);
    NativeContent layout;
    layout.muteToggle = { NATIVE_TOGGLE_X, 0, juce::jmax (0, width - 2 * NATIVE_TOGGLE_X),
                          juce::jmin (height, NATIVE_TOGGLE_HEIGHT) };
    // A height of 35 leaves 5 px for the gap, so the selector starts at 35 with height 0.
    const auto gap = juce::jmin (height - layout.muteToggle.getBottom(), NATIVE_TOGGLE_GAP);
    const auto top = layout.muteToggle.getBottom() + gap;
    layout.selector = { 0, top, juce::jmax (0, width), height - top };
    return layout;
}

juce::Rectangle<int> layoutNativeViewport (int width, int height)
{
    return { NATIVE_WRAPPER_MARGIN, NATIVE_WRAPPER_MARGIN, juce::jmax (0, width - 2 * NATIVE_WRAPPER_MARGIN),
             juce::jmax (0, height - 2 * NATIVE_WRAPPER_MARGIN) };
}

juce::Rectangle<int> layoutNativeCloseButton (juce::Rectangle<int> titleBar)
{
    // For a bar 30 px high ending at x 500, the button starts at x 474, 4 px down, leaving 4 px on
    // its right.
    return { titleBar.getRight() - NATIVE_CLOSE_BUTTON_RIGHT_OFFSET,
             titleBar.getY() + (titleBar.getHeight() - NATIVE_CLOSE_BUTTON_SIZE) / 2, NATIVE_CLOSE_BUTTON_SIZE,
             NATIVE_CLOSE_BUTTON_SIZE };
}
} // namespace AudioSettingsLayout
