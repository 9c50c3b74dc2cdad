/*
 * Gives each demo target of two flows a named string constant, so that code in different places
 * can refer to a target without repeating its text. There is no logic here: the namespaces split
 * by flow and then by area, and the dotted strings mostly follow the same path. The exceptions
 * noted below mean that a string cannot be worked out from its constant's name. A misspelt
 * constant stops the build, whereas an edited string still compiles and no longer matches copies
 * of the old text kept elsewhere. No string occurs twice, and a new one has to differ from all the
 * others.
 */
#pragma once

#include <juce_core/juce_core.h>

// A data table, kept in its aligned form.
// clang-format off
/** Identifiers of the demo targets of the hearing-test flow (Plenara) and of the first-run
    onboarding flow.
    The constants are inline: one instance in the program, initialised statically. */

namespace OnboardingDemoTargetIds::Plenara
{
// Each constant is built from its literal at start-up. A namespace-scope object that reads one in
// its own initialiser needs this header included above it in the same source file, which puts the
// constant first in the initialisation order.
inline const juce::String editor{"plenara.editor"};
// Comparing juce::String values with == respects case, so "plenara.topNav" and "plenara.topnav"
// would be two different ids.
inline const juce::String topNav{"plenara.topNav"};
inline const juce::String topBar{"plenara.topBar"};
inline const juce::String panelRouter{"plenara.panelRouter"};
inline const juce::String homeTests{"plenara.homeTests"};
inline const juce::String resultsPanel{"plenara.resultsPanel"};
inline const juce::String combinedFlow{"plenara.combinedFlow"};
// This string is a plain prefix of the next one, "plenara.testsListContent", with no dot between
// them. A prefix search meant to find children has to include the dot.
inline const juce::String testsList{"plenara.testsList"};
inline const juce::String testsListContent{"plenara.testsListContent"};
inline const juce::String productTabBar{"plenara.productTabBar"};
// The dialog, viewport and device selector share the prefix "plenara.audioSettings." with the five
// constants at the end of the Button namespace, so one group of strings is spread over two
// namespaces.
inline const juce::String audioSettingsDialog{"plenara.audioSettings.dialog"};
inline const juce::String audioSettingsViewport{"plenara.audioSettings.viewport"};
inline const juce::String audioSettingsDeviceSelector{"plenara.audioSettings.deviceSelector"};
// A child of the tab bar's own id, "plenara.productTabBar" plus ".selected". The single tabs are
// `productTabHearingTests` and its two neighbours in Button, whose strings start with
// "plenara.button." instead.
inline const juce::String productTabBarSelected{"plenara.productTabBar.selected"};
} // namespace OnboardingDemoTargetIds::Plenara

namespace OnboardingDemoTargetIds::Plenara::Button
{
inline const juce::String openPlugin{"plenara.button.openPlugin"};
inline const juce::String flow{"plenara.button.flow"};
inline const juce::String anonymous{"plenara.button.anonymous"};
inline const juce::String information{"plenara.button.information"};
inline const juce::String setup{"plenara.button.setup"};
inline const juce::String hearingTest{"plenara.button.hearingTest"};
inline const juce::String results{"plenara.button.results"};
inline const juce::String demonstration{"plenara.button.demonstration"};
inline const juce::String testsAccordion{"plenara.button.testsAccordion"};
// Not the same target as `Card::refresh`: this string is "plenara.button.testsRefresh", the other
// "plenara.card.refresh".
inline const juce::String testsRefresh{"plenara.button.testsRefresh"};
inline const juce::String flowAction{"plenara.button.flowAction"};
// The compact entries are targets of their own beside the regular ones:
// "plenara.button.openPlugin" does not match "plenara.button.compactOpenPlugin". The names do not
// pair up by a fixed rule either, since `anonymous` goes with `compactAnon`.
inline const juce::String compactNewTest{"plenara.button.compactNewTest"};
inline const juce::String compactAnon{"plenara.button.compactAnon"};
inline const juce::String compactOpenPlugin{"plenara.button.compactOpenPlugin"};
inline const juce::String compactBack{"plenara.button.compactBack"};
inline const juce::String productTabHearingTests{"plenara.button.productTabHearingTests"};
inline const juce::String productTabMarketing{"plenara.button.productTabMarketing"};
inline const juce::String productTabAccount{"plenara.button.productTabAccount"};
// The name has a prefix that the string lacks: the text is "plenara.button.audioSettings".
// Deriving one from the other fails here.
inline const juce::String plAudioSettings{"plenara.button.audioSettings"};
// From here to the end of the namespace the strings leave "plenara.button." for
// "plenara.audioSettings.". A filter on "plenara.button." therefore finds none of these five.
inline const juce::String audioSettingsMuteInput{"plenara.audioSettings.muteInput"};
inline const juce::String audioSettingsOutputDevice{"plenara.audioSettings.outputDevice"};
inline const juce::String audioSettingsInputDevice{"plenara.audioSettings.inputDevice"};
inline const juce::String audioSettingsSampleRate{"plenara.audioSettings.sampleRate"};
inline const juce::String audioSettingsBufferSize{"plenara.audioSettings.bufferSize"};
} // namespace OnboardingDemoTargetIds::Plenara::Button

