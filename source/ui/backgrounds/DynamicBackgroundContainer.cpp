/*
 * Hosts one background style as a child and replaces it when the style parameter changes. While
 * animation runs the child paints itself; while paused it is hidden and paint shows a still image
 * taken from it. syncSnapshotState moves between these modes, and refreshSnapshotCache retakes the
 * still when content, size, colours or corners change. Parameter callbacks may come from another
 * thread, so they hand values to pendingChanges, and applyPendingChanges does the component work
 * later from the timer or a posted call. Corner and visualisation settings are kept here to be
 * passed on to a new style.
 */
#include "ui/backgrounds/DynamicBackgroundContainer.h"

#include "services/PostToMessageThread.h"
#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/backgrounds/HexagonalGridBackgroundLabs.h"
#include "ui/backgrounds/NoiseGrainBackgroundLabs.h"

namespace
{
const juce::String STYLE_ID ("backgroundStyle");
const juce::String PAUSED_ID ("bgAnimationPaused");
constexpr float MAIN_ACCENT_INTENSITY = 0.38f;
} // namespace

DynamicBackgroundContainer::DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& state, bool paused)
    : valueTreeState (state)
    , startPaused (paused)
{
    setOpaque (false);

    // If the parameter is missing or is not a choice, the index keeps its initial value and
    // createBackground still gets a number it can handle.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter (STYLE_ID)))
        currentStyleIndex.store (choice->getIndex());

    // The component still has no size here, so a paused container takes no snapshot yet; the first
    // resized call with a real size does it.
    createBackground (currentStyleIndex.load());

    valueTreeState.addParameterListener (STYLE_ID, this);
    valueTreeState.addParameterListener (PAUSED_ID, this);
    startTimer (POLL_INTERVAL_MS);
}

DynamicBackgroundContainer::~DynamicBackgroundContainer()
{
    // The timer and the listeners go first, so that neither can call in while the style is being
    // destroyed.
    stopTimer();
    valueTreeState.removeParameterListener (STYLE_ID, this);
    valueTreeState.removeParameterListener (PAUSED_ID, this);
    snapshotImage = {};
    backgroundComponent.reset();
}

void DynamicBackgroundContainer::createBackground (int styleIndex)
{
    if (backgroundComponent != nullptr)
        removeChildComponent (backgroundComponent.get());

    // The range is checked before the cast to the enum, so a negative or too large index gives the
    // fallback style.
    const auto index =
        styleIndex >= 0 && styleIndex < BackgroundStyles::NUM_STYLES ? styleIndex : BackgroundStyles::FALLBACK_STYLE;
    backgroundComponent = BackgroundStyles::create (static_cast<BackgroundStyle> (index), startPaused);

    if (backgroundComponent == nullptr)
        return;

    // addChildComponent leaves visibility as it is, so the flag is set by hand.
    backgroundComponent->setVisible (true);
    addChildComponent (backgroundComponent.get());
    backgroundComponent->setBounds (0, 0, getWidth(), getHeight());

    if (auto* base = dynamic_cast<BackgroundStyleBase*> (backgroundComponent.get()))
    {
        // The safe pointer turns null when the container is deleted, so a late call from the style
        // does nothing. In live mode refreshSnapshotCache returns at once and the repaint alone
        // remains.
        base->onContentChanged = [safe = juce::Component::SafePointer<DynamicBackgroundContainer> (this)]
        {
            if (safe != nullptr)
            {
                safe->refreshSnapshotCache();
                safe->repaint();
            }
        };
    }

    applyRoundedCornersToBackground();

    if (visualizationData != nullptr)
    {
        if (auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (backgroundComponent.get()))
        {
            grain->visualizationData = visualizationData;
            grain->accentIntensity = MAIN_ACCENT_INTENSITY;
        }
        else if (auto* hexagons = dynamic_cast<HexagonalGridBackgroundLabs*> (backgroundComponent.get()))
        {
            hexagons->visualizationData = visualizationData;
        }
    }

    if (fftBuffer != nullptr)
        if (auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (backgroundComponent.get()))
            grain->fftBuffer = fftBuffer;

    // This comes last because it may take the snapshot, which has to include the size, corners and
    // data sources set above.
    syncSnapshotState();
}

