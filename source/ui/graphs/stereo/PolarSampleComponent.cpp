/*
 * Runs the polar sample view apart from its painting: layout, buttons, the perspective card and
 * the 16 ms tick. Samples enter the flat model's history, and each tick in sight either advances
 * the flat points or rebuilds the 3D stems and dots from that history, then asks for a repaint.
 * The flat tick without PARTY repaints just the area the points left and entered, which
 * shownPointsArea remembers; whatever else moves the points or the layout resets it. Camera
 * changes travel from the card through anglesChanged() to the 3D model and drop the cached dome
 * picture. State is shared without locks, so the calls belong on the message thread.
 */
#include "ui/graphs/stereo/PolarSampleComponent.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "services/PostToMessageThread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/** The perspective card's least height: five rows of a caption and a slider. */
constexpr int PERSPECTIVE_PANEL_MIN_HEIGHT_PX = 152;
constexpr int SAMPLE_VIEW_TICK_MS = 16;
// Opacity change per 16 ms tick: a full fade takes 8 ticks, about 128 ms. Fading in from 0, the
// card passes PANEL_CLICKABLE on the third tick, at 0.42.
constexpr float PANEL_FADE_STEP = 0.14f;
constexpr float PANEL_VISIBLE = 0.01f;
constexpr float PANEL_CLICKABLE = 0.35f;
const char* const PARTY_KEY = "polarsample_party";
} // namespace

bool PolarSampleComponent::isInSight (const juce::Component& component) noexcept
{
    // As isShowing(), except that a tree not on the desktop counts as in sight (nothing paints it
    // but whoever renders it by hand: tests, benchmarks, snapshots, and they want it current), and
    // that a minimised window does not count as hidden: asking the window system whether it is
    // minimised is a round trip to the X server, too dear for every tick.
    for (auto* c = &component;; c = c->getParentComponent())
    {
        const auto* parent = c->getParentComponent();

        // This test comes before the visibility test because a JUCE component starts out
        // invisible: a root that is rendered by hand and was never shown still counts as in sight.
        // A hidden component below that root has already returned false by then.
        if (parent == nullptr && c->getPeer() == nullptr)
            return true;

        if (! c->isVisible())
            return false;

        if (parent == nullptr)
            return true;
    }
}

//==============================================================================
PolarSampleComponent::Layout PolarSampleComponent::Layout::forSize (int w, int h) noexcept
{
    // The scale never drops below 1, so under 200 px the buttons keep their size instead of
    // shrinking. At 200 x 200 the scale is 1, the buttons are 32 x 16, the margin is 5 and x is
    // 163.
    const auto s = juce::jmax (1.0f, juce::jmin ((float) w / 200.0f, (float) h / 200.0f));
    const auto e = 0.8 * (double) s;
    const auto bw = (int) (40.0 * e);
    const auto bh = (int) (20.0 * e);
    const auto margin = juce::jmax (5, (int) (5.0f * s));
    const auto x = juce::jmax (margin, w - margin - bw);

    Layout layout;
    layout.partyButton = { x, margin, bw, bh };
    layout.threeDButton = { x, margin + margin / 2 + bh, bw, bh };

    // The card grows with the buttons but within its own limits. At 200 x 200, k is 1 and the card
    // 112 wide; it starts at y = 43, which leaves 200 - 43 - 5 = 152 px, exactly the least height.
    // One pixel less in height and the rectangle stays empty. At 400 x 400 it stops at 132 x 270.
    const auto k = juce::jlimit (0.8f, 1.35f, (float) bw / 32.0f);
    const auto pw = juce::jlimit (96, 132, (int) std::lround (112.0f * k));
    const auto hmax = juce::jlimit (220, 270, (int) std::lround (246.0f * k));
    const auto gap = juce::jmax (4, bh / 4);
    const auto py = layout.threeDButton.getBottom() + gap;
    const auto ph = juce::jmin (juce::jmax (0, h - py - margin), hmax);

    // A view too small for the card's five rows (or too narrow to hold it) shows no card rather
    // than rows cut through their labels.
    if (ph >= PERSPECTIVE_PANEL_MIN_HEIGHT_PX && w - margin - pw >= margin)
        layout.perspectivePanel = { w - margin - pw, py, pw, ph };
    return layout;
}

