#include "standalone/CustomStandaloneFilterWindow.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "standalone/StandaloneStateFiles.h"
#include "standalone/StandaloneWindowPlacement.h"
#include "standalone/X11SizeHints.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr int OPTIONS_BUTTON_X_PX = 8;
constexpr int OPTIONS_BUTTON_Y_PX = 6;
constexpr int OPTIONS_BUTTON_WIDTH_PX = 60;
constexpr int OPTIONS_BUTTON_TITLE_MARGIN_PX = 8;

enum MenuItem
{
    AUDIO_SETTINGS_ITEM = 1,
    SAVE_STATE_ITEM = 2,
    LOAD_STATE_ITEM = 3,
    RESET_STATE_ITEM = 4
};

const juce::Identifier WINDOW_X_ATTRIBUTE ("windowX");
const juce::Identifier WINDOW_Y_ATTRIBUTE ("windowY");

std::optional<juce::Point<int>> readSavedPosition()
{
    const auto root = StandaloneStateFiles::readRootElement (StandaloneStateFiles::getWindowStateFile());

    if (root == nullptr)
        return std::nullopt;

    const auto readCoordinate = [&root] (const juce::Identifier& name)
    {
        return root->hasAttribute (name) ? StandaloneStateFiles::parseLeadingInteger (root->getStringAttribute (name))
                                         : StandaloneWindowPlacement::NO_POSITION;
    };

    return juce::Point<int> { readCoordinate (WINDOW_X_ATTRIBUTE), readCoordinate (WINDOW_Y_ATTRIBUTE) };
}

/** The window manager's frame around the peer's window as far as the peer knows it; none without
    a window manager, or before the window is shown. */
juce::BorderSize<int> knownFrameOf (const juce::ComponentPeer* peer)
{
    if (peer != nullptr)
        if (const auto frame = peer->getFrameSizeIfPresent())
            return *frame;

    return {};
}
} // namespace

CustomStandaloneFilterWindow*& CustomStandaloneFilterWindow::getInstanceRef()
{
    static CustomStandaloneFilterWindow* instance = nullptr;
    return instance;
}

CustomStandaloneFilterWindow::CustomStandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour)
    : juce::DocumentWindow (title, backgroundColour,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false)
{
    getInstanceRef() = this;
    MuteInputSource::setCurrent (this);

    pluginHolder = std::make_unique<CustomStandalonePluginHolder>();
    setConstrainer (&editorConstrainer);

    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);

    Component::addAndMakeVisible (optionsButton);
    optionsButton.addListener (this);
    optionsButton.setTriggeredOnMouseDown (true);

    // The window reaches the desktop only once it has its native title bar, its size and its
    // place. A window resized after being shown would be moved by the size of its frame whenever
    // the resize reached the window system before the window manager's placement came back.
    setUsingNativeTitleBar (true);
    setEditorContent();
    placeWindow();

    if (auto* processor = pluginHolder->processor.get())
        if (auto* editor = processor->getActiveEditor())
            setResizable (editor->isResizable(), false);

    // The window system learns the size limits only once the window manager has placed the
    // window (timerCallback); until then the peer holds none (withholdLimitsUntilPlaced).
    addToDesktop();
    setVisible (true);
    positionWhenShown = getPosition();
    startTimer (PLACEMENT_POLL_MS);
}

CustomStandaloneFilterWindow::~CustomStandaloneFilterWindow()
{
    stopTimer();
    saveWindowPosition();

    if (pluginHolder != nullptr)
    {
        pluginHolder->savePluginState();
        pluginHolder->releaseProcessor();
        deleteEditorContent();
        pluginHolder.reset();
    }

    if (MuteInputSource::getCurrent() == this)
        MuteInputSource::setCurrent (nullptr);

    getInstanceRef() = nullptr;
}

