#include "ui/editor/RightSlidePanelHost.h"

#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/presets/AnimationCurves.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// What the opaque cover leaves out on every side of the drawer. A rounded corner of radius r lies
// wholly outside the square of r × (1 − 1/√2) (4.4 px for 15) at each corner of the bounds, so
// every pixel at least that far inside both edges is inside the card; the rest of the margin keeps
// the cover two device pixels clear of the card's antialiased edge at the capture scale.
constexpr int OPAQUE_MARGIN_PX = 8;

// Repeated edge pixels around the slide's parent picture.
constexpr int PARENT_PICTURE_BORDER_PX = 2;

/** The image inside a border of its repeated edge pixels. */
juce::Image withRepeatedBorder (const juce::Image& image, int border)
{
    const auto w = image.getWidth(), h = image.getHeight();
    juce::Image padded (juce::Image::ARGB, w + 2 * border, h + 2 * border, false);
    const juce::Image::BitmapData in (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData out (padded, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < padded.getHeight(); ++y)
    {
        const auto sourceY = juce::jlimit (0, h - 1, y - border);
        auto* line = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));

        for (int x = 0; x < padded.getWidth(); ++x)
        {
            const auto* pixel = in.getPixelPointer (juce::jlimit (0, w - 1, x - border), sourceY);

            if (in.pixelFormat == juce::Image::ARGB)
                line[x] = *reinterpret_cast<const juce::PixelARGB*> (pixel);
            else
                line[x].set (*reinterpret_cast<const juce::PixelRGB*> (pixel));
        }
    }

    return padded;
}

/** The part of a card of the given size that shows only fully opaque pixels of its snapshot,
    which the card stretches bilinearly over its whole size: the larger of the band of the longest
    run of opaque rows and the band of the longest run of opaque columns (the edges of a capture,
    where the parent's own edge is antialiased, are often not opaque). */
juce::Rectangle<int> opaquePartOfCard (const juce::Image& snapshot, int cardWidth, int cardHeight)
{
    if (! snapshot.isValid() || cardWidth <= 0 || cardHeight <= 0)
        return {};

    const auto w = snapshot.getWidth(), h = snapshot.getHeight();
    std::vector<bool> rowOpaque ((size_t) h, true), columnOpaque ((size_t) w, true);

    if (snapshot.getFormat() != juce::Image::RGB)
    {
        if (snapshot.getFormat() != juce::Image::ARGB)
            return {};

        const juce::Image::BitmapData data (snapshot, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < h; ++y)
        {
            const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));

            for (int x = 0; x < w; ++x)
                if (line[x].getAlpha() != 0xff)
                    rowOpaque[(size_t) y] = columnOpaque[(size_t) x] = false;
        }
    }

    // The longest run of opaque entries, as the destination range it covers: a destination pixel
    // blends the two source pixels around ((i + 0.5) × source / destination − 0.5), edges repeated;
    // the bounds are rounded inwards by one more source pixel.
    const auto coveredRange = [] (const std::vector<bool>& opaque, int destination) -> juce::Range<int>
    {
        const auto source = (int) opaque.size();
        int bestStart = 0, bestLength = 0;

        for (int start = 0; start < source;)
        {
            if (! opaque[(size_t) start])
            {
                ++start;
                continue;
            }

            auto end = start;

            while (end < source && opaque[(size_t) end])
                ++end;

            if (end - start > bestLength)
            {
                bestStart = start;
                bestLength = end - start;
            }

            start = end;
        }

        if (bestLength == 0)
            return {};

        const auto first = bestStart, last = bestStart + bestLength - 1;
        const auto perSource = (double) destination / (double) source;
        const auto begin = first == 0 ? 0 : (int) std::ceil ((first + 1.5) * perSource);
        const auto end = last == source - 1 ? destination : (int) std::floor ((last - 0.5) * perSource);
        return { std::min (begin, end), end };
    };

    const auto rows = coveredRange (rowOpaque, cardHeight);
    const auto columns = coveredRange (columnOpaque, cardWidth);
    const juce::Rectangle<int> rowBand (0, rows.getStart(), cardWidth, rows.getLength());
    const juce::Rectangle<int> columnBand (columns.getStart(), 0, columns.getLength(), cardHeight);

    if (w == 1 || h == 1) // a single row or column of pixels: both bands read the same pixels
        return rows.isEmpty() || columns.isEmpty() ? juce::Rectangle<int>() : rowBand.getIntersection (columnBand);

    return rowBand.getWidth() * rowBand.getHeight() >= columnBand.getWidth() * columnBand.getHeight() ? rowBand
                                                                                                      : columnBand;
}

