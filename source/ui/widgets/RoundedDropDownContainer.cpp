/*
 * Wraps a juce::ComboBox in a frame painted by the container, while the nested look-and-feel draws
 * the chevron, the capitals and the popup. The look-and-feel reads style, font height and popup
 * placement back through its owner pointer, so it must not outlive the container. comboColours()
 * feeds both the look-and-feel's table and the combo box's own colours. Because the combo box can
 * rebuild its label, the colours are synced directly after changes, again on the message loop, and
 * on each paint. A choice goes through onChange to the listeners.
 */
#include "ui/widgets/RoundedDropDownContainer.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/PopupItemLayout.h"
#include "ui/widgets/TextCase.h"

namespace
{
namespace T = TemplateConstantsV2;

constexpr int DEFAULT_DROPDOWN_WIDTH = 200;
constexpr int DEFAULT_DROPDOWN_HEIGHT = 30;

// A colour that merely comes from the look-and-feel does not count as specified, so the first call
// pins it on the component even when the values are equal. After that, equal values cost nothing.
void setComboColourIfDifferent (juce::Component& component, int colourId, juce::Colour colour)
{
    // A combo box rebuilds its text label on every colour change: only real changes go through.
    if (! component.isColourSpecified (colourId) || component.findColour (colourId) != colour)
        component.setColour (colourId, colour);
}

/** The four-stop panel border from the shape's top-left to its bottom-right corner. */
juce::ColourGradient panelBorder (juce::Rectangle<float> shape)
{
    juce::ColourGradient gradient (T::RoundedPanel::BORDER_GRADIENT_1, shape.getTopLeft(),
                                   T::RoundedPanel::BORDER_GRADIENT_4, shape.getBottomRight(), false);
    // Stop positions are fractions of the diagonal: the second colour sits 8% along it and the
    // third 87%, so the blend between these two takes up 79% of the border's run.
    gradient.addColour (0.08, T::RoundedPanel::BORDER_GRADIENT_2);
    gradient.addColour (0.87, T::RoundedPanel::BORDER_GRADIENT_3);
    return gradient;
}

struct ColourEntry
{
    int id;
    juce::Colour colour;
};

// Built afresh on each call so that the values are those of the palette at that moment; a static
// table would keep the colours of the theme it was first built under.
std::vector<ColourEntry> comboColours()
{
    return {
        { juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack },
        { juce::ComboBox::textColourId, T::Dropdown::TEXT },
        { juce::ComboBox::arrowColourId, T::Dropdown::ARROW },
        { juce::ComboBox::outlineColourId, juce::Colours::transparentBlack },
        { juce::ComboBox::buttonColourId, juce::Colours::transparentBlack },
        { juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack },
        { juce::PopupMenu::highlightedBackgroundColourId, T::Dropdown::ITEM_HIGHLIGHT },
        { juce::PopupMenu::textColourId, T::Dropdown::TEXT },
        { juce::PopupMenu::highlightedTextColourId, T::Dropdown::TEXT },
    };
}
} // namespace

//==============================================================================
RoundedDropDownContainer::DropDownLookAndFeel::DropDownLookAndFeel (RoundedDropDownContainer* ownerToUse)
    : owner (ownerToUse)
{
    // The container creates this object as its first member, before its style and fontHeight are
    // initialised. The owner pointer may therefore be stored here but not read through.
    refreshThemeColours();
}