//==============================================================================
void PolarSampleComponent::PillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                                        const juce::Colour& background, bool, bool)
{
    // The insets are taken off step by step, each floored at 0, so a tiny button gives an empty
    // pill and not a negative size. A 32 x 16 button gets a pill of 29.6 x 9.6 starting at y =
    // 3.2, with 4.8 px corners that make its ends half circles.
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto width = juce::jmax (0.0f, w - 2.4f);
    const auto h0 = juce::jmax (0.0f, h - 2.4f);
    const auto top = juce::jmin (h0, 2.0f);
    const auto h1 = h0 - top;
    const auto bottom = juce::jmin (h1, 2.0f);
    const auto height = h1 - bottom;

    juce::Path pill;
    pill.addRoundedRectangle (1.2f, 1.2f + top, width, height, 0.5f * height);
    g.setColour (background);
    g.fillPath (pill);
    g.setColour (TemplateConstantsV2::Graph::PILL_BUTTON_BORDER);
    g.strokePath (pill, juce::PathStrokeType (1.1f));
}

juce::Font PolarSampleComponent::PillButtonLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // The size LookAndFeel_V4 picks, in the product's typeface, made smaller where a language's
    // word would not fit the pill (its text drawing would otherwise cut it short).
    auto font = AppFont::plain (juce::jmin (16.0f, (float) buttonHeight * 0.6f));

    // The indent has to follow the text drawing of LookAndFeel_V4, or the width measured here is
    // not the width the word gets. For a 32 x 16 button the font is 9.6 high and the indent 6,
    // leaving 20 px; a word 30 px wide brings the font down to 6.4. Half the starting height is
    // the floor.
    const auto indent = juce::jmin (juce::roundToInt (font.getHeight() * 0.6f),
                                    2 + juce::jmin (button.getHeight(), button.getWidth()) / 4);
    const auto available = (float) (button.getWidth() - 2 * indent);
    const auto needed = font.getStringWidthFloat (button.getButtonText());

    if (needed > available && available > 0.0f)
        font.setHeight (juce::jmax (font.getHeight() * 0.5f, font.getHeight() * available / needed));

    return font;
}

//==============================================================================
PolarSampleComponent::PolarSampleComponent()
    : selfReference (this)
{
    // This already calls resized(), before the card exists, which is why resized() checks
    // perspectivePanel for null. The second call further down places the card.
    setSize (200, 200);

    partyButton.setButtonText (LocaleManager::getInstance().getString (PARTY_KEY));
    LocaleManager::getInstance().addLocaleListener (this);
    threeDButton.setButtonText ("3D");

    for (auto* button : { &partyButton, &threeDButton })
    {
        addAndMakeVisible (button);
        button->setClickingTogglesState (true);
        button->setToggleState (false, juce::dontSendNotification);
        button->addListener (this);
        button->setLookAndFeel (&pillLookAndFeel);
        // The view repaints under them every frame; they are drawn from a picture until they change.
        button->setBufferedToImage (true);
    }

    applyButtonColours();
    setup3DPerspectiveControls();
    resized();
    startTimer (SAMPLE_VIEW_TICK_MS);
}

PolarSampleComponent::~PolarSampleComponent()
{
    // The tick and the locale listener go first, so neither can call into a view that is being
    // taken apart.
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    threeDAttachment.reset();

    // pillLookAndFeel is declared after the buttons and is therefore destroyed before them, so
    // they must let go of it here.
    for (auto* button : { &partyButton, &threeDButton })
    {
        button->removeListener (this);
        button->setLookAndFeel (nullptr);
    }
}

void PolarSampleComponent::applyButtonColours()
{
    using namespace TemplateConstantsV2;
    for (auto* button : { &partyButton, &threeDButton })
    {
        button->setColour (juce::TextButton::buttonColourId, Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::buttonOnColourId, Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::textColourOffId, Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, Graph::PILL_BUTTON_TEXT_ON);
    }
}

void PolarSampleComponent::setup3DPerspectiveControls()
{
    // The card starts from the model's own angles, so the two agree before the first change. Its
    // callback holds a SafePointer and does nothing once the view is gone.
    const auto& angles = model3D.getAngles();
    perspectivePanel = std::make_unique<PolarPerspectiveControlPanel> (
        angles.yaw, angles.pitch, angles.roll, angles.perspective,
        [safe = juce::Component::SafePointer<PolarSampleComponent> (this)] (float yaw, float pitch, float roll,
                                                                            float perspective)
        {
            if (safe != nullptr)
                safe->anglesChanged (yaw, pitch, roll, perspective);
        });

    perspectivePanel->setVisible (false);
    perspectivePanel->setAlpha (0.0f);
    // Matches the initial panelInteractive of false. The fade changes the mouse setting only when
    // that flag flips, so the two must start out equal.
    perspectivePanel->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*perspectivePanel);
    // addAndMakeVisible() has just made the card visible again; in flat mode this call hides it.
    update3DPerspectiveControlVisibility();
}

