/*
 * Stacks a background, a surface card and an inner card around a view that the window owns. A
 * resize travels down from host to surface to card to view, each layer placing the next. A theme
 * refresh goes the same way, and each layer can refresh the view by itself. The card tracks the
 * view through a SafePointer, so a view deleted elsewhere reads as null.
 */
#include "ui/graphs/windows/StandaloneGraphWindowHost.h"

#include "ui/backgrounds/DynamicBackgroundContainer.h"

namespace
{
constexpr float LAYER_BORDER_WIDTH = 1.4f;
constexpr float CARD_GRADIENT_FIRST_ALPHA = 0.8f;
constexpr float CARD_GRADIENT_SECOND_ALPHA = 0.3f;
constexpr int CARD_INSET_PX = 6;

/** A view's own colours follow the theme through the layer that shows it. */
void refreshView (juce::Component* view)
{
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (view))
        themed->refreshThemeColours();
}
} // namespace

namespace VESKWindowing
{
StandaloneGraphWindowHost::CardLayer::CardLayer()
{
    setBorderWidth (LAYER_BORDER_WIDTH);
    setFillSuppressed (false);
    setBackingEnabled (true);
    setCustomGradient (true, CARD_GRADIENT_FIRST_ALPHA, CARD_GRADIENT_SECOND_ALPHA);
    // The layer itself lets clicks through, but its children still receive them.
    setInterceptsMouseClicks (false, true);
}

void StandaloneGraphWindowHost::CardLayer::setContentComponent (juce::Component* component)
{
    if (component == content.getComponent())
        return;

    if (auto* old = content.getComponent())
        removeChildComponent (old);

    content = component;

    if (component != nullptr)
    {
        component->setVisible (true);
        addChildComponent (component);
        // The card may already have its final size, in which case no resized() would follow to
        // place the new view.
        component->setBounds (getLocalBounds());
    }
}

void StandaloneGraphWindowHost::CardLayer::resized()
{
    if (auto* view = content.getComponent())
        view->setBounds (getLocalBounds());
}

void StandaloneGraphWindowHost::CardLayer::refreshThemeColours()
{
    refreshView (content.getComponent());
    repaint();
}

// The host declares the surface before the card, so the card is not constructed yet when this
// runs: the constructor may bind the reference but must not use the card.
StandaloneGraphWindowHost::SurfaceLayer::SurfaceLayer (CardLayer& card)
    : cardLayer (card)
{
    setBorderWidth (LAYER_BORDER_WIDTH);
    setFillSuppressed (false);
    setBackingEnabled (true);
    setInterceptsMouseClicks (false, true);
}

void StandaloneGraphWindowHost::SurfaceLayer::resized()
{
    cardLayer.setBounds (cardBoundsFor (getWidth(), getHeight()));
}

void StandaloneGraphWindowHost::SurfaceLayer::refreshThemeColours()
{
    refreshView (cardLayer.getContentComponent());
    cardLayer.repaint();
    repaint();
}

StandaloneGraphWindowHost::StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& parameters,
                                                      juce::Component* view)
    : backgroundContainer (std::make_unique<DynamicBackgroundContainer> (parameters, true))
{
    surfaceLayer.addAndMakeVisible (cardLayer);
    addAndMakeVisible (*backgroundContainer);
    addAndMakeVisible (surfaceLayer);
    cardLayer.setContentComponent (view);
}

StandaloneGraphWindowHost::~StandaloneGraphWindowHost()
{
    // The view belongs to the window and outlives the host.
    cardLayer.setContentComponent (nullptr);
}

juce::Rectangle<int> StandaloneGraphWindowHost::cardBoundsFor (int width, int height) noexcept
{
    // For example, 800 × 600 gives a card at (6, 6) of 788 × 588, while a width of 10 gives 10 -
    // 12 = -2, which is raised to 0.
    return { CARD_INSET_PX, CARD_INSET_PX, juce::jmax (0, width - 2 * CARD_INSET_PX),
             juce::jmax (0, height - 2 * CARD_INSET_PX) };
}

void StandaloneGraphWindowHost::resized()
{
    if (backgroundContainer != nullptr)
        backgroundContainer->setBounds (getLocalBounds());

    surfaceLayer.setBounds (getLocalBounds());
}

// When a window walks its content tree, a themed view is refreshed by the host, the surface, the
// card and its own visit, so its refresh must bear repeating.
void StandaloneGraphWindowHost::refreshThemeColours()
{
    if (backgroundContainer != nullptr)
        backgroundContainer->refreshThemeColours();

    refreshView (cardLayer.getContentComponent());
    cardLayer.repaint();
    surfaceLayer.repaint();
    repaint();
}
} // namespace VESKWindowing