namespace OnboardingDemoTargetIds::Plenara::Card
{
// In this namespace name and string agree exactly: `preTest` gives "plenara.card.preTest".
inline const juce::String startTest{"plenara.card.startTest"};
inline const juce::String deviceSetup{"plenara.card.deviceSetup"};
inline const juce::String preTest{"plenara.card.preTest"};
inline const juce::String refresh{"plenara.card.refresh"};
} // namespace OnboardingDemoTargetIds::Plenara::Card

namespace OnboardingDemoTargetIds::Plenara::Setup
{
// The first twelve constants, down to `submitCard`, have three segments and name a part of the
// setup as a whole. The rest add a fourth segment for something inside one of those parts. No
// inner targets are listed for `volumeBluetooth`, `volumeOther` and `frequencyResponse`.
inline const juce::String pathSelection{"plenara.setup.pathSelection"};
inline const juce::String calibratedSelection{"plenara.setup.calibratedSelection"};
inline const juce::String checklist{"plenara.setup.checklist"};
inline const juce::String profileForm{"plenara.setup.profileForm"};
inline const juce::String communitySearch{"plenara.setup.communitySearch"};
inline const juce::String deviceConfirm{"plenara.setup.deviceConfirm"};
inline const juce::String volumeBluetooth{"plenara.setup.volumeBluetooth"};
inline const juce::String volumeOther{"plenara.setup.volumeOther"};
inline const juce::String deviceSearch{"plenara.setup.deviceSearch"};
inline const juce::String frequencyResponse{"plenara.setup.frequencyResponse"};
inline const juce::String soundCheck{"plenara.setup.soundCheck"};
inline const juce::String submitCard{"plenara.setup.submitCard"};
// The name leaves out the parent segment, "pathSelection", and so do `expressBtn` and
// `expressStartBtn`. The two constants after them spell their parent out.
inline const juce::String calibratedBtn{"plenara.setup.pathSelection.calibratedBtn"};
inline const juce::String expressBtn{"plenara.setup.pathSelection.expressBtn"};
inline const juce::String expressStartBtn{"plenara.setup.pathSelection.expressStartBtn"};
// The parent is "plenara.setup.calibratedSelection", a different part from the one that holds
// `calibratedBtn`, in spite of the similar names.
inline const juce::String calibratedSelectionHeadphone{"plenara.setup.calibratedSelection.headphone"};
inline const juce::String calibratedSelectionEarbud{"plenara.setup.calibratedSelection.earbud"};
inline const juce::String checklistContinueBtn{"plenara.setup.checklist.continueBtn"};
// A button inside the checklist. `frequencyResponse` above is a separate target,
// "plenara.setup.frequencyResponse", and not this button's parent.
inline const juce::String checklistFrequencyResponseBtn{"plenara.setup.checklist.frequencyResponseBtn"};
// The four toggles are named `checklist` plus the last segment with a capital: "dndToggle" becomes
// `checklistDndToggle`.
inline const juce::String checklistVolumeToggle{"plenara.setup.checklist.volumeToggle"};
inline const juce::String checklistListeningModeToggle{"plenara.setup.checklist.listeningModeToggle"};
inline const juce::String checklistDndToggle{"plenara.setup.checklist.dndToggle"};
inline const juce::String checklistQuietRoomToggle{"plenara.setup.checklist.quietRoomToggle"};
// The `profile` names shorten the parent, which is "profileForm" in the string: `profileAge` is
// "plenara.setup.profileForm.age".
inline const juce::String profileName{"plenara.setup.profileForm.name"};
inline const juce::String profileEmail{"plenara.setup.profileForm.email"};
inline const juce::String profileAge{"plenara.setup.profileForm.age"};
inline const juce::String profileGender{"plenara.setup.profileForm.gender"};
inline const juce::String profileHeadphone{"plenara.setup.profileForm.headphone"};
inline const juce::String profileInterface{"plenara.setup.profileForm.interface"};
inline const juce::String profileReferenceLevel{"plenara.setup.profileForm.referenceLevel"};
// Pairs with `profileCollapseHardwiredOptionsBtn`. "hardwiredOptionsBtn" and
// "collapseHardwiredOptionsBtn" are two targets, not two states of one.
inline const juce::String profileHardwiredOptionsBtn{"plenara.setup.profileForm.hardwiredOptionsBtn"};
inline const juce::String profileCalibrationAdjustBtn{"plenara.setup.profileForm.calibrationAdjustBtn"};
inline const juce::String profileCollapseHardwiredOptionsBtn{
    "plenara.setup.profileForm.collapseHardwiredOptionsBtn"};
inline const juce::String profileUnlistedDeviceBtn{"plenara.setup.profileForm.unlistedDeviceBtn"};
inline const juce::String profileResetDeviceSelectionBtn{"plenara.setup.profileForm.resetDeviceSelectionBtn"};
// Also a child of the profile form, although its name lacks the `profile` prefix of the constants
// above. Looking for the form's constants by that prefix misses this one.
inline const juce::String createTestBtn{"plenara.setup.profileForm.createTestBtn"};
// The parent segment is "communitySearch", but the names shorten it unevenly. Here "Search" comes
// from the last segment, "searchBtn"; `communityClearBtn` drops the word; in
// `communitySearchQuery` it comes from the parent, as the last segment is just "query".
inline const juce::String communitySearchBtn{"plenara.setup.communitySearch.searchBtn"};
inline const juce::String communityClearBtn{"plenara.setup.communitySearch.clearBtn"};
inline const juce::String communitySearchQuery{"plenara.setup.communitySearch.query"};
// The confirm and the search part both have a "volume" and a "submitBtn". Only the third segment,
// "deviceConfirm" or "deviceSearch", tells them apart, so the last segment alone does not identify
// a target.
inline const juce::String deviceConfirmVolume{"plenara.setup.deviceConfirm.volume"};
inline const juce::String deviceConfirmSubmitBtn{"plenara.setup.deviceConfirm.submitBtn"};
inline const juce::String deviceSearchCalibratedDropdown{"plenara.setup.deviceSearch.calibratedDropdown"};
inline const juce::String deviceSearchNotListedBtn{"plenara.setup.deviceSearch.notListedBtn"};
inline const juce::String deviceSearchVolume{"plenara.setup.deviceSearch.volume"};
inline const juce::String deviceSearchSubmitBtn{"plenara.setup.deviceSearch.submitBtn"};
inline const juce::String soundCheckPlayBtn{"plenara.setup.soundCheck.playBtn"};
inline const juce::String soundCheckContinueBtn{"plenara.setup.soundCheck.continueBtn"};
// The parent is `submitCard`, giving "plenara.setup.submitCard.startBtn". `expressStartBtn` is
// another start button, under "plenara.setup.pathSelection".
inline const juce::String startBtn{"plenara.setup.submitCard.startBtn"};
} // namespace OnboardingDemoTargetIds::Plenara::Setup

