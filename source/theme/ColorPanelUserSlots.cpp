/*
 * Keeps the panel's user slots in step with the theme file and runs the menu of each slot button.
 * A click reads the file again, builds the menu from what it finds and returns; the choice arrives
 * later through a guarded callback. Loading copies a slot into workingSeeds, while storing and
 * clearing go through writeFile, which applies one change to freshly read slots and saves
 * everything. The look and feel at the end paints that menu from the theme constants.
 */
#include "theme/ColorPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeUtf8.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"

namespace
{
constexpr int MENU_MINIMUM_WIDTH = 170;
constexpr float MENU_CORNER = 8.0f;
constexpr float ITEM_CORNER = 5.0f;
constexpr int ITEM_TEXT_PADDING = 10;
constexpr float MENU_FONT_HEIGHT = 14.0f;

/** The slots of the theme file when it reads as a JSON object; nothing when it does not. */
std::optional<Theme::ThemeFile::UserSlots> readSlotsIfReadable (const juce::File& file)
{
    // Nothing and empty slots are different answers. Nothing, for a file that is absent,
    // unreadable or not an object, lets the caller keep the slots it has; an object without a
    // userSlots array gives slots that are all empty and replace them.
    if (! file.existsAsFile())
        return std::nullopt;

    const auto fileText = Theme::Detail::loadUtf8File (file);

    if (! fileText.has_value())
        return std::nullopt;

    const auto root = Theme::ThemeFile::parseText (*fileText);

    if (root.getDynamicObject() == nullptr)
        return std::nullopt;

    Theme::ThemeFile::UserSlots slots;

    if (const auto* array = root.getProperty ("userSlots", {}).getArray())
    {
        // A shorter array leaves the remaining slots empty, and entries past the last slot are
        // ignored.
        for (int i = 0; i < std::min (array->size(), ColorPanel::NUM_USER_SLOTS); ++i)
        {
            auto seeds = Theme::ThemeSeeds::factory();

            // An entry that varToSeeds refuses leaves its own slot empty; the later ones keep
            // their places.
            if (Theme::ThemeFile::varToSeeds (array->getReference (i), seeds))
                slots[(size_t) i] = seeds;
        }
    }

    return slots;
}

// Runs diagonally across the given area, so the menu frame and a highlighted item each show the
// whole range from purple to pink.
juce::ColourGradient purpleToPink (juce::Rectangle<float> area)
{
    return juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, area.getTopLeft(),
                                 TemplateConstantsV2::CorePalette::ACCENT_PINK, area.getBottomRight(), false);
}
} // namespace

//==============================================================================
juce::File ColorPanel::getThemeFile()
{
    return Theme::ThemeFile::getThemeFile();
}

juce::var ColorPanel::seedsToVar (const Theme::ThemeSeeds& seeds)
{
    return Theme::ThemeFile::seedsToVar (seeds);
}

bool ColorPanel::varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds)
{
    return Theme::ThemeFile::varToSeeds (value, seeds);
}

void ColorPanel::takeUserSlotsFromFile()
{
    // Every editor of the process, and the standalone application beside a plug-in, shares the
    // file: its slots are the truth, the panel's are only what it read last.
    if (auto slots = readSlotsIfReadable (getThemeFile()))
        userSlots = *slots;
}

void ColorPanel::saveToFile()
{
    // -1 names no slot: the working seeds are saved and the slots go back as the file had them.
    writeFile (-1, std::nullopt);
}

// Reads, changes and then writes, in that order; a change made before the read would be
// overwritten by it. If another editor has filled slot 2 and this one stores slot 0, the saved
// file holds both. An empty slotValue clears the slot.
void ColorPanel::writeFile (int changedSlot, const std::optional<Theme::ThemeSeeds>& slotValue)
{
    takeUserSlotsFromFile();

    if (juce::isPositiveAndBelow (changedSlot, NUM_USER_SLOTS))
        userSlots[(size_t) changedSlot] = slotValue;

    // The buttons are refreshed before the write, so they show the slots held in memory even when
    // saving fails.
    updateUserSlotButtonText();

    // A failed write changes nothing here; the next save tries again.
    juce::ignoreUnused (Theme::ThemeFile::saveToFile (getThemeFile(), workingSeeds, userSlots));
}

