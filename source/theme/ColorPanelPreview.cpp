/*
 * Carries a theme edit from the panel's working seeds to the live palette and on to the open
 * component trees, and brings the seeds back into the rows. An apply photographs the tracked
 * colours, sets the seeds, photographs again and turns the differences into old-to-new pairs. The
 * tree walk then replaces explicitly set colours by looking them up in those pairs. The
 * suppressApply flag is shared by both directions: while the rows are being filled, neither an
 * apply nor a theme-change callback does anything.
 */
#include "theme/ColorPanel.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeRefreshable.h"
#include "theme/TrackedPaletteConstants.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr float HERO_WAVE_BRIGHTNESS = 1.15f;

// Opaque, near-black label text is a colour from before theming: it becomes the primary text.
constexpr float NEAR_BLACK_MIN_ALPHA = 0.5f;
// Compared with the largest of red, green and blue: 50 counts as near-black (50 / 255 = 0.196), 52
// does not (0.204).
constexpr float NEAR_BLACK_MAX_CHANNEL = 0.2f;

// Matches the whole colour including alpha, so a half-transparent variant of a palette colour is
// not found. The result points into the pairs and is valid only as long as they are.
const juce::Colour* findNewColour (const ColorPanel::ColourPairs& pairs, juce::Colour old)
{
    for (const auto& pair : pairs)
        if (pair.first == old)
            return &pair.second;

    return nullptr;
}

void remapColour (juce::Component& component, int colourId, const ColorPanel::ColourPairs& pairs)
{
    // Without this check findColour would return an inherited or default colour, and setting its
    // replacement would pin that colour to the component for good.
    if (! component.isColourSpecified (colourId))
        return;

    const auto current = component.findColour (colourId);

    // One lookup, never a chain: with the pairs A to B and B to C, a component showing A ends at
    // B. A second visit would take it on to C, so a component must be visited once per apply.
    if (const auto* replacement = findNewColour (pairs, current); replacement != nullptr && *replacement != current)
        component.setColour (colourId, *replacement);
}

void remapLabel (juce::Label& label, const ColorPanel::ColourPairs& pairs)
{
    bool textSetToPrimary = false;

    if (label.isColourSpecified (juce::Label::textColourId))
    {
        const auto text = label.findColour (juce::Label::textColourId);
        const auto maxChannel = (float) std::max ({ text.getRed(), text.getGreen(), text.getBlue() }) / 255.0f;

        // Runs even with no pairs at all, so such text is moved to the primary colour by an apply
        // that changed no constant.
        if (text.getFloatAlpha() > NEAR_BLACK_MIN_ALPHA && maxChannel < NEAR_BLACK_MAX_CHANNEL)
        {
            label.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
            // Already the new colour: remapping it as an old one would move it on to another.
            textSetToPrimary = true;
        }
    }

    for (const auto id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId,
                           juce::Label::textWhenEditingColourId, juce::Label::backgroundWhenEditingColourId,
                           juce::Label::outlineWhenEditingColourId })
        if (! (textSetToPrimary && id == juce::Label::textColourId))
            remapColour (label, id, pairs);
}