namespace OnboardingDemoTargetIds::Plenara::Info
{
// The segment is "info" here, while the button called `information` is
// "plenara.button.information"; the two spellings are not interchangeable.
inline const juce::String howItWorks{"plenara.info.howItWorks"};
} // namespace OnboardingDemoTargetIds::Plenara::Info

namespace OnboardingDemoTargetIds::Plenara::Results
{
// A sibling of the plot, the table and the buttons, not their prefix: they read
// "plenara.results.scatterPlot" and so on, with no "view" segment.
inline const juce::String view{"plenara.results.view"};
inline const juce::String scatterPlot{"plenara.results.scatterPlot"};
inline const juce::String dbhlTable{"plenara.results.dbhlTable"};
// `Onboarding::PostDemo` has a constant of the same name. With using-directives for both
// namespaces the bare name is ambiguous and does not compile, so it has to be qualified.
inline const juce::String returnHomeBtn{"plenara.results.returnHomeBtn"};
inline const juce::String exportVeskBtn{"plenara.results.exportVeskBtn"};
inline const juce::String personalizeBtn{"plenara.results.personalizeBtn"};
} // namespace OnboardingDemoTargetIds::Plenara::Results

namespace OnboardingDemoTargetIds::Plenara::State
{
inline const juce::String testViewState{"plenara.state.testViewState"};
inline const juce::String compactHomeSection{"plenara.state.compactHomeSection"};
// The one string in this namespace without the "state" segment. A filter on "plenara.state." finds
// the two above but not this one.
inline const juce::String demoRoute{"plenara.demo.route"};
} // namespace OnboardingDemoTargetIds::Plenara::State

