#pragma once

#include "services/InstallerDownload.h"
#include "services/OneShotJobs.h"
#include "services/VersionCheckService.h"
#include "services/VerticalOnlyViewport.h"
#include "services/WrappedTextLabel.h"
#include "theme/ThemeRefreshable.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/FrostedGlassCard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class DialogPillButtonLookAndFeel;

/**
    The card that announces a newer version inside the editor: title, version line, release notes
    behind a show/hide row, Download and (unless the update is forced) Dismiss, over a frosted
    snapshot of what lies behind it. A plain child component; it never deletes itself: Dismiss
    and the end of a download remove it from its parent and post onDismiss or onDownloadFinished,
    in which its owner deletes it.

    Download fetches the installer for this machine (InstallerDownload) on a one-shot job. The job
    keeps its progress in atomics that the dialog's 100 ms timer reads; its end comes back as one
    posted message. Deleting the dialog stops the job, which then leaves nothing behind.
*/
class UpdateDialog : public juce::Component,
                     public Theme::ThemeRefreshable,
                     public LocaleListener,
                     public juce::ChangeListener,
                     private juce::Timer
{
public:
    /** The show/hide row of the release notes: a divider, the caption and a chevron. */
    class AccordionToggle : public juce::Component
    {
    public:
        AccordionToggle() = default;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics& g) override;

        std::function<void()> onClick;
        bool expanded = false;
        juce::String caption;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccordionToggle)
    };

    /** A dialog for the reply; manualCheck opens the notes. The installer is chosen for this
        machine and downloaded into <home>/Downloads. */
    UpdateDialog (const VersionCheckService::VersionInfo& info, bool manualCheck);

    /** The same for a given machine and Downloads folder (tests). */
    UpdateDialog (const VersionCheckService::VersionInfo& info, bool manualCheck, InstallerDownload::Machine machine,
                  juce::File downloadsFolder);

    ~UpdateDialog() override;

    /** Posted once a download has ended and its result has been shown for 1.5 s. */
    std::function<void()> onDownloadFinished;

    /** Posted when the user presses Dismiss. */
    std::function<void()> onDismiss;

    /** The rectangle (parent coordinates) to centre in, and its live source. */
    std::optional<juce::Rectangle<int>> anchorBounds;
    std::function<juce::Rectangle<int>()> anchorBoundsProvider;

    /** Places the dialog in its parent (nothing without a parent). */
    void positionInParent();

    /** Asks for one fresh background snapshot, taken after the current call. */
    void scheduleFrostedBackgroundCapture();

    /** The end of a download (message thread): shows the result, then closes 1.5 s later. */
    void onDownloadComplete (bool success);

    /** Starts downloading the address (message thread); the Download button's click calls it. */
    void downloadFileInBackground (const juce::String& address);

    /** The one pill look-and-feel of the dialog buttons. */
    static DialogPillButtonLookAndFeel& getDialogLookAndFeel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    juce::Label& getVersionLabel() noexcept { return *versionLabel; }
    juce::Label* getNotesLabel() noexcept { return notesLabel.get(); }
    VerticalOnlyViewport* getNotesViewport() noexcept { return notesViewport.get(); }
    AccordionToggle* getNotesToggle() noexcept { return notesToggle.get(); }
    juce::TextButton& getDownloadButton() noexcept { return *downloadButton; }
    juce::TextButton* getDismissButton() noexcept { return dismissButton.get(); }
    juce::ProgressBar& getProgressBar() noexcept { return *progressBar; }
    juce::Label& getStatusLabel() noexcept { return *statusLabel; }
    const FrostedGlassCard& getFrostedCard() const noexcept { return frostedCard; }
    bool isNotesExpanded() const noexcept { return notesExpanded; }
    double getDownloadProgress() const noexcept { return downloadProgress; }
    bool isDownloadRunning() const noexcept { return isDownloading.load(); }

    /** The installer address chosen for this machine (empty when the reply has none). */
    const juce::String& getInstallerAddress() const noexcept { return installerAddress; }

    static constexpr int DOWNLOAD_TICK_MS = 100;
    static constexpr int CLOSE_AFTER_DOWNLOAD_MS = 1500;

private:
    void timerCallback() override;
    void applyThemeColours();
    void refreshAccordionToggleText();
    void refreshVersionLine();
    void toggleNotes();
    void startDownload();
    void dismiss();
    void finishDownload (const InstallerDownload::Result& result, const juce::String& address);
    void captureBackground();

    VersionCheckService::VersionInfo versionInfo;
    FrostedGlassCard frostedCard;
    bool isCapturingBackground = false;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<WrappedTextLabel> notesLabel;
    std::unique_ptr<VerticalOnlyViewport> notesViewport;
    std::unique_ptr<AccordionToggle> notesToggle;
    std::unique_ptr<juce::TextButton> downloadButton;
    std::unique_ptr<juce::TextButton> dismissButton;
    bool notesExpanded = false;
    std::unique_ptr<juce::ProgressBar> progressBar;
    std::unique_ptr<juce::Label> statusLabel;
    double downloadProgress = 0.0;
    std::atomic<bool> isDownloading { false };
    bool capturePending = false;

    juce::String installerAddress;
    juce::File downloadsFolder;
    std::shared_ptr<InstallerDownload> download;
    OneShotJobs::Handle downloadJob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