// The type tests are independent, so a component matching several of them gets each treatment.
// With empty pairs the remapping finds nothing, but near-black labels, themed components and the
// repaint are still handled.
void recolourOne (juce::Component& component, const ColorPanel::ColourPairs& pairs)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        remapLabel (*label, pairs);

    if (auto* labelComponent = dynamic_cast<LabelComponent*> (&component); labelComponent != nullptr && ! pairs.empty())
    {
        const auto current = labelComponent->getTextColour();

        if (const auto* replacement = findNewColour (pairs, current); replacement != nullptr && *replacement != current)
            labelComponent->setTextColour (*replacement);
    }

    // A label with a colour provider is passed over, so no fixed text colour is set on it here.
    if (auto* nameLabel = dynamic_cast<ScrollingNameLabel*> (&component);
        nameLabel != nullptr && ! nameLabel->hasColourProvider())
    {
        const auto current = nameLabel->getTextColour();

        if (const auto* replacement = findNewColour (pairs, current); replacement != nullptr && *replacement != current)
            nameLabel->setTextColour (*replacement);
    }

    if (dynamic_cast<juce::TextButton*> (&component) != nullptr)
        for (const auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                               juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
            remapColour (component, id, pairs);

    // The ids come from two different enums; the casts give the list the single element type that
    // the loop needs.
    if (dynamic_cast<juce::TextEditor*> (&component) != nullptr)
        for (const auto id :
             { (int) juce::TextEditor::textColourId, (int) juce::TextEditor::backgroundColourId,
               (int) juce::TextEditor::highlightColourId, (int) juce::TextEditor::highlightedTextColourId,
               (int) juce::TextEditor::outlineColourId, (int) juce::TextEditor::focusedOutlineColourId,
               (int) juce::TextEditor::shadowColourId, (int) juce::CaretComponent::caretColourId })
            remapColour (component, id, pairs);

    if (dynamic_cast<juce::ComboBox*> (&component) != nullptr)
        for (const auto id :
             { (int) juce::ComboBox::backgroundColourId, (int) juce::ComboBox::textColourId,
               (int) juce::ComboBox::outlineColourId, (int) juce::ComboBox::arrowColourId,
               (int) juce::ComboBox::buttonColourId, (int) juce::ComboBox::focusedOutlineColourId,
               (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::textColourId,
               (int) juce::PopupMenu::highlightedBackgroundColourId, (int) juce::PopupMenu::highlightedTextColourId,
               (int) juce::PopupMenu::headerTextColourId })
            remapColour (component, id, pairs);

    // Comes after the remapping, so what a themed component reads from the palette has the last
    // word.
    if (auto* refreshable = dynamic_cast<Theme::ThemeRefreshable*> (&component))
        refreshable->refreshThemeColours();

    component.repaint();
}

// Goes parent first, then down through the children. The skip list is checked for children only,
// never for the starting component, and a skipped child takes its whole subtree with it.
void walk (juce::Component& component, const ColorPanel::ColourPairs& pairs,
           const std::vector<juce::Component*>& skipped)
{
    recolourOne (component, pairs);

    for (int i = 0; i < component.getNumChildComponents(); ++i)
        if (auto* child = component.getChildComponent (i);
            child != nullptr && std::find (skipped.begin(), skipped.end(), child) == skipped.end())
            walk (*child, pairs, skipped);
}
} // namespace

//==============================================================================
void ColorPanel::syncRowsFromSeeds()
{
    // Puts the previous flag value back on leaving the function, so nested use does not switch the
    // suppression off too early.
    const juce::ScopedValueSetter<bool> suppressing (suppressApply, true);

    backgroundRow.setColour (workingSeeds.backgroundBase, false);
    panelTintRow.setColour (workingSeeds.panelTint, false);
    primaryAccentRow.setColour (workingSeeds.accentPrimary, false);
    secondaryAccentRow.setColour (workingSeeds.accentSecondary, false);

    // Only the row gets the limited value; the working seeds keep theirs. The slider counts in
    // percent, so 0.35 is shown as 35.
    pastelRow.value = juce::jlimit (0.0f, 1.0f, workingSeeds.pastelAmount);
    pastelRow.slider.setValue (pastelRow.value * 100.0f, juce::dontSendNotification);
    pastelRow.updateValueLabel();

    panelBackingRow.state = workingSeeds.sunlightPanelBacking;
    panelBackingRow.toggleButton.setToggleState (panelBackingRow.state, juce::dontSendNotification);
    panelBackingRow.updateButtonText();

    const std::pair<BipolarPastelRow*, float> bipolarRows[] = { { &backingPastel1Row, workingSeeds.sunlightBasePastel },
                                                                { &backingPastel2Row,
                                                                  workingSeeds.sunlightStackedPastel } };

    for (auto [row, amount] : bipolarRows)
    {
        // The same scaling with a sign: -0.4 puts the slider at -40, and -1.5 is limited to -100.
        row->value = juce::jlimit (-1.0f, 1.0f, amount);
        row->slider.setValue (row->value * 100.0f, juce::dontSendNotification);
        row->updateValueLabel();
    }

    applyThemeColours();
}

bool ColorPanel::pushHistoryEntry (std::vector<Theme::ThemeSeeds>& entries, const Theme::ThemeSeeds& before,
                                   const Theme::ThemeSeeds& after)
{
    if (before.matches (after))
        return false;

    entries.push_back (before);

    // The oldest entries are at the front: with 33 entries the first one goes and 32 remain.
    if ((int) entries.size() > MAX_HISTORY_ENTRIES)
        entries.erase (entries.begin(), entries.begin() + ((int) entries.size() - MAX_HISTORY_ENTRIES));

    return true;
}

