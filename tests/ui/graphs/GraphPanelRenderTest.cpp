/*
 * Draws the graph panel into images and checks single pixels, mean colours and label texts, since
 * the layout tests can't tell whether anything was painted. The fixture builds a panel by clicking
 * its buttons, places the drop indicator by hand and renders the parent component. The images are
 * also saved as PNG files for a look by eye, and the checks do not compare them with stored
 * pictures. Theme, language and stored layout are set before the panel that should show them is
 * made.
 */
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/GraphPanelTestSupport.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/spectrum/FFTComponent.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <algorithm>

namespace GraphPanelRenderTests
{
using namespace GraphLayout;

namespace
{
class GraphPanelRender : public GraphPanelTest::PanelFixture
{
protected:
    /** Four graphs, the spectrum locked, then an indicator of the given kind over the vectorscope. */
    GraphPanel& buildPanel()
    {
        auto& p = makePanel (1200, 800);
        for (const auto kind :
             { GraphKind::spectrum, GraphKind::vectorscope, GraphKind::polarLevel, GraphKind::metering })
            click (p.getGraphButton (kind));
        // The lock button belongs to the tile, so the spectrum has to be switched on before it can
        // be locked.
        click (*p.findTile (GraphKind::spectrum)->lockButton);
        return p;
    }