//==============================================================================
juce::PopupMenu ColorPanel::buildUserSlotMenu (int slot)
{
    juce::PopupMenu menu;

    // An index out of range gives a menu without items.
    if (! juce::isPositiveAndBelow (slot, NUM_USER_SLOTS))
        return menu;

    // Slots count from 0 in code and from 1 on screen: slot 0 is shown as 1, in line with its
    // button U1.
    const auto slotName = LocaleManager::text ("colorpanel_user_slot_prefix") + " " + juce::String (slot + 1);
    const bool filled = userSlots[(size_t) slot].has_value();

    // An empty slot offers storing alone; loading and clearing need something in it. The item ids
    // must differ from 0, which JUCE reports for a menu closed without a choice.
    if (filled)
        menu.addItem (loadSlotItem, LocaleManager::text ("colorpanel_user_slot_load") + " " + slotName);

    auto storeText = LocaleManager::text ("colorpanel_user_slot_save_current_to") + " " + slotName;

    if (filled)
        storeText << " " << LocaleManager::text ("colorpanel_user_slot_overwrite_suffix");

    menu.addItem (storeSlotItem, storeText);

    if (filled)
    {
        menu.addSeparator();
        menu.addItem (clearSlotItem, LocaleManager::text ("colorpanel_user_slot_clear") + " " + slotName);
    }

    // The menu does not own the look and feel; the panel keeps it.
    menu.setLookAndFeel (userSlotMenuLookAndFeel.get());
    return menu;
}

void ColorPanel::handleUserSlotClicked (int slot)
{
    if (! juce::isPositiveAndBelow (slot, NUM_USER_SLOTS))
        return;

    // Another editor may have changed the file since the last read, and the menu's items depend on
    // whether the slot is filled, so the read comes first.
    takeUserSlotsFromFile();
    updateUserSlotButtonText();

    auto menu = buildUserSlotMenu (slot);
    auto& button = userSlotButtons[(size_t) slot];
    button.toFront (false);

    // Returns at once, while the menu is still open. With a parent component the menu is shown
    // inside the top-level component instead of in a desktop window of its own.
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetScreenArea (button.getScreenBounds())
                            .withParentComponent (getTopLevelComponent())
                            .withMinimumWidth (MENU_MINIMUM_WIDTH)
                            .withMaximumNumColumns (1),
                        makeUserSlotMenuCallback (slot));
}

std::function<void (int)> ColorPanel::makeUserSlotMenuCallback (int slot)
{
    // The panel can be gone by the time the choice arrives, so the callback holds a safe pointer
    // and its own copy of the slot. Result 0 means the menu was dismissed.
    return [safeThis = juce::Component::SafePointer<ColorPanel> (this), slot] (int result)
    {
        if (safeThis != nullptr && result != 0)
            safeThis->handleUserSlotMenuResult (slot, result);
    };
}

void ColorPanel::handleUserSlotMenuResult (int slot, int itemId)
{
    if (! juce::isPositiveAndBelow (slot, NUM_USER_SLOTS))
        return;

    switch (itemId)
    {
        case loadSlotItem:
            // Loads from the slots in memory, last read from the file by the click or by a later
            // save, and does nothing if the slot has become empty. The seeds are copied out, so
            // later changes to workingSeeds leave the slot as it is.
            if (const auto seeds = userSlots[(size_t) slot])
            {
                workingSeeds = *seeds;
                syncRowsFromSeeds();
                applyWorkingSeeds (true);
            }
            break;

        // Both go through writeFile, which reads the file again, so a change made elsewhere while
        // the menu was open is kept in the other slots.
        case storeSlotItem: writeFile (slot, workingSeeds); break;
        case clearSlotItem: writeFile (slot, std::nullopt); break;
        default: break;
    }
}

//==============================================================================
ColorPanel::UserSlotMenuLookAndFeel::~UserSlotMenuLookAndFeel() = default;

void ColorPanel::UserSlotMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (TemplateConstantsV2::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xf2));
    g.fillRoundedRectangle (area, MENU_CORNER);
    g.setGradientFill (purpleToPink (area));
    g.drawRoundedRectangle (area, MENU_CORNER, 1.4f);
}