void DynamicBackgroundContainer::applyRoundedCornersToBackground()
{
    if (backgroundComponent == nullptr)
        return;

    // The cast is tried for AtmosphericBackground first and for the common base after it; pausing,
    // resuming and releasing the frame use the same order.
    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (backgroundComponent.get()))
    {
        atmospheric->roundedClipEnabled = roundedCornersEnabled;
        atmospheric->cornerRadius = cornerRadius;
    }
    else if (auto* base = dynamic_cast<BackgroundStyleBase*> (backgroundComponent.get()))
    {
        base->roundedClipEnabled = roundedCornersEnabled;
        base->cornerRadius = cornerRadius;
    }

    backgroundComponent->repaint();
}

bool DynamicBackgroundContainer::isPausedByDecision() const
{
    // A container built as paused stays paused whatever the parameter says.
    if (startPaused)
        return true;

    auto* parameter = valueTreeState.getParameter (PAUSED_ID);
    // getValue is normalised to 0..1, so 0.5 splits off from on. A missing parameter counts as
    // paused.
    return parameter == nullptr || parameter->getValue() > 0.5f;
}

void DynamicBackgroundContainer::syncSnapshotState()
{
    if (backgroundComponent == nullptr)
        return;

    const auto paused = isPausedByDecision();

    if (paused != snapshotActive)
    {
        snapshotActive = paused;

        if (! snapshotActive)
        {
            // Leaving the paused mode frees the image, and the opaque flag has to go with it,
            // since the container then draws nothing itself.
            snapshotImage = {};
            followSnapshotOpacity();
        }
    }

    if (snapshotActive)
    {
        // The animation stops before the picture is taken. Hiding the style here matters when
        // refreshSnapshotCache returns early for an empty size, because then it does not hide it.
        pauseAnimation();
        refreshSnapshotCache();
        backgroundComponent->setVisible (false);
        return;
    }

    snapshotImage = {};
    followSnapshotOpacity();
    backgroundComponent->setVisible (true);

    if (isPausedByDecision())
        pauseAnimation();
    else
        resumeAnimation();
}

void DynamicBackgroundContainer::pauseAnimation()
{
    // With no style present the casts yield null and nothing happens.
    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (backgroundComponent.get()))
        atmospheric->pauseAnimation();
    else if (auto* base = dynamic_cast<BackgroundStyleBase*> (backgroundComponent.get()))
        base->pauseAnimation();
}

void DynamicBackgroundContainer::resumeAnimation()
{
    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (backgroundComponent.get()))
        atmospheric->resumeAnimation();
    else if (auto* base = dynamic_cast<BackgroundStyleBase*> (backgroundComponent.get()))
        base->resumeAnimation();
}

void DynamicBackgroundContainer::refreshSnapshotCache()
{
    // Callers need not check the mode: in live mode, without a style or at zero size this does
    // nothing and keeps the previous image.
    if (! snapshotActive || backgroundComponent == nullptr || getWidth() < 1 || getHeight() < 1)
        return;

    const auto area = juce::Rectangle<int> (0, 0, getWidth(), getHeight());
    backgroundComponent->setVisible (true);
    backgroundComponent->setBounds (area);
    // At scale 1 the image has one pixel per unit, so an 800 by 600 container gets an 800 by 600
    // image. showsSnapshotAtOwnSize depends on that match.
    snapshotImage = backgroundComponent->createComponentSnapshot (area, true, 1.0f);
    // The number goes out with the image in getStill, so it must change with each new snapshot for
    // a holder to tell it from the last.
    ++snapshotGeneration;
    // Spans are built for ARGB alone. Another format gets empty ones, which fail the row count in
    // showsSnapshotAtOwnSize, so paint uses the ordinary image draw and getStill returns nothing.
    snapshotSpans = snapshotImage.getFormat() == juce::Image::ARGB ? DeviceImageBlit::Spans::of (snapshotImage)
                                                                   : DeviceImageBlit::Spans {};
    backgroundComponent->setVisible (false);

    // The snapshot is now the only picture shown; a procedural style's frame of the same size
    // would sit unused until the next snapshot.
    if (auto* atmospheric = dynamic_cast<AtmosphericBackground*> (backgroundComponent.get()))
        atmospheric->releaseFrame();
    else if (auto* base = dynamic_cast<BackgroundStyleBase*> (backgroundComponent.get()))
        base->releaseFrame();

    followSnapshotOpacity();
}

