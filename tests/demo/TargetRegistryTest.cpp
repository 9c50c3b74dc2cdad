/*
 * Checks how the legacy and mobile registration helpers fill a TargetRegistry, whose targets map
 * is keyed by identifier. Each test registers through the helpers, then looks the records up in
 * the map. Between them they fix three rules: a helper leaves the fields it does not use at their
 * defaults, a later registration under the same identifier replaces the whole record, and a helper
 * given a null component changes nothing.
 */
#include "demo/LegacyDemoRegistration.h"
#include "demo/MobileDemoRegistration.h"
#include "demo/TargetRegistry.h"

#include <gtest/gtest.h>

#include <memory>

TEST (TargetRegistry, RegistrationFunctionsFillTheirFieldsAndKind)
{
    TargetRegistry registry;
    juce::Component component;
    int clicks = 0;

    LegacyDemoRegistration::registerPanel (registry, "panel.a", &component, "A panel.");
    LegacyDemoRegistration::registerButton (
        registry, "button.b", &component, [&clicks] { ++clicks; }, "A button.");
    // Here the caller supplies the kind, as the last argument; the other helpers used in this test
    // set it themselves.
    LegacyDemoRegistration::registerVtsControl (registry, "control.c", &component, "backgroundStyle",
                                                RegisteredTarget::VtsSource::mainParameters, "A slider.", "slider");
    MobileDemoRegistration::registerPanel (registry, "simple.panel.d", &component, "A mobile panel.");
    MobileDemoRegistration::registerSemantic (registry, "simple.state.e", &component, "A screen area.");

    struct Row
    {
        const char* id;
        const char* kind;
        const char* description;
        bool hasAction;
        const char* parameterId;
        RegisteredTarget::VtsSource source;
    };

    const Row rows[] = {
        { "panel.a", "panel", "A panel.", false, "", RegisteredTarget::VtsSource::none },
        { "button.b", "button", "A button.", true, "", RegisteredTarget::VtsSource::none },
        { "control.c", "slider", "A slider.", false, "backgroundStyle", RegisteredTarget::VtsSource::mainParameters },
        { "simple.panel.d", "panel", "A mobile panel.", false, "", RegisteredTarget::VtsSource::none },
        { "simple.state.e", "semantic", "A screen area.", false, "", RegisteredTarget::VtsSource::none },
    };

    // Equal sizes plus a successful lookup of every row mean that the registry holds no other
    // entries. The check is fatal because at() throws for a missing identifier.
    ASSERT_EQ (registry.targets.size(), std::size (rows));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        const auto& target = registry.targets.at (row.id);
        EXPECT_EQ (target.component.get(), &component);
        EXPECT_EQ (target.kind, row.kind);
        EXPECT_EQ (target.description, row.description);
        EXPECT_EQ (static_cast<bool> (target.action), row.hasAction);
        EXPECT_EQ (target.parameterId, row.parameterId);
        EXPECT_EQ (target.vtsSource, row.source);
        EXPECT_FALSE (target.valueGetter);
        EXPECT_FALSE (target.valueSetter);
        EXPECT_FALSE (target.boundsProvider);
    }

    // The count is 1 after this call, so registering the button did not run its action.
    registry.targets.at ("button.b").action();
    EXPECT_EQ (clicks, 1);
    // Pins the numeric values, so reordering the enumerators fails here. Zero means
    // mainParameters, not none, hence a zeroed source would not read as "no source".
    EXPECT_EQ (static_cast<int> (RegisteredTarget::VtsSource::none), 4);
    EXPECT_EQ (static_cast<int> (RegisteredTarget::VtsSource::mainParameters), 0);
}

TEST (TargetRegistry, LaterRegistrationReplacesTheWholeRecord)
{
    TargetRegistry registry;
    juce::Component first;
    juce::Component second;

    // Registered with an action so that the panel registered next shows whether old fields
    // survive; merging the two records would leave the action set.
    LegacyDemoRegistration::registerButton (
        registry, "button.x", &first, [] {}, "First.");
    LegacyDemoRegistration::registerPanel (registry, "button.x", &second, "Second.");

    ASSERT_EQ (registry.targets.size(), 1u);
    const auto& target = registry.targets.at ("button.x");
    EXPECT_EQ (target.component.get(), &second);
    EXPECT_FALSE (target.action) << "fields left at their defaults are cleared too";
    EXPECT_EQ (target.kind, "panel");
    EXPECT_EQ (target.description, "Second.");

    // This record goes to the registry directly and sets no component, yet it is stored: the null
    // check belongs to the helpers.
    RegisteredTarget custom;
    custom.valueGetter = [] { return juce::var (3); };
    registry.registerTarget ("", custom);
    EXPECT_EQ (registry.targets.at ("").valueGetter(), juce::var (3)) << "an empty identifier is an ordinary key";
}

TEST (TargetRegistry, NullComponentChangesNothingAndDeletedComponentReadsNull)
{
    TargetRegistry registry;
    auto component = std::make_unique<juce::Component>();
    LegacyDemoRegistration::registerPanel (registry, "panel.kept", component.get(), "Kept.");

    // These calls reuse the existing identifier, so an accepted one would change the description;
    // the last call uses a new identifier and would change the size.
    LegacyDemoRegistration::registerPanel (registry, "panel.kept", nullptr, "Replaced?");
    LegacyDemoRegistration::registerButton (
        registry, "panel.kept", nullptr, [] {}, "Replaced?");
    LegacyDemoRegistration::registerVtsControl (registry, "panel.kept", nullptr, "p",
                                                RegisteredTarget::VtsSource::mainParameters, "Replaced?", "slider");
    MobileDemoRegistration::registerPanel (registry, "panel.kept", nullptr, "Replaced?");
    MobileDemoRegistration::registerSemantic (registry, "panel.new", nullptr, "New?");

    ASSERT_EQ (registry.targets.size(), 1u);
    EXPECT_EQ (registry.targets.at ("panel.kept").description, "Kept.");

    // The registry does not own the component. Its record outlives the deletion, so users of a
    // target have to expect a null component.
    component.reset();
    ASSERT_EQ (registry.targets.size(), 1u);
    EXPECT_EQ (registry.targets.at ("panel.kept").component.get(), nullptr);
}
