/*
 * Runs a small card whose toggle and arrow open and close a popup of graph-window buttons. Both
 * buttons feed one path: an arrow click flips the toggle, and the toggle's click handler updates
 * `expanded`, the arrow and the popup. A close from the popup goes through collapse(), which
 * resets the same state without a notification. On destruction the card first copies each detached
 * window's visibility into its button parameter, while the popup still exists, and only then takes
 * its children apart.
 */
#include "ui/graphs/windows/WindowButtonPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/GraphButtonPopup.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/PolarLevelWindow.h"
#include "ui/graphs/windows/PolarSampleWindow.h"
#include "ui/graphs/windows/SpectrogramWindow.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/AppDesLookAndFeel.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"

#include <cmath>

namespace
{
constexpr float CARD_BORDER_WIDTH = 1.4f;
constexpr int INSET_PX = 5;
constexpr int BUTTON_HEIGHT_PX = 30;
constexpr int ARROW_SIZE_PX = 20;

// A button parameter is written only when it is further than this from the window's state.
constexpr float CHANGE_TOLERANCE = 0.01f;

// Climbs the parent chain to the outermost component; a component without a parent is returned
// itself.
juce::Component* topLevelOf (juce::Component& component)
{
    auto* top = &component;
    while (auto* parent = top->getParentComponent())
        top = parent;
    return top;
}

/** Sets the window's button parameter from the window: 1 when it exists and is shown, else 0. */
void writeButtonFromWindow (juce::AudioProcessorValueTreeState& parameters, const char* parameterId,
                            const juce::Component* window)
{
    auto* parameter = parameters.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    const auto target = window != nullptr && window->isVisible() ? 1.0f : 0.0f;
    if (std::abs (parameter->getValue() - target) > CHANGE_TOLERANCE)
        parameter->setValueNotifyingHost (target);
}
} // namespace

WindowButtonPanel::WindowButtonPanel (juce::AudioProcessorValueTreeState& state, VESKLimiterAudioProcessor& owner)
    : parameters (state)
    , processor (owner)
{
    lookAndFeel = std::make_unique<AppDesLookAndFeel>();
    setFillSuppressed (true);
    LocaleManager::getInstance().addLocaleListener (this);

    graphsButton = std::make_unique<HorizontalButton> ("GRAPHS");
    graphsButton->setClickingTogglesState (true);
    graphsButton->addListener (this);
    addAndMakeVisible (*graphsButton);

    arrowButton = std::make_unique<ArrowButtonComponent>();
    pinArrow();
    arrowButton->getButton().addListener (this);
    addAndMakeVisible (*arrowButton);

    graphButtonPopup = std::make_unique<GraphButtonPopup> (parameters, processor);
    graphButtonPopup->setVisible (false);
    // The safe pointer turns null when the panel is deleted, so a late close callback does
    // nothing.
    graphButtonPopup->onClose = [safeThis = juce::Component::SafePointer<WindowButtonPanel> (this)]
    {
        if (safeThis != nullptr)
            safeThis->collapse();
    };

    setBorderWidth (CARD_BORDER_WIDTH);
    setLookAndFeel (lookAndFeel.get());
    // Uses all three children, so it has to run after they are created.
    refreshThemeColours();
}

WindowButtonPanel::~WindowButtonPanel()
{
    // The popup still listens: a write of 0 closes a hidden window, a write of 1 shows it again.
    writeButtonFromWindow (parameters, "lissajousButton", processor.vectorscopeWindow.get());
    writeButtonFromWindow (parameters, "polarSampleButton", processor.polarSampleWindow.get());
    writeButtonFromWindow (parameters, "polarLevelButton", processor.polarLevelWindow.get());
    writeButtonFromWindow (parameters, "spectrumButton", processor.fftWindow.get());
    writeButtonFromWindow (parameters, "spectrogramButton", processor.spectrogramWindow.get());
    writeButtonFromWindow (parameters, "waveformGraphButton", processor.waveformWindow.get());
    writeButtonFromWindow (parameters, "meteringWindowButton", processor.meteringWindow.get());
    writeButtonFromWindow (parameters, "loudnessWindowButton", processor.loudnessMeterWindow.get());

    // Unregister before the children go: localeChanged() uses both buttons.
    LocaleManager::getInstance().removeLocaleListener (this);
    // JUCE requires a look-and-feel to be detached before it is deleted, and this member is
    // destroyed before the Component base.
    setLookAndFeel (nullptr);

    graphButtonPopup.reset();
    arrowButton->getButton().removeListener (this);
    arrowButton.reset();
    graphsButton->removeListener (this);
    graphsButton.reset();
}

