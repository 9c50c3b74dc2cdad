/*
 * Builds, themes and tears down the standalone audio settings window. Opening it nests the pieces
 * from the inside out: device selector, content with the mute toggle, wrapper with its viewport,
 * then the dialog, which owns them all once launched. The components only point at the
 * look-and-feel, so teardown detaches and deletes them first and releases the look-and-feel last.
 * Demo registration runs after the build and finds the parts again through the component IDs set
 * in the constructors, so those strings are what ties the two steps together.
 */
#include "standalone/NativeAudioSettingsDialog.h"

#include "demo/LegacyDemoRegistration.h"
#include "demo/LegacyDemoTargetIds.h"
#include "demo/TargetRegistry.h"
#include "standalone/AudioSettingsLayout.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/TextCase.h"

namespace
{
namespace TC = TemplateConstantsV2;

constexpr float ITEM_FONT_HEIGHT = 14.0f;
constexpr float CLOSE_TEXT_FONT_HEIGHT = 11.0f;
constexpr float DIALOG_TITLE_FONT_HEIGHT = 18.0f;
constexpr AudioSelectorLookAndFeel::Metrics DIALOG_SELECTOR_METRICS { ITEM_FONT_HEIGHT, 8.0f, 7.0f, 15.0f, 7.5f };
constexpr int VIEWPORT_SCROLL_BAR_THICKNESS = 10;
// Doubles as the mark by which drawButtonBackground() and getTextButtonFont() recognise the close
// button: a button with this exact text gets the close look, whatever its role.
const juce::String CLOSE_BUTTON_TEXT ("X");

// The constructors below set these IDs, and registerDemoTargets() searches for the viewport,
// selector and mute IDs. A part whose ID is not set is silently left out of the registration.
const juce::String WRAPPER_ID ("demo.nativeAudio.wrapper");
const juce::String VIEWPORT_ID ("demo.nativeAudio.viewport");
const juce::String CONTENT_ID ("demo.nativeAudio.content");
const juce::String DEVICE_SELECTOR_ID ("demo.nativeAudio.deviceSelector");
const juce::String MUTE_INPUT_ID ("demo.nativeAudio.muteInput");

// Runs diagonally from the top left corner to the bottom right one, with a third colour half way.
// The end point is the given size, so the title bar and the window border each get the full colour
// range over their own area.
juce::ColourGradient frameGradient (float width, float height)
{
    juce::ColourGradient gradient (TC::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f, TC::CorePalette::ACCENT_PINK_LIGHT,
                                   width, height, false);
    gradient.addColour (0.5, TC::CorePalette::PURPLE_MAGENTA);
    return gradient;
}

/** Holds the look-and-feel until the timer fires, then lets it go. */
void deleteLookAndFeelAfterModalCleanup (std::shared_ptr<NativeAudioSettingsDialog::NativeAudioLookAndFeel> keep)
{
    // The callback holds the last reference once the pointer has moved into it, so the
    // look-and-feel dies with the callback after the delay. It is a shared pointer because the
    // timer stores a std::function, which needs a copyable callable; a captured unique_ptr would
    // not compile.
    juce::Timer::callAfterDelay (NativeAudioSettingsDialog::LOOK_AND_FEEL_RELEASE_DELAY_MS,
                                 [keep = std::move (keep)] { juce::ignoreUnused (keep); });
}
} // namespace

//==============================================================================
NativeAudioSettingsDialog::NativeAudioLookAndFeel::NativeAudioLookAndFeel()
    : AudioSelectorLookAndFeel (DIALOG_SELECTOR_METRICS)
{
}