namespace OnboardingDemoTargetIds::Plenara::Dialog
{
// The dialog's own id is also the prefix of its three parts, so a startsWith test with it matches
// four targets: the dialog, both buttons and the dismiss target.
inline const juce::String sampleDownload{"plenara.dialog.sampleDownload"};
inline const juce::String sampleDownloadDownloadBtn{"plenara.dialog.sampleDownload.downloadBtn"};
inline const juce::String sampleDownloadLaterBtn{"plenara.dialog.sampleDownload.laterBtn"};
inline const juce::String sampleDownloadDismiss{"plenara.dialog.sampleDownload.dismiss"};
} // namespace OnboardingDemoTargetIds::Plenara::Dialog

namespace OnboardingDemoTargetIds::Plenara::Test
{
// The bare name `panel` recurs in six onboarding namespaces, from Beta to Help, so keep it
// qualified where more than one of them is in use.
inline const juce::String panel{"plenara.test.panel"};
inline const juce::String controlsBar{"plenara.test.controlsBar"};
inline const juce::String spectrogram{"plenara.test.spectrogram"};
inline const juce::String heardBtn{"plenara.test.heardBtn"};
// No dot follows "successPartOne" in this string, which sets it apart from the group further down.
// A prefix test for "plenara.test.successPartOne" matches it, while one for
// "plenara.test.successPartOne." does not.
inline const juce::String successPartOneDebugBtn{"plenara.test.successPartOneDebugBtn"};
inline const juce::String breakpointModal{"plenara.test.breakpointModal"};
inline const juce::String restartDialog{"plenara.test.restartDialog"};
inline const juce::String errorDialog{"plenara.test.errorDialog"};
inline const juce::String demoOverlay{"plenara.test.demoOverlay"};
// "Settings" turns up under three parents: this button belongs to "spectrogram", `settingsToggle`
// to "controlsBar", and `settingsPanel` and what follows it to "settings".
inline const juce::String spectrogramSettingsBtn{"plenara.test.spectrogram.settingsBtn"};
// The five toggles drop "controlsBar" from their names. `settingsToggle` therefore looks like a
// member of the settings group, but its string is "plenara.test.controlsBar.settingsToggle".
inline const juce::String settingsToggle{"plenara.test.controlsBar.settingsToggle"};
inline const juce::String skipPrevToggle{"plenara.test.controlsBar.skipPrevToggle"};
inline const juce::String saveExitToggle{"plenara.test.controlsBar.saveExitToggle"};
inline const juce::String auditionToggle{"plenara.test.controlsBar.auditionToggle"};
inline const juce::String centerToggle{"plenara.test.controlsBar.centerToggle"};
// Containers are named in two ways here. The settings, manual audition and first success groups
// have no id for the bare prefix and use a "panel" child instead. The breakpoint modal, the
// restart dialog and the error dialog are targets under the bare prefix itself, as in
// "plenara.test.restartDialog".
inline const juce::String settingsPanel{"plenara.test.settings.panel"};
inline const juce::String settingsBackdropDismiss{"plenara.test.settings.backdropDismiss"};
inline const juce::String settingsDismissBtn{"plenara.test.settings.dismissBtn"};
// Tone type, calibration type, speed and display exist twice with the same last segments, here and
// under "manualAudition". A change to one set does not carry over to the other.
inline const juce::String settingsToneType{"plenara.test.settings.toneType"};
inline const juce::String settingsCalibrationType{"plenara.test.settings.calibrationType"};
inline const juce::String settingsSpeed{"plenara.test.settings.speed"};
inline const juce::String settingsDisplay{"plenara.test.settings.display"};
inline const juce::String manualAuditionPanel{"plenara.test.manualAudition.panel"};
inline const juce::String manualAuditionBackdropDismiss{"plenara.test.manualAudition.backdropDismiss"};
inline const juce::String manualAuditionPlayBtn{"plenara.test.manualAudition.playBtn"};
inline const juce::String manualAuditionDismissBtn{"plenara.test.manualAudition.dismissBtn"};
inline const juce::String manualAuditionToneType{"plenara.test.manualAudition.toneType"};
inline const juce::String manualAuditionCalibrationType{"plenara.test.manualAudition.calibrationType"};
inline const juce::String manualAuditionSpeed{"plenara.test.manualAudition.speed"};
inline const juce::String manualAuditionDisplay{"plenara.test.manualAudition.display"};
// From here on the manual audition group has targets without a counterpart in the settings group:
// ear, frequency, target level and the two level buttons.
inline const juce::String manualAuditionEarToggle{"plenara.test.manualAudition.earToggle"};
inline const juce::String manualAuditionFrequency{"plenara.test.manualAudition.frequency"};
inline const juce::String manualAuditionTargetDb{"plenara.test.manualAudition.targetDb"};
// The minus and plus buttons are siblings of `manualAuditionTargetDb`, not its children, so
// "targetDb" does not occur in their strings.
inline const juce::String manualAuditionDbMinusBtn{"plenara.test.manualAudition.dbMinusBtn"};
inline const juce::String manualAuditionDbPlusBtn{"plenara.test.manualAudition.dbPlusBtn"};
inline const juce::String successPartOnePanel{"plenara.test.successPartOne.panel"};
inline const juce::String successPartOneResumeBtn{"plenara.test.successPartOne.resumeBtn"};
inline const juce::String successPartOneConcludeBtn{"plenara.test.successPartOne.concludeBtn"};
inline const juce::String successPartOneBarkToggle{"plenara.test.successPartOne.barkToggle"};
inline const juce::String successPartOneErbToggle{"plenara.test.successPartOne.erbToggle"};
inline const juce::String successPartOneLowsToggle{"plenara.test.successPartOne.lowsToggle"};
// Separate from `successPartOneConcludeBtn`: the last segments are "devConcludeBtn" and
// "concludeBtn". An ends-with test that ignores case would match both.
inline const juce::String successPartOneDevConcludeBtn{"plenara.test.successPartOne.devConcludeBtn"};
// The breakpoint backdrop has four ids, one for each side, and none for the whole. The settings,
// manual audition and restart groups have a single "backdropDismiss" each.
inline const juce::String breakpointBackdropTop{"plenara.test.breakpointModal.backdropTop"};
inline const juce::String breakpointBackdropBottom{"plenara.test.breakpointModal.backdropBottom"};
inline const juce::String breakpointBackdropLeft{"plenara.test.breakpointModal.backdropLeft"};
inline const juce::String breakpointBackdropRight{"plenara.test.breakpointModal.backdropRight"};
inline const juce::String breakpointResumeBtn{"plenara.test.breakpointModal.resumeBtn"};
inline const juce::String breakpointSaveExitBtn{"plenara.test.breakpointModal.saveExitBtn"};
inline const juce::String breakpointConcludeBtn{"plenara.test.breakpointModal.concludeBtn"};
inline const juce::String restartBackdropDismiss{"plenara.test.restartDialog.backdropDismiss"};
// Dismiss, confirm, cancel and OK are four targets of the restart dialog, beside the backdrop, so
// a caller has to name exactly the one it means.
inline const juce::String restartDismissBtn{"plenara.test.restartDialog.dismissBtn"};
inline const juce::String restartConfirmBtn{"plenara.test.restartDialog.confirmBtn"};
inline const juce::String restartCancelBtn{"plenara.test.restartDialog.cancelBtn"};
inline const juce::String restartCurrentBtn{"plenara.test.restartDialog.currentBtn"};
inline const juce::String restartPriorBtn{"plenara.test.restartDialog.priorBtn"};
inline const juce::String restartCheckpointBtn{"plenara.test.restartDialog.checkpointBtn"};
inline const juce::String restartOkBtn{"plenara.test.restartDialog.okBtn"};
// Ends in "closeBtn", not in "dismissBtn" as in the settings, manual audition and restart groups.
inline const juce::String errorCloseBtn{"plenara.test.errorDialog.closeBtn"};
} // namespace OnboardingDemoTargetIds::Plenara::Test

