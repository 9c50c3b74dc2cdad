#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/raster/CoverageMask.h"
#include "ui/graphs/stereo/PolarPerspectiveControlPanel.h"
#include "ui/graphs/stereo/PolarSample3D.h"
#include "ui/graphs/stereo/PolarSampleModel.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/BorrowedCard.h"
#include "ui/widgets/PlotLayers.h"
#include "ui/widgets/SafeButtonAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

/**
    The polar sample view: the stereo output as a cloud of points on a half-disc (mono straight
    up, one channel 45 degrees to its side, anti-phase on the baseline, negative-mid pairs mirrored
    and drawn in the accent colour). "PARTY" adds links, glows and particles; "3D" lifts the cloud
    into a dome seen through a camera set on a fading perspective card.

    The numbers live in PolarSampleModel (flat) and PolarSample3D; this component runs the 16 ms
    tick, the buttons and the card, and draws. Message thread only.
*/
class PolarSampleComponent : public juce::Component,
                             private SharedTimer,
                             private juce::Button::Listener,
                             public Theme::ThemeRefreshable,
                             public LocaleListener
{
public:
    /** Where the view's buttons and perspective card go. */
    struct Layout
    {
        juce::Rectangle<int> partyButton, threeDButton, perspectivePanel;

        static Layout forSize (int width, int height) noexcept;
    };

    /** The pill skin of the two buttons: the on state shows only in the text colour. */
    class PillButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                   bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    };

    PolarSampleComponent();
    ~PolarSampleComponent() override;

    /** One stereo sample from the host's drain; the third argument is not used. */
    void pushSample (float left, float right, float = 0.0f) noexcept { model.pushSample (left, right); }
    /** A block of stereo samples, as that many pushSample calls. */
    void pushSamples (const float* left, const float* right, int count) noexcept
    {
        model.pushSamples (left, right, count);
    }

    /** Switches the analysis: a change empties the history and starts (or stops) the tick. */
    void setAnalysisEnabled (bool shouldBeEnabled);

    /** 0 flat, 1 3D. */
    int getDisplayMode() const noexcept { return displayMode; }
    bool isPartyMode() const noexcept { return partyMode; }
    bool isAnalysisEnabled() const noexcept { return analysisEnabled; }

    /** Switches to the given display mode as the 3D button does (cache, card, layout, repaint). */
    void applyDisplayMode (int mode);

    /** The card's per-tick fade and visibility; `ticks` 16 ms steps of the fade at once. */
    void update3DPerspectiveControlVisibility (int ticks = 1);
    /** Rebuilds the 3D paths from the history. */
    void update3DCache();

    /** The camera changed on the card: limits and stores the angles, drops the 3D underlay. */
    void anglesChanged (float yaw, float pitch, float roll, float perspective);

    const PolarSampleModel& getModel() const noexcept { return model; }
    PolarSampleModel& getModel() noexcept { return model; }
    const PolarSample3D& getModel3D() const noexcept { return model3D; }
    PolarPerspectiveControlPanel* getPerspectivePanel() const noexcept { return perspectivePanel.get(); }
    float getPanelAlpha() const noexcept { return panelAlpha; }
    /** The cached 3D underlay (null until the first 3D paint or after it was dropped). */
    const juce::Image& get3DUnderlay() const noexcept { return domeLayers.getUnderlay(); }
    const juce::Image& getFlatUnderlay() const noexcept { return flatLayers.getUnderlay(); }

    /** The 16 ms tick (public so that tests can drive it). */
    void timerCallback() override;

    void paint (juce::Graphics& g) override;

    /** What the flat pictures show besides the palette's colours. */
    struct FlatSettings
    {
        float gridIntensity = 0.0f, baselineIntensity = 0.0f, zoom = 0.0f;

        bool operator== (const FlatSettings&) const noexcept = default;
    };

    /** What the 3D underlay shows besides the palette's colours (a new camera drops it). */
    struct DomeSettings
    {
        float gridIntensity = 0.0f, zoom = 0.0f;

        bool operator== (const DomeSettings&) const noexcept = default;
    };

    /** The card whose part under the view the view draws itself, when the card leaves it out. */
    BorrowedCard& getBorrowedCard() noexcept { return borrowedCard; }
    /** The flat plot's pictures under and over its points (the card's part is composed with them). */
    const PlotLayers<FlatSettings>& getPlotLayers() const noexcept { return flatLayers; }

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Whether the view can be seen: it and every parent visible, on a window that is not
        minimised, or in a tree not on the desktop (drawn only when rendered by hand). */
    static bool isInSight (const juce::Component& component) noexcept;

    /** The half-disc of the flat plot. */
    static juce::Path createHalfCirclePlotPath (float centreX, float centreY, float radius);

    juce::TextButton partyButton, threeDButton;
    std::unique_ptr<SafeButtonAttachment> threeDAttachment;

private:
    void buttonClicked (juce::Button* button) override;
    void setup3DPerspectiveControls();
    void applyButtonColours();

    void paintFlat (juce::Graphics& g);
    void renderFlatImages (const PlotLayers<FlatSettings>::Key& key);
    void paintPartyLayers (juce::Graphics& g, float radius, float scale, const juce::Path& plot);
    void paint3D (juce::Graphics& g);
    juce::Image render3DUnderlay (const PlotLayers<DomeSettings>::Key& key);

    PolarSampleModel model;
    PolarSample3D model3D;
    bool analysisEnabled = false;
    const float gridIntensity = 1.0f;
    const float baselineIntensity = 1.0f;
    const float zoom = 1.0f;
    int displayMode = 0;
    bool partyMode = false;

    // A tick was skipped while out of sight: the next paint brings the points up to date first.
    bool missedTicks = false;

    /** The view's pixels the flat points of the latest tick cover (empty: none drawn). */
    juce::Rectangle<int> findPointsArea() const;
    // Where the flat points stand on screen; unknown (the next tick repaints the whole view)
    // after anything but a flat tick without PARTY moved them.
    std::optional<juce::Rectangle<int>> shownPointsArea;

    PlotLayers<FlatSettings> flatLayers;
    // The plot's clip as per-pixel levels at the flat pictures' size, for the points' direct blend.
    CoverageMask::ClipLevels plotClipLevels;

    // The 3D underlay (the view has no 3D overlay).
    PlotLayers<DomeSettings> domeLayers;

    // The PARTY layers' glow and particle paths per kind and alpha step, kept between paints so
    // that they keep their storage.
    static constexpr int ALPHA_STEPS = 16;
    static constexpr int WIDTH_STEPS = 8;
    std::array<std::array<juce::Path, ALPHA_STEPS>, 2> glowPaths, particlePaths;
    // The links per kind and step (alpha step × WIDTH_STEPS + width step), likewise kept.
    std::array<std::array<juce::Path, ALPHA_STEPS * WIDTH_STEPS>, 2> linkPaths;
    // Points and links per kind (in-phase, reflected) go through masks: there are thousands.
    std::array<CoverageMask, 2> pointMasks, linkMasks;
    CoverageMask dotMask3D;

    std::unique_ptr<PolarPerspectiveControlPanel> perspectivePanel;
    float panelAlpha = 0.0f;
    bool panelInteractive = false;

    PillButtonLookAndFeel pillLookAndFeel;
    juce::Component::SafePointer<PolarSampleComponent> selfReference;

    BorrowedCard borrowedCard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleComponent)
};