void DynamicBackgroundContainer::followSnapshotOpacity()
{
    // A snapshot without a single see-through pixel covers everything behind it: marked opaque,
    // the editor's own fill under it is left out of every frame that repaints a live view.
    auto opaque = snapshotActive && snapshotImage.isValid() && snapshotImage.getWidth() == getWidth()
                  && snapshotImage.getHeight() == getHeight();

    // An image without an alpha channel is opaque by its format and skips the scan.
    if (opaque && snapshotImage.hasAlphaChannel())
    {
        const juce::Image::BitmapData pixels (snapshotImage, juce::Image::BitmapData::readOnly);

        // The break leaves just the inner loop; the flag in the outer condition ends the rest. A
        // see-through pixel at (0, 0) stops the scan at once, while a fully opaque picture is read
        // to the end.
        for (int y = 0; opaque && y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 255)
                {
                    opaque = false;
                    break;
                }
    }

    setOpaque (opaque);
}

bool DynamicBackgroundContainer::showsSnapshotAtOwnSize() const noexcept
{
    // The spans hold one more row start than there are rows: a height of 600 needs 601. After a
    // resize without a new snapshot the sizes differ and this is false.
    return snapshotActive && snapshotImage.isValid() && snapshotImage.getWidth() == getWidth()
           && snapshotImage.getHeight() == getHeight() && (int) snapshotSpans.rowStarts.size() == getHeight() + 1;
}

std::optional<CardBackdrop::Still> DynamicBackgroundContainer::getStill() const
{
    // What paint draws straight at one pixel per unit.
    if (! showsSnapshotAtOwnSize())
        return std::nullopt;

    return Still { snapshotImage, snapshotGeneration };
}

void DynamicBackgroundContainer::paint (juce::Graphics& g)
{
    // In live mode the visible child does the painting.
    if (! snapshotActive || ! snapshotImage.isValid())
        return;

    const auto iw = snapshotImage.getWidth(), ih = snapshotImage.getHeight();

    // Every frame of every live view repaints the background behind it: at the display's own
    // scale the snapshot's rows are blended directly instead of through the per-pixel image draw.
    if (showsSnapshotAtOwnSize())
        if (const auto device = DeviceImageBlit::findDeviceOriginAt (g, 1.0f))
        {
            // Cards that stand over the snapshot draw their part of it themselves.
            leaveOutStandingCards (g, device->scale);
            // The cards may have taken the whole clip, and then nothing is left to draw. The
            // return below applies in both cases, so the slower draw cannot paint under the cards.
            if (! g.isClipEmpty())
                DeviceImageBlit::draw (g, snapshotImage, snapshotSpans, *device);
            return;
        }

    // A side of 0 would be a divisor in the scale below.
    if (iw == 0 || ih == 0)
    {
        g.drawImageAt (snapshotImage, 0, 0);
        return;
    }

    // A snapshot of another size is stretched to fit: 800 by 600 in a container of 1200 by 900 is
    // scaled by 1.5 both ways.
    g.drawImageTransformed (snapshotImage,
                            juce::AffineTransform::scale (static_cast<float> (getWidth()) / static_cast<float> (iw),
                                                          static_cast<float> (getHeight()) / static_cast<float> (ih)));
}

