/*
 * Builds a themed card around JUCE's audio device selector, with a title, a close button and an
 * input mute toggle that follows the standalone window. The constructor looks the window up and
 * subscribes to mute and language changes; the destructor undoes both and detaches the selector.
 * Mute changes travel both ways: clicks and demo setters call the window, and the window's
 * notifications only move the toggle. Theme changes walk the selector's component tree again,
 * because its controls belong to JUCE. For demo targets the same tree is searched for combo boxes,
 * each recognised by the label nearest to its left edge.
 */
#include "standalone/CompactAudioSettingsPanel.h"

#include "demo/MobileDemoRegistration.h"
#include "demo/TargetRegistry.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "standalone/AudioSettingsLayout.h"
#include "standalone/MobileScrollBarStyle.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"

namespace
{
namespace TC = TemplateConstantsV2;

constexpr float CARD_CORNER_RADIUS = 15.0f;
constexpr float CARD_BORDER_WIDTH = 1.4f;
// Equals the card margin plus the header height in AudioSettingsLayout.cpp (12 + 38), so the line
// runs along the header's bottom edge; change them together.
constexpr float SEPARATOR_Y = 50.0f;
constexpr float CARD_TITLE_FONT_HEIGHT = 18.0f;
constexpr AudioSelectorLookAndFeel::Metrics COMPACT_SELECTOR_METRICS { 13.0f, 7.0f, 6.0f, 14.0f, 7.0f };
// How far a label's right edge may reach past a combo box's left edge and still count as standing
// beside it.
constexpr int LABEL_RIGHT_TOLERANCE = 24;
// Lower limit for the vertical reach of the label search, so that low combo boxes still find a
// label slightly out of line.
constexpr int MIN_CENTRE_DISTANCE = 20;

/** Lower-case letters and digits only: "Sample rate:" and "samplerate" compare equal. */
juce::String normaliseKey (const juce::String& text)
{
    // Letters outside a to z are dropped, so text in another script comes out empty and matches
    // none of the keys.
    juce::String result;

    for (auto c : text.toLowerCase())
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            result += juce::String::charToString (c);

    return result;
}

// Converts to the root's coordinates, so components with different parents can be compared by
// position.
juce::Rectangle<int> boundsRelativeTo (juce::Component& root, juce::Component& component)
{
    return root.getLocalArea (&component, component.getLocalBounds());
}

/** The chooser descriptions of the demo targets. */
struct ChooserTarget
{
    // A pointer to member: it names which identifier to read, and the value is taken from
    // demoTargetIds at each refresh.
    juce::String CompactAudioSettingsPanel::DemoTargetIds::*id;
    // Refers to its strings' array without owning it, so a copy must not outlive the entry that
    // was initialised from the braces.
    std::initializer_list<const char*> keys;
    const char* description;
};
} // namespace

//==============================================================================
CompactAudioSettingsPanel::CompactAudioLookAndFeel::CompactAudioLookAndFeel()
    : AudioSelectorLookAndFeel (COMPACT_SELECTOR_METRICS)
{
    refreshThemeColours();
}

void CompactAudioSettingsPanel::CompactAudioLookAndFeel::refreshThemeColours()
{
    // Runs first, so the colours set below win wherever both set the same one.
    applySelectorColours ((juce::uint8) 0xFA);
    setColour (juce::ResizableWindow::backgroundColourId, TC::Button::TRANSPARENT_BG);
    // Alpha 0x59 is 89 of 255, so the empty tick box is drawn at about 35 % opacity.
    setColour (juce::ToggleButton::tickDisabledColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x59));
    setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ScrollBar::thumbColourId, juce::Colours::transparentBlack);
    setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
}

