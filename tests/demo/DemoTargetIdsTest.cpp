/*
 * Pins three tables of demo target identifiers, in which an entry pairs a qualified constant name
 * with a pointer to its string value. The first test checks the table sizes and the number of
 * entries per namespace, the second walks all three tables for duplicate or badly formed values,
 * and the third compares selected constants with literal text. The tests share no state; they all
 * read the same tables.
 */
#include "demo/DemoTargetIdLists.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace
{
// Cuts each name at its last "::" and compares the rest with ns as a whole, so entries of a nested
// namespace do not count for its parent.
// OnboardingDemoTargetIds::Plenara::Button::audioSettingsMuteInput counts for
// OnboardingDemoTargetIds::Plenara::Button but not for OnboardingDemoTargetIds::Plenara.
size_t countInNamespace (const std::vector<DemoTargetIdEntry>& entries, const std::string& ns)
{
    size_t count = 0;

    for (const auto& entry : entries)
    {
        const std::string name (entry.qualifiedName);
        const auto lastSeparator = name.rfind ("::");

        if (name.substr (0, lastSeparator) == ns)
            ++count;
    }

    return count;
}
} // namespace

TEST (DemoTargetIds, TablesHoldTheirCountsPerNamespace)
{
    // The per-namespace figures below add up to these totals, for example 94 + 203 + 138 + 34 + 19
    // = 488. Together the checks leave no room for an entry in an unlisted namespace, and a new
    // target needs both its table's total and its namespace's figure raised.
    EXPECT_EQ (allLegacyDemoTargetIds().size(), 488u);
    EXPECT_EQ (allMobileDemoTargetIds().size(), 231u);
    EXPECT_EQ (allOnboardingDemoTargetIds().size(), 249u);

    const std::map<std::string, size_t> legacy {
        { "Panel", 94 }, { "Button", 203 }, { "Control", 138 }, { "Toggle", 34 }, { "State", 19 }
    };
    const std::map<std::string, size_t> mobile {
        { "Panel", 56 }, { "Button", 100 }, { "Toggle", 2 }, { "Control", 64 }, { "State", 9 }
    };
    // "Plenara" and "Onboarding" stand for the constants directly in those namespaces; their
    // nested namespaces have rows of their own.
    const std::map<std::string, size_t> onboarding {
        { "Plenara", 14 },
        { "Plenara::Button", 24 },
        { "Plenara::Card", 4 },
        { "Plenara::Setup", 48 },
        { "Plenara::Info", 1 },
        { "Plenara::Results", 6 },
        { "Plenara::State", 3 },
        { "Plenara::Dialog", 4 },
        { "Plenara::Test", 58 },
        { "Onboarding", 8 },
        { "Onboarding::State", 4 },
        { "Onboarding::Nav", 13 },
        { "Onboarding::Compact", 3 },
        { "Onboarding::Beta", 3 },
        { "Onboarding::Pathway", 6 },
        { "Onboarding::Demo", 14 },
        { "Onboarding::PostDemo", 5 },
        { "Onboarding::Explorer", 3 },
        { "Onboarding::Help", 5 },
        { "Onboarding::Overlay", 13 },
        { "Onboarding::Dialog", 10 },
    };

    // The maps leave out the root namespace of each table, so it is put in front here: "Panel" is
    // looked up as "LegacyDemoTargetIds::Panel".
    for (const auto& [ns, count] : legacy)
        EXPECT_EQ (countInNamespace (allLegacyDemoTargetIds(), "LegacyDemoTargetIds::" + ns), count) << ns;

    for (const auto& [ns, count] : mobile)
        EXPECT_EQ (countInNamespace (allMobileDemoTargetIds(), "MobileDemoTargetIds::" + ns), count) << ns;

    for (const auto& [ns, count] : onboarding)
        EXPECT_EQ (countInNamespace (allOnboardingDemoTargetIds(), "OnboardingDemoTargetIds::" + ns), count) << ns;
}