// The constructor does not call this, so a new look-and-feel needs it once before use, as open()
// does. Colours are stored by value: after a theme change the table keeps the old ones until this
// runs again.
void NativeAudioSettingsDialog::NativeAudioLookAndFeel::applyThemeColours()
{
    // The shared selector colours go first, so that the settings below win wherever both use the
    // same colour ID.
    applySelectorColours ((juce::uint8) 0xF2);
    setColour (juce::ResizableWindow::backgroundColourId, TC::DialogOverlay::BACKGROUND);
    setColour (juce::ToggleButton::tickDisabledColourId, TC::GraphPalette::REF_DARK);
    setColour (juce::AlertWindow::backgroundColourId, TC::DialogOverlay::BACKGROUND);
    setColour (juce::AlertWindow::textColourId, TC::Text::PRIMARY);
    setColour (juce::AlertWindow::outlineColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::ScrollBar::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::ScrollBar::thumbColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::ScrollBar::trackColourId, TC::CorePalette::DARK_PURPLE_BLACK);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                                              const juce::Colour&, bool isHighlighted,
                                                                              bool isDown)
{
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    // The half-pixel inset puts the one-pixel outline on whole pixels: a button 28 wide gets
    // bounds from 0.5 to 27.5, and the stroke covers 0 to 28. The lower limit of zero keeps a
    // button without a size from getting a negative rectangle.
    const juce::Rectangle<float> bounds (0.5f, 0.5f, juce::jmax (0.0f, width - 1.0f), juce::jmax (0.0f, height - 1.0f));

    // The close button reacts to hovering alone; its pressed state is not drawn. The early return
    // keeps the pill below from being painted over it.
    if (button.getButtonText() == CLOSE_BUTTON_TEXT)
    {
        g.setColour (isHighlighted ? TC::Auth::CLOSE_BTN_BG_HOVER : TC::Auth::CLOSE_BTN_BG);
        g.fillRoundedRectangle (bounds, 12.0f);
        g.setColour (isHighlighted ? TC::Text::PRIMARY : TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xAA));
        g.drawRoundedRectangle (bounds, 12.0f, 1.0f);
        return;
    }

    // Pressed and toggled on look the same, and both come before hovering in the choice below,
    // since a button being pressed is normally highlighted too.
    const auto on = isDown || button.getToggleState();
    // The inset leaves room for the 1.4 outline, which reaches 0.7 beyond the pill and so ends 0.5
    // inside the button. For a height of 30 the pill is 27.6 high and the radius 14.5, more than
    // half of that, so the ends become full half circles.
    const auto pill = juce::Rectangle<float> (1.2f, 1.2f, width - 2.4f, height - 2.4f);
    const auto radius = (height - 1.0f) / 2.0f;

    // The same two pinks serve both active states; only the opacity differs, 0xE6 (about 90 %)
    // when on and 0xB2 (about 70 %) when hovered.
    if (on)
        g.setGradientFill (juce::ColourGradient (
            TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xE6), 0.5f, 0.5f,
            TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0xE6), width - 0.5f, height - 0.5f, false));
    else if (isHighlighted)
        g.setGradientFill (juce::ColourGradient (
            TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xB2), 0.5f, 0.5f,
            TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0xB2), width - 0.5f, height - 0.5f, false));
    else
        g.setColour (TC::CorePalette::DARK_PURPLE_BLACK);

    // Must come before the next gradient is set, because Graphics holds one fill at a time and the
    // outline's would replace the body's.
    g.fillRoundedRectangle (pill, radius);

    if (on)
        g.setGradientFill (juce::ColourGradient (TC::CorePalette::PURPLE_MEDIUM, 0.5f, 0.5f,
                                                 TC::CorePalette::PURPLE_VARIANT, width - 0.5f, height - 0.5f, false));
    else
        g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 0.5f, 0.5f,
                                                 TC::CorePalette::ACCENT_PINK, width - 0.5f, height - 0.5f, false));

    g.drawRoundedRectangle (pill, radius, 1.4f);
}

juce::Font NativeAudioSettingsDialog::NativeAudioLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    return AppFont::bold (button.getButtonText() == CLOSE_BUTTON_TEXT ? CLOSE_TEXT_FONT_HEIGHT : ITEM_FONT_HEIGHT);
}

