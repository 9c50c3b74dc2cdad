#include "parameters/ParameterLayout.h"
#include "support/ParameterTreeHost.h"
#include "theme/ColorPanel.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeEngine.h"
#include "theme/ThemeManager.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// One colour-panel edit: palette rebuild plus every pass over the live constants. Alternates
// between a dark and a light preset so each iteration is an effective change (the light one
// runs all three passes).
void BM_SetSeedsDarkLight (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto& manager = Theme::ThemeManager::getInstance();
    const Theme::ThemeSeeds presets[] = { Theme::FactoryThemePresets::get (6), Theme::FactoryThemePresets::get (7) };
    size_t next = 0;

    for (auto _ : state)
    {
        manager.setSeeds (presets[next]);
        next ^= 1u;
    }

    manager.setSeeds (Theme::ThemeSeeds::factory());
}

void BM_BuildPalette (benchmark::State& state)
{
    const auto seeds = Theme::FactoryThemePresets::get (6);

    for (auto _ : state)
        benchmark::DoNotOptimize (Theme::ThemeEngine::buildPalette (seeds));
}

/** A colour panel as the drawer holds it, with the fonts of the product. */
struct PanelFixture
{
    PanelFixture()
    {
        panel = std::make_unique<ColorPanel> (host.parameters);
        panel->showCards = true;
        panel->requestHeroWave = [] (const HeroBackground::Style&) {};
        panel->setSize (420, 816);
    }

    ~PanelFixture()
    {
        // Nothing of a benchmark reaches the user's theme file.
        panel->stopTimer();
        panel.reset();
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    AppLookAndFeelBase::ScopedDefault lookAndFeel;
    TessaryTest::ParameterTreeHost host { Parameters::createParameterLayout() };
    std::unique_ptr<ColorPanel> panel;
};

/** An editor-sized tree of 3,000 components, a third of them with explicitly set palette colours. */
struct SyntheticEditor
{
    static constexpr int GROUPS = 30;
    static constexpr int PER_GROUP = 100;

    SyntheticEditor()
    {
        root.setSize (1200, 800);
        const juce::Colour palette[] = { TemplateConstantsV2::Text::PRIMARY, TemplateConstantsV2::Text::SECONDARY,
                                         TemplateConstantsV2::CorePalette::ACCENT_PINK,
                                         TemplateConstantsV2::CorePalette::DARK_BG };

        for (int g = 0; g < GROUPS; ++g)
        {
            auto& group = *groups.emplace_back (std::make_unique<juce::Component>());
            root.addAndMakeVisible (group);

            for (int i = 1; i < PER_GROUP; ++i)
            {
                std::unique_ptr<juce::Component> child;
                const auto explicitColour = palette[(size_t) ((g + i) % 4)];

                if (i % 3 == 0)
                {
                    auto label = std::make_unique<juce::Label>();
                    label->setColour (juce::Label::textColourId, explicitColour);
                    child = std::move (label);
                }
                else if (i % 3 == 1)
                    child = std::make_unique<juce::TextButton>();
                else
                    child = std::make_unique<juce::Component>();

                group.addAndMakeVisible (*child);
                children.push_back (std::move (child));
            }
        }

        Theme::ThemeManager::getInstance().addEditorRoot (root);
    }

    ~SyntheticEditor() { Theme::ThemeManager::getInstance().removeEditorRoot (root); }

    juce::Component root;
    std::vector<std::unique_ptr<juce::Component>> groups;
    std::vector<std::unique_ptr<juce::Component>> children;
};

// One edit in the colour panel with an editor open: palette, state tree and the walk over every
// component. Alternates two dark presets so every apply changes the theme.
void BM_ApplyWorkingSeedsWithEditor (benchmark::State& state)
{
    PanelFixture fixture;
    SyntheticEditor editor;
    editor.root.addAndMakeVisible (*fixture.panel);
    const Theme::ThemeSeeds presets[] = { Theme::FactoryThemePresets::get (1), Theme::FactoryThemePresets::get (6) };
    size_t next = 0;

    for (auto _ : state)
    {
        fixture.panel->workingSeeds = presets[next];
        fixture.panel->applyWorkingSeeds (false);
        next ^= 1u;
    }
}

// The drawer's panel painted in software at its usual size.
void BM_PanelPaint (benchmark::State& state)
{
    PanelFixture fixture;
    juce::Image image (juce::Image::ARGB, 420, 816, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        fixture.panel->paintEntireComponent (g, true);
    }
}

void BM_LocaleChanged (benchmark::State& state)
{
    PanelFixture fixture;

    for (auto _ : state)
        fixture.panel->localeChanged();
}
} // namespace

BENCHMARK (BM_ApplyWorkingSeedsWithEditor)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PanelPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LocaleChanged)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SetSeedsDarkLight)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BuildPalette)->Unit (benchmark::kMicrosecond);
