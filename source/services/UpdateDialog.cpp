/*
 * Builds the update card, lays it out, runs its download and takes it off its parent at the end.
 * Layout flows one way: positionInParent() gets the bounds from UpdateDialogLayout, and resized()
 * spreads the stack it computes over the child widgets. A press on Download goes through
 * startDownload() and downloadFileInBackground() to a job, whose posted result enters
 * finishDownload() and ends in onDownloadComplete(). Widgets and plain flags belong to the message
 * thread, so deferred work comes back through posted functions holding a SafePointer, which turns
 * null once the dialog is deleted.
 */
#include "services/UpdateDialog.h"

#include "services/PostToMessageThread.h"
#include "services/SystemOpener.h"
#include "services/UpdateDialogLayout.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeManager.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

#include <cmath>

namespace
{
constexpr int BLUR_RADIUS = 16;
constexpr float CAPTURE_SCALE = 0.25f;
constexpr float CORNER = 12.0f;
constexpr float BORDER = 2.0f;
// 0xb8 is 184 of 255, so the tint covers about 72 % of what lies under it.
constexpr juce::uint8 TINT_ALPHA = 0xb8;
constexpr float STATUS_FONT = 14.0f;
constexpr int NOTES_EXTRA_HEIGHT = 8;

constexpr float TOGGLE_FONT = 14.0f;
// The three alphas of the toggle row, about 12 %, 75 % and 60 %, are applied to the primary text
// colour at each paint, so a repaint is enough to follow a theme change.
constexpr juce::uint8 DIVIDER_ALPHA = 0x1f;
constexpr juce::uint8 CAPTION_ALPHA = 0xbf;
constexpr juce::uint8 CHEVRON_ALPHA = 0x99;
constexpr int CAPTION_LEFT = 6;
// The caption starts at 6 and is w - 38 wide, so it ends at w - 32. The chevron's left arm begins
// at w - 14 - 4 = w - 18, which leaves about 14 px between them.
constexpr int CAPTION_RIGHT_RESERVE = 38;
constexpr float CHEVRON_FROM_RIGHT = 14.0f;
constexpr float CHEVRON_HALF_WIDTH = 4.0f;
constexpr float CHEVRON_DEPTH = 2.4f;
constexpr float CHEVRON_STROKE = 1.5f;

/** The factory white on a dark fill, the factory near-black on a bright one, opaque. */
juce::Colour textOn (juce::Colour fill)
{
    return Theme::Detail::dialogContrastTextColour (fill).withAlpha (static_cast<juce::uint8> (0xff));
}

// resized() calls this for three labels at every layout, mostly with the font they already have;
// those calls end here.
void setFontIfDifferent (juce::Label& label, const juce::Font& font)
{
    if (label.getFont() != font)
        label.setFont (font);
}
} // namespace

//==============================================================================
void UpdateDialog::AccordionToggle::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void UpdateDialog::AccordionToggle::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

// Acts on the press, not on the release. The row changes nothing itself: the dialog's handler
// flips the state and writes expanded and caption back.
void UpdateDialog::AccordionToggle::mouseDown (const juce::MouseEvent&)
{
    if (onClick != nullptr)
        onClick();
}