    static void showIndicator (GraphPanel& p, bool fits)
    {
        auto& indicator = p.getDropIndicator();
        const auto& vectorscope = *p.findTile (GraphKind::vectorscope);
        // The 6 px line is centred on the tile's lower edge, as for a drop after the tile. It has
        // to come to the front, or the tiles could cover the part that lies over them; passing
        // false leaves the keyboard focus alone.
        indicator.setBounds (vectorscope.getX(), vectorscope.getBottom() - 3, vectorscope.getWidth(), 6);
        indicator.fits = fits;
        indicator.setVisible (true);
        indicator.toFront (false);
    }
};

// Compares channel by channel and ignores alpha. The 8-bit channels are widened to int before the
// subtraction, so a negative difference does not wrap around.
bool close (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

TEST_F (GraphPanelRender, FourTilesOneLockedAndBothIndicatorColours)
{
    auto& p = buildPanel();
    ASSERT_EQ (p.getTiles().size(), 4u);
    for (const auto& tile : p.getTiles())
        EXPECT_FALSE (tile->getBounds().isEmpty()) << static_cast<int> (tile->kind);

    const auto backdrop = juce::Colour (0xff101018);

    for (const bool fits : { true, false })
    {
        showIndicator (p, fits);
        const auto image = WidgetTest::render (parent, backdrop);
        WidgetTest::savePng (image, fits ? "graph_panel_fits.png" : "graph_panel_refused.png");

        // The indicator's stroke on the line's middle row is its colour at 0xD9 over the tile.
        const auto& indicator = p.getDropIndicator();
        // The bounds are in the panel's coordinates but are used as pixels of the parent's image.
        // That holds only while the panel sits at the parent's origin and one unit is drawn as one
        // pixel.
        const auto probe = indicator.getBounds().getCentre().translated (0, -2);
        const auto seen = image.getPixelAt (probe.x, probe.y);
        const auto wanted = GraphPanel::DropIndicator::colourFor (fits);
        // At 0xD9 the stroke covers 217/255 of the pixel, so the tile below can shift a channel by
        // at most 38. The tolerance of 48 leaves a little room beyond that.
        EXPECT_TRUE (close (seen, wanted, 48))
            << (fits ? "fits " : "refused ") << seen.toDisplayString (true) << " vs " << wanted.toDisplayString (true);
    }

    // The locked tile's outline: primary text colour, 2.5 px in from its left edge, half-way down.
    const auto image = WidgetTest::render (parent, backdrop);
    const auto& locked = *p.findTile (GraphKind::spectrum);
    const auto edge = locked.getBounds().getX() + 3;
    const auto mid = locked.getBounds().getCentreY();
    const auto outline = image.getPixelAt (edge, mid);
    // The metering tile is the unlocked reference, read at the same offset from its left edge.
    // Comparing the two brightnesses avoids fixing an exact outline colour.
    const auto unlockedTile = p.findTile (GraphKind::metering)->getBounds();
    const auto plain = image.getPixelAt (unlockedTile.getX() + 3, unlockedTile.getCentreY());
    EXPECT_GT (outline.getPerceivedBrightness(), plain.getPerceivedBrightness());

    // Not blank: every tile and the bar drew over the backdrop.
    for (const auto& tile : p.getTiles())
        EXPECT_FALSE (WidgetTest::nearlyEqual (WidgetTest::meanColour (image, tile->getBounds()), backdrop, 4))
            << static_cast<int> (tile->kind);
    EXPECT_FALSE (
        WidgetTest::nearlyEqual (WidgetTest::meanColour (image, p.getSelectorBar()->getBounds()), backdrop, 4));
}

TEST_F (GraphPanelRender, LightThemeAndJapaneseForALook)
{
    setTheme (Theme::FactoryThemePresets::get (7));
    // The parameter and the loaded locale are set separately and have to name the same language.
    // Index 2 is also what the button text is compared with below.
    setParameter ("current_language", 2.0f);
    LocaleManager::getInstance().loadLocale ("jp");
    TessaryTest::pumpMessages (10);

    auto& p = buildPanel();
    showIndicator (p, false);
    const auto image = WidgetTest::render (parent, juce::Colours::white);
    WidgetTest::savePng (image, "graph_panel_light_jp.png");
    EXPECT_EQ (p.getGraphButton (GraphKind::vectorscope).getButtonText(),
               LocaleStrings::getLocalizedText (LocaleStrings::windowbuttonpanel_vectorscope, 2));

    // Destroys the first panel before the stored layout is cleared. The reference p is dangling
    // from here on.
    panel.reset();
    setInstanceLayout (PanelMode::full, {});
    Store::setNewInstanceLayout (Store::NewInstanceLayout::empty);
    auto& empty = makePanel (400, 300);
    const auto emptyImage = WidgetTest::render (parent, juce::Colours::white);
    WidgetTest::savePng (emptyImage.getClippedImage ({ 0, 0, 400, 300 }), "graph_panel_empty_jp.png");
    EXPECT_FALSE (empty.getSelectorBar()->isCollapsed());

    // LocaleManager is shared by the whole process, so English is put back for the tests that
    // follow. An ASSERT added above would return early and skip these lines.
    setParameter ("current_language", 0.0f);
    LocaleManager::getInstance().loadLocale ("en");
}
/** The first component of the type in the tree under the root. */
template <typename Wanted>
Wanted* findIn (juce::Component& root)
{
    // The root itself is tested first, then each child with its whole subtree before the next
    // sibling. The result is null when nothing in the tree has the type, so callers must check it.
    if (auto* found = dynamic_cast<Wanted*> (&root))
        return found;
    for (auto* child : root.getChildren())
        if (auto* found = findIn<Wanted> (*child))
            return found;
    return nullptr;
}

TEST_F (GraphPanelRender, TheArrangementPickerLeavesTheSpectrumLabelsClear)
{
    auto& p = makePanel (1200, 800);
    click (p.getGraphButton (GraphKind::spectrum));
    auto* picker = p.getMacroPicker();
    auto* tile = p.findTile (GraphKind::spectrum);
    ASSERT_NE (picker, nullptr);
    ASSERT_NE (tile, nullptr);
    ASSERT_TRUE (picker->isVisible());
    EXPECT_FALSE (tile->getBounds().intersects (picker->getBounds())) << "the picker lies over the spectrum tile";

    auto* view = findIn<FFTComponent> (*tile);
    ASSERT_NE (view, nullptr);
    // The image is drawn before the label list is read, so that the list reflects a finished
    // paint.
    const auto image = WidgetTest::render (parent, juce::Colour (0xff101018));
    WidgetTest::savePng (image.getClippedImage (tile->getBounds()), "graph_panel_spectrum_picker.png");

    // Every label of both axes is there, the low frequencies in the bottom-left corner included.
    juce::StringArray texts;
    for (const auto& label : view->getPainter().getDrawnLabels())
        texts.add (label.text);
    // The comparison depends on order: nine frequencies from low to high, then six levels from 0
    // downwards. A label that is missing, added or moved makes it fail.
    EXPECT_EQ (texts.joinIntoString (" "), "20 50 100 200 500 1k 5k 10k 20k 0 -20 -40 -60 -80 -100");
    // The view is nested inside the tile, so its bounds are converted to the parent's coordinates
    // first. The strip is the lowest 25 px of the view, cut to its first 200 px from the left.
    const auto lowFrequencies =
        parent.getLocalArea (view, view->getLocalBounds()).removeFromBottom (25).removeFromLeft (200);
    // The label list alone can't show that a label was covered afterwards, so the pixels of the
    // corner are searched as well.
    EXPECT_FALSE (WidgetTest::findInk (image, lowFrequencies, 100).isEmpty());
}

} // namespace

} // namespace GraphPanelRenderTests
