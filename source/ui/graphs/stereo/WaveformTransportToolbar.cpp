/*
 * Builds a six-button transport strip and turns its clicks into the owner's callbacks. One 16 ms
 * timer serves both the opacity fade and the hold-to-repeat of the step buttons: either can start
 * it, and it stops only when both are finished. Step buttons report through their state changes
 * rather than clicks, so a press acts immediately and a hold can be followed.
 */
#include "ui/graphs/stereo/WaveformTransportToolbar.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/WidgetColours.h"

namespace
{
constexpr int TOOLBAR_TICK_MS = 16;
constexpr int BUTTON_SIZE = 26;
constexpr int BUTTON_TOP = 6;
constexpr float CARD_ALPHA = 0.48f;
constexpr float TOOLBAR_BORDER_ALPHA = 0.72f;
constexpr float TOOLBAR_BORDER_WIDTH = 1.4f;
constexpr float DISABLED_OPACITY = 0.4f;

// Wraps path data in a 24 by 24 SVG. The even-odd rule makes the lens's inner circle a hole, and
// extra is complete markup added after the main path, such as the bar inside the lens.
juce::String icon (const char* pathData, const char* extra = "")
{
    return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"24\" height=\"24\">"
                         "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path d=\"")
           + pathData + "\" fill=\"white\" fill-rule=\"evenodd\"/>" + extra + "</svg>";
}

const char* const REWIND = "M11 18V6l-8.5 6 8.5 6zm.5-6l8.5 6V6l-8.5 6z";
const char* const PAUSE = "M6 19h4V5H6v14zm8-14v14h4V5h-4z";
const char* const PLAY = "M8 5v14l11-7z";
const char* const FAST_FORWARD = "M4 18l8.5-6L4 6v12zm9-12v12l8.5-6L13 6z";
// A lens (a ring of radius 7 around (10, 10)) with a handle to the lower right, and a bar or a cross inside.
const char* const LENS =
    "M10 3a7 7 0 1 0 0 14a7 7 0 1 0 0-14zm0 2a5 5 0 1 1 0 10a5 5 0 1 1 0-10zM15.3 13.9l5.6 5.6-1.4 1.4-5.6-5.6z";
const char* const MINUS_BAR = "<path d=\"M6.5 9h7v2h-7z\" fill=\"white\"/>";
const char* const PLUS_SIGN = "<path d=\"M9 6.5h2V9h2.5v2H11v2.5H9V11H6.5V9H9z\" fill=\"white\"/>";
// Three quarters of a circle, open at the top right, with the arrow head there.
const char* const REFRESH = "M19 12a7 7 0 1 1-2.05-4.95";
const char* const REFRESH_HEAD = "<path d=\"M20.5 3.5v7h-7z\" fill=\"white\"/>";

// The arc is an open line that has to be stroked, so it cannot go through icon, which fills its
// path.
juce::String refreshIcon()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"24\" height=\"24\">"
           "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
           "<path d=\""
           + juce::String (REFRESH) + "\" fill=\"none\" stroke=\"white\" stroke-width=\"2.2\"/>" + REFRESH_HEAD
           + "</svg>";
}
} // namespace