void UpdateDialog::AccordionToggle::paint (juce::Graphics& g)
{
    const auto primary = TemplateConstantsV2::Text::PRIMARY;
    const int w = getWidth();
    const int h = getHeight();

    // The same as w > 8: the line is inset by 4 px on either side, so a narrower row has no room
    // for it.
    if (w - 4 > 4)
    {
        g.setColour (primary.withAlpha (DIVIDER_ALPHA));
        g.fillRect (4, 0, w - 8, 1);
    }

    g.setColour (primary.withAlpha (CAPTION_ALPHA));
    g.setFont (AppFont::bold (TOGGLE_FONT));
    // The width is held at 0 or more for rows narrower than the reserve; a caption that does not
    // fit ends in an ellipsis.
    g.drawText (caption, CAPTION_LEFT, 0, juce::jmax (w - CAPTION_RIGHT_RESERVE, 0), h,
                juce::Justification::centredLeft, true);

    const float cx = static_cast<float> (w) - CHEVRON_FROM_RIGHT;
    const float cy = static_cast<float> (h) * 0.5f;
    // The sign of d flips the shape. Collapsed, the middle point lies 2 * 2.4 = 4.8 px below the
    // two ends and the chevron points down; expanded, it lies 4.8 px above them and points up.
    const float d = expanded ? -CHEVRON_DEPTH : CHEVRON_DEPTH;
    juce::Path chevron;
    chevron.startNewSubPath (cx - CHEVRON_HALF_WIDTH, cy - d);
    chevron.lineTo (cx, cy + d);
    chevron.lineTo (cx + CHEVRON_HALF_WIDTH, cy - d);
    g.setColour (primary.withAlpha (CHEVRON_ALPHA));
    g.strokePath (chevron,
                  juce::PathStrokeType (CHEVRON_STROKE, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

//==============================================================================
DialogPillButtonLookAndFeel& UpdateDialog::getDialogLookAndFeel()
{
    // Built at first use and shared by all dialogs, so it outlives each of them; a dialog must
    // detach its buttons from it before they go.
    static DialogPillButtonLookAndFeel shared;
    return shared;
}

UpdateDialog::UpdateDialog (const VersionCheckService::VersionInfo& info, bool manualCheck)
    : UpdateDialog (info, manualCheck, InstallerDownload::currentMachine(),
                    InstallerDownload::getDefaultDownloadsFolder())
{
}

// Creates the widgets first, then colours them, registers the listeners and sets the size last.
// The order matters: applyThemeColours() and resized() use the title, version, status, bar and
// Download button without a null check. The notes widgets and the Dismiss button are optional and
// are tested wherever they are used.
UpdateDialog::UpdateDialog (const VersionCheckService::VersionInfo& info, bool manualCheck,
                            InstallerDownload::Machine machine, juce::File folder)
    : versionInfo (info)
    , installerAddress (InstallerDownload::chooseAddress (info, machine))
    , downloadsFolder (std::move (folder))
{
    setWantsKeyboardFocus (true);

    frostedCard.setGlassEffectsEnabled (true);
    frostedCard.setBlurRadius (BLUR_RADIUS);
    frostedCard.setCaptureScale (CAPTURE_SCALE);
    frostedCard.setCornerRadius (CORNER);
    frostedCard.setBorderEnabled (true);
    frostedCard.setBorderWidth (BORDER);
    frostedCard.setRadialGlowEnabled (true);
    frostedCard.setFallbackFillEnabled (true);
    frostedCard.setHideDuringCapture (this); // invisible in its own background

    titleLabel = std::make_unique<juce::Label> ("title", LocaleManager::text ("update_title"));
    titleLabel->setFont (AppFont::bold (24.0f));
    titleLabel->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*titleLabel);

    versionLabel = std::make_unique<juce::Label> ("version");
    versionLabel->setFont (AppFont::plain (16.0f));
    versionLabel->setJustificationType (juce::Justification::centred);
    refreshVersionLine();
    addAndMakeVisible (*versionLabel);

    // The bar keeps a reference to downloadProgress and reads it when it draws, so the code here
    // only writes the number. Bar and status line stay hidden until startDownload() shows them.
    progressBar = std::make_unique<juce::ProgressBar> (downloadProgress);
    addChildComponent (*progressBar);

    statusLabel = std::make_unique<juce::Label> ("status");
    statusLabel->setFont (AppFont::plain (STATUS_FONT));
    statusLabel->setJustificationType (juce::Justification::centred);
    addChildComponent (*statusLabel);

    // Without release notes the label, viewport and toggle all stay null, and notesExpanded can
    // then never become true.
    if (versionInfo.releaseNotes.isNotEmpty())
    {
        notesLabel = std::make_unique<WrappedTextLabel> ("notes", versionInfo.releaseNotes);
        notesLabel->setFont (AppFont::plain (16.0f));
        notesLabel->setJustificationType (juce::Justification::topLeft);
        notesLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        // A scale of 1 keeps the letters at full width; long notes wrap instead of being squeezed.
        notesLabel->setMinimumHorizontalScale (1.0f);

        notesViewport = std::make_unique<VerticalOnlyViewport>();
        notesViewport->setName ("notesViewport");
        // Passing false leaves the label owned by notesLabel; with true the viewport would delete
        // it a second time.
        notesViewport->setViewedComponent (notesLabel.get(), false);
        notesViewport->setScrollBarsShown (true, false, false, false);
        notesViewport->setScrollBarThickness (UpdateDialogLayout::SCROLL_BAR_THICKNESS);
        // Dragging with the mouse scrolls the notes too, not just a touch.
        notesViewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addChildComponent (*notesViewport);

        notesToggle = std::make_unique<AccordionToggle>();
        notesToggle->onClick = [this] { toggleNotes(); };
        addAndMakeVisible (*notesToggle);
    }

    downloadButton = std::make_unique<juce::TextButton> (LocaleManager::text ("update_download_button"));
    downloadButton->setLookAndFeel (&getDialogLookAndFeel());
    downloadButton->onClick = [this] { startDownload(); };
    addAndMakeVisible (*downloadButton);

    // A forced update whose reply has no installer for this machine could never be closed.
    if (! versionInfo.forceUpdate || installerAddress.isEmpty())
    {
        dismissButton = std::make_unique<juce::TextButton> (LocaleManager::text ("update_dismiss_button"));
        dismissButton->setLookAndFeel (&getDialogLookAndFeel());
        dismissButton->onClick = [this] { dismiss(); };
        addAndMakeVisible (*dismissButton);
    }

    applyThemeColours();
    Theme::ThemeManager::getInstance().addChangeListener (this);
    LocaleManager::getInstance().addLocaleListener (this);

    // Notes start open only after a manual check, and only if there are any.
    notesExpanded = notesViewport != nullptr && manualCheck;

    if (notesViewport != nullptr)
        notesViewport->setVisible (notesExpanded);

    refreshAccordionToggleText();
    // Setting the size calls resized(), so it comes after the widgets exist and notesExpanded is
    // settled. The dialog has no parent yet; positionInParent() later replaces this size with one
    // that fits.
    setSize (UpdateDialogLayout::WIDTH, notesExpanded ? UpdateDialogLayout::TALL_HEIGHT : UpdateDialogLayout::HEIGHT);
}

// Silences whatever could still call in (job, listeners, timer) before the widgets go, because
// those callbacks use the widgets. The job holds its own shared_ptr to the download, so that
// object stays valid until the job has returned, even after the dialog is gone.
UpdateDialog::~UpdateDialog()
{
    // Stop a running download: the job deletes its partial file and posts nothing.
    if (download != nullptr)
        download->cancel();

    downloadJob.requestStop();

    Theme::ThemeManager::getInstance().removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    stopTimer();
    // The look-and-feel is shared and lives on, so the buttons let go of it before they are
    // destroyed.
    downloadButton->setLookAndFeel (nullptr);

    if (dismissButton != nullptr)
        dismissButton->setLookAndFeel (nullptr);

    progressBar.reset();
    statusLabel.reset();
    dismissButton.reset();
    downloadButton.reset();
    notesToggle.reset();
    // The viewport goes before the label it shows, since it only points to it.
    notesViewport.reset();
    notesLabel.reset();
    versionLabel.reset();
    titleLabel.reset();
}

//==============================================================================
void UpdateDialog::refreshVersionLine()
{
    auto line = LocaleManager::text ("update_version_prefix") + versionInfo.currentVersion;

    // Without a release date the brackets are left out as well.
    if (versionInfo.releaseDate.isNotEmpty())
        line << " (" << versionInfo.releaseDate << ")";

    versionLabel->setText (line, juce::dontSendNotification);
}

// Copies the dialog's state into the row. Needed after each change of notesExpanded and after a
// language change, as the row looks up neither by itself.
void UpdateDialog::refreshAccordionToggleText()
{
    if (notesToggle == nullptr)
        return;

    notesToggle->expanded = notesExpanded;
    notesToggle->caption = LocaleManager::text (notesExpanded ? "update_hide_notes" : "update_whats_new");
    notesToggle->repaint();
}

void UpdateDialog::toggleNotes()
{
    const bool expand = notesViewport != nullptr && ! notesExpanded;

    // Equal only when there are no notes: both are false then. This return is what allows
    // notesViewport to be used below without a null check.
    if (expand == notesExpanded)
        return;

    notesExpanded = expand;
    notesViewport->setVisible (notesExpanded);
    refreshAccordionToggleText();
    positionInParent();
    // positionInParent() lays out again only if the bounds change. They stay the same without a
    // parent, or in one too short for either height, yet the viewport still has to be placed,
    // hence the explicit call.
    resized();
    repaint();
}

//==============================================================================
void UpdateDialog::positionInParent()
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    std::optional<juce::Rectangle<int>> anchor;

    // anchorBounds acts as the switch: while it is empty the provider is not asked. Once set, the
    // provider's current rectangle wins over the stored one, so the dialog follows an anchor that
    // has moved.
    if (anchorBounds.has_value())
        anchor = anchorBoundsProvider != nullptr ? anchorBoundsProvider() : *anchorBounds;

    const auto bounds = UpdateDialogLayout::placement (parent->getWidth(), parent->getHeight(), anchor,
                                                       notesExpanded && notesViewport != nullptr);

    // New bounds lead to moved() or resized(), or both, and each asks for a snapshot;
    // capturePending merges these requests into one.
    if (bounds != getBounds())
        setBounds (bounds);
}

void UpdateDialog::resized()
{
    frostedCard.setBounds (getLocalBounds());
    scheduleFrostedBackgroundCapture();
    repaint();

    const bool notesShown = notesExpanded && notesViewport != nullptr;
    // The last argument is the absence of the Dismiss button, not versionInfo.forceUpdate: a
    // forced update without an installer has that button and needs the two-button row.
    const auto stack = UpdateDialogLayout::stack (getWidth(), getHeight(), notesShown, dismissButton == nullptr);
    const auto& m = stack.metrics;

    setFontIfDifferent (*titleLabel, AppFont::bold (m.titleFont));
    setFontIfDifferent (*versionLabel, AppFont::plain (m.versionFont));
    titleLabel->setBounds (stack.title);
    versionLabel->setBounds (stack.version);

    if (notesToggle != nullptr)
        notesToggle->setBounds (stack.toggle);

    // The notes font must be set before the height is measured below, because the measurement uses
    // the label's current font.
    if (notesLabel != nullptr)
        setFontIfDifferent (*notesLabel, AppFont::plain (m.notesFont));

    if (notesShown)
    {
        notesViewport->setBounds (stack.viewport);

        // The scroll bar's width is taken off even when no bar shows, so the wrapping does not
        // depend on whether the text overflows.
        const int width = juce::jmax (stack.contentWidth - UpdateDialogLayout::SCROLL_BAR_THICKNESS, 1);
        const auto border = notesLabel->getBorderSize();
        const auto textHeight =
            WrappedTextLabel::measureHeight (notesLabel->getText(), notesLabel->getFont(),
                                             static_cast<float> (juce::jmax (width - border.getLeftAndRight(), 1)));
        // The text height is rounded up, then border and spare height are added. A text 200.3 px
        // high with a 2 px vertical border gives 201 + 2 + 8 = 211: a 180 px viewport scrolls it,
        // while in a 250 px viewport the label is stretched to 250.
        const int height = static_cast<int> (std::ceil (textHeight)) + border.getTopAndBottom() + NOTES_EXTRA_HEIGHT;
        notesLabel->setSize (width, juce::jmax (stack.viewport.getHeight(), height));
    }

    downloadButton->setBounds (stack.download);

    if (dismissButton != nullptr)
        dismissButton->setBounds (stack.dismiss);

    progressBar->setBounds (stack.progress);
    statusLabel->setBounds (stack.status);
}

// A move without a change of size still puts the card over another part of the parent, so the old
// snapshot no longer matches.
void UpdateDialog::moved()
{
    frostedCard.setBounds (getLocalBounds());
    scheduleFrostedBackgroundCapture();
    repaint();
}

void UpdateDialog::paint (juce::Graphics& g)
{
    frostedCard.paint (g);
}

//==============================================================================
void UpdateDialog::scheduleFrostedBackgroundCapture()
{
    // Requests made before the posted function runs collapse into one capture. The flag is a plain
    // bool, so call this on the message thread only.
    if (capturePending)
        return;

    capturePending = true;
    postToMessageThread (
        [self = juce::Component::SafePointer<UpdateDialog> (this)]
        {
            if (self != nullptr)
                self->captureBackground();
        });
}

void UpdateDialog::captureBackground()
{
    // Cleared before the early return and before the capture: a request made without a parent must
    // not block later ones, and one made during the capture can queue another.
    capturePending = false;
    auto* parent = getParentComponent();

    if (parent == nullptr || isCapturingBackground)
        return;

    isCapturingBackground = true;
    frostedCard.setBounds (getLocalBounds());
    // getBounds() is in the parent's coordinates, which is the area to copy from the parent; the
    // card itself is painted in local coordinates. The flag around the call turns away a capture
    // started from inside this one.
    frostedCard.captureBackgroundForArea (parent, getBounds());
    isCapturingBackground = false;
    repaint();
}

//==============================================================================
void UpdateDialog::applyThemeColours()
{
    using namespace TemplateConstantsV2;
    const auto primary = Text::PRIMARY;
    // The brightest channel alone decides the tint: up to 127 the text counts as dark and the card
    // is tinted white, from 128 on it is tinted black. Text of (200, 210, 230) gives 230 / 255 =
    // 0.90, hence black.
    const auto brightest = juce::jmax (primary.getRed(), primary.getGreen(), primary.getBlue());

    // Light text means a dark theme: a light card behind it contrasts, and the other way round.
    frostedCard.setTintColour (
        (brightest / 255.0f < 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (TINT_ALPHA));

    titleLabel->setColour (juce::Label::textColourId, Text::PRIMARY);
    versionLabel->setColour (juce::Label::textColourId, Text::SECONDARY);
    statusLabel->setColour (juce::Label::textColourId, Text::SECONDARY);

    if (notesLabel != nullptr)
        notesLabel->setColour (juce::Label::textColourId, Text::SECONDARY);

    progressBar->setColour (juce::ProgressBar::foregroundColourId, CorePalette::PURPLE_MAGENTA);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, DialogOverlay::BACKGROUND);

    if (notesViewport != nullptr)
        notesViewport->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, Text::SECONDARY);

    // The shared look-and-feel outlives a theme change, so it has to reload its colours too. The
    // button text is chosen against the pill's fill, not against the card.
    getDialogLookAndFeel().refreshThemeColours();
    const auto buttonText = textOn (DialogOverlay::PILL_FILL);

    for (auto* button : { downloadButton.get(), dismissButton.get() })
    {
        if (button != nullptr)
        {
            button->setColour (juce::TextButton::textColourOffId, buttonText);
            button->setColour (juce::TextButton::textColourOnId, buttonText);
        }
    }
}