//==============================================================================
WindowButtonPanel::Layout WindowButtonPanel::computeLayout (int width, int height) noexcept
{
    const int iw = juce::jmax (0, width - 2 * INSET_PX);
    const int ih = juce::jmax (0, height - 2 * INSET_PX);
    const int top = juce::jmax (0, (ih - BUTTON_HEIGHT_PX) / 2);

    // For 200 x 50 the inner area is 190 x 40 and top is 5: the button gets (5, 10, 190, 30) and
    // the arrow (171, 15, 20, 20). The arrow is thus centred on the button's height and ends 4 px
    // before its right edge.
    return { { INSET_PX, top + INSET_PX, iw, BUTTON_HEIGHT_PX },
             { iw - 19, top + 2 * INSET_PX, ARROW_SIZE_PX, ARROW_SIZE_PX } };
}

juce::Rectangle<int> WindowButtonPanel::computePopupBounds (juce::Rectangle<int> panelInParent,
                                                            int parentWidth) noexcept
{
    // With the panel at x 10, y 300 and width 180, its right edge is 190. A parent 1000 wide has
    // room for 190 + 204, so x is 194; one 380 wide has not, so x becomes 180. In both cases y is
    // 300 - 242 = 58.
    const int x = panelInParent.getRight() + POPUP_WIDTH + POPUP_GAP <= parentWidth
                      ? panelInParent.getRight() + POPUP_GAP
                      : juce::jmax (0, parentWidth - POPUP_WIDTH);
    const int y = juce::jmax (0, panelInParent.getY() - (POPUP_HEIGHT + POPUP_GAP));
    return { x, y, POPUP_WIDTH, POPUP_HEIGHT };
}

void WindowButtonPanel::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight());
    graphsButton->setBounds (layout.graphsButton);
    arrowButton->setBounds (layout.arrowButton);
    // The arrow lies over the button, so it must be in front to receive clicks; false leaves
    // keyboard focus alone.
    arrowButton->toFront (false);
}

//==============================================================================
void WindowButtonPanel::pinArrow()
{
    // The arrow shows the panel's state, not its own clicks: its toggle follows `expanded`.
    arrowButton->getButton().setToggleState (expanded, juce::dontSendNotification);
    arrowButton->repaint();
}

void WindowButtonPanel::collapse()
{
    expanded = false;
    // Silent, because a notification would re-enter buttonClicked().
    graphsButton->setToggleState (false, juce::dontSendNotification);
    pinArrow();
    graphButtonPopup->setVisible (false);
}

void WindowButtonPanel::buttonClicked (juce::Button* button)
{
    if (button == graphsButton.get())
    {
        // JUCE flips the toggle before it calls listeners, so this is already the new state.
        expanded = graphsButton->getToggleState();
        pinArrow();

        if (! expanded)
        {
            graphButtonPopup->setVisible (false);
            return;
        }

        // Looked up on every opening, since the panel may have moved to another parent. As a child
        // of the outermost component the popup is not clipped to the panel's small bounds.
        auto* top = topLevelOf (*this);
        if (graphButtonPopup->getParentComponent() != top)
        {
            graphButtonPopup->setVisible (true);
            top->addChildComponent (*graphButtonPopup);
        }

        if (auto* parent = graphButtonPopup->getParentComponent())
        {
            const auto panelInParent = parent->getLocalArea (this, getLocalBounds());
            graphButtonPopup->setBounds (computePopupBounds (panelInParent, parent->getWidth()));
        }

        graphButtonPopup->setVisible (true);
        graphButtonPopup->toFront (true);
        return;
    }

    // The synchronous notification re-enters buttonClicked() as the toggle: from a closed state
    // the toggle turns on, `expanded` becomes true and the popup opens before this call returns.
    if (button == &arrowButton->getButton())
        graphsButton->setToggleState (! graphsButton->getToggleState(), juce::sendNotificationSync);
}

//==============================================================================
void WindowButtonPanel::refreshThemeColours()
{
    graphsButton->refreshThemeColours();
    graphButtonPopup->refreshThemeColours();
    arrowButton->repaint();
    repaint();
}

void WindowButtonPanel::localeChanged()
{
    // The callback runs localeChanged() again only while the panel has a parent; a true result
    // ends this call before any component is touched.
    if (repostUnlessOnMessageThread (this,
                                     [] (auto& self)
                                     {
                                         if (self.getParentComponent() != nullptr)
                                             self.localeChanged();
                                     }))
        return;

    // The language comes from the parameter, not from the language LocaleManager has loaded.
    const auto label = LocaleStrings::getLocalizedText (LocaleStrings::navigationpanel_column1, parameters);
    graphsButton->setStateTexts (label, label);
    pinArrow();
    repaint();
}