TEST (DemoTargetIds, EveryValueIsDistinctAcrossTheThreeTablesAndWellFormed)
{
    // lowerCamel ASCII words joined by dots; only the prefix constants may end in a dot.
    const std::regex shape (R"([a-z][A-Za-z0-9]*(\.[a-z][A-Za-z0-9]*)*)");
    // Maps each value to the name of the first entry that used it. One map serves all three
    // tables, so a value shared by a legacy and a mobile target fails as well.
    std::map<juce::String, std::string> seen;

    for (const auto* table : { &allLegacyDemoTargetIds(), &allMobileDemoTargetIds(), &allOnboardingDemoTargetIds() })
    {
        for (const auto& entry : *table)
        {
            SCOPED_TRACE (entry.qualifiedName);
            const auto value = *entry.value;
            // emplace leaves an existing element alone, so on a duplicate "where" points at the
            // earlier owner and the message can name it, while the trace names the current entry.
            const auto [where, inserted] = seen.emplace (value, entry.qualifiedName);
            EXPECT_TRUE (inserted) << value << " is also the value of " << where->second;

            // The constant's name decides whether a trailing dot is allowed, and just one is
            // removed: "button.library.tab." is matched as "button.library.tab". A value ending in
            // a dot under any other name keeps it and fails the pattern. A prefix without a dot is
            // matched as it stands.
            const bool isPrefix = juce::String (entry.qualifiedName).endsWith ("Prefix");
            const auto body = isPrefix && value.endsWithChar ('.') ? value.dropLastCharacters (1) : value;
            EXPECT_TRUE (std::regex_match (body.toStdString(), shape)) << value;
        }
    }

    // The map holds distinct values, so it reaches the sum of the table sizes, 968, only if no
    // value repeats.
    EXPECT_EQ (seen.size(), 488u + 231u + 249u);
}

// The expected text is written out because it cannot be derived from the constant's name:
// essentialsMoodRelaxed ends in "moodSmooth", and mobileInboxCard starts with "card" although it
// belongs to Button. Tidying up such a value fails here.
TEST (DemoTargetIds, IrregularValuesAreSpelledOut)
{
    struct Row
    {
        const juce::String& constant;
        const char* value;
    };

    const Row rows[] = {
        { LegacyDemoTargetIds::Panel::editor, "editor.main" },
        { LegacyDemoTargetIds::Panel::learn, "learn.panel" },
        { LegacyDemoTargetIds::Control::cfCutoff, "control.crossfeed.cutoff" },
        { LegacyDemoTargetIds::Button::dreTabSimple, "button.driveReduction.tabSimple" },
        { LegacyDemoTargetIds::Control::hcSmooth, "control.convolution.smooth" },
        { LegacyDemoTargetIds::Button::essentialsMoodRelaxed, "button.essentials.moodSmooth" },
        { LegacyDemoTargetIds::Button::navC1, "button.nav.c1" },
        { LegacyDemoTargetIds::Button::learnDismiss, "learn.dismiss" },
        { LegacyDemoTargetIds::Button::presetCategoryPrefix, "button.preset.category." },
        { LegacyDemoTargetIds::Button::libraryTabPrefix, "button.library.tab." },
        { LegacyDemoTargetIds::Toggle::bottomMenuAnimation, "toggle.bottomMenu.animation" },
        { LegacyDemoTargetIds::State::audioPlayerMainView, "state.audioPlayer.mainView" },
        { MobileDemoTargetIds::Panel::mobile, "simple.panel.mobile" },
        { MobileDemoTargetIds::Panel::accountView, "simple.panel.account" },
        { MobileDemoTargetIds::Panel::settingsPanel, "simple.panel.settings" },
        { MobileDemoTargetIds::Panel::audioSettingsPanel, "simple.panel.audioSettings" },
        { MobileDemoTargetIds::Button::mobileInboxCard, "card.mobile.inbox" },
        { MobileDemoTargetIds::Button::mobileInboxBell, "button.mobile.inboxBell" },
        { MobileDemoTargetIds::Button::librarySheetTabPrefix, "simple.button.librarySheetTab." },
        { OnboardingDemoTargetIds::Plenara::editor, "plenara.editor" },
        { OnboardingDemoTargetIds::Onboarding::editor, "onboarding.editor" },
        { OnboardingDemoTargetIds::Plenara::State::demoRoute, "plenara.demo.route" },
        { OnboardingDemoTargetIds::Plenara::Setup::checklistContinueBtn, "plenara.setup.checklist.continueBtn" },
        { OnboardingDemoTargetIds::Plenara::Button::audioSettingsMuteInput, "plenara.audioSettings.muteInput" },
        { OnboardingDemoTargetIds::Onboarding::Dialog::confirmDialogOkBtn, "onboarding.dialog.confirm.okBtn" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.constant, row.value);

    // The colour panel appends the preset or slot number directly, without a separator.
    EXPECT_EQ (LegacyDemoTargetIds::Button::colorFactoryPresetPrefix + juce::String (1), "button.color.factoryPreset1");
    EXPECT_EQ (LegacyDemoTargetIds::Button::colorUserSlotPrefix + juce::String (4), "button.color.userSlot4");
}