void UpdateDialog::refreshThemeColours()
{
    applyThemeColours();
    frostedCard.setBounds (getLocalBounds());
    // The stored snapshot still shows the surroundings in the former theme, so a new one is
    // requested along with the colours.
    scheduleFrostedBackgroundCapture();
    repaint();

    if (notesToggle != nullptr)
        notesToggle->repaint();
}

void UpdateDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

// The texts are replaced in a posted call, which does nothing if the dialog has been deleted or
// taken off its parent by then. The status line is not touched here: during a download the next
// timer tick rewrites it in the new language.
void UpdateDialog::localeChanged()
{
    postToMessageThread (
        [self = juce::Component::SafePointer<UpdateDialog> (this)]
        {
            if (self == nullptr || self->getParentComponent() == nullptr)
                return;

            self->titleLabel->setText (LocaleManager::text ("update_title"), juce::dontSendNotification);

            // The Dismiss entry may hold a null pointer, which the test below skips.
            for (auto [button, key] : { std::pair { self->downloadButton.get(), "update_download_button" },
                                        std::pair { self->dismissButton.get(), "update_dismiss_button" } })
                if (button != nullptr && button->getButtonText() != LocaleManager::text (key))
                    button->setButtonText (LocaleManager::text (key));

            self->refreshAccordionToggleText();
            self->refreshVersionLine();
            self->repaint();
        });
}

