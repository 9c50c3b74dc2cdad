#include "ui/editor/RightSlidePanelHost.h"

#include "ui/presets/AnimationCurves.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float HOST_BORDER_WIDTH = 1.4f;
constexpr int GLASS_BLUR_RADIUS_PX = 42;
constexpr float GLASS_CAPTURE_SCALE = 0.25f;
constexpr float GLASS_SATURATION = 0.55f;
constexpr float GLASS_NOISE_OPACITY = 0.04f;
constexpr juce::uint8 GLASS_TINT_ALPHA = 0x94;
constexpr float GLASS_CORNER_RADIUS = 15.0f;
constexpr float GLASS_BORDER_WIDTH = 1.4f;
constexpr int FALLBACK_FROM_THEME_TEXT = 1;
constexpr int PANEL_BORDER_GRADIENT = 1;

bool onMessageThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager != nullptr && manager->isThisTheMessageThread();
}
} // namespace

RightSlidePanelHost::RightSlidePanelHost()
{
    setBorderWidth (HOST_BORDER_WIDTH);
    setFillSuppressed (false);

    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setVisible (false);

    glassCard.setBlurRadius (GLASS_BLUR_RADIUS_PX);
    glassCard.setCaptureScale (GLASS_CAPTURE_SCALE);
    glassCard.setSaturation (GLASS_SATURATION);
    glassCard.setNoiseOpacity (GLASS_NOISE_OPACITY);
    glassCard.setTintColour (juce::Colours::black.withAlpha (GLASS_TINT_ALPHA));
    glassCard.setCornerRadius (GLASS_CORNER_RADIUS);
    glassCard.setBorderEnabled (true);
    glassCard.setBorderWidth (GLASS_BORDER_WIDTH);
    glassCard.setBorderGradientStyle (PANEL_BORDER_GRADIENT);
    glassCard.setRadialGlowEnabled (true);
    glassCard.setFallbackFillEnabled (true);
    glassCard.setFallbackColourMode (FALLBACK_FROM_THEME_TEXT);
    glassCard.setGlassEffectsEnabled (true);
    // The drawer's own pixels never enter the snapshot of what lies behind it.
    glassCard.setHideDuringCapture (this);
    glassCard.setInterceptsMouseClicks (false, false);
}

RightSlidePanelHost::~RightSlidePanelHost()
{
    stopTimer();
    onShown = nullptr;
    onHidden = nullptr;
}

//==============================================================================
float RightSlidePanelHost::slideProgressAt (float progressAtStart, bool slidingIn, juce::int64 elapsedMs) noexcept
{
    if (elapsedMs >= AnimationCurves::SLIDE_DURATION_MS)
        return slidingIn ? 1.0f : 0.0f;

    const auto e = AnimationCurves::slideEasing (elapsedMs);
    return slidingIn ? progressAtStart + (1.0f - progressAtStart) * e : (1.0f - e) * progressAtStart;
}

juce::Rectangle<int> RightSlidePanelHost::boundsInParent (int parentWidth, int parentHeight, int panelWidth,
                                                          int topInset, float progress) noexcept
{
    const auto w = panelWidth <= 0 ? 1 : std::clamp (panelWidth, 1, std::max (parentWidth, 1));
    const auto t = std::clamp (topInset, 0, std::max (parentHeight, 0));
    const auto h = std::max (1, parentHeight - t);
    return { parentWidth - (int) std::trunc ((float) w * progress), t, w, h };
}