namespace OnboardingDemoTargetIds::Onboarding
{
// The first segment keeps the flows apart: `Plenara::editor` is "plenara.editor", this one
// "onboarding.editor".
inline const juce::String editor{"onboarding.editor"};
inline const juce::String navigation{"onboarding.navigation"};
inline const juce::String compactTopBar{"onboarding.compactTopBar"};
inline const juce::String plenaraPanel{"onboarding.plenaraPanel"};
// The same last segments as the audio settings strings of the hearing-test flow, under the other
// root. Each flow's dialog is thus addressed by its own ids.
inline const juce::String audioSettingsDialog{"onboarding.audioSettings.dialog"};
inline const juce::String audioSettingsViewport{"onboarding.audioSettings.viewport"};
inline const juce::String audioSettingsDeviceSelector{"onboarding.audioSettings.deviceSelector"};
// The counterpart of "plenara.testsListContent", with "onboarding." put in front. `plenaraPanel`
// above is no parent of it, since its last segment is "plenaraPanel" and not "plenara".
inline const juce::String testsListContent{"onboarding.plenara.testsListContent"};
} // namespace OnboardingDemoTargetIds::Onboarding

namespace OnboardingDemoTargetIds::Onboarding::State
{
// `overlay` and `dialog` in this namespace are single ids. The namespaces Overlay and Dialog,
// which differ from them in one capital, hold the individual targets.
inline const juce::String phase{"onboarding.state.phase"};
inline const juce::String demoStep{"onboarding.state.demoStep"};
inline const juce::String overlay{"onboarding.state.overlay"};
inline const juce::String dialog{"onboarding.state.dialog"};
} // namespace OnboardingDemoTargetIds::Onboarding::State