//==============================================================================
void UpdateDialog::dismiss()
{
    // The owner deletes the dialog inside this callback, so it is moved to a local and posted.
    // Called directly, it would destroy the Dismiss button while that button's own onClick is
    // still running. Emptying the member means a second call has nothing left to report.
    auto callback = std::move (onDismiss);
    onDismiss = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    postToMessageThread (
        [callback]
        {
            if (callback != nullptr)
                callback();
        });
}

void UpdateDialog::startDownload()
{
    // Without an address there is nothing to fetch, and a second start would replace the download
    // that is still running.
    if (installerAddress.isEmpty() || isDownloading.load())
        return;

    isDownloading = true;
    downloadProgress = 0.0;
    progressBar->setVisible (true);
    // The timer runs on the message thread, so its first tick comes after this method has returned
    // and the download object exists.
    startTimer (DOWNLOAD_TICK_MS);
    statusLabel->setText (LocaleManager::text ("update_downloading"), juce::dontSendNotification);
    statusLabel->setVisible (true);
    // Both buttons are disabled for the whole download, so it cannot be dismissed halfway; nothing
    // here enables them again, as the dialog closes itself after the end.
    downloadButton->setEnabled (false);

    if (dismissButton != nullptr)
        dismissButton->setEnabled (false);

    if (notesToggle != nullptr)
        notesToggle->setVisible (false);

    resized();

    if (downloadButton->getButtonText() != LocaleManager::text ("update_download_button"))
        downloadButton->setButtonText (LocaleManager::text ("update_download_button"));

    downloadFileInBackground (installerAddress);
}