//==============================================================================
void PolarSampleComponent::setAnalysisEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled == analysisEnabled)
        return;

    analysisEnabled = shouldBeEnabled;
    // Cleared on switching off as well as on, so a later start does not show points from before
    // the pause.
    model.clearHistory();

    if (shouldBeEnabled)
        startTimer (SAMPLE_VIEW_TICK_MS);
    else
        stopTimer();

    repaint();
}

void PolarSampleComponent::timerCallback()
{
    // Nothing to draw while the view is out of sight (a route or window that holds it hidden):
    // the first paint after it shows again brings the picture up to date.
    if (! isInSight (*this))
    {
        // Neither model advances while hidden. The flag makes the next paint() recompute the
        // points for the current mode before it draws.
        missedTicks = true;
        return;
    }

    missedTicks = false;

    if (displayMode == 1)
    {
        // The ticks due are passed on so that the fade keeps its speed when ticks come late: 3 due
        // ticks move the opacity by 0.42 at once.
        update3DPerspectiveControlVisibility (getTicksDue());
        update3DCache();
        shownPointsArea.reset();
        repaint();
        return;
    }

    model.flatTick (getWidth(), getHeight(), zoom, getTicksDue());

    // Without PARTY only the points move: their old and new places are repainted, not the view.
    if (partyMode || ! shownPointsArea.has_value())
    {
        // The whole view is repainted when the old place of the points is unknown. The area stored
        // now lets the next tick repaint in part; with PARTY it stays unset, so the first tick
        // after PARTY ends repaints everything once more.
        repaint();
        shownPointsArea = partyMode ? std::nullopt : std::optional (findPointsArea());
        return;
    }

    const auto area = findPointsArea();
    // The union takes in the old area, which erases the points that moved away. With no points
    // before or after, nothing is repainted.
    if (! area.isEmpty() || ! shownPointsArea->isEmpty())
        repaint (shownPointsArea->getUnion (area));
    shownPointsArea = area;
}

juce::Rectangle<int> PolarSampleComponent::findPointsArea() const
{
    // The points paintFlat draws, with their dots' reach and a pixel for the anti-aliasing.
    const auto r = model.getPlotGeometry().radius;
    // Dot size and radius threshold must stay equal to those in paintFlat(), or moving points
    // leave traces outside the repainted area. With a radius of 91 the dot is 1.4 wide and the
    // reach 0.7 + 1 = 1.7 px.
    const auto reach = 0.5f * juce::jlimit (1.1f, 1.75f, r / 65.0f) + 1.0f;
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;

    for (const auto& p : model.getCachedPoints())
        if (p.radius > 0.01f * r)
        {
            left = std::min (left, p.x);
            right = std::max (right, p.x);
            top = std::min (top, p.y);
            bottom = std::max (bottom, p.y);
        }

    // The limits start out inverted, so left is still greater than right when no point passed the
    // threshold.
    if (left > right)
        return {};

    return juce::Rectangle<float>::leftTopRightBottom (left - reach, top - reach, right + reach, bottom + reach)
        .getSmallestIntegerContainer()
        .getIntersection (getLocalBounds());
}

void PolarSampleComponent::update3DCache()
{
    const auto& history = model.getHistory();
    model3D.rebuild (history.data(), (int) history.size(), getWidth(), getHeight(), zoom);
}

void PolarSampleComponent::anglesChanged (float yaw, float pitch, float roll, float perspective)
{
    if (! model3D.setAngles ({ yaw, pitch, roll, perspective }))
        return;

    // The camera is not part of the dome picture's key, so the picture must be dropped by hand, or
    // the old view would keep being drawn.
    domeLayers.release();

    // The model may have limited the values, so the rows get the stored ones back. They are set
    // without notification, which keeps this from calling itself through the card.
    if (perspectivePanel != nullptr)
    {
        const auto& a = model3D.getAngles();
        perspectivePanel->getRow (PolarPerspectiveControlPanel::yawRow).setValue (a.yaw, juce::dontSendNotification);
        perspectivePanel->getRow (PolarPerspectiveControlPanel::pitchRow)
            .setValue (a.pitch, juce::dontSendNotification);
        perspectivePanel->getRow (PolarPerspectiveControlPanel::rollRow).setValue (a.roll, juce::dontSendNotification);
        perspectivePanel->getRow (PolarPerspectiveControlPanel::perspectiveRow)
            .setValue (a.perspective, juce::dontSendNotification);
    }

    repaint();
}