namespace OnboardingDemoTargetIds::Onboarding::Nav
{
inline const juce::String openFullEditor{"onboarding.nav.openFullEditor"};
inline const juce::String restartOnboarding{"onboarding.nav.restartOnboarding"};
inline const juce::String audioSettings{"onboarding.nav.audioSettings"};
inline const juce::String audioHelp{"onboarding.nav.audioHelp"};
inline const juce::String account{"onboarding.nav.account"};
inline const juce::String stepIndicator{"onboarding.nav.stepIndicator"};
inline const juce::String plenaraLearnMore{"onboarding.nav.plenaraLearnMore"};
// Easy to mix up with two others: `account` is "onboarding.nav.account", and
// `Overlay::plenaraAccount` has the same name as this one but the string
// "onboarding.overlay.plenaraAccount".
inline const juce::String plenaraAccount{"onboarding.nav.plenaraAccount"};
// The last five constants sit in Nav, but their strings start with "onboarding.audioSettings.",
// like the dialog's. `audioSettings` above does keep the namespace's prefix, as
// "onboarding.nav.audioSettings".
inline const juce::String audioSettingsMuteInput{"onboarding.audioSettings.muteInput"};
inline const juce::String audioSettingsOutputDevice{"onboarding.audioSettings.outputDevice"};
inline const juce::String audioSettingsInputDevice{"onboarding.audioSettings.inputDevice"};
inline const juce::String audioSettingsSampleRate{"onboarding.audioSettings.sampleRate"};
inline const juce::String audioSettingsBufferSize{"onboarding.audioSettings.bufferSize"};
} // namespace OnboardingDemoTargetIds::Onboarding::Nav

