#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where the children of the audio settings views go, as pure functions of their size: the
    drawer (volume section over the device card), the volume section, the compact device card, and
    the native dialog's content, wrapper and title-bar close button. Every step is clipped to what
    remains, so small sizes give empty rectangles rather than negative ones.
*/
namespace AudioSettingsLayout
{
/** Height of the drawer's volume section. */
constexpr int VOLUME_SECTION_HEIGHT = 74;

/** The selector's nominal height in the compact card (JUCE's selector then fits its own). */
constexpr int COMPACT_SELECTOR_HEIGHT = 320;

/** The selector's size in the native dialog. */
constexpr int NATIVE_SELECTOR_WIDTH = 450;
constexpr int NATIVE_SELECTOR_HEIGHT = 360;

/** Room above the selector in the native dialog's content (the mute toggle and a gap). */
constexpr int NATIVE_TOGGLE_AREA_HEIGHT = 40;

/** The native dialog's wrapper: margin around the viewport, and its fixed height. */
constexpr int NATIVE_WRAPPER_MARGIN = 12;
constexpr int NATIVE_WRAPPER_HEIGHT = 464;

/** Size of the native dialog's close button and its distance from the title bar's right end. */
constexpr int NATIVE_CLOSE_BUTTON_SIZE = 22;
constexpr int NATIVE_CLOSE_BUTTON_RIGHT_OFFSET = 26;

/** The drawer: the volume section (empty without one) and the device card. */
struct Drawer
{
    juce::Rectangle<int> volumeSection;
    juce::Rectangle<int> compactPanel;
};

Drawer layoutDrawer (int width, int height, bool hasVolumeSection);

/** The volume section's three rows. */
struct VolumeSection
{
    juce::Rectangle<int> title;
    juce::Rectangle<int> deviceLabel;
    juce::Rectangle<int> slider;
};

VolumeSection layoutVolumeSection (int width, int height);

/** The compact device card; the selector keeps its position and takes selectorWidth. */
struct CompactPanel
{
    juce::Rectangle<int> closeArea; ///< the header's right end, the close button stands centred in it
    juce::Rectangle<int> title;
    juce::Rectangle<int> muteToggle;
    juce::Rectangle<int> viewport;
    int selectorWidth = 0;
};

CompactPanel layoutCompactPanel (int width, int height);

/** The native dialog's content: the mute toggle over the selector. */
struct NativeContent
{
    juce::Rectangle<int> muteToggle;
    juce::Rectangle<int> selector;
};

NativeContent layoutNativeContent (int width, int height);

/** The native dialog wrapper's viewport. */
juce::Rectangle<int> layoutNativeViewport (int width, int height);

/** The native dialog's close button within the window, for its title bar's area. */
juce::Rectangle<int> layoutNativeCloseButton (juce::Rectangle<int> titleBar);
} // namespace AudioSettingsLayout