WaveformTransportToolbar::WaveformTransportToolbar()
{
    setFillSuppressed (true);
    setBorderWidth (0.0f);

    using Style = ToggleIconButtonComponent::DesignStyle;
    const auto make = [this] (Style style, const juce::String& svg, float inset)
    {
        auto button = std::make_unique<ToggleIconButtonComponent>();
        button->setDesignStyle (style);
        button->setIconFromSvg (svg);
        button->setIconPadding (inset);
        // A click must not flip the button's own toggle state; the look of play and pause comes
        // from the icon that setPaused chooses.
        button->setClickingTogglesState (false);
        addAndMakeVisible (*button);
        return button;
    };

    stepBackButton = make (Style::plainCircle, icon (REWIND), 6.0f);
    playPauseButton = make (Style::accentCircle, icon (PAUSE), 6.0f);
    stepForwardButton = make (Style::plainCircle, icon (FAST_FORWARD), 6.0f);
    zoomOutButton = make (Style::flat, icon (LENS, MINUS_BAR), 4.0f);
    zoomInButton = make (Style::flat, icon (LENS, PLUS_SIGN), 4.0f);
    resetButton = make (Style::flat, refreshIcon(), 4.0f);

    playPauseButton->onClick = [this]
    {
        // The state changes first, so the callback receives the new value.
        setPaused (! paused);
        if (onPauseToggled)
            onPauseToggled (paused);
    };
    zoomOutButton->onClick = [this]
    {
        if (onZoomOut)
            onZoomOut();
    };
    zoomInButton->onClick = [this]
    {
        if (onZoomIn)
            onZoomIn();
    };
    resetButton->onClick = [this]
    {
        if (onReset)
            onReset();
    };
    // Disabled before the state handlers are attached below, so this initial change does not reach
    // stepButtonChanged.
    stepForwardButton->setEnabled (false);
    stepForwardButton->setAlpha (DISABLED_OPACITY);
    stepBackButton->onStateChange = [this] { stepButtonChanged (false); };
    stepForwardButton->onStateChange = [this] { stepButtonChanged (true); };

    // Sizing comes last because it triggers resized, which dereferences all six buttons.
    setSize (WIDTH, HEIGHT);
}

WaveformTransportToolbar::~WaveformTransportToolbar()
{
    // Ends the ticks before the fade, the repeat and the buttons they use are destroyed.
    stopTimer();
}

void WaveformTransportToolbar::resized()
{
    // Buttons within a group are 3 px apart. The wider gap between the groups, from 91 to 101,
    // holds the divider that paintContent draws at x = 96.
    const int xs[] { 7, 36, 65, 101, 130, 159 };
    ToggleIconButtonComponent* buttons[] { stepBackButton.get(), playPauseButton.get(), stepForwardButton.get(),
                                           zoomOutButton.get(),  zoomInButton.get(),    resetButton.get() };

    for (size_t i = 0; i < 6; ++i)
        buttons[i]->setBounds (xs[i], BUTTON_TOP, BUTTON_SIZE, BUTTON_SIZE);
}

// Does not call onPauseToggled, so the owner can set the state from code without being called
// back.
void WaveformTransportToolbar::setPaused (bool isPaused)
{
    paused = isPaused;
    playPauseButton->setIconFromSvg (icon (isPaused ? PLAY : PAUSE));
}

void WaveformTransportToolbar::setForwardEnabled (bool shouldBeEnabled)
{
    // The owner may call this repeatedly with the same value; only a real change touches the
    // button or ends a repeat.
    if (shouldBeEnabled == forwardEnabled)
        return;

    forwardEnabled = shouldBeEnabled;
    stepForwardButton->setEnabled (shouldBeEnabled);
    stepForwardButton->setAlpha (shouldBeEnabled ? 1.0f : DISABLED_OPACITY);

    if (! shouldBeEnabled)
        repeat.forwardDisabled();
}

void WaveformTransportToolbar::setTargetAlpha (float alpha)
{
    // A timer already running for a held button is left alone, as the same ticks will advance the
    // fade. The opacity itself first changes on the next tick.
    if (fade.setTarget (alpha) && ! isTimerRunning())
        startTimer (TOOLBAR_TICK_MS);
}

void WaveformTransportToolbar::stepButtonChanged (bool forward)
{
    auto& button = forward ? *stepForwardButton : *stepBackButton;
    // State changes also arrive for hovering, so the button's actual down and enabled state is
    // passed on, and the repeat logic ignores reports that change nothing.
    const auto step = repeat.buttonStateChanged (forward, button.isDown() && button.isEnabled());

    if (step != WaveformStepRepeat::Step::none)
    {
        takeStep (step);
        // If the step just taken disabled its own button, the repeat is already over, and the
        // first tick stops the timer again once the fade has settled.
        if (! isTimerRunning())
            startTimer (TOOLBAR_TICK_MS);
    }
}