void PolarSampleComponent::update3DPerspectiveControlVisibility (int ticks)
{
    const bool active = displayMode == 1 && threeDButton.isVisible();
    bool hovered = false;

    if (active)
    {
        hovered = isMouseOver (true) || isMouseButtonDown (true);
        const auto target = hovered ? 1.0f : 0.0f;
        const auto step = PANEL_FADE_STEP * (float) juce::jmax (1, ticks);
        // The step is capped at the target, so the opacity ends exactly on 0 or 1 and does not
        // swing around it.
        panelAlpha =
            panelAlpha < target ? juce::jmin (target, panelAlpha + step) : juce::jmax (target, panelAlpha - step);
    }
    else
    {
        panelAlpha = 0.0f;
    }

    if (perspectivePanel == nullptr)
        return;

    const bool visible = active && (hovered || panelAlpha > PANEL_VISIBLE);
    perspectivePanel->setVisible (visible);
    perspectivePanel->setAlpha (panelAlpha);

    // While faint, the card lets clicks through to the view beneath it.
    const bool interactive = visible && panelAlpha > PANEL_CLICKABLE;
    if (interactive != panelInteractive)
    {
        panelInteractive = interactive;
        perspectivePanel->setInterceptsMouseClicks (interactive, interactive);
    }

    if (visible)
        perspectivePanel->toFront (false);
}

//==============================================================================
void PolarSampleComponent::buttonClicked (juce::Button* button)
{
    if (button == &partyButton)
    {
        partyMode = partyButton.getToggleState();
        if (analysisEnabled)
            startTimer (SAMPLE_VIEW_TICK_MS);
        repaint();
    }
    else if (button == &threeDButton)
    {
        applyDisplayMode (threeDButton.getToggleState() ? 1 : 0);
    }
}

void PolarSampleComponent::applyDisplayMode (int mode)
{
    if (mode == displayMode)
        return;

    displayMode = mode;
    // Callers other than the button reach this too, so the toggle is brought into line, without a
    // notification that would come back through buttonClicked().
    threeDButton.setToggleState (mode == 1, juce::dontSendNotification);
    shownPointsArea.reset();

    // Built at once so that the first 3D paint has stems and dots without waiting for a tick.
    if (mode == 1)
        update3DCache();

    update3DPerspectiveControlVisibility();
    resized();
    repaint();
}

void PolarSampleComponent::resized()
{
    shownPointsArea.reset();
    const auto layout = Layout::forSize (getWidth(), getHeight());
    partyButton.setBounds (layout.partyButton);
    threeDButton.setBounds (layout.threeDButton);

    if (perspectivePanel != nullptr)
    {
        perspectivePanel->setBounds (layout.perspectivePanel);
        perspectivePanel->toFront (false);
    }

    // The last one raised lies on top: the card, then the 3D button, then PARTY.
    threeDButton.toFront (false);
    partyButton.toFront (false);
}

void PolarSampleComponent::refreshThemeColours()
{
    applyButtonColours();
    // The picture keys hold sizes and settings but no palette colours, so a theme change would go
    // unnoticed without these releases.
    flatLayers.release();
    domeLayers.release();

    if (perspectivePanel != nullptr)
        perspectivePanel->refreshThemeColours();

    repaint();
}

void PolarSampleComponent::localeChanged()
{
    if (repostUnlessOnMessageThread (selfReference,
                                     [] (PolarSampleComponent& self)
                                     {
                                         // The parent is tested again here because the view may
                                         // have left its parent between the posting and the call.
                                         if (self.getParentComponent() != nullptr)
                                             self.localeChanged();
                                     }))
        return;

    if (getParentComponent() == nullptr)
        return;

    const auto text = LocaleManager::getInstance().getString (PARTY_KEY);
    if (text != partyButton.getButtonText())
        partyButton.setButtonText (text);

    repaint();
}