void RoundedDropDownContainer::DropDownLookAndFeel::refreshThemeColours()
{
    // drawPopupMenuItem finds its text colours in this table, so a theme change has to reach it as
    // well as the combo box's own colours.
    for (const auto& entry : comboColours())
        setColour (entry.id, entry.colour);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Both background hooks end in the same drawing, so the popup looks alike whichever one the
    // menu calls.
    drawRoundedPopupMenuBackground (g, width, height);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width,
                                                                                        int height,
                                                                                        const juce::PopupMenu::Options&)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawRoundedPopupMenuBackground (juce::Graphics& g, int width,
                                                                                    int height)
{
    const juce::Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);
    // Only darkPill has a popup look of its own; panel, transparentPill and a null owner share the
    // one drawn last.
    const bool dark = owner != nullptr && owner->style == darkPill;

    if (dark)
    {
        // An alpha of 242 out of 255 is about 95% opaque, so a little of the window shows through;
        // the other popup look uses 217, about 85%.
        g.setColour (T::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 242));
        g.fillRoundedRectangle (bounds, 8.0f);
        g.setGradientFill (juce::ColourGradient (T::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f, T::CorePalette::ACCENT_PINK,
                                                 (float) width, (float) height, false));
        // The stroke is centred on the popup's edge, so 0.7 of its 1.4 width lies inside the
        // bounds.
        g.drawRoundedRectangle (bounds, 8.0f, 1.4f);
        return;
    }

    g.setColour (T::Dropdown::POPUP_BG.withAlpha ((juce::uint8) 217));
    g.fillRoundedRectangle (bounds, 15.0f);
    g.setGradientFill (panelBorder (bounds));
    g.drawRoundedRectangle (bounds, 15.0f, 1.4f);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuItem (
    juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
    bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
    const juce::Drawable*, const juce::Colour*)
{
    // An inactive item never lights up under the mouse, since it cannot be chosen.
    const bool lit = isActive && isHighlighted;
    auto itemColour = findColour (lit ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId);
    // Halves whatever alpha the colour already has: 0.8 becomes 0.4, not 0.5.
    if (! isActive)
        itemColour = itemColour.withMultipliedAlpha (0.5f);

    PopupItemColours itemColours;
    itemColours.plate = lit ? T::Dropdown::ITEM_HIGHLIGHT : T::Dropdown::ITEM_BG;
    itemColours.item = itemColour;
    // With an empty rectangle both ends of the gradient fall on the origin, so only its colours
    // and stop positions carry meaning here.
    if (lit)
        itemColours.outline = panelBorder ({});
    itemColours.separatorUpper = T::Dropdown::SEPARATOR_DARK;
    itemColours.separatorLower = T::Dropdown::SEPARATOR_LIGHT;
    paintPopupItem (g, area, isSeparator, isTicked, hasSubMenu, text, shortcutKeyText, getPopupMenuFont(), itemColours);
}