//==============================================================================
CompactAudioSettingsPanel::CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    LocaleManager::getInstance().addLocaleListener (this);
    // Null in the plug-in; the selector, the mute subscription and the visible toggle all depend
    // on it.
    auto* window = CustomStandaloneFilterWindow::getInstanceRef();

    background = std::make_unique<DynamicBackgroundContainer> (valueTreeState, true);
    background->setRoundedCorners (true, CARD_CORNER_RADIUS);
    background->applyRoundedCornersToBackground();
    background->refreshSnapshotCache();
    background->repaint();
    addAndMakeVisible (*background);
    background->toBack();

    titleLabel.setText (LocaleManager::getInstance().getString ("audio_settings_title"), juce::dontSendNotification);
    titleLabel.setFont (AppFont::bold (CARD_TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    // The weak pointer turns null when the card is deleted, so a late click does nothing.
    closeButton.onClick = [safeThis = juce::Component::SafePointer (this)]
    {
        // The owner may hide or delete this card from inside the callback.
        if (safeThis != nullptr)
            callCopy (safeThis->onCloseRequested);
    };
    addAndMakeVisible (closeButton);

    // Without a plugin holder there is no device manager to show, so the selector stays null and
    // the viewport empty. Code further down has to check for that.
    if (window != nullptr && window->pluginHolder != nullptr)
    {
        // Allows 0 to 2 input and 0 to 2 output channels, leaves out the MIDI choices, lists
        // channels singly rather than in stereo pairs, and shows the advanced options without a
        // button.
        deviceSelector = std::make_unique<juce::AudioDeviceSelectorComponent> (window->pluginHolder->deviceManager, 0,
                                                                               2, 0, 2, false, false, false, false);
        // A starting size only; resized() replaces the width with the one from the layout.
        deviceSelector->setSize (280, AudioSettingsLayout::COMPACT_SELECTOR_HEIGHT);
        deviceSelector->setLookAndFeel (&compactLookAndFeel);
        applyLookAndFeelRecursively (deviceSelector.get(), &compactLookAndFeel);
        applyAudioSelectorThemeRecursively (deviceSelector.get());
        // Passing false leaves ownership with deviceSelector; otherwise the viewport would delete
        // the component as well.
        viewport.setViewedComponent (deviceSelector.get(), false);
    }

    muteToggle.setButtonText (LocaleManager::getInstance().getString ("mute_audio_input"));

    if (window != nullptr)
    {
        // Takes over the current state silently; later changes arrive through
        // muteInputStateChanged.
        if (window->pluginHolder != nullptr)
            muteToggle.setToggleState (static_cast<bool> (window->pluginHolder->shouldMuteInput.getValue()),
                                       juce::dontSendNotification);

        window->addMuteInputListener (this);
    }

    muteToggle.onClick = [safeThis = juce::Component::SafePointer (this)]
    {
        if (safeThis == nullptr)
            return;

        // The click has already flipped the toggle when onClick runs, so this is the newly wanted
        // state.
        const auto muted = safeThis->muteToggle.getToggleState();
        safeThis->muteToggle.setToggleState (muted, juce::dontSendNotification);

        // The window is looked up at click time rather than captured, so the lambda holds no
        // pointer that could go stale.
        if (auto* owner = CustomStandaloneFilterWindow::getInstanceRef())
            owner->setMuteInput (muted);
    };

    // The plug-in has no input of its own to mute: its card shows title, close button and an
    // empty area.
    addChildComponent (muteToggle);
    muteToggle.setVisible (window != nullptr);

    MobileScrollBarStyle::applyToViewport (viewport);
    addAndMakeVisible (viewport);

    // The same three values that setEmbeddedMode (false) applies; keep the two places in step.
    setFillSuppressed (false);
    setBorderWidth (CARD_BORDER_WIDTH);
    setBackingEnabled (true);

    applyColours();
    MobileScrollBarStyle::applyToViewport (viewport);
}

CompactAudioSettingsPanel::~CompactAudioSettingsPanel()
{
    // Both subscriptions end before any member is destroyed, so no notification can reach a
    // half-destroyed card.
    LocaleManager::getInstance().removeLocaleListener (this);

    // Looked up again, because the window may have gone before the card.
    if (auto* window = CustomStandaloneFilterWindow::getInstanceRef())
        window->removeMuteInputListener (this);

    if (deviceSelector != nullptr)
    {
        // The selector's components point at compactLookAndFeel, a member of this card. JUCE
        // requires a look and feel to be released by its users before it is destroyed.
        applyLookAndFeelRecursively (deviceSelector.get(), nullptr);
        // Detaches the selector without deleting it; the unique_ptr does that.
        viewport.setViewedComponent (nullptr, false);
    }
}

// Switches between a card that draws its own background and border and one that leaves them to the
// surrounding drawer. The separator under the header is drawn in both modes.
void CompactAudioSettingsPanel::setEmbeddedMode (bool embedded)
{
    if (embedded == embeddedMode)
        return;

    embeddedMode = embedded;
    setFillSuppressed (embedded);
    setBorderWidth (embedded ? 0.0f : CARD_BORDER_WIDTH);
    setBackingEnabled (! embedded);

    if (background != nullptr)
        background->setVisible (! embedded);

    // The bounds have not changed, so JUCE would not call this by itself.
    resized();
    repaint();
}

void CompactAudioSettingsPanel::paint (juce::Graphics& g)
{
    if (embeddedMode)
        return;

    g.setColour (TC::BrowserOverlay::OVERLAY_BACKGROUND);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), CARD_CORNER_RADIUS);
}

