#include "ui/widgets/RoundedPanelBase.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/widgets/LinearGradientFill.h"
#include "ui/widgets/WidgetColours.h"

namespace
{
namespace Panel = TemplateConstantsV2::RoundedPanel;

juce::ColourGradient diagonal (juce::Colour first, juce::Colour second, float w, float h)
{
    return juce::ColourGradient (first, 0.0f, 0.0f, second, w, h, false);
}
} // namespace

void RoundedPanelBase::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto plan = planPaint (w, h, currentSettings(), Panel::MOBILE_BACKING_ENABLED,
                                 [this] { return hasVisibleCardAncestor (*this); });
    const juce::Rectangle<float> bounds (0.0f, 0.0f, w, h);

    if (plan.backing)
    {
        LinearGradientFill::fillRoundedRectangle (
            g,
            plan.stacked ? diagonal (Panel::MOBILE_BACKING_STACKED_FILL_1, Panel::MOBILE_BACKING_STACKED_FILL_2, w, h)
                         : diagonal (Panel::MOBILE_BACKING_BASE_FILL_1, Panel::MOBILE_BACKING_BASE_FILL_2, w, h),
            bounds, plan.radius);
    }

    if (plan.fill == PaintPlan::Fill::customGradient)
    {
        const auto& palette = Theme::ThemeManager::getInstance().getPalette();
        LinearGradientFill::fillRoundedRectangle (
            g,
            diagonal (WidgetColours::withAlphaFraction (palette.darkPurpleBlack, customGradientAlphas[0]),
                      WidgetColours::withAlphaFraction (palette.backgroundColour1, customGradientAlphas[1]), w, h),
            bounds, plan.radius);
    }
    else if (plan.fill == PaintPlan::Fill::standard)
    {
        LinearGradientFill::fillRoundedRectangle (g, diagonal (Panel::BG_GRADIENT_1, Panel::BG_GRADIENT_2, w, h),
                                                  bounds, plan.radius);
    }

    if (plan.border)
    {
        auto border = diagonal (Panel::BORDER_GRADIENT_1, Panel::BORDER_GRADIENT_4, w, h);
        border.addColour (0.08, Panel::BORDER_GRADIENT_2);
        border.addColour (0.87, Panel::BORDER_GRADIENT_3);
        g.setGradientFill (border);
        g.drawRoundedRectangle (bounds, plan.radius, borderWidth);
    }

    paintContent (g);
}

void RoundedPanelBase::paintContent (juce::Graphics&) {}

void RoundedPanelBase::setBorderWidth (float width)
{
    borderWidth = width;
    repaint();
}

void RoundedPanelBase::setFillSuppressed (bool suppressed)
{
    fillSuppressed = suppressed;
    repaint();
}

void RoundedPanelBase::setBackingEnabled (bool enabled)
{
    backingEnabled = enabled;
    repaint();
}

void RoundedPanelBase::setCustomGradient (bool enabled, float firstAlpha, float secondAlpha)
{
    customGradientEnabled = enabled;
    customGradientAlphas[0] = firstAlpha;
    customGradientAlphas[1] = secondAlpha;
    repaint();
}

bool RoundedPanelBase::hasVisibleCardAncestor (const juce::Component& component)
{
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* card = dynamic_cast<const RoundedPanelBase*> (parent); card != nullptr && card->isVisibleCard())
            return true;
    return false;
}

RoundedPanelBase::PaintPlan RoundedPanelBase::planPaint (float width, float height, const Settings& settings,
                                                         bool themeBackingEnabled,
                                                         const std::function<bool()>& hasVisibleCardAncestor)
{
    PaintPlan plan;
    plan.radius = juce::jmin (width * 0.5f, height * 0.5f, settings.cornerRadius);

    const bool visible = ! settings.fillSuppressed || settings.borderWidth > 0.0f;
    plan.backing = settings.backingEnabled && themeBackingEnabled && visible;
    plan.stacked = plan.backing && hasVisibleCardAncestor != nullptr && hasVisibleCardAncestor();

    if (settings.fillSuppressed)
        plan.fill = PaintPlan::Fill::none;
    else if (settings.customGradientEnabled)
        plan.fill = PaintPlan::Fill::customGradient;
    else
        plan.fill = plan.backing ? PaintPlan::Fill::none : PaintPlan::Fill::standard; // the backing is the fill

    plan.border = settings.borderWidth > 0.0f;
    return plan;
}