// Paints the whole window area, not just its edge. Child components paint later and cover it, so
// the background and glow show where the content is transparent.
void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawResizableWindowBorder (juce::Graphics& g, int width,
                                                                                   int height,
                                                                                   const juce::BorderSize<int>&,
                                                                                   juce::ResizableWindow&)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRect (0.0f, 0.0f, w, h);

    g.setGradientFill (frameGradient (w, h));
    // The line thickens inwards from the given rectangle, so the frame takes up the second and
    // third pixel from each edge.
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f), 2.0f);

    const auto glow = TC::CorePalette::PURPLE_MAGENTA;
    // A radial glow around the window's centre, fading from 0x20 (about 12 % opacity) to nothing.
    // The distance between the two points is the radius, 0.6 times the height: 300 pixels for a
    // window 500 high, whatever its width.
    g.setGradientFill (juce::ColourGradient (glow.withAlpha ((juce::uint8) 0x20), w / 2.0f, h / 2.0f,
                                             glow.withAlpha ((juce::uint8) 0x00), w / 2.0f + 0.6f * h, h / 2.0f, true));
    g.fillRect (juce::Rectangle<float> (2.0f, 2.0f, w - 4.0f, h - 4.0f));
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window,
                                                                                    juce::Graphics& g, int width,
                                                                                    int height, int, int,
                                                                                    const juce::Image*, bool)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRect (0.0f, 0.0f, w, h);

    // The top, left and right edges are drawn but not the bottom one, so the bar reads as the
    // upper end of the window's frame.
    g.setGradientFill (frameGradient (w, h));
    g.fillRect (0.0f, 0.0f, w, 2.0f);
    g.fillRect (0.0f, 0.0f, 2.0f, h);
    g.fillRect (w - 2.0f, 0.0f, 2.0f, h);

    // The separator towards the content comes last and so crosses the lowest pixel of both side
    // strips.
    g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 0.0f, h - 1.0f,
                                             TC::CorePalette::ACCENT_PINK, w, h - 1.0f, false));
    g.fillRect (0.0f, h - 1.0f, w, 1.0f);

    g.setColour (TC::Text::PRIMARY);
    g.setFont (AppFont::bold (DIALOG_TITLE_FONT_HEIGHT));
    // Centred over the full bar, not within the title space JUCE passes in, so the close button
    // does not push the title off centre. A title that is too long ends in an ellipsis.
    g.drawText (window.getName(), juce::Rectangle<int> (0, 0, width, height), juce::Justification::centred, true);
}

juce::Button* NativeAudioSettingsDialog::NativeAudioLookAndFeel::createDocumentWindowButton (int buttonType)
{
    if (buttonType == juce::DocumentWindow::closeButton)
    {
        // A raw pointer because the DocumentWindow that asks for the button takes ownership of it.
        // The text selects the close look and font in the methods above.
        auto* button = new juce::TextButton (CLOSE_BUTTON_TEXT);
        button->setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
        return button;
    }

    return juce::LookAndFeel_V4::createDocumentWindowButton (buttonType);
}

void NativeAudioSettingsDialog::NativeAudioLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&,
                                                                                       int titleBarX, int titleBarY,
                                                                                       int titleBarW, int titleBarH,
                                                                                       juce::Button*, juce::Button*,
                                                                                       juce::Button* closeButton, bool)
{
    // Only the close button is placed, as a DialogWindow asks for no other. The pointer is null
    // for a window created without one.
    if (closeButton != nullptr)
        closeButton->setBounds (
            AudioSettingsLayout::layoutNativeCloseButton ({ titleBarX, titleBarY, titleBarW, titleBarH }));
}

//==============================================================================
NativeAudioSettingsDialog::AudioSettingsContent::AudioSettingsContent (
    std::unique_ptr<juce::AudioDeviceSelectorComponent> selector, bool initiallyMuted)
    : deviceSelector (std::move (selector))
{
    setComponentID (CONTENT_ID);

    // A null selector is accepted: the content then shows the mute toggle alone, and resized()
    // makes the same check.
    if (deviceSelector != nullptr)
    {
        deviceSelector->setComponentID (DEVICE_SELECTOR_ID);
        addAndMakeVisible (*deviceSelector);
    }

    muteToggle.setButtonText (LocaleManager::getInstance().getString ("mute_audio_input"));
    muteToggle.setComponentID (MUTE_INPUT_ID);
    // Shows the holder's present state without a notification, since displaying it is not a
    // request to change it.
    muteToggle.setToggleState (initiallyMuted, juce::dontSendNotification);
    // The window is looked up on each click instead of being captured, so the toggle keeps no
    // pointer to it. When there is none, the click changes only the toggle itself.
    muteToggle.onClick = [this]
    {
        if (auto* window = CustomStandaloneFilterWindow::getInstanceRef())
            window->setMuteInput (muteToggle.getToggleState());
    };
    addAndMakeVisible (muteToggle);
}