void WaveformTransportToolbar::takeStep (WaveformStepRepeat::Step step)
{
    if (step == WaveformStepRepeat::Step::none)
        return;

    const auto& callback = step == WaveformStepRepeat::Step::forward ? onStepForward : onStepBack;
    if (callback)
        callback();
}

void WaveformTransportToolbar::applyFade()
{
    // Opacity is rounded to a whole byte step: 0.88 becomes 224 / 255.
    setAlpha ((float) WaveformToolbarFade::toByte (fade.getCurrentAlpha()) / 255.0f);
    const auto clickable = fade.acceptsClicks();
    // The second flag covers the child buttons, so a faded toolbar lets clicks on them through as
    // well.
    setInterceptsMouseClicks (clickable, clickable);
}

void WaveformTransportToolbar::timerCallback()
{
    // A late callback can stand for several ticks. The fade takes them in one move, 0.36 for
    // three, while the repeat runs them one at a time so that no due step is lost.
    const auto ticks = getTicksDue();

    if (fade.step (ticks))
        applyFade();

    // A step may end the repeat (the last forward step disables its button).
    for (int i = 0; i < ticks && repeat.isRepeating(); ++i)
        takeStep (repeat.tick());

    // A button held after the fade has settled keeps the timer alive, and so does a fade still
    // moving after the release.
    if (! repeat.isRepeating() && fade.isSettled())
        stopTimer();
}

void WaveformTransportToolbar::paintContent (juce::Graphics& g)
{
    using namespace TemplateConstantsV2;
    using WidgetColours::withAlphaScaled;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w < 2.0f || h < 2.0f)
        return;

    // Half the shorter side limits the corner radius, so a very small toolbar still gets a valid
    // rounded shape; at 38 px high the full 15 applies.
    const auto radius = juce::jmin (15.0f, 0.5f * juce::jmin (w, h));

    g.setGradientFill (juce::ColourGradient (withAlphaScaled (RoundedPanel::BG_GRADIENT_1, CARD_ALPHA), 0.0f, 0.0f,
                                             withAlphaScaled (RoundedPanel::BG_GRADIENT_2, CARD_ALPHA), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, radius);

    juce::ColourGradient border (withAlphaScaled (RoundedPanel::BORDER_GRADIENT_1, TOOLBAR_BORDER_ALPHA), 0.0f, 0.0f,
                                 withAlphaScaled (RoundedPanel::BORDER_GRADIENT_4, TOOLBAR_BORDER_ALPHA), w, h, false);
    border.addColour (0.08, withAlphaScaled (RoundedPanel::BORDER_GRADIENT_2, TOOLBAR_BORDER_ALPHA));
    border.addColour (0.87, withAlphaScaled (RoundedPanel::BORDER_GRADIENT_3, TOOLBAR_BORDER_ALPHA));
    g.setGradientFill (border);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), radius,
                            TOOLBAR_BORDER_WIDTH);

    // The divider keeps 5 px clear above and below, so it needs more than 10 px of height; at 38
    // px it is 28 tall.
    if (h - 5.0f > 5.0f)
    {
        g.setColour (Text::PRIMARY.withAlpha ((juce::uint8) 61));
        g.fillRect (96.0f, 5.0f, 1.0f, h - 10.0f);
    }
}

void WaveformTransportToolbar::refreshThemeColours()
{
    for (auto* button : { stepBackButton.get(), playPauseButton.get(), stepForwardButton.get(), zoomOutButton.get(),
                          zoomInButton.get(), resetButton.get() })
        button->refreshThemeColours();

    repaint();
}