namespace OnboardingDemoTargetIds::Onboarding::Compact
{
inline const juce::String hamburger{"onboarding.compact.hamburger"};
// "compact" is a segment of its own here, whereas in the hearing-test flow it is part of the last
// one: "plenara.button.compactBack".
inline const juce::String back{"onboarding.compact.back"};
inline const juce::String supportAI{"onboarding.compact.supportAI"};
} // namespace OnboardingDemoTargetIds::Onboarding::Compact

namespace OnboardingDemoTargetIds::Onboarding::Beta
{
inline const juce::String panel{"onboarding.beta.panel"};
inline const juce::String enrollBetaBtn{"onboarding.beta.enrollBetaBtn"};
inline const juce::String continueBtn{"onboarding.beta.continueBtn"};
} // namespace OnboardingDemoTargetIds::Onboarding::Beta

namespace OnboardingDemoTargetIds::Onboarding::Pathway
{
inline const juce::String panel{"onboarding.pathway.panel"};
inline const juce::String accuracyBtn{"onboarding.pathway.accuracyBtn"};
inline const juce::String quickValueBtn{"onboarding.pathway.quickValueBtn"};
inline const juce::String explorerBtn{"onboarding.pathway.explorerBtn"};
inline const juce::String continueHomeBtn{"onboarding.pathway.continueHomeBtn"};
inline const juce::String anonymousToggle{"onboarding.pathway.anonymousToggle"};
} // namespace OnboardingDemoTargetIds::Onboarding::Pathway

namespace OnboardingDemoTargetIds::Onboarding::Demo
{
inline const juce::String panel{"onboarding.demo.panel"};
inline const juce::String instructionCard{"onboarding.demo.instructionCard"};
inline const juce::String masterToggle{"onboarding.demo.masterToggle"};
inline const juce::String abToggle{"onboarding.demo.abToggle"};
inline const juce::String audioPlayer{"onboarding.demo.audioPlayer"};
inline const juce::String filterResponse{"onboarding.demo.filterResponse"};
inline const juce::String statusCard{"onboarding.demo.statusCard"};
inline const juce::String aiChat{"onboarding.demo.aiChat"};
inline const juce::String prevArrow{"onboarding.demo.prevArrow"};
inline const juce::String nextArrow{"onboarding.demo.nextArrow"};
// The player is a target itself and the parent of these four: cutting the last segment off
// "onboarding.demo.audioPlayer.loadBtn" leaves the string of `audioPlayer`.
inline const juce::String audioPlayerPlayPauseBtn{"onboarding.demo.audioPlayer.playPauseBtn"};
inline const juce::String audioPlayerRestartBtn{"onboarding.demo.audioPlayer.restartBtn"};
inline const juce::String audioPlayerLoadBtn{"onboarding.demo.audioPlayer.loadBtn"};
inline const juce::String audioPlayerOutputGain{"onboarding.demo.audioPlayer.outputGain"};
} // namespace OnboardingDemoTargetIds::Onboarding::Demo

namespace OnboardingDemoTargetIds::Onboarding::PostDemo
{
inline const juce::String panel{"onboarding.postDemo.panel"};
// `simpleBtn` and `advancedBtn` exist in Explorer too. Only the middle segment differs, "postDemo"
// against "explorer".
inline const juce::String simpleBtn{"onboarding.postDemo.simpleBtn"};
inline const juce::String advancedBtn{"onboarding.postDemo.advancedBtn"};
inline const juce::String exportBtn{"onboarding.postDemo.exportBtn"};
inline const juce::String returnHomeBtn{"onboarding.postDemo.returnHomeBtn"};
} // namespace OnboardingDemoTargetIds::Onboarding::PostDemo

