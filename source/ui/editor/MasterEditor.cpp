/*
 * Runs the plugin window: builds and swaps its views, sets the resize limits and keeps sizes in
 * the processor's state tree. A switch ends in performViewSwitch on the message thread, which
 * stores the old view's size, changes activeView, deletes the old view and builds the new one. The
 * saved main size is read on opening, at the first layout pass and on return from blackout, while
 * resized arms the delayed write. Until runInitialLayoutSync sets initialLayoutDone, no size is
 * written.
 */
#include "ui/editor/MasterEditor.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeAutoSwitcher.h"
#include "theme/ThemeManager.h"
#include "ui/editor/EditorSizeRules.h"
#include "ui/graphs/ChildWindowHelper.h"

#include <cmath>
#include <limits>

juce::Component::SafePointer<juce::Component> pluginEditorRef;

namespace
{
const juce::Identifier MAIN_VIEW_WIDTH_KEY ("ui_editor_main_w");
const juce::Identifier MAIN_VIEW_HEIGHT_KEY ("ui_editor_main_h");
const juce::Identifier BLACKOUT_WIDTH_KEY ("ui_editor_blackout_w");
const juce::Identifier BLACKOUT_HEIGHT_KEY ("ui_editor_blackout_h");

constexpr int WAKE_BUTTON_WIDTH = 64;
constexpr int WAKE_BUTTON_HEIGHT = 28;
// Both offsets run from the window's far edges to the button's top left corner, so the gap left
// beside it is smaller: 144 - 64 = 80 px on the right and 108 - 28 = 80 px below.
constexpr int WAKE_BUTTON_RIGHT_OFFSET = 144;
constexpr int WAKE_BUTTON_BOTTOM_OFFSET = 108;

/** A saved size in pixels, or 0 for what cannot be one: a stored number need not be finite, and
    converting such a double to int is undefined. */
int savedPixels (const juce::var& value)
{
    // A property that was never saved is a void var, which converts to 0.0 and so gives 0. A
    // fraction is cut: 812.7 gives 812.
    const auto number = (double) value;
    return std::isfinite (number) && std::abs (number) < (double) std::numeric_limits<int>::max() ? (int) number : 0;
}

/** Keeps a size on the display the component is on (or raises it to the minimum without one). */
void clampEditorSizeToDisplay (const juce::Component* component, int& width, int& height, int minWidth, int minHeight)
{
    const auto display = EditorSizeRules::displayForComponent (component);
    const auto clamped =
        EditorSizeRules::clampToDisplay (display ? &*display : nullptr, { width, height }, { minWidth, minHeight });
    width = clamped.width;
    height = clamped.height;
}

/** The blackout view: a dark, opaque screen with a single WAKE button in its lower right. */
class ExtractedProductBlackoutOverlay : public juce::Component
{
public:
    ExtractedProductBlackoutOverlay()
    {
        setOpaque (true);
        wakeButton.setButtonText ("WAKE");
        wakeButton.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::CorePalette::DARK_CONTROL);
        wakeButton.setColour (juce::TextButton::textColourOffId, TemplateConstantsV2::GraphPalette::BORDER_GRAY);
        wakeButton.onClick = [this]
        {
            if (onWake != nullptr)
                onWake();
        };
        addAndMakeVisible (wakeButton);
    }

    ~ExtractedProductBlackoutOverlay() override = default;

    void paint (juce::Graphics& g) override { g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG); }

    void resized() override
    {
        wakeButton.setBounds (getWidth() - WAKE_BUTTON_RIGHT_OFFSET, getHeight() - WAKE_BUTTON_BOTTOM_OFFSET,
                              WAKE_BUTTON_WIDTH, WAKE_BUTTON_HEIGHT);
    }

    std::function<void()> onWake;
    juce::TextButton wakeButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExtractedProductBlackoutOverlay)
};
} // namespace

//==============================================================================
MasterEditor::MasterEditor (VESKLimiterAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse)
    , ownerProcessor (processorToUse)
{
    pluginEditorRef = this;

    // The first editor of the process restores the theme; later ones take the process's theme.
    Theme::ThemeManager::getInstance().prepareEditorState (ownerProcessor.parameters.state);
    ThemeAutoSwitcher::getInstance().attach (ownerProcessor.parameters);
    Theme::ThemeManager::getInstance().addEditorRoot (*this);

    activeView.exchange ((int) ActiveView::main);
    setResizable (true, true);
    applyViewResizeLimits();

    mainEditor = std::make_unique<VESKLimiterAudioProcessorEditorV2> (ownerProcessor, ownerProcessor.parameters);
    addAndMakeVisible (*mainEditor);

    applyViewResizeLimits();
    restoreSavedMainSize();
    // restoreSavedMainSize skips setSize when the size already matches, so the view gets its
    // bounds here in either case.
    mainEditor->setBounds (0, 0, getWidth(), getHeight());

    scheduleInitialLayoutSync();
}