std::vector<juce::Colour> ColorPanel::snapshotTrackedColours() const
{
    return Theme::TrackedPaletteConstants::snapshot();
}

// Pairs by index, so both snapshots must be in the same tracking order. Before {red, transparent,
// blue} and after {green, white, blue} give the one pair red to green. A transparent old colour
// would match every component colour set to that same transparent value and make it visible.
ColorPanel::ColourPairs ColorPanel::buildColourPairs (const std::vector<juce::Colour>& before,
                                                      const std::vector<juce::Colour>& after)
{
    ColourPairs pairs;
    const auto count = std::min (before.size(), after.size());
    pairs.reserve (count);

    for (size_t i = 0; i < count; ++i)
        if (before[i] != after[i] && before[i].getAlpha() != 0)
            pairs.emplace_back (before[i], after[i]);

    return pairs;
}

void ColorPanel::repaintComponentTree (juce::Component* component, const ColourPairs& pairs)
{
    repaintComponentTree (component, pairs, {});
}

void ColorPanel::repaintComponentTree (juce::Component* component, const ColourPairs& pairs,
                                       const std::vector<juce::Component*>& skipped)
{
    if (component != nullptr)
        walk (*component, pairs, skipped);
}

void ColorPanel::applyWorkingSeeds (bool pushHistory)
{
    if (suppressApply)
        return;

    auto& manager = Theme::ThemeManager::getInstance();

    // Has to precede setSeeds: the manager still holds the old theme here, and afterwards both
    // sides would match and no undo step would be stored.
    if (pushHistory)
        pushHistoryEntry (history, manager.getSeeds(), workingSeeds);

    // A handle on the processor's own tree: the seed properties land in its live state.
    auto state = parameters.state;
    auto* topLevel = getTopLevelComponent();

    // Taken before setSeeds rewrites the constants; later, the old colours needed for the lookup
    // would be gone.
    const auto before = snapshotTrackedColours();
    manager.setSeeds (workingSeeds);

    if (state.isValid())
        manager.saveToValueTree (state);

    if (requestHeroWave != nullptr)
        requestHeroWave (HeroBackground::Style::fromTheme (workingSeeds, true, HERO_WAVE_BRIGHTNESS));

    const auto pairs = buildColourPairs (before, snapshotTrackedColours());

    manager.pruneEditorRoots();
    std::vector<juce::Component*> roots;

    // Plain pointers are collected for this call only; roots whose component has been deleted are
    // left out.
    for (const auto& root : manager.getEditorRoots())
        if (root != nullptr)
            roots.push_back (root.getComponent());

    // Each component is visited once: every root on its own, then whatever else the panel's window
    // holds (the window usually holds a root, whose subtree was already recoloured).
    for (auto* root : roots)
    {
        // If one root lies inside another, the outer walk stops at it and leaves it to its own
        // pass, which prevents a double remap.
        std::vector<juce::Component*> otherRoots;
        std::copy_if (roots.begin(), roots.end(), std::back_inserter (otherRoots),
                      [root] (juce::Component* other) { return other != root; });
        repaintComponentTree (root, pairs, otherRoots);
    }

    // A top-level component that is itself a root has been walked already.
    if (std::find (roots.begin(), roots.end(), topLevel) == roots.end())
        repaintComponentTree (topLevel, pairs, roots);

    applyThemeColours();
    repaint();
    undoButton->setEnabled (! history.empty());
    // Each apply starts the wait again: edits at 0 and 300 ms lead to one save at about 700 ms.
    startTimer (SAVE_DELAY_MS);
}

void ColorPanel::timerCallback()
{
    // Makes the timer fire once per burst of edits instead of saving at every interval.
    stopTimer();
    saveToFile();
}

// Takes over the manager's seeds without going through applyWorkingSeeds, so a theme set elsewhere
// adds no undo step and starts no save from this panel.
void ColorPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& manager = Theme::ThemeManager::getInstance();

    if (source != &manager || suppressApply)
        return;

    workingSeeds = manager.getSeeds();
    syncRowsFromSeeds();
    applyThemeColours();
    undoButton->setEnabled (! history.empty());
    repaint();
}