//==============================================================================
void CustomStandaloneFilterWindow::setEditorContent()
{
    auto* processor = pluginHolder->processor.get();

    if (processor == nullptr)
        return;

    juce::AudioProcessorEditor* editor = nullptr;

    if (processor->hasEditor())
        editor = processor->createEditorIfNeeded();
    else
        editor = new juce::GenericAudioProcessorEditor (*processor);

    if (editor != nullptr)
        setContentOwned (editor, true);

    editorConstrainer.followEditor();
}

void CustomStandaloneFilterWindow::deleteEditorContent()
{
    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent()))
        if (pluginHolder != nullptr && pluginHolder->processor != nullptr)
            pluginHolder->processor->editorBeingDeleted (editor);

    clearContentComponent();
}

void CustomStandaloneFilterWindow::placeWindow()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    std::vector<StandaloneWindowPlacement::DisplayArea> areas;

    for (const auto& display : displays.displays)
        areas.push_back ({ display.totalArea, display.userArea });

    juce::Rectangle<int> primaryUserArea;

    if (const auto* primary = displays.getPrimaryDisplay())
        primaryUserArea = primary->userArea;

    // Without displays the file is not even read: there is nothing to place the window on.
    const auto saved = areas.empty() ? std::nullopt : readSavedPosition();
    const auto position = StandaloneWindowPlacement::computePosition (areas, primaryUserArea, saved, width, height);

    // The position is that of the window manager's frame (see saveWindowPosition). A frame the
    // peer already knows of is added back: the window system takes it off again when it asks for
    // the position, while the frame of a window not yet shown lands where it is asked for.
    const auto frame = knownFrameOf (getPeer());
    const juce::Rectangle<int> bounds (position.x + frame.getLeft(), position.y + frame.getTop(), width, height);
    requestedCorner = position;

    if (auto* windowConstrainer = getConstrainer())
        windowConstrainer->setBoundsForComponent (this, bounds, false, false, false, false);
    else
        setBounds (bounds);
}

void CustomStandaloneFilterWindow::saveWindowPosition()
{
    // A window that never reached the desktop has no position worth keeping.
    auto* peer = getPeer();

    if (peer == nullptr)
        return;

    // Saved is the top-left corner of the window manager's frame around the window, which is what
    // a new window's requested position places. Saving the corner of the content instead would
    // move the window by the frame's size on every start.
    // A window closed before its placement came back is saved where it was asked to go.
    const auto corner = StandaloneWindowPlacement::savedFrameCorner (getPosition(), knownFrameOf (peer),
                                                                     positionWhenShown, requestedCorner, placementSeen);
    const auto file = StandaloneStateFiles::getWindowStateFile();
    auto root = StandaloneStateFiles::readRootElementOrCreate (file, StandaloneStateFiles::WINDOW_STATE_TAG);
    root->setAttribute (WINDOW_X_ATTRIBUTE, corner.x);
    root->setAttribute (WINDOW_Y_ATTRIBUTE, corner.y);
    StandaloneStateFiles::writeElement (*root, file);
}

//==============================================================================
bool CustomStandaloneFilterWindow::isInputMuted() const
{
    return pluginHolder != nullptr && static_cast<bool> (pluginHolder->shouldMuteInput.getValue());
}

void CustomStandaloneFilterWindow::setMuteInput (bool shouldMute)
{
    if (pluginHolder == nullptr)
        return;

    const auto wasMuted = static_cast<bool> (pluginHolder->shouldMuteInput.getValue());
    pluginHolder->shouldMuteInput = shouldMute;

    if (wasMuted != shouldMute)
        notifyMuteInputListeners (shouldMute);
}