MasterEditor::~MasterEditor()
{
    auto& switcher = ThemeAutoSwitcher::getInstance();

    // A newer editor may have attached its own parameters meanwhile, and its attachment must
    // survive this one's end. The check on pluginEditorRef below follows the same rule.
    if (switcher.getAttachedParameters() == &ownerProcessor.parameters)
        switcher.detachInternal();

    Theme::ThemeManager::getInstance().removeEditorRoot (*this);
    ChildWindowHelper::detachChildWindowsForParent (this);

    if (pluginEditorRef.getComponent() == this)
        pluginEditorRef = nullptr;

    // Deleted here, the views go while all members are alive. Left to member destruction they
    // would go after sizeWrite and initialLayoutDone, which are declared later, and isSizeChosen
    // reads the latter.
    blackoutView.reset();
    mainEditor.reset();
}

//==============================================================================
void MasterEditor::switchToMain()
{
    // On the message thread the switch is complete when this returns, and the outgoing view is
    // gone. A caller that belongs to that view must therefore post the call, as the WAKE handler
    // does.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        performViewSwitch (ActiveView::main);
        return;
    }

    postToMessageThread (this, [] (auto& self) { self.performViewSwitch (ActiveView::main); });
}

void MasterEditor::switchToBlackout()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        performViewSwitch (ActiveView::blackout);
        return;
    }

    postToMessageThread (this, [] (auto& self) { self.performViewSwitch (ActiveView::blackout); });
}

// Blackout takes over the window at its current size, while main goes back to its saved size. With
// main at 1200 x 800, blackout dragged to 900 x 600 and then WAKE, the window returns to 1200 x
// 800 if that size is accepted and fits the display.
void MasterEditor::performViewSwitch (ActiveView view)
{
    if (view == ActiveView::blackout)
    {
        if (getActiveView() == ActiveView::blackout && blackoutView != nullptr)
            return;

        // Must come before activeView changes, since persistCurrentViewSize picks the keys by the
        // active view: one line later the main size would land under the blackout keys. It also
        // writes at once, without the delay.
        persistCurrentViewSize();
        activeView.exchange ((int) ActiveView::blackout);
        mainEditor.reset();

        if (blackoutView != nullptr)
        {
            blackoutView->setVisible (true);
        }
        else
        {
            auto overlay = std::make_unique<ExtractedProductBlackoutOverlay>();

            // The switch deletes the overlay and its button: it runs after the click, never inside it.
            overlay->onWake = [safeThis = juce::Component::SafePointer<MasterEditor> (this)]
            { postToMessageThread (safeThis, [] (MasterEditor& editor) { editor.switchToMain(); }); };

            blackoutView = std::move (overlay);
            addAndMakeVisible (*blackoutView);
        }

        // The window keeps its size; only the limits change.
        applyViewResizeLimits();
        blackoutView->setBounds (0, 0, getWidth(), getHeight());
        blackoutView->toFront (false);
        resized();
        repaint();
        return;
    }

    if (getActiveView() == ActiveView::main && mainEditor != nullptr)
        return;

    persistCurrentViewSize();
    activeView.exchange ((int) ActiveView::main);
    blackoutView.reset();

    if (mainEditor != nullptr)
    {
        mainEditor->setVisible (true);
    }
    else
    {
        // Everything the main view shows comes from the parameters and state properties.
        mainEditor = std::make_unique<VESKLimiterAudioProcessorEditorV2> (ownerProcessor, ownerProcessor.parameters);
        addAndMakeVisible (*mainEditor);
    }

    applyViewResizeLimits();
    // Comes after the limits, because setResizeLimits can itself resize the window to fit them,
    // and the saved size has to be the last one applied.
    restoreSavedMainSize();
    // A new main view has no bounds yet, and restoreSavedMainSize triggers no layout when the size
    // stays the same.
    resized();
    repaint();
}

//==============================================================================
void MasterEditor::applyViewResizeLimits()
{
    const auto display = EditorSizeRules::displayForComponent (this);
    const auto limits =
        EditorSizeRules::viewLimits (getActiveView() == ActiveView::blackout, display ? &*display : nullptr);
    setResizeLimits (limits.minimum.width, limits.minimum.height, limits.maximum.width, limits.maximum.height);
}