namespace OnboardingDemoTargetIds::Onboarding::Explorer
{
inline const juce::String panel{"onboarding.explorer.panel"};
inline const juce::String simpleBtn{"onboarding.explorer.simpleBtn"};
inline const juce::String advancedBtn{"onboarding.explorer.advancedBtn"};
} // namespace OnboardingDemoTargetIds::Onboarding::Explorer

namespace OnboardingDemoTargetIds::Onboarding::Help
{
inline const juce::String panel{"onboarding.help.panel"};
inline const juce::String closeBtn{"onboarding.help.closeBtn"};
// The sections are siblings of the help panel, as in "onboarding.help.dawSection", so the strings
// do not say what lies inside what.
inline const juce::String standaloneSection{"onboarding.help.standaloneSection"};
inline const juce::String dawSection{"onboarding.help.dawSection"};
inline const juce::String volumeSection{"onboarding.help.volumeSection"};
} // namespace OnboardingDemoTargetIds::Onboarding::Help

namespace OnboardingDemoTargetIds::Onboarding::Overlay
{
inline const juce::String accountPanel{"onboarding.overlay.accountPanel"};
// A plain prefix of seven other strings in this namespace, from "plenaraMarketingPanel" to the
// platform buttons, none of which follows it with a dot. To address this target alone, compare the
// whole string.
inline const juce::String plenaraMarketing{"onboarding.overlay.plenaraMarketing"};
inline const juce::String plenaraAccount{"onboarding.overlay.plenaraAccount"};
inline const juce::String plenaraCloseBtn{"onboarding.overlay.plenaraCloseBtn"};
inline const juce::String plenaraMarketingPanel{"onboarding.overlay.plenaraMarketingPanel"};
inline const juce::String plenaraProductAccountTopBar{"onboarding.overlay.plenaraProductAccountTopBar"};
inline const juce::String plenaraProductAccountView{"onboarding.overlay.plenaraProductAccountView"};
inline const juce::String plenaraMarketingReturnHomeBtn{"onboarding.overlay.plenaraMarketingReturnHomeBtn"};
inline const juce::String plenaraMarketingVeskAiBtn{"onboarding.overlay.plenaraMarketingVeskAiBtn"};
inline const juce::String plenaraMarketingIosBtn{"onboarding.overlay.plenaraMarketingIosBtn"};
inline const juce::String plenaraMarketingAndroidBtn{"onboarding.overlay.plenaraMarketingAndroidBtn"};
inline const juce::String plenaraMarketingMacBtn{"onboarding.overlay.plenaraMarketingMacBtn"};
inline const juce::String plenaraMarketingWindowsBtn{"onboarding.overlay.plenaraMarketingWindowsBtn"};
} // namespace OnboardingDemoTargetIds::Onboarding::Overlay

namespace OnboardingDemoTargetIds::Onboarding::Dialog
{
inline const juce::String sampleDownload{"onboarding.dialog.sampleDownload"};
inline const juce::String borrowReferenceProfile{"onboarding.dialog.borrowReferenceProfile"};
// The name repeats "Dialog" but the string does not: it is "onboarding.dialog.confirm". The
// notification dialog follows the same pattern.
inline const juce::String confirmDialog{"onboarding.dialog.confirm"};
inline const juce::String notificationDialog{"onboarding.dialog.notification"};
// Two parts are listed for this dialog, against three in the hearing-test flow:
// `sampleDownloadDismiss` has no counterpart here.
inline const juce::String sampleDownloadDownloadBtn{"onboarding.dialog.sampleDownload.downloadBtn"};
inline const juce::String sampleDownloadLaterBtn{"onboarding.dialog.sampleDownload.laterBtn"};
inline const juce::String borrowReferenceProfileDismiss{"onboarding.dialog.borrowReferenceProfile.dismiss"};
// The parent is the string of `confirmDialog`, so the full text is
// "onboarding.dialog.confirm.okBtn", without "confirmDialog" in it.
inline const juce::String confirmDialogOkBtn{"onboarding.dialog.confirm.okBtn"};
inline const juce::String confirmDialogCancelBtn{"onboarding.dialog.confirm.cancelBtn"};
inline const juce::String notificationDialogCloseBtn{"onboarding.dialog.notification.closeBtn"};
} // namespace OnboardingDemoTargetIds::Onboarding::Dialog