//==============================================================================
void RightSlidePanelHost::show()
{
    if (! onMessageThread())
    {
        juce::MessageManager::callAsync (
            [safeThis = juce::Component::SafePointer<RightSlidePanelHost> (this)]
            {
                if (safeThis != nullptr)
                    safeThis->show();
            });
        return;
    }

    if (shown && slideProgress >= 1.0f)
        return;

    shown = true;
    setVisible (true);

    if (contentPanel != nullptr)
        contentPanel->setVisible (true);

    toFront (false);

    if (auto* parent = getParentComponent())
    {
        const auto target = boundsInParent (parent->getWidth(), parent->getHeight(), panelWidth, topInset, 1.0f);
        const auto area = target.getIntersection (parent->getLocalBounds());

        if (! area.isEmpty())
        {
            glassCard.setBounds (0, 0, target.getWidth(), target.getHeight());
            glassCard.captureBackgroundForArea (parent, area);
        }
    }

    glassCard.setBounds (getLocalBounds());

    if (contentPanel != nullptr)
        contentPanel->setBounds (getLocalBounds());

    if (isVisible() && slideProgress >= 1.0f)
        refreshGlassBacking();

    startSlide (true);
}

void RightSlidePanelHost::hide()
{
    if (! onMessageThread())
    {
        juce::MessageManager::callAsync (
            [safeThis = juce::Component::SafePointer<RightSlidePanelHost> (this)]
            {
                if (safeThis != nullptr)
                    safeThis->hide();
            });
        return;
    }

    if (! shown && slideProgress <= 0.0f)
        return;

    shown = false;
    startSlide (false);
}

void RightSlidePanelHost::startSlide (bool in)
{
    slidingIn = in;
    progressAtStart = slideProgress;
    slideStartMs = clock();
    sliding = true;
    startTimer (FRAME_INTERVAL_MS);
}

void RightSlidePanelHost::layoutInParent()
{
    if (auto* parent = getParentComponent())
        setBounds (boundsInParent (parent->getWidth(), parent->getHeight(), panelWidth, topInset, slideProgress));
}

void RightSlidePanelHost::advanceSlide()
{
    if (! sliding)
        return;

    if (getParentComponent() == nullptr)
    {
        sliding = false;
        stopTimer();
        return;
    }

    const auto elapsed = clock() - slideStartMs;
    slideProgress = slideProgressAt (progressAtStart, slidingIn, elapsed);
    const auto finished = elapsed >= AnimationCurves::SLIDE_DURATION_MS;

    if (finished)
    {
        sliding = false;
        stopTimer();

        if (! slidingIn)
            setVisible (false);
    }

    layoutInParent();

    if (isVisible())
        refreshGlassBacking();

    repaint();

    if (! finished)
        return;

    // A copy: the callback may replace itself, and the editor it calls may rearrange its children.
    const auto callback = slidingIn ? onShown : onHidden;

    if (callback != nullptr && getParentComponent() != nullptr)
        callback();
}

void RightSlidePanelHost::setContentPanel (std::unique_ptr<juce::Component> panel)
{
    if (contentPanel != nullptr)
        removeChildComponent (contentPanel.get());

    contentPanel = std::move (panel);

    if (contentPanel != nullptr)
    {
        addAndMakeVisible (*contentPanel);
        contentPanel->setBounds (getLocalBounds());
    }
}

//==============================================================================
void RightSlidePanelHost::refreshGlassBacking()
{
    auto* parent = getParentComponent();

    if (parent == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto area = getBounds().getIntersection (parent->getLocalBounds());

    if (area.isEmpty())
        return;

    glassCard.setBounds (0, 0, getWidth(), getHeight());
    glassCard.captureBackgroundForArea (parent, area);
}

void RightSlidePanelHost::paint (juce::Graphics& g)
{
    if (slideProgress <= 0.0f)
        return;

    glassCard.setBounds (getLocalBounds());
    glassCard.paint (g);
    RoundedPanelBase::paint (g);
}

void RightSlidePanelHost::resized()
{
    glassCard.setBounds (getLocalBounds());

    if (contentPanel != nullptr)
        contentPanel->setBounds (getLocalBounds());

    if (isVisible() && slideProgress >= 1.0f)
        refreshGlassBacking();
}

void RightSlidePanelHost::refreshThemeColours()
{
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (contentPanel.get()))
        themed->refreshThemeColours();

    if (isVisible() || shown || slideProgress > 0.0f)
        refreshGlassBacking();

    repaint();
}