void DynamicBackgroundContainer::resized()
{
    // The style gets its new bounds before the sync, which retakes the snapshot at the new size
    // when paused.
    if (backgroundComponent != nullptr)
        backgroundComponent->setBounds (0, 0, getWidth(), getHeight());

    syncSnapshotState();
}

void DynamicBackgroundContainer::refreshThemeColours()
{
    // The repaint serves the live style; the two calls below renew the still and put it on screen
    // when paused.
    if (backgroundComponent != nullptr)
        backgroundComponent->repaint();

    refreshSnapshotCache();
    repaint();
}

void DynamicBackgroundContainer::setRoundedCorners (bool enabled, float radius)
{
    // Stored as well as applied, because createBackground gives these values to the next style.
    roundedCornersEnabled = enabled;
    cornerRadius = radius;
    applyRoundedCornersToBackground();
    refreshSnapshotCache();
    repaint();
}

void DynamicBackgroundContainer::setVisualizationData (VESKVisualization::SharedVisualizationData* data)
{
    // Kept as a plain pointer for styles created later, so the data has to outlive its use by
    // them.
    visualizationData = data;

    if (backgroundComponent != nullptr && data != nullptr)
    {
        if (auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (backgroundComponent.get()))
        {
            grain->visualizationData = data;
            grain->accentIntensity = MAIN_ACCENT_INTENSITY;
        }
        else if (auto* hexagons = dynamic_cast<HexagonalGridBackgroundLabs*> (backgroundComponent.get()))
        {
            hexagons->visualizationData = data;
        }
    }

    refreshSnapshotCache();
}

void DynamicBackgroundContainer::setFftBuffer (SharedVisualization::SharedFFTBuffer* buffer)
{
    fftBuffer = buffer;

    if (auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (backgroundComponent.get()))
        grain->fftBuffer = buffer;

    refreshSnapshotCache();
}

void DynamicBackgroundContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Possibly the audio thread: nothing that locks or allocates here.
    if (parameterID == STYLE_ID)
    {
        const auto index = static_cast<int> (newValue);

        // exchange returns the previous index, so a repeated value is dropped: a second 3 in a row
        // posts nothing.
        if (currentStyleIndex.exchange (index) == index)
            return;

        pendingChanges.post (styleValue, newValue);
    }
    else if (parameterID == PAUSED_ID)
    {
        pendingChanges.post (pausedValue, newValue);
    }
    else
    {
        return;
    }

    // The timer applies changes from other threads; on the message thread they follow at the next
    // message, after the caller that changed the parameter has returned.
    if (juce::MessageManager::existsAndIsCurrentThread())
        postToMessageThread (this, [] (auto& self) { self.applyPendingChanges(); });
}

void DynamicBackgroundContainer::applyPendingChanges()
{
    // The posted pause value is not used: applyPauseChange reads the parameter again through
    // isPausedByDecision, so it acts on the current state.
    pendingChanges.apply (
        [this] (size_t index, float value)
        {
            if (index == styleValue)
                applyStyleChange (static_cast<int> (value));
            else
                applyPauseChange();
        });
}

void DynamicBackgroundContainer::applyStyleChange (int index)
{
    // A container without a parent keeps its style; the index is remembered all the same.
    if (getParentComponent() == nullptr)
        return;

    // createBackground replaces the style even if the index is the one already shown; repeats are
    // filtered earlier, in parameterChanged.
    createBackground (index);
    resized();
    repaint();
}

void DynamicBackgroundContainer::applyPauseChange()
{
    syncSnapshotState();
    repaint();
}

void DynamicBackgroundContainer::timerCallback()
{
    // JUCE runs timers on the message thread, so components can be created and destroyed from
    // here. A change made on another thread waits for this tick.
    applyPendingChanges();
}