// Runs after the children are painted, so the background child, which fills the whole card, cannot
// cover the border or the separator.
void CompactAudioSettingsPanel::paintOverChildren (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (! embeddedMode)
    {
        juce::ColourGradient border (TC::RoundedPanel::BORDER_GRADIENT_1, 0.0f, 0.0f,
                                     TC::RoundedPanel::BORDER_GRADIENT_4, width, height, false);
        // The stops lie along the diagonal from corner to corner: on a 300 by 400 card it is 500
        // px long, which puts them 40 and 435 px from the top left.
        border.addColour (0.08, TC::RoundedPanel::BORDER_GRADIENT_2);
        border.addColour (0.87, TC::RoundedPanel::BORDER_GRADIENT_3);
        g.setGradientFill (border);
        g.drawRoundedRectangle (getLocalBounds().toFloat(), CARD_CORNER_RADIUS, CARD_BORDER_WIDTH);
    }

    g.setGradientFill (juce::ColourGradient (TC::RoundedPanel::BORDER_GRADIENT_1, 0.0f, SEPARATOR_Y,
                                             TC::RoundedPanel::BORDER_GRADIENT_4, width, SEPARATOR_Y, false));
    g.fillRect (juce::Rectangle<float> (0.0f, SEPARATOR_Y, width, 1.0f));
}

void CompactAudioSettingsPanel::resized()
{
    if (background != nullptr)
    {
        background->setVisible (! embeddedMode);
        background->setBounds (getLocalBounds());
    }

    // At width 300 the viewport is 276 px wide and the selector 260. The selector keeps its own x
    // and y below because the viewport scrolls by moving it; setting them to 0 would jump back to
    // the top on each resize.
    const auto layout = AudioSettingsLayout::layoutCompactPanel (getWidth(), getHeight());
    closeButton.setBounds (DrawerCloseButton::placeAtEndOf (layout.closeArea));
    titleLabel.setBounds (layout.title);
    muteToggle.setBounds (layout.muteToggle);
    viewport.setBounds (layout.viewport);

    // JUCE's selector fits its own height to its content; the viewport scrolls whatever it is.
    if (deviceSelector != nullptr)
        deviceSelector->setBounds (deviceSelector->getX(), deviceSelector->getY(), layout.selectorWidth,
                                   AudioSettingsLayout::COMPACT_SELECTOR_HEIGHT);
}

// Sets colours on the components themselves, which take precedence over those of their look and
// feel. They are copies of the theme's values, so refreshThemeColours has to call this again.
void CompactAudioSettingsPanel::applyColours()
{
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    muteToggle.setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
    muteToggle.setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
    // The box outline, as on the selector's own toggles, so it shows on light themes too.
    muteToggle.setColour (juce::ToggleButton::tickDisabledColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x59));
}

void CompactAudioSettingsPanel::refreshThemeColours()
{
    applyColours();
    MobileScrollBarStyle::applyToViewport (viewport);
    // Updated before the selector's tree is walked, so the components repaint with the new
    // colours.
    compactLookAndFeel.refreshThemeColours();
    closeButton.refreshThemeColours();

    if (deviceSelector != nullptr)
    {
        // Walks the whole tree again, so controls the selector has created since the last walk are
        // covered too.
        applyLookAndFeelRecursively (deviceSelector.get(), &compactLookAndFeel);
        applyAudioSelectorThemeRecursively (deviceSelector.get());
    }

    repaint();
}