void CustomStandaloneFilterWindow::notifyMuteInputListeners (bool isMuted)
{
    juce::Array<MuteInputListener*> listeners;
    {
        const std::scoped_lock lock (muteListenersLock);
        listeners = muteListeners;
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        for (auto* listener : listeners)
            listener->muteInputStateChanged (isMuted);

        return;
    }

    postToMessageThread (this,
                         [listeners, isMuted] (CustomStandaloneFilterWindow& self)
                         {
                             for (auto* listener : listeners)
                             {
                                 bool stillRegistered = false;
                                 {
                                     const std::scoped_lock lock (self.muteListenersLock);
                                     stillRegistered = self.muteListeners.contains (listener);
                                 }

                                 if (stillRegistered)
                                     listener->muteInputStateChanged (isMuted);
                             }
                         });
}

//==============================================================================
void CustomStandaloneFilterWindow::EditorBoundsConstrainer::followEditor()
{
    auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (window.getContentComponent());
    auto* limits = editor != nullptr ? editor->getConstrainer() : nullptr;

    if (limits == nullptr)
        return;

    // JUCE holds a window's limits as sizes of its frame: it adds the window manager's frame to the
    // bounds it checks and takes it off the limits it hands to the window manager. So the frame
    // (the title bar above all) belongs in the limits, or the window manager lets the editor shrink
    // below its minimum by the frame's size.
    auto* peer = window.getPeer();
    const auto border = window.getContentComponentBorder();
    const auto frame = knownFrameOf (peer);
    const auto width = border.getLeftAndRight() + frame.getLeftAndRight();
    const auto height = border.getTopAndBottom() + frame.getTopAndBottom();
    const juce::Point<int> minimum (limits->getMinimumWidth() + width, limits->getMinimumHeight() + height);
    const juce::Point<int> maximum (limits->getMaximumWidth() + width, limits->getMaximumHeight() + height);

    if (minimum == juce::Point<int> (getMinimumWidth(), getMinimumHeight())
        && maximum == juce::Point<int> (getMaximumWidth(), getMaximumHeight()))
        return;

    setSizeLimits (minimum.x, minimum.y, maximum.x, maximum.y);

    // JUCE hands the limits to the window manager only when the window next moves or resizes, and
    // the frame becomes known after the move that placed the window: until a further move the
    // window manager would keep the limits without the frame. Once the peer holds the limits
    // (see timerCallback), new ones go over at once, as JUCE computes them for a resizable window.
    if (peer != nullptr && peer->getConstrainer() == this
        && (peer->getStyleFlags() & juce::ComponentPeer::windowIsResizable) != 0)
    {
        const auto scale = peer->getPlatformScaleFactor();
        const auto physical = [scale] (int size, int frameSize) { return (int) (scale * size) - frameSize; };
        X11SizeHints::setSizeLimits (peer->getNativeHandle(), physical (minimum.x, frame.getLeftAndRight()),
                                     physical (minimum.y, frame.getTopAndBottom()),
                                     physical (maximum.x, frame.getLeftAndRight()),
                                     physical (maximum.y, frame.getTopAndBottom()));
    }
}

void CustomStandaloneFilterWindow::EditorBoundsConstrainer::checkBounds (
    juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds, const juce::Rectangle<int>& limits,
    bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    // The editor's limits change with its view and display: read them at every check.
    followEditor();
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                                   isStretchingBottom, isStretchingRight);
}

void CustomStandaloneFilterWindow::timerCallback()
{
    auto* peer = getPeer();

    if (peer == nullptr)
    {
        stopTimer();
        return;
    }

    // The window manager has placed the window once it has put a frame around it, which moves
    // the window's content away from where it was shown. A frame can be known before that (it is
    // announced on request), so the move counts. Without a window manager neither comes; the
    // limits are handed over after a while all the same.
    const auto frame = knownFrameOf (peer);
    const auto framed = frame.getTopAndBottom() > 0 || frame.getLeftAndRight() > 0;
    const auto placed = framed && getPosition() != positionWhenShown;

    placementSeen = placementSeen || placed;

    if (placed || ++placementPolls >= MAX_PLACEMENT_POLLS)
    {
        stopTimer();
        limitsHandedOver = true;
        peer->setConstrainer (getConstrainer());
        editorConstrainer.followEditor(); // with the frame, now known
    }
}