void NativeAudioSettingsDialog::AudioSettingsContent::resized()
{
    const auto layout = AudioSettingsLayout::layoutNativeContent (getWidth(), getHeight());
    muteToggle.setBounds (layout.muteToggle);

    if (deviceSelector != nullptr)
        deviceSelector->setBounds (layout.selector);
}

//==============================================================================
NativeAudioSettingsDialog::BorderedContentWrapper::BorderedContentWrapper (std::unique_ptr<juce::Component> owned,
                                                                           juce::AudioProcessorValueTreeState* state)
    : content (std::move (owned))
{
    setComponentID (WRAPPER_ID);

    if (state != nullptr)
    {
        // Without a parameter tree the background stays null, and paint() and resized() skip it.
        background = std::make_unique<DynamicBackgroundContainer> (*state, true);
        addAndMakeVisible (*background);
        background->toBack();
    }

    viewport.setComponentID (VIEWPORT_ID);
    // False leaves ownership with the content member. Were the viewport to delete the component as
    // well, it would be destroyed twice.
    viewport.setViewedComponent (content.get(), false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (VIEWPORT_SCROLL_BAR_THICKNESS);
    addAndMakeVisible (viewport);
}

NativeAudioSettingsDialog::BorderedContentWrapper::~BorderedContentWrapper()
{
    // Detaches the content while both objects still exist, so the teardown does not rest on the
    // order in which the members are declared.
    viewport.setViewedComponent (nullptr, false);
}

void NativeAudioSettingsDialog::BorderedContentWrapper::paint (juce::Graphics& g)
{
    // A component paints before its children, so this fill lies beneath the background and the
    // viewport. Without a background nothing is filled and the dialog's own frame and glow show
    // through.
    if (background != nullptr)
        g.fillAll (TC::WindowContainer::OVERLAY_BG);
}

void NativeAudioSettingsDialog::BorderedContentWrapper::resized()
{
    if (background != nullptr)
        background->setBounds (getLocalBounds());

    viewport.setBounds (AudioSettingsLayout::layoutNativeViewport (getWidth(), getHeight()));
}

//==============================================================================
void NativeAudioSettingsDialog::open (juce::Component& owner, juce::Component::SafePointer<juce::DialogWindow>& dialog,
                                      std::unique_ptr<NativeAudioLookAndFeel>& lookAndFeel,
                                      juce::AudioProcessorValueTreeState* state, TargetRegistry* registry)
{
    // Both the device manager and the mute state come from this window's plugin holder, so without
    // either there is nothing to build on and the dialog and look-and-feel are left as they were.
    auto* window = CustomStandaloneFilterWindow::getInstanceRef();

    if (window == nullptr || window->pluginHolder == nullptr)
        return;

    if (dialog != nullptr && dialog->isShowing())
    {
        dialog->toFront (true);
    }
    else
    {
        // The dialog still exists but no longer shows. It is taken down before its successor is
        // built, because the safe pointer can track only one dialog.
        if (dialog != nullptr)
            cleanup (dialog, lookAndFeel);

        // Null on the first call and after cleanup(), which gives the look-and-feel away. When the
        // previous dialog was deleted on its own, the existing one is reused with its colours,
        // which refreshThemeColours() keeps current even while no dialog is open.
        if (lookAndFeel == nullptr)
        {
            lookAndFeel = std::make_unique<NativeAudioLookAndFeel>();
            lookAndFeel->applyThemeColours();
        }

        auto& holder = *window->pluginHolder;
        // Zero to two input and zero to two output channels. The flags turn off MIDI inputs, the
        // MIDI output, and channels listed as stereo pairs; the last one keeps the sample rate and
        // buffer size in view instead of behind a button.
        auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (holder.deviceManager, 0, 2, 0, 2, false,
                                                                              false, false, false);
        selector->setSize (AudioSettingsLayout::NATIVE_SELECTOR_WIDTH, AudioSettingsLayout::NATIVE_SELECTOR_HEIGHT);
        applyLookAndFeelRecursively (selector.get(), lookAndFeel.get());

        // JUCE's selector then fits its own height; the content keeps the nominal size, so the
        // dialog does not change size with the device's options.
        auto content = std::make_unique<AudioSettingsContent> (std::move (selector),
                                                               static_cast<bool> (holder.shouldMuteInput.getValue()));
        content->setSize (AudioSettingsLayout::NATIVE_SELECTOR_WIDTH,
                          AudioSettingsLayout::NATIVE_SELECTOR_HEIGHT + AudioSettingsLayout::NATIVE_TOGGLE_AREA_HEIGHT);
        // This pass adds the content itself and its mute toggle; the selector, now a child, is
        // given the same pointer again.
        applyLookAndFeelRecursively (content.get(), lookAndFeel.get());

        // Read before the move on the next line, which leaves the content pointer null.
        const auto wrapperWidth = content->getWidth() + 2 * AudioSettingsLayout::NATIVE_WRAPPER_MARGIN;
        auto wrapper = std::make_unique<BorderedContentWrapper> (std::move (content), state);
        wrapper->setSize (wrapperWidth, AudioSettingsLayout::NATIVE_WRAPPER_HEIGHT);
        // Not recursive: the content below already has the look-and-feel, and the viewport
        // inherits it from the wrapper.
        wrapper->setLookAndFeel (lookAndFeel.get());

        juce::DialogWindow::LaunchOptions options;
        options.dialogTitle = LocaleManager::getInstance().getString ("audio_settings_title");
        options.dialogBackgroundColour = TC::DialogOverlay::BACKGROUND;
        // Ownership passes to the options and, at launch, to the dialog. Deleting the dialog
        // therefore deletes the wrapper, the content and the selector with it.
        options.content.setOwned (wrapper.release());
        options.escapeKeyTriggersCloseButton = true;
        // With a native title bar the system would draw the bar, and the title bar and close
        // button methods above would not be used.
        options.useNativeTitleBar = false;
        options.resizable = false;
        options.useBottomRightCornerResizer = false;
        // Returns at once while the dialog runs modally. The result goes into a safe pointer,
        // which turns null by itself when the dialog is deleted elsewhere.
        dialog = options.launchAsync();

        if (dialog != nullptr)
        {
            // DocumentWindow rebuilds its title bar buttons when its look-and-feel changes, and
            // this is how createDocumentWindowButton() comes to supply the "X".
            dialog->setLookAndFeel (lookAndFeel.get());
            // Colours set on the dialog itself outrank the look-and-feel's table, so the
            // controller's refreshThemeColours() has to set these two again.
            dialog->setColour (juce::ResizableWindow::backgroundColourId, TC::DialogOverlay::BACKGROUND);
            dialog->setColour (juce::DocumentWindow::textColourId, TC::Text::PRIMARY);
            // The options name no component to centre around, so the dialog is moved over the
            // owner's window here.
            dialog->centreAroundComponent (owner.getTopLevelComponent(), dialog->getWidth(), dialog->getHeight());
        }
    }

    // Reached after focusing as well as after building, so a dialog that is already open is
    // registered with the registry of the current call too.
    if (registry != nullptr && dialog != nullptr)
        registerDemoTargets (*registry, dialog.getComponent(), legacyDemoTargetIds());
}

void NativeAudioSettingsDialog::cleanup (juce::Component::SafePointer<juce::DialogWindow>& dialog,
                                         std::unique_ptr<NativeAudioLookAndFeel>& lookAndFeel)
{
    if (auto* component = dialog.getComponent())
    {
        // Closes every popup menu of the application, not just the dialog's, before the components
        // and the look-and-feel behind them go.
        juce::PopupMenu::dismissAllActiveMenus();

        if (auto* dialogWindow = dynamic_cast<juce::DialogWindow*> (component))
        {
            // Makes the components drop the look-and-feel before they are deleted. JUCE asserts in
            // debug builds when a look-and-feel is destroyed while something still refers to it.
            applyLookAndFeelRecursively (dialogWindow, nullptr);
            dialogWindow->exitModalState (0);
        }

        // The modal manager holds only a safe pointer: deleting the dialog here is safe.
        delete component;
    }

    dialog = nullptr;

    // Runs even when the dialog had already gone. The owner's pointer is null from here on, so an
    // open() within the delay creates a fresh look-and-feel instead of picking up the one about to
    // be deleted.
    if (lookAndFeel != nullptr)
        deleteLookAndFeelAfterModalCleanup (std::shared_ptr<NativeAudioLookAndFeel> (lookAndFeel.release()));
}

//==============================================================================
NativeAudioSettingsDialog::Controller::~Controller()
{
    // Does nothing when no dialog was ever opened. Otherwise the look-and-feel outlives the
    // controller, held by the timer callback alone.
    cleanup (dialog, lookAndFeel);
}

void NativeAudioSettingsDialog::Controller::open (juce::Component& owner, juce::AudioProcessorValueTreeState* state,
                                                  TargetRegistry* registry)
{
    // The qualification is needed: a plain open() would find this class's own method and hide the
    // static one.
    NativeAudioSettingsDialog::open (owner, dialog, lookAndFeel, state, registry);
}

void NativeAudioSettingsDialog::Controller::refreshThemeColours()
{
    // Before the first open() there is nothing to recolour; the look-and-feel will read the
    // palette when it is created.
    if (lookAndFeel == nullptr)
        return;

    lookAndFeel->refreshThemeColours();

    if (auto* window = dialog.getComponent())
    {
        window->setColour (juce::ResizableWindow::backgroundColourId, TC::DialogOverlay::BACKGROUND);
        window->setColour (juce::DocumentWindow::textColourId, TC::Text::PRIMARY);
        // Also reaches children that were added after the dialog was built.
        applyLookAndFeelRecursively (window, lookAndFeel.get());
        // Changing a look-and-feel's colour table redraws nothing by itself, so the repaint brings
        // the new colours to the screen.
        window->repaint();
    }
}

std::unique_ptr<AudioSettingsDialogController> NativeAudioSettingsDialog::createController()
{
    return std::make_unique<Controller>();
}

//==============================================================================
void NativeAudioSettingsDialog::applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel)
{
    if (component == nullptr)
        return;

    component->setLookAndFeel (lookAndFeel);
    // A copy, not a reference: setting a look-and-feel notifies the component, whose reaction may
    // add or remove children and would alter the list during the loop.
    const auto children = component->getChildren();

    for (auto* child : children)
        if (child->getParentComponent() == component)
            applyLookAndFeelRecursively (child, lookAndFeel);
}