void CompactAudioSettingsPanel::localeChanged()
{
    // Off the message thread this queues the call and returns true, so nothing below touches a
    // component from the wrong thread.
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         // By the time the queued call runs the card may have been
                                         // taken out of its parent; it is then left alone.
                                         if (self.getParentComponent() != nullptr)
                                             self.localeChanged();
                                     }))
        return;

    auto& locale = LocaleManager::getInstance();
    titleLabel.setText (locale.getString ("audio_settings_title"), juce::dontSendNotification);

    const auto muteText = locale.getString ("mute_audio_input");

    // Skips the toggle's update when the text is the same in both languages.
    if (muteToggle.getButtonText() != muteText)
    {
        muteToggle.setButtonText (muteText);
        muteToggle.repaint();
    }

    repaint();
}

void CompactAudioSettingsPanel::muteInputStateChanged (bool isMuted)
{
    if (repostUnlessOnMessageThread (this, [isMuted] (auto& self) { self.muteInputStateChanged (isMuted); }))
        return;

    // Without a notification onClick does not run, so the window's own change is not sent back to
    // it.
    muteToggle.setToggleState (isMuted, juce::dontSendNotification);
}

//==============================================================================
void CompactAudioSettingsPanel::registerDemoTargets (TargetRegistry& registry, const DemoTargetIds& ids)
{
    // Kept as a plain pointer for later refreshes, so the registry must live as long as those can
    // run.
    demoRegistry = &registry;
    demoTargetIds = ids;

    if (ids.panelId.isNotEmpty())
        MobileDemoRegistration::registerPanel (
            registry, ids.panelId, this,
            "Adjust the standalone audio input, output, sample rate, and buffer size in the audio settings panel.");

    if (ids.closeButtonId.isNotEmpty())
    {
        RegisteredTarget target;
        target.component = &closeButton;
        target.kind = "button";
        target.description = "Close the audio settings panel.";
        // Goes through a real click, so the demo takes the same path as the user, onClick
        // included. The weak pointer covers a registry that still holds the action after the card
        // is gone.
        target.action = [safeButton = juce::Component::SafePointer<juce::Button> (&closeButton)]
        { postToMessageThread (safeButton, [] (juce::Button& button) { button.triggerClick(); }); };
        registry.registerTarget (ids.closeButtonId, target);
    }

    if (ids.muteInputId.isNotEmpty())
    {
        const juce::Component::SafePointer<CompactAudioSettingsPanel> safeThis (this);
        RegisteredTarget target;
        target.component = &muteToggle;
        target.kind = "toggle";
        target.description = "Mute or unmute the live audio input while configuring standalone audio devices.";
        // Yields an empty var once the card is gone, which differs from a false toggle state.
        target.valueGetter = [safeThis]
        { return safeThis != nullptr ? juce::var (safeThis->muteToggle.getToggleState()) : juce::var(); };
        target.valueSetter = [safeThis] (const juce::var& value)
        {
            if (safeThis == nullptr)
                return;

            // Moving the toggle silently skips onClick, so the window has to be told here, and is
            // told once.
            const auto muted = static_cast<bool> (value);
            safeThis->muteToggle.setToggleState (muted, juce::dontSendNotification);

            if (auto* window = CustomStandaloneFilterWindow::getInstanceRef())
                window->setMuteInput (muted);
        };
        registry.registerTarget (ids.muteInputId, target);
    }

    if (ids.viewportId.isNotEmpty())
        MobileDemoRegistration::registerPanel (registry, ids.viewportId, &viewport,
                                               "Scroll through the available standalone audio device settings when "
                                               "the compact panel content exceeds the visible area.");

    if (ids.deviceSelectorId.isNotEmpty())
        MobileDemoRegistration::registerPanel (
            registry, ids.deviceSelectorId, deviceSelector.get(),
            "Choose the active audio input, output, sample rate, and buffer size for the standalone app.");

    // The search goes by position, so a pass made before the selector is laid out may find no
    // combo box and register a fallback. The scheduled pass repeats the search.
    refreshDynamicAudioSettingTargets();
    scheduleDynamicDemoTargetRefresh();
}

