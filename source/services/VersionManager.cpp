/*
 * Runs update checks on a worker thread and answers them on the message thread with a dialog or a
 * small card. Each check takes its own copy of the parent and of the manual flag, queues the
 * blocking request and posts the outcome to handleResult(), which calls the callbacks and then
 * decides what to show. Automatic checks show only an available update; a check the user asked for
 * gets an answer in every case while its editor is still on show. The manager owns the update
 * dialog, while cards delete themselves and are tracked through pointers that turn null.
 */
#include "services/VersionManager.h"

#include "services/AppConstants.h"
#include "services/DeferredCall.h"
#include "services/PostToMessageThread.h"
#include "services/TaskManager.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"

namespace
{
// Tested again when a result arrives, because the editor may have been closed or taken out of its
// window while the request ran. A deleted editor arrives here as null.
bool isShownInEditor (const juce::Component* parent)
{
    return parent != nullptr && parent->getParentComponent() != nullptr;
}

/** The text of a key, or the English fallback when the table gives an empty one. */
juce::String textOr (const char* key, const char* fallback)
{
    const auto found = LocaleManager::getInstance().getString (key);
    return found.isNotEmpty() ? found : juce::String (fallback);
}

/** Removes the card from its parent now and deletes it after the current call. */
void closeCard (juce::Component* card)
{
    if (card == nullptr)
        return;

    // Taken out at once, so that findCard() stops counting the card although it still exists until
    // the posted call runs.
    if (auto* parent = card->getParentComponent())
        parent->removeChildComponent (card);

    // The call may come from the card's own button or delay, and deleting the card there would
    // destroy the object whose code is running. If OK and the delay both post a deletion, or the
    // manager deletes the card first, the later call finds null.
    postToMessageThread (
        [safe = juce::Component::SafePointer<juce::Component> (card)]
        {
            if (safe != nullptr)
                delete safe.getComponent();
        });
}
} // namespace

VersionManager::VersionManager() = default;

// The token goes first, so a queued check that has not begun gives up on the worker. Clearing the
// master reference then makes results already posted find no manager. Cards that were closed but
// not yet deleted are deleted here too.
VersionManager::~VersionManager()
{
    alive.invalidate();
    stopTimer();
    masterReference.clear();
    currentDialog.reset();

    // A card still on show would otherwise outlive the editor it sits in.
    for (auto& card : cards)
        delete card.getComponent();

    dialogParent = nullptr;
}

void VersionManager::startAutomaticChecks (juce::Component& editor)
{
    // Without a parent there is nowhere to show a result, so neither the first check nor the timer
    // starts.
    if (editor.getParentComponent() == nullptr)
        return;

    dialogParent = &editor;
    manualCheck = false;
    performVersionCheck();
    // The timer gives its first call after a whole interval, which is why one check is made
    // directly above. Calling this method again restarts the interval.
    startTimer (CHECK_INTERVAL_MS);
}

// Leaves the timer as it is, so a check by hand neither starts nor delays the automatic ones. It
// does move the parent that later automatic checks use.
void VersionManager::checkNow (juce::Component& editor)
{
    if (editor.getParentComponent() == nullptr)
        return;

    dialogParent = &editor;
    manualCheck = true;
    performVersionCheck();
}

void VersionManager::timerCallback()
{
    // An earlier check by hand may have left the flag set, since handleResult() clears it only
    // when there was no update.
    manualCheck = false;
    performVersionCheck();
}

// Everything the task needs is copied here on the message thread, so a second check started
// meanwhile cannot turn this one from automatic to manual or change its parent. The worker only
// carries the parent pointer along and does not look into it.
void VersionManager::performVersionCheck()
{
    const auto language = LocaleManager::getInstance().getCurrentLanguage();
    const auto parent = dialogParent;
    const bool manual = manualCheck;
    const juce::WeakReference<VersionManager> self (this);
    const auto token = alive.makeToken();

    TaskManager::getInstance().getAuthDispatcher()->queueTask (
        [language, parent, manual, self, token]
        {
            // The weak reference may only be tested on the message thread; the token may be
            // tested here while the manager is being destroyed there.
            if (! token.isAlive())
                return;

            VersionCheckService::VersionInfo info;
            juce::String error;
            // Blocks the worker for up to the whole request deadline. The manager may be destroyed
            // in that time, so nothing of it is touched here.
            const bool succeeded = VersionCheckService::checkForUpdates (info, error, language);

            postToMessageThread (
                [self, parent, manual, succeeded, info, error]
                {
                    // Null once the destructor has cleared the master reference; the result is
                    // then dropped.
                    if (auto* manager = self.get())
                        manager->handleResult (parent, manual, succeeded, info, error);
                });
        });
}