bool everyPixelOpaque (const juce::Image& image)
{
    if (! image.isValid())
        return false;

    if (image.getFormat() == juce::Image::RGB)
        return true;

    if (image.getFormat() != juce::Image::ARGB)
        return false;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < data.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        juce::uint8 all = 0xff;

        for (int x = 0; x < data.width; ++x)
            all &= line[x].getAlpha();

        if (all != 0xff)
            return false;
    }

    return true;
}
} // namespace

//==============================================================================
/** Stands in for the parent during a slide: paints the parent picture where it was rendered, so
    that a capture of any area inside it shows what a capture of the parent would. Never in a
    hierarchy. */
class RightSlidePanelHost::ParentPictureSource : public juce::Component
{
public:
    explicit ParentPictureSource (const RightSlidePanelHost& hostToShow)
        : host (hostToShow)
    {
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        const auto& image = host.parentPicture;
        const auto area = host.parentPictureArea;

        if (! image.isValid() || area.isEmpty())
            return;

        // The parent picture carries a border of repeated edge pixels: the picture reaches past the
        // area's edges, so a capture whose edge meets the area's is covered to its last pixel.
        const auto sx = (float) area.getWidth() / (float) (image.getWidth() - 2 * PARENT_PICTURE_BORDER_PX);
        const auto sy = (float) area.getHeight() / (float) (image.getHeight() - 2 * PARENT_PICTURE_BORDER_PX);
        g.drawImageTransformed (image, juce::AffineTransform::translation (-(float) PARENT_PICTURE_BORDER_PX,
                                                                           -(float) PARENT_PICTURE_BORDER_PX)
                                           .scaled (sx, sy)
                                           .translated ((float) area.getX(), (float) area.getY()));
    }

private:
    const RightSlidePanelHost& host;
};

/** An opaque, empty sibling right behind the host, over the part of the drawer that the host
    paints opaque: the parent's painting skips every component behind it there. */
class RightSlidePanelHost::OpaqueCover : public juce::Component
{
public:
    OpaqueCover()
    {
        setOpaque (true);
        setInterceptsMouseClicks (false, false);
        setWantsKeyboardFocus (false);
        setAccessible (false);
        setVisible (false);
    }

    void paint (juce::Graphics&) override {}
};

RightSlidePanelHost::RightSlidePanelHost()
    : parentPictureSource (std::make_unique<ParentPictureSource> (*this))
    , opaqueCover (std::make_unique<OpaqueCover>())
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

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);

    if (auto* coverParent = opaqueCover->getParentComponent())
        coverParent->removeChildComponent (opaqueCover.get());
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

juce::Rectangle<int> RightSlidePanelHost::opaqueMiddleInParent (juce::Rectangle<int> hostBounds, int parentWidth,
                                                                int parentHeight) noexcept
{
    const auto left = hostBounds.getX() + OPAQUE_MARGIN_PX;
    const auto right = std::min (hostBounds.getRight() - OPAQUE_MARGIN_PX, parentWidth);
    const auto top = hostBounds.getY() + OPAQUE_MARGIN_PX;
    const auto bottom = hostBounds.getBottom() - OPAQUE_MARGIN_PX;

    if (right <= left || bottom <= top)
        return {};

    return juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom)
        .getIntersection ({ 0, 0, std::max (parentWidth, 0), std::max (parentHeight, 0) });
}

//==============================================================================
void RightSlidePanelHost::show()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.show(); }))
        return;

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
            // The slide's parent picture is exactly this area: the card's first capture is cut
            // from it.
            renderParentPicture();
            glassCard.setBounds (0, 0, target.getWidth(), target.getHeight());

            if (parentPicture.isValid())
                captureIntoCard (*parentPictureSource, area, false);
            else
                captureIntoCard (*parent, area, true);
        }
    }

    glassCard.setBounds (getLocalBounds());

    if (contentPanel != nullptr)
        contentPanel->setBounds (getLocalBounds());

    if (isVisible() && slideProgress >= 1.0f)
        refreshGlassBackingFromParentPicture();

    startSlide (true);
    updateOpaqueCover();
}