void UpdateDialog::downloadFileInBackground (const juce::String& address)
{
    downloadsFolder.createDirectory(); // a failure shows when the file is created
    // Shared between dialog and job: the timer reads the progress through this pointer while the
    // job runs its own copy.
    download = std::make_shared<InstallerDownload> (address, downloadsFolder);

    // The job's thread only copies the SafePointer; it is tested and used in the posted function,
    // on the thread that deletes components.
    downloadJob = OneShotJobs::getInstance().launch (
        [job = download, self = juce::Component::SafePointer<UpdateDialog> (this), address]
        {
            // run() occupies the job until it ends, so a stop request needs this handler to reach
            // the download and cancel it.
            const OneShotJobs::ScopedStopHandler stop ([job] { job->cancel(); });
            const auto result = job->run();

            // Stopped (the dialog went away, or the program is closing): nothing to tell.
            if (result.outcome == InstallerDownload::Outcome::cancelled || job->isCancelled()
                || OneShotJobs::shouldCurrentJobStop())
                return;

            postToMessageThread (
                [self, result, address]
                {
                    if (self != nullptr)
                        self->finishDownload (result, address);
                });
        });
}

void UpdateDialog::finishDownload (const InstallerDownload::Result& result, const juce::String& address)
{
    using Outcome = InstallerDownload::Outcome;
    auto& opener = SystemOpener::getInstance();

    // A success counts only if the file is still there. If it has vanished in the meantime, the
    // code below opens the address in the browser and reports a failure.
    if (result.outcome == Outcome::succeeded && result.file.existsAsFile())
    {
        // Linux cannot select a file in the file manager: show the folder that holds it.
        opener.openFolder (result.file.getParentDirectory());
        onDownloadComplete (true);
        return;
    }

    // Let the user fetch it by hand, unless the address or a redirect it leads to was refused:
    // the browser would follow that same redirect.
    if (result.outcome != Outcome::refused)
        opener.openAddress (juce::URL (address));

    onDownloadComplete (false);
}

