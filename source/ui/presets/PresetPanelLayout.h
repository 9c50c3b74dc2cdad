#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where the preset browser puts its children, as a pure function of its size and whether the
    sub-category table shows. Inside a 12-px side and 8-px top and bottom margin: the toolbar row
    (search label and field, the category filter, ALL, FACTORY and USER from the left, the settings
    gear at the right), the table title, the three tables side by side, and the action row (LOAD,
    SAVE, RESAVE, DELETE from the left, OPEN and CLOSE from the right, the title centred). The
    category table takes a share of the width, the sub-category table (when shown) a larger share,
    the preset table the rest. The layer for cards covers the whole panel.
*/
struct PresetPanelLayout
{
    juce::Rectangle<int> settingsButton, searchLabel, searchEditor, clearSearchButton, filterButton, allButton,
        factoryButton, userButton, tableTitleLabel, categoryTable, subcategoryTable, presetTable, loadButton,
        saveButton, resaveButton, deleteButton, keepOpenButton, closeButton, titleLabel, dialogOverlay;

    /** Whether the search field is wide enough for its clear button. */
    bool clearSearchFits = false;

    static PresetPanelLayout compute (int width, int height, bool showSubcategoryTable);
};