void ColorPanel::UserSlotMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                             bool isSeparator, bool isActive, bool isHighlighted,
                                                             bool isTicked, bool hasSubMenu,
                                                             const juce::String& itemText,
                                                             const juce::String& shortcutKeyText, const juce::Drawable*,
                                                             const juce::Colour*)
{
    // Two lines of one pixel, dark above light, lie around the middle: in an area 10 high that
    // starts at 0 they are at 4 and 5. They stop 5 pixels short of each side, so a width of 170
    // gives lines of 160.
    if (isSeparator)
    {
        const auto lineWidth = juce::jmax (0, area.getWidth() - 10);
        const auto lineY = area.getY() + area.getHeight() / 2 - 1;
        g.setColour (TemplateConstantsV2::Text::SEPARATOR_DARK);
        g.fillRect (area.getX() + 5, lineY, lineWidth, 1);
        g.setColour (TemplateConstantsV2::Text::SEPARATOR_LIGHT);
        g.fillRect (area.getX() + 5, lineY + 1, lineWidth, 1);
        return;
    }

    // A disabled item does not light up under the mouse.
    const bool highlighted = isHighlighted && isActive;
    const auto background =
        juce::Rectangle<int> (area.getX() + 1, area.getY(), area.getWidth() - 2, area.getHeight()).toFloat();

    g.setColour (highlighted ? TemplateConstantsV2::CorePalette::ACCENT_PINK
                             : TemplateConstantsV2::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x8c));
    g.fillRoundedRectangle (background, ITEM_CORNER);

    if (highlighted)
    {
        g.setGradientFill (purpleToPink (background));
        g.drawRoundedRectangle (background, ITEM_CORNER, 1.0f);
    }

    const auto font = getPopupMenuFont();
    const auto textColour = isActive ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Text::DISABLED;
    int padding = ITEM_TEXT_PADDING;

    if (isTicked)
    {
        // The tick's square is as high as the item, but at least 8, so that the inset of 4 on each
        // side cannot make it negative. An item 24 high gets a tick 16 wide and a text padding of
        // 24 + 5 = 29 instead of 10.
        const auto side = (float) juce::jmax (8, area.getHeight());
        const auto box = juce::Rectangle<float> ((float) area.getX(), (float) area.getY(), side, side).reduced (4.0f);
        juce::Path tick;
        tick.startNewSubPath (box.getX(), box.getCentreY());
        tick.lineTo (box.getX() + box.getWidth() * 0.4f, box.getBottom());
        tick.lineTo (box.getRight(), box.getY());
        g.setColour (textColour);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
        padding = area.getHeight() + 5;
    }

    // The padding is taken from both sides: 170 wide with a padding of 10 leaves 150 for the text.
    auto textArea =
        juce::Rectangle<int> (area.getX() + padding, area.getY(), area.getWidth() - 2 * padding, area.getHeight());

    if (hasSubMenu)
    {
        // The arrow's size follows the font: an ascent of 10 gives 6 high and 3.6 wide, with its
        // tip 3 pixels from the right. The text then gives up 6 + 5 = 11 pixels, which clears the
        // arrow.
        const auto arrowHeight = 0.6f * font.getAscent();
        const auto arrowWidth = 0.6f * arrowHeight;
        const auto tipX = (float) textArea.getRight() - 3.0f;
        const auto midY = (float) textArea.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (tipX - arrowWidth, midY - arrowHeight / 2.0f, tipX, midY, tipX - arrowWidth,
                           midY + arrowHeight / 2.0f);
        g.setColour (textColour);
        g.fillPath (arrow);
        textArea.removeFromRight ((int) (arrowHeight + 5.0f));
    }

    g.setColour (textColour);
    g.setFont (font);
    // Upper case is applied while drawing; the item keeps its text as it was given.
    g.drawFittedText (TextCase::toUpper (itemText), textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Three quarters of the item font, so 10.5 for a height of 14, set against the right edge
        // of the text area's right half.
        g.setFont (font.withHeight (font.getHeight() * 0.75f));
        const auto shortcutArea = textArea.withTrimmedLeft (textArea.getWidth() / 2);
        g.drawText (TextCase::toUpper (shortcutKeyText), shortcutArea, juce::Justification::centredRight, true);
    }
}

void ColorPanel::UserSlotMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g,
                                                                      const juce::Rectangle<int>& area,
                                                                      const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().boldened());
    g.setColour (TemplateConstantsV2::Text::HINT);
    // The 10 pixels on each side match ITEM_TEXT_PADDING, so a header lines up with the items that
    // have no tick; the two are separate numbers and must be changed together.
    g.drawFittedText (TextCase::toUpper (sectionName), area.getX() + 10, area.getY() + 2, area.getWidth() - 20,
                      area.getHeight() - 4, juce::Justification::centredLeft, 1);
}

juce::Font ColorPanel::UserSlotMenuLookAndFeel::getPopupMenuFont()
{
    // Items and headers both start from this font, so a new height changes the texts, shortcuts
    // and submenu arrows together.
    return AppFont::bold (MENU_FONT_HEIGHT);
}