void UpdateDialog::timerCallback()
{
    // Copies the job's progress into the plain double that the bar reads, so the bar never touches
    // the job's data.
    if (download != nullptr)
        downloadProgress = download->getProgress();

    if (statusLabel != nullptr && statusLabel->isVisible() && isDownloading.load())
    {
        auto status = LocaleManager::text ("update_downloading");

        // A negative progress is shown without a percentage. Otherwise the fraction is cut, not
        // rounded: 0.427 gives 42 %, and 100 % appears only at 1.0.
        if (downloadProgress >= 0.0)
            status << " " << static_cast<int> (downloadProgress * 100.0) << "%";

        statusLabel->setText (status, juce::dontSendNotification);
    }

    progressBar->repaint();
}

void UpdateDialog::onDownloadComplete (bool success)
{
    // Ends the running state before the result is written, so that no later tick can replace the
    // result with the downloading text.
    isDownloading = false;
    stopTimer();

    const auto* key = success ? "update_download_complete" : "update_download_failed";

    // The last tick may have read less than the final value, so a success fills the bar. After a
    // failure it stays where it stopped.
    if (success)
        downloadProgress = 1.0;

    statusLabel->setText (LocaleManager::text (key), juce::dontSendNotification);

    if (downloadButton->getButtonText() != LocaleManager::text (key))
        downloadButton->setButtonText (LocaleManager::text (key));

    // The owner may delete the dialog during the delay, hence the SafePointer.
    juce::Timer::callAfterDelay (CLOSE_AFTER_DOWNLOAD_MS,
                                 [self = juce::Component::SafePointer<UpdateDialog> (this)]
                                 {
                                     if (self == nullptr)
                                         return;

                                     // The same hand-over as in dismiss(): the member is emptied,
                                     // the dialog leaves its parent, and the callback is posted
                                     // because the owner deletes the dialog in it.
                                     auto callback = std::move (self->onDownloadFinished);
                                     self->onDownloadFinished = nullptr;

                                     if (auto* parent = self->getParentComponent())
                                         parent->removeChildComponent (self.getComponent());

                                     postToMessageThread (
                                         [callback]
                                         {
                                             if (callback != nullptr)
                                                 callback();
                                         });
                                 });
}