void CustomStandaloneFilterWindow::withholdLimitsUntilPlaced()
{
    // JUCE gives the window's constrainer to its peer whenever the window is shown, moved, resized
    // or restyled, and the peer rewrites the size hints from it, less the frame it knows of, at
    // every event from the window manager. Before the placement that costs twice: hints rewritten
    // then lose the position asked for, and the window manager announces the frame before its
    // placement comes back, so limits that do not hold the frame yet would reach it smaller by
    // the frame, and it would shrink a window saved at the largest size to fit them. Until the
    // limits are handed over with the frame in them, the peer holds none.
    if (limitsHandedOver)
        return;

    if (auto* peer = getPeer())
        peer->setConstrainer (nullptr);
}

void CustomStandaloneFilterWindow::moved()
{
    juce::DocumentWindow::moved();
    withholdLimitsUntilPlaced();
}

void CustomStandaloneFilterWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    withholdLimitsUntilPlaced();
}

void CustomStandaloneFilterWindow::lookAndFeelChanged()
{
    // Also reached when the window is first shown, through parentHierarchyChanged.
    juce::DocumentWindow::lookAndFeelChanged();
    withholdLimitsUntilPlaced();
}

void CustomStandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    withholdLimitsUntilPlaced();
    editorConstrainer.followEditor();
    optionsButton.setBounds (OPTIONS_BUTTON_X_PX, OPTIONS_BUTTON_Y_PX, OPTIONS_BUTTON_WIDTH_PX,
                             std::max (0, getTitleBarHeight() - OPTIONS_BUTTON_TITLE_MARGIN_PX));
}

void CustomStandaloneFilterWindow::closeButtonPressed()
{
    if (pluginHolder != nullptr)
        pluginHolder->savePluginState();

    juce::MessageManager::getInstance()->stopDispatchLoop();
}

void CustomStandaloneFilterWindow::buttonClicked (juce::Button*)
{
    juce::PopupMenu menu;
    menu.addItem (AUDIO_SETTINGS_ITEM, juce::translate ("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem (SAVE_STATE_ITEM, juce::translate ("Save current state..."));
    menu.addItem (LOAD_STATE_ITEM, juce::translate ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (RESET_STATE_ITEM, juce::translate ("Reset to default state"));

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&optionsButton),
                        [safeThis = juce::Component::SafePointer<CustomStandaloneFilterWindow> (this)] (int result)
                        {
                            if (safeThis == nullptr || safeThis->pluginHolder == nullptr)
                                return;

                            switch (result)
                            {
                                case AUDIO_SETTINGS_ITEM: safeThis->pluginHolder->openAudioSettingsDialog(); break;
                                case SAVE_STATE_ITEM: safeThis->pluginHolder->askUserToSaveState(); break;
                                case LOAD_STATE_ITEM: safeThis->pluginHolder->askUserToLoadState(); break;
                                case RESET_STATE_ITEM: safeThis->restoreDefaultState(); break;
                                default: break;
                            }
                        });
}

void CustomStandaloneFilterWindow::restoreDefaultState()
{
    if (pluginHolder == nullptr)
        return;

    pluginHolder->releaseProcessor();
    deleteEditorContent();
    pluginHolder->releaseProcessor();

    std::unique_ptr<VESKLimiterAudioProcessor> old;
    {
        const std::scoped_lock lock (pluginHolder->audioLock);
        old = std::move (pluginHolder->processor);
    }
    old.reset();

    StandaloneStateFiles::getPluginStateFile().deleteFile();

    pluginHolder->createProcessor();

    // Keep the top-left corner: the new editor may have another size.
    const auto topLeft = getPosition();
    setEditorContent();
    setTopLeftPosition (topLeft);

    pluginHolder->prepareForCurrentDevice();
}
