/*
 * Feeds and paints the preset browser's three tables with one model class. A model holds the
 * address of one of the panel's row vectors and compares it with the panel's members to know which
 * table it serves. Painting reads the rows together with the panel's stored selection, while a
 * preset's name is shown by a label component instead of being painted. Single clicks go straight
 * to the panel. A double click on a preset goes through the browser model, which decides between
 * loading, asking for a factory reset and doing nothing.
 */
#include "ui/presets/PresetPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/ScrollingNameLabel.h"

namespace
{
constexpr const char* TABLE_SELECTED_PRESET_CATEGORY = "selectedPresetCategory";
} // namespace

// Keeps the vector's address, not a copy: it must be one of the panel's own row members and
// outlive the model, or the address comparisons below match no table.
PresetPanel::PresetTableModel::PresetTableModel (PresetPanel& ownerToUse, const std::vector<TableRow>& rowsToShow)
    : owner (ownerToUse)
    , rows (&rowsToShow)
{
}

int PresetPanel::PresetTableModel::getNumRows()
{
    return (int) rows->size();
}

// The category and sub-category tables ignore rowIsSelected and highlight the row whose label
// equals the panel's stored selection. Only the preset table follows the table's own selection.
void PresetPanel::PresetTableModel::paintRowBackground (juce::Graphics& g, int row, int width, int height,
                                                        bool rowIsSelected)
{
    // JUCE may ask for a row past the end of the list, so the index is checked before it is used.
    if (row < 0 || row >= (int) rows->size())
        return;

    const auto& entry = (*rows)[(size_t) row];
    auto colour = (row % 2 == 1) ? TemplateConstantsV2::Browser::ROW_ODD : TemplateConstantsV2::Browser::ROW_EVEN;

    if (rows == &owner.categoryRows)
    {
        if (entry.kind == TableRow::Category && entry.label == owner.selectedCategory)
            colour = TemplateConstantsV2::Browser::ROW_SELECTED;
    }
    else if (rows == &owner.subcategoryRows)
    {
        if (entry.kind == TableRow::Subcategory && entry.label == owner.selectedSubcategory)
            colour = TemplateConstantsV2::Browser::ROW_SELECTED;
    }
    else if (rowIsSelected)
        colour = TemplateConstantsV2::Browser::ROW_SELECTED;

    g.setColour (colour);
    g.fillRect (0, 0, width, height);
}

void PresetPanel::PresetTableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    if (row < 0 || row >= (int) rows->size())
        return;

    const auto& entry = (*rows)[(size_t) row];
    const auto draw =
        [&g, height] (const juce::String& cellText, juce::Colour colour, const juce::Font& font, int x, int w)
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawText (cellText, x, 0, w, height, juce::Justification::centredLeft, true);
    };

    if (rows == &owner.categoryRows && entry.kind == TableRow::Category && columnId == 1)
    {
        const auto selected = entry.label == owner.selectedCategory;
        draw (entry.label, selected ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Browser::TEXT_PRODUCT,
              owner.categoryFont, 10, width - 15);
    }
    else if (rows == &owner.subcategoryRows && entry.kind == TableRow::Subcategory && columnId == 1)
    {
        const auto selected = entry.label == owner.selectedSubcategory;
        // The label is the group's id, which the selection is compared with; only the drawn text
        // is turned into a display name.
        draw (owner.getDisplayNameForParameterGroup (entry.label),
              selected ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Browser::TEXT_CATEGORY,
              selected ? owner.subcategorySelectedFont : owner.subcategoryFont, 10, width - 15);
    }
    else if (rows == &owner.presetRows && entry.kind == TableRow::Preset && columnId == 2)
    {
        const auto factory = entry.info.isFactory;
        draw (factory ? "Factory" : "User",
              factory ? TemplateConstantsV2::Browser::TEXT_SOURCE_FACTORY
                      : TemplateConstantsV2::Browser::TEXT_SOURCE_USER,
              owner.sourceFont, 10, width - 20);
    }
    else if (rows == &owner.presetRows && entry.kind == TableRow::FactoryDefaults)
    {
        if (columnId == 1)
            draw (entry.label, TemplateConstantsV2::Status::WARNING, owner.defaultsFont, 10, width - 20);
        else if (columnId == 2)
            draw ("Reset", TemplateConstantsV2::Text::HINT, owner.resetFont, 4, width - 8);
    }
}

// JUCE hands over ownership of the existing component: it must either be returned again or deleted
// here, else it leaks. Preset names get a label; for other cells null is returned and paintCell
// does the drawing.
juce::Component* PresetPanel::PresetTableModel::refreshComponentForCell (int row, int columnId, bool,
                                                                         juce::Component* existing)
{
    if (rows == &owner.presetRows && columnId == 1 && row >= 0 && row < (int) rows->size()
        && (*rows)[(size_t) row].kind == TableRow::Preset)
    {
        auto* label = dynamic_cast<ScrollingNameLabel*> (existing);

        if (label == nullptr)
        {
            // Here existing is null or of another type; deleting null does nothing.
            delete existing;
            label = new ScrollingNameLabel();
            label->setTextInsets (10, 10);
            label->setJustification (juce::Justification::centredLeft);
            label->setColourProvider ([] { return TemplateConstantsV2::Browser::TEXT_PRESET; });
            // Clicks pass through the label to the table row, so that cellClicked and
            // cellDoubleClicked still fire over a name.
            label->setInterceptsMouseClicks (false, false);
        }

        // Set on each call, because a label is reused for other rows as the table scrolls.
        label->setFont (owner.nameFont);
        label->setText (PresetBrowserModel::nameCellText ((*rows)[(size_t) row]));
        return label;
    }

    delete existing;
    return nullptr;
}

void PresetPanel::PresetTableModel::cellClicked (int row, int columnId, const juce::MouseEvent& event)
{
    owner.cellClickedForTable (row, columnId, event, *rows);
}

void PresetPanel::PresetTableModel::cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event)
{
    if (row < 0 || row >= (int) rows->size())
        return;

    // In the other two tables the second click of a double click counts as one more single click.
    if (rows != &owner.presetRows)
    {
        owner.cellClickedForTable (row, columnId, event, *rows);
        return;
    }

    // The model is told of a click before the double click, and returns the group to remember, if
    // any. The null undo manager keeps that property out of the undo history.
    const auto group = owner.model.presetClicked (row);

    if (group.isNotEmpty())
        owner.apvts.state.setProperty (TABLE_SELECTED_PRESET_CATEGORY, group, nullptr);

    switch (owner.model.presetDoubleClicked (row))
    {
        case PresetBrowserModel::DoubleClickAction::FactoryResetConfirmation:
            owner.showFactoryResetConfirmation();
            break;

        case PresetBrowserModel::DoubleClickAction::Load:
        {
            // A copy, so that it stays valid should loading change the row vector.
            const auto info = (*rows)[(size_t) row].info;

            // A file gone since the last scan is ignored here; LOAD reports it.
            if (info.filePath.isEmpty() || ! juce::File::isAbsolutePath (info.filePath)
                || ! juce::File (info.filePath).existsAsFile())
                return;

            owner.loadPresetFromRow (info, row);
            break;
        }

        case PresetBrowserModel::DoubleClickAction::None: break;
    }
}