juce::Font RoundedDropDownContainer::DropDownLookAndFeel::getPopupMenuFont()
{
    // The same height as getComboBoxFont uses, so popup items match the closed box; the 16 for a
    // null owner equals the container's default fontHeight.
    return AppFont::bold (owner != nullptr ? owner->fontHeight : 16.0f);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int,
                                                                  int, int, int, juce::ComboBox& box)
{
    const auto w = (float) width;
    // Keeps a margin of 2 above and below: a height of 30 gives 26 * 0.5 + 2 = 15, so the chevron
    // runs from y 13 down to 18. Heights under 4 stop at a centre of 2. For a width of 200 it
    // spans x 185 to 195.
    const auto centre = (float) juce::jmax (height - 4, 0) * 0.5f + 2.0f;
    juce::Path chevron;
    chevron.startNewSubPath (w - 15.0f, centre - 2.0f);
    chevron.lineTo (w - 10.0f, centre + 3.0f);
    chevron.lineTo (w - 5.0f, centre - 2.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font RoundedDropDownContainer::DropDownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return AppFont::bold (owner != nullptr ? owner->fontHeight : 16.0f);
}

void RoundedDropDownContainer::DropDownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves room for the chevron: in a 200 by 30 box the label is 172 by 28 and ends at x 180, 5
    // before the chevron's left end. Change these numbers together with those in drawComboBox.
    label.setBounds (8, 1, box.getWidth() - 28, box.getHeight() - 2);
    const auto font = getComboBoxFont (box);
    if (label.getFont() != font)
        label.setFont (font);
    setComboColourIfDifferent (label, juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    setComboColourIfDifferent (label, juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    // The text stays the item's own: the combo box matches it against the item to report the
    // selection. drawLabel shows it in capitals.
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Labels that do not sit directly in a combo box, and one being edited, take the stock
    // drawing; capitals behind an open editor would differ from what is being typed.
    if (dynamic_cast<juce::ComboBox*> (label.getParentComponent()) == nullptr || label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    // The line limit is the number of whole font heights that fit: an area 40 high with a font
    // height of 16 gives 2.5, cut to 2. An area lower than the font still gets one line.
    g.drawFittedText (TextCase::toUpper (label.getText()), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

juce::PopupMenu::Options RoundedDropDownContainer::DropDownLookAndFeel::getOptionsForComboBoxPopupMenu (
    juce::ComboBox& box, juce::Label& label)
{
    // Starting from the stock options keeps their other settings; only the parent and the target
    // are set below.
    auto options = juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label);

    // Inside the editor window, not a desktop window of its own: a transparent desktop window is
    // opaque without a compositing window manager.
    juce::Component* parent = box.getTopLevelComponent();
    // In this mode the popup becomes a child of the container's own parent, or of the container
    // itself when it has none, and is confined to that component's area.
    if (owner != nullptr && owner->popupInParentComponent)
        parent = owner->getParentComponent() != nullptr ? owner->getParentComponent() : owner;

    return options.withParentComponent (parent).withTargetComponent (&box);
}

//==============================================================================
RoundedDropDownContainer::RoundedDropDownContainer (const juce::String&)
    : lookAndFeel (std::make_unique<DropDownLookAndFeel> (this))
{
    // Comes before setSize, which calls resized(): the combo box then already has its look and is
    // a child when it is laid out.
    setupComboBox();
    setSize (DEFAULT_DROPDOWN_WIDTH, DEFAULT_DROPDOWN_HEIGHT);
}

RoundedDropDownContainer::~RoundedDropDownContainer()
{
    // Cleared first, so that nothing the teardown below sets off can reach a listener. The combo
    // box then lets go of the look-and-feel, and the attachment goes while the combo box it refers
    // to still exists. The member order (look-and-feel, combo box, attachment) gives the same
    // guarantee on destruction and should be kept.
    listeners.clear();
    comboBox.setLookAndFeel (nullptr);
    attachment.reset();
}

void RoundedDropDownContainer::setupComboBox()
{
    comboBox.setLookAndFeel (lookAndFeel.get());
    comboBox.setOpaque (false);
    applyThemeColours();
    comboBox.onChange = [this]
    {
        // Synced at once for the coming paint, and again from the message loop in case the label
        // is rebuilt after this callback.
        syncComboThemeColours();
        scheduleAsyncComboThemeSync();
        // A container that has no parent stays silent: its combo box may change without listeners
        // hearing of it.
        if (getParentComponent() != nullptr)
        {
            // Read once before the calls, so every listener gets the same index even if an earlier
            // one changes the selection.
            const int index = comboBox.getSelectedItemIndex();
            listeners.call ([this, index] (Listener& l) { l.dropdownChanged (this, index); });
        }
    };
    addAndMakeVisible (comboBox);
    syncComboThemeColours();
}

void RoundedDropDownContainer::setItems (const juce::StringArray& items)
{
    // Ids start at 1 because a combo box uses 0 for "nothing selected". The item at index 0 thus
    // has id 1, which is the one selected below; an empty list leaves no selection.
    comboBox.clear (juce::dontSendNotification);
    for (int i = 0; i < items.size(); ++i)
        comboBox.addItem (items[i], i + 1);
    if (! items.isEmpty())
        comboBox.setSelectedId (1, juce::dontSendNotification);
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();
}

void RoundedDropDownContainer::setSelectedItemIndex (int index, juce::NotificationType)
{
    // With three items, index 2 yields id 3, while -1 and 3 both yield 0, which clears the
    // selection.
    const int id = juce::isPositiveAndBelow (index, comboBox.getNumItems()) ? comboBox.getItemId (index) : 0;
    comboBox.setSelectedId (id, juce::dontSendNotification);
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();
}

void RoundedDropDownContainer::setParameterAttachment (juce::AudioProcessorValueTreeState& state,
                                                       const juce::String& parameterID)
{
    // Assigning alone would build the new attachment before destroying the old one, leaving two
    // bound to the combo box for a moment.
    attachment.reset();
    attachment = std::make_unique<SafeComboBoxAttachment> (state, parameterID, comboBox);
}

void RoundedDropDownContainer::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener); // ignores one already there
}

void RoundedDropDownContainer::setTooltip (const juce::String& newTooltip)
{
    // The combo box covers the whole container, so the mouse is over it rather than the container;
    // without the second call the tip would not show.
    SettableTooltipClient::setTooltip (newTooltip);
    comboBox.setTooltip (newTooltip);
}

void RoundedDropDownContainer::refreshThemeColours()
{
    // The look-and-feel's table is renewed before the repaints, since popup drawing takes its
    // colours from there.
    lookAndFeel->refreshThemeColours();
    applyThemeColours();
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();
    comboBox.repaint();
    repaint();
}

void RoundedDropDownContainer::setFontHeight (float newHeight)
{
    fontHeight = newHeight;
    comboBox.repaint();
    scheduleAsyncComboThemeSync();
}

void RoundedDropDownContainer::paint (juce::Graphics& g)
{
    // Catches a label rebuilt since the last sync. This is affordable inside paint only because
    // unchanged colours are skipped; setting them each time would ask for another repaint from
    // within this one.
    syncComboThemeColours();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (style == transparentPill)
    {
        // Inset by half the 1.5 stroke so that the outline stays inside the component: 200 by 30
        // gives a shape of 198.5 by 28.5 with radius 14.25. The limits at 0 keep tiny sizes from
        // going negative.
        const juce::Rectangle<float> shape (0.75f, 0.75f, juce::jmax (w - 1.5f, 0.0f), juce::jmax (h - 1.5f, 0.0f));
        const float radius = shape.getHeight() * 0.5f;
        g.setColour (T::Dropdown::TRANSPARENT_FILL);
        g.fillRoundedRectangle (shape, radius);
        g.setColour (T::Dropdown::TRANSPARENT_OUTLINE);
        g.drawRoundedRectangle (shape, radius, 1.5f);
        return;
    }

    // The same half-stroke inset for a width of 1.4: 200 by 30 becomes 198.6 by 28.6.
    const juce::Rectangle<float> shape (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f));
    if (style == darkPill)
    {
        const float radius = (h - 1.4f) * 0.5f;
        g.setColour (T::Button::DARK_FILL);
        g.fillRoundedRectangle (shape, radius);
        g.setGradientFill (juce::ColourGradient (T::Button::BORDER_NORMAL_1, shape.getTopLeft(),
                                                 T::Button::BORDER_NORMAL_2, shape.getBottomRight(), false));
        g.drawRoundedRectangle (shape, radius, 1.4f);
        return;
    }

    // Any style value other than the two pills ends here. The layers go from back to front, so
    // their order matters: gradient, flat fill, border, inner line.
    g.setGradientFill (juce::ColourGradient (T::RoundedPanel::BG_GRADIENT_1, shape.getTopLeft(),
                                             T::RoundedPanel::BG_GRADIENT_2, shape.getBottomRight(), false));
    g.fillRoundedRectangle (shape, 15.0f);
    g.setColour (T::Dropdown::TRANSPARENT_FILL);
    g.fillRoundedRectangle (shape, 15.0f);
    g.setGradientFill (panelBorder (shape));
    g.drawRoundedRectangle (shape, 15.0f, 1.4f);
    g.setColour (T::Dropdown::TRANSPARENT_OUTLINE);
    // The inner line runs 1 inside the border on each side: it starts at 1.7 against 0.7 and is 2
    // smaller both ways. The radius of 14 against 15 keeps the corners concentric.
    g.drawRoundedRectangle (
        { 1.7f, 1.7f, juce::jmax (shape.getWidth() - 2.0f, 0.0f), juce::jmax (shape.getHeight() - 2.0f, 0.0f) }, 14.0f,
        1.0f);
}

void RoundedDropDownContainer::resized()
{
    // The combo box lies over the entire frame, which shows through because its background,
    // outline and button colours are transparent.
    comboBox.setBounds (getLocalBounds());
    syncComboThemeColours();
}

void RoundedDropDownContainer::applyThemeColours()
{
    // Colours set on the component itself take precedence over those in the look-and-feel, so both
    // need the same table.
    for (const auto& entry : comboColours())
        setComboColourIfDifferent (comboBox, entry.id, entry.colour);
}

void RoundedDropDownContainer::syncComboThemeColours()
{
    // Must precede the loop: a changed colour makes the combo box rebuild its label, and a label
    // coloured earlier would be thrown away.
    applyThemeColours();

    for (auto* child : comboBox.getChildren())
    {
        auto* label = dynamic_cast<juce::Label*> (child);
        if (label == nullptr)
            continue;

        setComboColourIfDifferent (*label, juce::Label::textColourId, T::Dropdown::TEXT);
        setComboColourIfDifferent (*label, juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        setComboColourIfDifferent (*label, juce::Label::textWhenEditingColourId, T::Dropdown::TEXT);
        setComboColourIfDifferent (*label, juce::Label::backgroundWhenEditingColourId, T::Dropdown::COMBO_BG);
        setComboColourIfDifferent (*label, juce::Label::outlineWhenEditingColourId, T::Dropdown::COMBO_OUTLINE);

        // An editor exists only while the text is being edited, and each edit creates a new one,
        // so its colours are set whenever one is found.
        if (auto* editor = label->getCurrentTextEditor())
        {
            setComboColourIfDifferent (*editor, juce::TextEditor::textColourId, T::Dropdown::TEXT);
            setComboColourIfDifferent (*editor, juce::TextEditor::backgroundColourId, T::Dropdown::COMBO_BG);
            setComboColourIfDifferent (*editor, juce::TextEditor::outlineColourId, T::Dropdown::COMBO_OUTLINE);
            setComboColourIfDifferent (*editor, juce::TextEditor::focusedOutlineColourId, T::Dropdown::COMBO_OUTLINE);
            setComboColourIfDifferent (*editor, juce::CaretComponent::caretColourId, T::Dropdown::TEXT);
        }
    }
}

void RoundedDropDownContainer::scheduleAsyncComboThemeSync()
{
    // The lambda captures nothing and works on the container it is handed. paint() calls the
    // direct sync and not this method; the repaints below are unconditional, so scheduling from
    // paint would keep the component repainting forever.
    postToMessageThread (this,
                         [] (RoundedDropDownContainer& container)
                         {
                             container.syncComboThemeColours();
                             container.comboBox.repaint();
                             container.repaint();
                         });
}