// The callbacks run even when the editor is gone, and only the dialogs depend on it. The parent is
// the one the check started with, and it becomes dialogParent again just before something is
// shown.
void VersionManager::handleResult (juce::Component::SafePointer<juce::Component> parent, bool manual, bool succeeded,
                                   const VersionCheckService::VersionInfo& info, const juce::String& error)
{
    if (! succeeded)
    {
        if (onCheckFailed != nullptr)
            onCheckFailed (error);

        // The user pressed the button and waits for an answer; an automatic check stays silent.
        if (manual && isShownInEditor (parent.getComponent()))
        {
            dialogParent = parent;
            showCheckFailedDialog();
        }

        return;
    }

    // An equal or older version from the server counts as no update.
    if (VersionCheckService::isNewerVersion (info.currentVersion, AppConstants::VERSION_STRING))
    {
        if (onUpdateAvailable != nullptr)
            onUpdateAvailable (info);

        // Shown for automatic checks as well, unlike the two cards.
        if (isShownInEditor (parent.getComponent()))
        {
            dialogParent = parent;
            showUpdateDialog (info, manual);
        }

        return;
    }

    if (onNoUpdateAvailable != nullptr)
        onNoUpdateAvailable();

    if (manual && isShownInEditor (parent.getComponent()))
    {
        dialogParent = parent;
        showNoUpdateDialog();
    }

    if (manual)
        manualCheck = false;
}

// Replaces a dialog that is still open, so two checks that both find an update leave one dialog
// and not two.
void VersionManager::showUpdateDialog (const VersionCheckService::VersionInfo& info, bool manualCheckFlag)
{
    auto* parent = dialogParent.getComponent();

    if (! isShownInEditor (parent))
        return;

    currentDialog.reset();
    closeCard (getCheckFailedCard()); // a check has answered since

    std::optional<juce::Rectangle<int>> anchor;

    if (anchorBoundsProvider != nullptr)
        anchor = anchorBoundsProvider();

    auto dialog = std::make_unique<UpdateDialog> (info, manualCheckFlag);

    // Handed over before positionInParent(), so the first placement can already use the anchor.
    if (anchorBoundsProvider != nullptr)
    {
        dialog->anchorBounds = anchor;
        dialog->anchorBoundsProvider = anchorBoundsProvider;
    }

    // The order matters: addChildComponent() does not change visibility, so the dialog is made
    // visible first, it needs its parent before it can be positioned there, and keyboard focus can
    // go only to a component that is showing.
    dialog->setVisible (true);
    parent->addChildComponent (*dialog);
    dialog->positionInParent();
    dialog->scheduleFrostedBackgroundCapture();
    dialog->toFront (false);
    dialog->setAlwaysOnTop (true);
    dialog->grabKeyboardFocus();

    currentDialog = std::move (dialog);

    // The dialog is destroyed by whichever callback comes first, so the code that calls them must
    // not use the dialog's members afterwards. The weak reference covers a manager that is already
    // gone.
    const auto release = [self = juce::WeakReference<VersionManager> (this)]
    {
        if (auto* manager = self.get())
            manager->currentDialog.reset();
    };

    currentDialog->onDownloadFinished = release;
    currentDialog->onDismiss = release;
}

void VersionManager::showNoUpdateDialog()
{
    if (! isShownInEditor (dialogParent.getComponent()))
        return;

    // The newest answer is that there is no update, so a dialog still offering one is closed.
    currentDialog.reset();
    showCard (NO_UPDATE_CARD_NAME, textOr ("update_no_update_title", "You're Up to Date!"),
              textOr ("update_no_update_message", "You are running the latest version.") + "\n"
                  + AppConstants::VERSION_STRING,
              true);
}

void VersionManager::showCheckFailedDialog()
{
    if (! isShownInEditor (dialogParent.getComponent()))
        return;

    // An open update dialog stays, because a failed check says nothing against the update it
    // offers. The last argument keeps the card until the user presses OK.
    showCard (CHECK_FAILED_CARD_NAME, textOr ("update_check_failed_title", "Update Check Failed"),
              textOr ("update_check_failed_message",
                      "Could not check for updates. Please check your internet connection and try again later."),
              false);
}