// Ties each chooser's identifier to the combo box found for it. It can run repeatedly, since it
// starts from the stored identifiers and the selector's present tree.
void CompactAudioSettingsPanel::refreshDynamicAudioSettingTargets()
{
    if (demoRegistry == nullptr)
        return;

    static constexpr const char* OUTPUT_DESCRIPTION =
        "The output device chooser lives inside this audio settings panel. Open the panel and use it to pick where "
        "standalone audio is sent.";
    static constexpr const char* INPUT_DESCRIPTION =
        "The input device chooser lives inside this audio settings panel. Open the panel and use it to pick which "
        "live input feeds the standalone app.";
    static constexpr const char* RATE_DESCRIPTION =
        "The sample-rate chooser lives inside this audio settings panel. Open the panel to adjust the standalone "
        "audio engine sample rate.";
    static constexpr const char* BUFFER_DESCRIPTION =
        "The buffer-size chooser lives inside this audio settings panel. Open the panel to adjust latency and "
        "stability.";

    // Keys are normalised before the comparison, so "sample rate" and "samplerate" are the same
    // key. "buffer size" becomes "buffersize", which is also part of "audiobuffersize", so a label
    // "Audio buffer size:" matches either.
    const ChooserTarget choosers[] = {
        { &DemoTargetIds::outputDeviceId, { "output" }, OUTPUT_DESCRIPTION },
        { &DemoTargetIds::inputDeviceId, { "input" }, INPUT_DESCRIPTION },
        { &DemoTargetIds::sampleRateId, { "samplerate", "sample rate" }, RATE_DESCRIPTION },
        { &DemoTargetIds::bufferSizeId, { "audiobuffersize", "buffer size" }, BUFFER_DESCRIPTION },
    };

    for (const auto& chooser : choosers)
    {
        const auto& id = demoTargetIds.*(chooser.id);
        auto* found = findComboBoxForLabel (deviceSelector.get(), chooser.keys);

        if (id.isEmpty())
            continue;

        juce::Component* target = found;

        // Falls back to the whole selector when no label matches, for instance in a translated
        // interface, and to the card itself when there is no selector.
        if (target == nullptr)
            target = deviceSelector != nullptr ? static_cast<juce::Component*> (deviceSelector.get())
                                               : static_cast<juce::Component*> (this);

        MobileDemoRegistration::registerSemantic (*demoRegistry, id, target, chooser.description);
    }
}

void CompactAudioSettingsPanel::scheduleDynamicDemoTargetRefresh()
{
    // While one refresh is pending, further requests are folded into it.
    if (demoRegistry == nullptr || dynamicRefreshScheduled)
        return;

    dynamicRefreshScheduled = true;
    postToMessageThread (this,
                         [] (CompactAudioSettingsPanel& self)
                         {
                             // Cleared before the work, so a request made during the refresh is
                             // scheduled instead of lost.
                             self.dynamicRefreshScheduled = false;
                             self.refreshDynamicAudioSettingTargets();
                         });
}

//==============================================================================
void CompactAudioSettingsPanel::applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel)
{
    if (component == nullptr)
        return;

    component->setLookAndFeel (lookAndFeel);

    for (auto* child : component->getChildren())
        applyLookAndFeelRecursively (child, lookAndFeel);
}