juce::Component* NativeAudioSettingsDialog::findChildByComponentId (juce::Component* root,
                                                                    const juce::String& componentId)
{
    if (root == nullptr)
        return nullptr;

    // Components have an empty ID by default, so a search for an empty string would return the
    // first one without an ID, often the root itself.
    if (root->getComponentID() == componentId)
        return root;

    for (auto* child : root->getChildren())
        if (auto* found = findChildByComponentId (child, componentId))
            return found;

    return nullptr;
}

void NativeAudioSettingsDialog::registerSemanticTarget (TargetRegistry& registry, const juce::String& id,
                                                        juce::Component* component, const juce::String& description)
{
    if (id.isEmpty())
        return;

    // The target carries no getter or setter: it points at a component and describes it, but
    // offers no value to read or change.
    RegisteredTarget target;
    target.component = component;
    target.kind = "semantic";
    target.description = description;
    registry.registerTarget (id, target);
}

void NativeAudioSettingsDialog::registerDemoTargets (TargetRegistry& registry, juce::DialogWindow* dialog,
                                                     const DemoTargetIds& ids)
{
    if (dialog == nullptr)
        return;

    // Each identifier is checked separately, so a caller can leave some empty and still have the
    // other parts registered.
    if (ids.dialogId.isNotEmpty())
        LegacyDemoRegistration::registerPanel (registry, ids.dialogId, dialog, {});

    if (auto* viewport = findChildByComponentId (dialog, VIEWPORT_ID);
        viewport != nullptr && ids.viewportId.isNotEmpty())
        LegacyDemoRegistration::registerPanel (registry, ids.viewportId, viewport, {});

    if (auto* selector = findChildByComponentId (dialog, DEVICE_SELECTOR_ID))
    {
        if (ids.deviceSelectorId.isNotEmpty())
            LegacyDemoRegistration::registerPanel (registry, ids.deviceSelectorId, selector, {});

        // These four targets share the whole selector as their component, because JUCE keeps the
        // individual choosers inside it private. Only the identifier and the description tell them
        // apart.
        registerSemanticTarget (registry, ids.outputDeviceId, selector,
                                "The output device chooser lives inside this native audio settings dialog. Open the "
                                "dialog and use it to choose where standalone audio is sent.");
        registerSemanticTarget (registry, ids.inputDeviceId, selector,
                                "The input device chooser lives inside this native audio settings dialog. Open the "
                                "dialog and use it to choose which live input feeds the standalone app.");
        registerSemanticTarget (registry, ids.sampleRateId, selector,
                                "The sample-rate chooser lives inside this native audio settings dialog. Open the "
                                "dialog to adjust the standalone audio engine sample rate.");
        registerSemanticTarget (registry, ids.bufferSizeId, selector,
                                "The buffer-size chooser lives inside this native audio settings dialog. Open the "
                                "dialog to adjust latency and stability.");
    }

    // A cast of null gives null, so the check below covers both a missing component and one of
    // another type.
    auto* toggle = dynamic_cast<juce::ToggleButton*> (findChildByComponentId (dialog, MUTE_INPUT_ID));

    if (toggle == nullptr || ids.muteInputId.isEmpty())
        return;

    // The registry may keep the two callbacks longer than the dialog lives. With a safe pointer
    // they find null after its deletion, where a raw one would dangle.
    const juce::Component::SafePointer<juce::ToggleButton> safeToggle (toggle);
    RegisteredTarget target;
    target.component = toggle;
    target.kind = "toggle";
    target.description = "Mute or unmute the live audio input while configuring standalone audio devices.";
    // Gives 1.0 for muted and 0.0 for not muted; an empty var means that the toggle no longer
    // exists.
    target.valueGetter = [safeToggle]
    { return safeToggle != nullptr ? juce::var (safeToggle->getToggleState() ? 1.0 : 0.0) : juce::var(); };
    target.valueSetter = [safeToggle] (const juce::var& value)
    {
        // Values above 0.5 mean on, so 0.5 itself is off. A click flips the state, hence the
        // comparison: 1.0 on a toggle that is already on must not switch it off. Clicking instead
        // of setting the state runs onClick, which passes the change on to the window.
        // triggerClick() is asynchronous, so the getter can still report the old value right
        // afterwards.
        if (safeToggle != nullptr && safeToggle->getToggleState() != (static_cast<double> (value) > 0.5))
            safeToggle->triggerClick();
    };
    registry.registerTarget (ids.muteInputId, target);
}

NativeAudioSettingsDialog::DemoTargetIds NativeAudioSettingsDialog::legacyDemoTargetIds()
{
    // Filled by position, so the order must match the fields of DemoTargetIds. Every field is a
    // string, and two swapped entries would compile and register parts under each other's
    // identifiers.
    return { LegacyDemoTargetIds::Panel::nativeAudioSettingsDialog,
             LegacyDemoTargetIds::Panel::nativeAudioSettingsViewport,
             LegacyDemoTargetIds::Panel::nativeAudioSettingsDeviceSelector,
             LegacyDemoTargetIds::Control::nativeAudioSettingsMuteInput,
             LegacyDemoTargetIds::Control::nativeAudioSettingsOutputDevice,
             LegacyDemoTargetIds::Control::nativeAudioSettingsInputDevice,
             LegacyDemoTargetIds::Control::nativeAudioSettingsSampleRate,
             LegacyDemoTargetIds::Control::nativeAudioSettingsBufferSize };
}