// Leaves width and height untouched when the saved pair is not accepted, so callers fill in their
// defaults first. The pair is taken or dropped as a whole, never one number alone.
void MasterEditor::getSavedSizeForView (ActiveView, int& width, int& height) const
{
    const auto& state = ownerProcessor.parameters.state;
    const auto savedWidth = savedPixels (state.getProperty (MAIN_VIEW_WIDTH_KEY));
    const auto savedHeight = savedPixels (state.getProperty (MAIN_VIEW_HEIGHT_KEY));

    if (EditorSizeRules::isAcceptedSavedMainSize (savedWidth, savedHeight))
    {
        width = savedWidth;
        height = savedHeight;
    }
}

void MasterEditor::restoreSavedMainSize()
{
    // The default stands unless an accepted saved size replaces it; the clamp then fits either to
    // the display. After the first layout pass a size cut down by the clamp is written back like
    // any other and replaces the saved one.
    auto width = EditorSizeRules::DEFAULT_WIDTH;
    auto height = EditorSizeRules::DEFAULT_HEIGHT;
    getSavedSizeForView (ActiveView::main, width, height);
    clampEditorSizeToDisplay (this, width, height, EditorSizeRules::MAIN_MIN_WIDTH, EditorSizeRules::MAIN_MIN_HEIGHT);

    if (width != getWidth() || height != getHeight())
        setSize (width, height);
}

//==============================================================================
void MasterEditor::paint (juce::Graphics& g)
{
    g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG_RAISED);
}

void MasterEditor::resized()
{
    if (mainEditor != nullptr && mainEditor->isVisible())
        mainEditor->setBounds (getLocalBounds());
    else if (blackoutView != nullptr && blackoutView->isVisible())
        blackoutView->setBounds (getLocalBounds());

    // Until the first layout pass the size is the host's (or the opening default), not one the
    // user chose: a host that shrinks the editor before showing it late must not overwrite the
    // saved size that the pass is about to restore.
    if (initialLayoutDone)
        schedulePersistCurrentViewSize();
}

void MasterEditor::moved()
{
    // The maximum follows the display the window has been moved to.
    applyViewResizeLimits();

    if (! initialLayoutDone)
        scheduleInitialLayoutSync();
}

void MasterEditor::visibilityChanged()
{
    if (isVisible())
        scheduleInitialLayoutSync();
}

void MasterEditor::parentHierarchyChanged()
{
    scheduleInitialLayoutSync();
}

//==============================================================================
void MasterEditor::schedulePersistCurrentViewSize()
{
    // The size is read when the write runs, not when it is requested, so a drag stores the size it
    // has reached by then.
    sizeWrite.requestIfIdle (SIZE_WRITE_DELAY_MS);
}

void MasterEditor::persistCurrentViewSize()
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (! initialLayoutDone || width < 1 || height < 1)
        return;

    const auto index = getActiveView() == ActiveView::blackout ? 1 : 0;

    // Compared per view, so each keeps its own last size. The arrays start at 0, which the check
    // above rules out as a size, so the first write of each view goes through.
    if (width == lastPersistedWidth[index] && height == lastPersistedHeight[index])
        return;

    lastPersistedWidth[index] = width;
    lastPersistedHeight[index] = height;

    auto& state = ownerProcessor.parameters.state;
    state.setProperty (index == 0 ? MAIN_VIEW_WIDTH_KEY : BLACKOUT_WIDTH_KEY, width, nullptr);
    state.setProperty (index == 0 ? MAIN_VIEW_HEIGHT_KEY : BLACKOUT_HEIGHT_KEY, height, nullptr);
}

void MasterEditor::scheduleInitialLayoutSync()
{
    if (initialLayoutDone || layoutSyncPending)
        return;

    layoutSyncPending = true;
    postToMessageThread (this, [] (auto& self) { self.runInitialLayoutSync(); });
}

void MasterEditor::runInitialLayoutSync()
{
    // Cleared before the early returns: left set, a pass that ran too early would block
    // scheduleInitialLayoutSync for good.
    layoutSyncPending = false;

    if (initialLayoutDone)
        return;

    // Not on screen yet: the next trigger posts the pass again.
    if (! (getPeer() != nullptr || isShowing()) || getWidth() <= 0 || getHeight() <= 0)
        return;

    applyViewResizeLimits();

    if (getActiveView() == ActiveView::main)
        restoreSavedMainSize();

    // From here on sizes are the user's (or this pass's), and the layout below arms their write.
    initialLayoutDone = true;
    resized();
}

bool MasterEditor::isSizeChosen (const juce::Component& view)
{
    // The search starts at the parent, so a view asking from its own constructor, before it is
    // added, finds no owner and counts as chosen.
    const auto* owner = view.findParentComponentOfClass<MasterEditor>();
    return owner == nullptr || owner->initialLayoutDone;
}