// Each type test stands alone and the walk goes on into the children, so compound controls are
// coloured inside too, such as the text label within a combo box.
void CompactAudioSettingsPanel::applyAudioSelectorThemeRecursively (juce::Component* component)
{
    if (component == nullptr)
        return;

    if (auto* label = dynamic_cast<juce::Label*> (component))
        label->setColour (juce::Label::textColourId, TC::Text::PRIMARY);

    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (component))
    {
        toggle->setColour (juce::ToggleButton::textColourId, TC::Text::PRIMARY);
        toggle->setColour (juce::ToggleButton::tickColourId, TC::CorePalette::ACCENT_PINK);
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x59));
    }

    if (auto* combo = dynamic_cast<juce::ComboBox*> (component))
    {
        combo->setColour (juce::ComboBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
        combo->setColour (juce::ComboBox::textColourId, TC::Text::PRIMARY);
        combo->setColour (juce::ComboBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
        combo->setColour (juce::ComboBox::arrowColourId, TC::Text::PRIMARY);
        combo->setColour (juce::ComboBox::focusedOutlineColourId, TC::CorePalette::ACCENT_PINK);
    }

    if (auto* list = dynamic_cast<juce::ListBox*> (component))
    {
        list->setColour (juce::ListBox::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
        list->setColour (juce::ListBox::textColourId, TC::Text::PRIMARY);
        list->setColour (juce::ListBox::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    }

    if (auto* button = dynamic_cast<juce::TextButton*> (component))
    {
        button->setColour (juce::TextButton::buttonColourId, TC::CorePalette::DARK_PURPLE_BLACK);
        button->setColour (juce::TextButton::buttonOnColourId, TC::CorePalette::ACCENT_PINK);
        button->setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
    }

    if (auto* group = dynamic_cast<juce::GroupComponent*> (component))
    {
        group->setColour (juce::GroupComponent::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
        group->setColour (juce::GroupComponent::textColourId, TC::Text::PRIMARY);
    }

    component->repaint();

    for (auto* child : component->getChildren())
        applyAudioSelectorThemeRecursively (child);
}

// Appends depth first, each parent before its children, and leaves out the starting component. For
// children A (holding B) and C the order is A, B, C. The list is not cleared first.
void CompactAudioSettingsPanel::collectDescendants (juce::Component* component, juce::Array<juce::Component*>& list)
{
    if (component == nullptr)
        return;

    for (auto* child : component->getChildren())
    {
        list.add (child);
        collectDescendants (child, list);
    }
}

// Returns the first combo box in tree order whose nearest label contains one of the keys, or null.
// JUCE's selector gives no access to its combo boxes, so position and label text have to identify
// them.
juce::ComboBox* CompactAudioSettingsPanel::findComboBoxForLabel (juce::Component* root,
                                                                 std::initializer_list<const char*> keys)
{
    if (root == nullptr)
        return nullptr;

    juce::Array<juce::Component*> descendants;
    collectDescendants (root, descendants);

    juce::StringArray normalisedKeys;

    for (const auto* key : keys)
        normalisedKeys.add (normaliseKey (key));

    for (auto* component : descendants)
    {
        auto* combo = dynamic_cast<juce::ComboBox*> (component);

        if (combo == nullptr)
            continue;

        const auto comboBounds = boundsRelativeTo (*root, *combo);
        const auto comboCentre = comboBounds.getY() + comboBounds.getHeight() / 2;
        // Vertical reach grows with the box: one 30 px high accepts label centres up to 30 px
        // away, one 16 px high still 20.
        const auto reach = juce::jmax (MIN_CENTRE_DISTANCE, comboBounds.getHeight());

        juce::Label* nearest = nullptr;
        int bestScore = 0;

        for (auto* candidate : descendants)
        {
            auto* label = dynamic_cast<juce::Label*> (candidate);

            if (label == nullptr || label->getText().isEmpty())
                continue;

            const auto labelBounds = boundsRelativeTo (*root, *label);
            const auto labelCentre = labelBounds.getY() + labelBounds.getHeight() / 2;
            const auto centreDistance = std::abs (labelCentre - comboCentre);

            // With the combo box at x 100, a label may end at x 124 at most. This also rules out
            // the box's own text label, which ends well beyond that in a box of ordinary width.
            if (labelBounds.getRight() > comboBounds.getX() + LABEL_RIGHT_TOLERANCE || centreDistance > reach)
                continue;

            // Lower is better. For a box at x 100, a label level with it and ending at x 95 scores
            // 5; one 12 px lower and ending at x 90 scores 22.
            const auto score = centreDistance + std::abs (labelBounds.getRight() - comboBounds.getX());

            // The strict comparison lets the earlier label in tree order win a tie.
            if (nearest == nullptr || score < bestScore)
            {
                nearest = label;
                bestScore = score;
            }
        }

        if (nearest == nullptr)
            continue;

        // Only the nearest label is tested. If it does not match, the box is passed over even when
        // a label further off would.
        const auto labelText = normaliseKey (nearest->getText());

        for (const auto& key : normalisedKeys)
            if (labelText.contains (key))
                return combo;
    }

    return nullptr;
}