void VersionManager::showCard (const juce::String& name, const juce::String& title, const juce::String& message,
                               bool closesItself)
{
    auto* parent = dialogParent.getComponent();

    if (! isShownInEditor (parent))
        return;

    /** The small answer card ("You're up to date", "Update check failed"). It closes itself on OK
        or, when asked to, after 3 s, whichever comes first. */
    class AnswerCard : public juce::Component
    {
    public:
        AnswerCard (const juce::String& titleText, const juce::String& messageText, bool closeAfterDelay)
        {
            titleLabel.setText (titleText, juce::dontSendNotification);
            titleLabel.setFont (AppFont::bold (22.0f));
            titleLabel.setJustificationType (juce::Justification::centred);
            titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);

            messageLabel.setText (messageText, juce::dontSendNotification);
            messageLabel.setFont (AppFont::plain (14.0f));
            messageLabel.setJustificationType (juce::Justification::centred);
            messageLabel.setMinimumHorizontalScale (1.0f); // wrapped, never squeezed into one line
            messageLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::SECONDARY);

            okButton.setButtonText ("OK");
            okButton.setColour (juce::TextButton::textColourOffId, TemplateConstantsV2::Text::PRIMARY);
            // The field colour of the theme, which the primary text is readable on (the inherited
            // button colour is dark in every theme, also where the primary text is dark).
            okButton.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::DialogOverlay::FIELD_BG);
            // closeCard() puts off the deletion, so the button outlives its own click callback.
            okButton.onClick = [this] { closeCard (this); };

            addAndMakeVisible (titleLabel);
            addAndMakeVisible (messageLabel);
            addAndMakeVisible (okButton);
            // Comes after the children are added; the size change calls resized(), which gives
            // them their first bounds.
            setSize (NO_UPDATE_WIDTH, NO_UPDATE_HEIGHT);

            if (closeAfterDelay)
                closeLater.requestIfIdle (NO_UPDATE_CLOSE_MS);
        }

        // Title, gap and message take their height in that order from what is left, so a low card
        // loses the message first. At height 200, 160 is left and they get 36, 8 and 50; at height
        // 80, 40 is left and they get 36, 4 and 0.
        void resized() override
        {
            const int cw = juce::jmax (getWidth() - 48, 0);
            int r = juce::jmax (getHeight() - 40, 0);
            const int t = juce::jmin (36, r);
            r -= t;
            const int g = juce::jmin (8, r);
            const int m = juce::jmin (50, r - g);
            titleLabel.setBounds (24, 20, cw, t);
            messageLabel.setBounds (24, 20 + t + g, cw, m);
            // Centred under the texts: at width 348 cw is 300, so the button starts at 124 and its
            // middle is at 174, half the width. It sits 8 below the message.
            okButton.setBounds (cw / 2 - 26, 28 + t + g + m, 100, 36);
        }

        void paint (juce::Graphics& g) override
        {
            using namespace TemplateConstantsV2;
            const auto w = static_cast<float> (getWidth());
            const auto h = static_cast<float> (getHeight());
            // Inset by 1 because the 2 pixel border is drawn centred on this edge and would
            // otherwise be cut off at the card's bounds.
            const juce::Rectangle<float> outer (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));

            g.setColour (DialogOverlay::BACKGROUND);
            g.fillRoundedRectangle (outer, 12.0f);

            juce::ColourGradient border (DialogOverlay::BORDER_1, 1.0f, 1.0f, DialogOverlay::BORDER_3, w - 1.0f,
                                         h - 1.0f, false);
            border.addColour (0.5, DialogOverlay::BORDER_2);
            g.setGradientFill (border);
            g.drawRoundedRectangle (outer, 12.0f, 2.0f);

            // The distance between the two points is the radius of the glow, so it grows with the
            // height: 120 at height 200. The fill below is inset by 3 to keep it off the border.
            g.setGradientFill (juce::ColourGradient (DialogOverlay::RADIAL_CENTER, w * 0.5f, h * 0.5f,
                                                     DialogOverlay::RADIAL_EDGE, w * 0.5f + 0.6f * h, h * 0.5f, true));
            g.fillRoundedRectangle ({ 3.0f, 3.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 6.0f) }, 10.0f);
        }

    private:
        juce::Label titleLabel;
        juce::Label messageLabel;
        juce::TextButton okButton;
        // The card's own: a card deleted sooner (with its manager) leaves no call behind.
        DeferredCall closeLater { [this] { closeCard (this); } };
    };

    // A check-failed card still on show has been answered by this card, or is repeated by it.
    closeCard (getCheckFailedCard());

    // The card deletes itself (closeCard); one still on show when the manager goes is deleted then.
    auto* card = new AnswerCard (title, message, closesItself);
    // The name is how findCard() tells the two kinds of card apart.
    card->setName (name);
    card->setVisible (true);
    parent->addChildComponent (card);
    // Shrinks the card to fit a small parent, which calls resized() again when the size differs
    // from the constructor's.
    card->centreWithSize (juce::jmin (parent->getWidth() - PARENT_MARGIN, NO_UPDATE_WIDTH),
                          juce::jmin (parent->getHeight() - PARENT_MARGIN, NO_UPDATE_HEIGHT));
    card->toFront (false);
    card->grabKeyboardFocus();

    // An up-to-date card still on show from an earlier check stays until it closes itself.
    cards.erase (std::remove_if (cards.begin(), cards.end(), [] (const auto& shown) { return shown == nullptr; }),
                 cards.end());
    // Kept as a pointer that turns null when the card deletes itself; such spent entries are
    // removed just above, so the list does not grow with every check.
    cards.emplace_back (card);
}

juce::Component* VersionManager::getNoUpdateCard() const noexcept
{
    return findCard (NO_UPDATE_CARD_NAME);
}

juce::Component* VersionManager::getCheckFailedCard() const noexcept
{
    return findCard (CHECK_FAILED_CARD_NAME);
}

// Searches from the newest card back. The parent test skips a card that closeCard() has already
// removed but not yet deleted. Null when no such card is on show.
juce::Component* VersionManager::findCard (const juce::String& name) const noexcept
{
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (*it != nullptr && (*it)->getName() == name && (*it)->getParentComponent() != nullptr)
            return it->getComponent();

    return nullptr;
}