void RightSlidePanelHost::hide()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.hide(); }))
        return;

    if (! shown && slideProgress <= 0.0f)
        return;

    shown = false;

    // A slide-out that turns back a slide-in keeps that slide's parent picture.
    if (! parentPictureIsCurrent())
        renderParentPicture();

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
        {
            setVisible (false);
            // A closed drawer keeps none of its pictures: the next slide-in captures and draws
            // them again.
            glassCard.releasePictures();
            chromeImage = {};
        }
    }

    layoutInParent();

    // The end of a slide-in too: its capture of the whole parent picture is an exact copy of it,
    // and a live capture there would render the parent once more, in one tick, for a picture the
    // card keeps unchanged while it rests anyway.
    if (isVisible())
        refreshGlassBackingFromParentPicture();

    if (finished)
        dropParentPicture();

    updateOpaqueCover();
    repaint();

    if (! finished)
        return;

    // The callback may replace itself, and the editor it calls may rearrange its children.
    if (getParentComponent() != nullptr)
        callCopy (slidingIn ? onShown : onHidden);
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
    captureIntoCard (*parent, area, true);
}

void RightSlidePanelHost::refreshGlassBackingFromParentPicture()
{
    auto* parent = getParentComponent();

    if (parent == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto area = getBounds().getIntersection (parent->getLocalBounds());

    if (area.isEmpty())
        return;

    // A parent resized during the slide gets a new parent picture.
    if (! parentPictureIsCurrent())
        renderParentPicture();

    glassCard.setBounds (0, 0, getWidth(), getHeight());

    if (parentPicture.isValid() && parentPictureArea.contains (area))
        captureIntoCard (*parentPictureSource, area, false);
    else
        captureIntoCard (*parent, area, true);
}

void RightSlidePanelHost::captureIntoCard (juce::Component& source, juce::Rectangle<int> area, bool hideHost)
{
    // The parent picture holds no drawer: hiding the host around its capture would only repaint it.
    if (! hideHost)
        glassCard.setHideDuringCapture (nullptr);

    glassCard.captureBackgroundForArea (&source, area);

    if (! hideHost)
        glassCard.setHideDuringCapture (this);

    opaqueCardArea = glassCard.hasBackground() ? opaquePartOfCard (glassCard.getBlurredBackground(),
                                                                   glassCard.getWidth(), glassCard.getHeight())
                                               : juce::Rectangle<int>();
    updateOpaqueCover();
}

bool RightSlidePanelHost::parentPictureIsCurrent() const
{
    auto* parent = getParentComponent();

    if (parent == nullptr || ! parentPicture.isValid() || parentPictureSource->getBounds() != parent->getLocalBounds())
        return false;

    return parentPictureArea
           == boundsInParent (parent->getWidth(), parent->getHeight(), panelWidth, topInset, 1.0f)
                  .getIntersection (parent->getLocalBounds());
}

void RightSlidePanelHost::renderParentPicture()
{
    dropParentPicture();
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    const auto area = boundsInParent (parent->getWidth(), parent->getHeight(), panelWidth, topInset, 1.0f)
                          .getIntersection (parent->getLocalBounds());
    const auto scale = glassCard.getCaptureScale();

    if (area.isEmpty() || scale <= 0.0f || juce::roundToInt ((float) area.getWidth() * scale) < 1
        || juce::roundToInt ((float) area.getHeight() * scale) < 1)
        return;

    // The drawer's own pixels never enter the parent picture.
    const auto previousAlpha = getAlpha();
    const bool hideSelf = previousAlpha > 0.0f;

    if (hideSelf)
        setAlpha (0.0f);

    const auto snapshot = parent->createComponentSnapshot (area, true, scale);

    if (hideSelf)
        setAlpha (previousAlpha);

    if (! snapshot.isValid())
        return;

    parentPicture = withRepeatedBorder (snapshot, PARENT_PICTURE_BORDER_PX);

    parentPictureArea = area;
    parentPictureSource->setBounds (parent->getLocalBounds());
    // Opaque, the stand-in gives the card the opaque snapshot that an opaque parent picture makes.
    parentPictureSource->setOpaque (everyPixelOpaque (parentPicture));
}

void RightSlidePanelHost::dropParentPicture()
{
    parentPicture = {};
    parentPictureArea = {};
}

//==============================================================================
juce::Rectangle<int> RightSlidePanelHost::getOpaqueAreaInParent() const noexcept
{
    return opaqueCover->isVisible() ? opaqueCover->getBounds() : juce::Rectangle<int>();
}

void RightSlidePanelHost::updateOpaqueCover()
{
    auto* parent = getParentComponent();
    auto& cover = *opaqueCover;

    if (parent == nullptr || cover.getParentComponent() != parent)
    {
        cover.setVisible (false);
        return;
    }

    // Every pixel the host paints inside the area is opaque only where the card shows an opaque
    // part of its snapshot at full strength; anything else lets the parent paint as usual.
    const auto area = opaqueMiddleInParent (getBounds(), parent->getWidth(), parent->getHeight())
                          .getIntersection (opaqueCardArea + getPosition());
    const bool active = ! area.isEmpty() && isVisible() && slideProgress > 0.0f && getAlpha() >= 1.0f
                        && ! isTransformed() && glassCard.hasBackground() && glassCard.getBounds() == getLocalBounds()
                        && parent->getIndexOfChildComponent (&cover) < parent->getIndexOfChildComponent (this);

    if (! active)
    {
        cover.setVisible (false);
        return;
    }

    cover.setBounds (area);
    cover.setVisible (true);
}

void RightSlidePanelHost::followParent()
{
    auto* parent = getParentComponent();

    if (watchedParent != parent)
    {
        if (watchedParent != nullptr)
            watchedParent->removeComponentListener (this);

        watchedParent = parent;

        if (parent != nullptr)
            parent->addComponentListener (this);
    }

    auto& cover = *opaqueCover;

    if (auto* coverParent = cover.getParentComponent(); coverParent != nullptr && coverParent != parent)
        coverParent->removeChildComponent (&cover);

    if (parent != nullptr && cover.getParentComponent() == nullptr)
        parent->addChildComponent (cover, parent->getIndexOfChildComponent (this));

    updateOpaqueCover();
}

void RightSlidePanelHost::componentChildrenChanged (juce::Component& component)
{
    auto* parent = getParentComponent();

    if (&component != parent || parent == nullptr)
        return;

    // The cover stays right behind the host, whatever else the parent brings to the front.
    auto& cover = *opaqueCover;

    if (cover.getParentComponent() == nullptr)
    {
        followParent();
        return;
    }

    if (cover.getParentComponent() == parent
        && parent->getIndexOfChildComponent (&cover) != parent->getIndexOfChildComponent (this) - 1)
    {
        cover.setVisible (false);
        cover.toBehind (this);
    }

    updateOpaqueCover();
}

void RightSlidePanelHost::paint (juce::Graphics& g)
{
    if (slideProgress <= 0.0f)
        return;

    glassCard.setBounds (getLocalBounds());
    glassCard.paint (g);
    paintPanelChrome (g);
}

RightSlidePanelHost::ChromeKey RightSlidePanelHost::makeChromeKey() const
{
    return { getWidth(), getHeight(), isVisibleCard(), TemplateConstantsV2::getPaletteRevision() };
}

void RightSlidePanelHost::paintPanelChrome (juce::Graphics& g)
{
    // The panel's translucent fill and border are the same on every tick: drawn once into an image
    // at device scale 1 (and again when the size or the palette changes), they cost one
    // image draw. Drawing both into a clear image and that over the card is the same "over" as
    // drawing them over the card (within 8-bit rounding). Other scales draw them directly.
    if (! SoftwareRendererAccess::isSameScale (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f)
        || getWidth() <= 0 || getHeight() <= 0)
    {
        RoundedPanelBase::paint (g);
        return;
    }

    if (const auto key = makeChromeKey(); ! chromeImage.isValid() || ! (key == chromeKey))
    {
        chromeImage = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics chrome (chromeImage);
        RoundedPanelBase::paint (chrome);
        chromeKey = key;
    }

    g.drawImageAt (chromeImage, 0, 0);
}

void RightSlidePanelHost::resized()
{
    glassCard.setBounds (getLocalBounds());

    if (contentPanel != nullptr)
        contentPanel->setBounds (getLocalBounds());

    if (isVisible() && slideProgress >= 1.0f)
        refreshGlassBacking();

    updateOpaqueCover();
}

void RightSlidePanelHost::moved()
{
    updateOpaqueCover();
}

void RightSlidePanelHost::visibilityChanged()
{
    updateOpaqueCover();
}

void RightSlidePanelHost::alphaChanged()
{
    RoundedPanelBase::alphaChanged();
    // A host hidden for a capture of its parent must not leave the cover in that capture.
    updateOpaqueCover();
}

void RightSlidePanelHost::parentHierarchyChanged()
{
    followParent();
}

void RightSlidePanelHost::refreshThemeColours()
{
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (contentPanel.get()))
        themed->refreshThemeColours();

    dropParentPicture();

    if (isVisible() || shown || slideProgress > 0.0f)
        refreshGlassBacking();

    repaint();
}
