#include "ui/navigation/FreeAccountPanelComponent.h"

#include "services/AppConstants.h"
#include "services/CallCopy.h"
#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/navigation/ProductLinks.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/HorizontalButton.h"

namespace
{
constexpr float HEADER_FONT_HEIGHT = 16.0f;
constexpr float FOOTER_FONT_HEIGHT = 10.0f;
constexpr float UPDATE_BUTTON_FONT_HEIGHT = 14.0f;
constexpr int CONTENT_MARGIN = 14;
constexpr int TITLE_HEIGHT = 28;
constexpr int GAP_AFTER_TITLE = 36;
constexpr int HEADER_HEIGHT = 22;
constexpr int GAP_AFTER_HEADER = 8;
constexpr int LINK_HEIGHT = 22;
constexpr int LINK_GAP = 8;
constexpr int GAP_AFTER_CONTACT_ROW = 4;
constexpr int GAP_AFTER_WEBSITE = 28;
constexpr int SOFTWARE_ROW_HEIGHT = 30;
constexpr int SOFTWARE_HEADER_WIDTH = 220;
constexpr int UPDATE_BUTTON_WIDTH = 180;
// The four footer lines use 15 + 15 + 18 + 18 = 66 of these pixels, which leaves 16 empty beneath
// the last one.
constexpr int FOOTER_HEIGHT = 82;
constexpr int VERSION_HEIGHT = 15;
constexpr int COPYRIGHT_HEIGHT = 15;
constexpr int NOTICE_HEIGHT = 18;
constexpr float PANEL_CORNER = 12.0f;
constexpr float PANEL_OUTLINE_THICKNESS = 2.0f;
constexpr juce::uint8 VERSION_ALPHA = 0xE6;
constexpr juce::uint8 COPYRIGHT_ALPHA = 0xCC;

const char* const VST_NOTICE =
    "VST is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.";
const char* const ASIO_NOTICE =
    "ASIO is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.";

void setUpPanelLabel (juce::Component& parent, juce::Label& label, juce::Font font)
{
    label.setFont (font);
    label.setJustificationType (juce::Justification::centredLeft);
    parent.addAndMakeVisible (label);
}
} // namespace

// The e-mail address serves both as the link's text and, behind "mailto:", as its target. The
// community link shows a label in place of its address.
FreeAccountPanelComponent::FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* tree, bool)
    : emailLink (ProductLinks::getContactEmail(), juce::URL ("mailto:" + ProductLinks::getContactEmail()))
    , communityLink (ProductLinks::getCommunityLabel(), juce::URL (ProductLinks::getCommunityUrl()))
    , websiteLink (ProductLinks::getWebsiteUrl(), juce::URL (ProductLinks::getWebsiteUrl()))
    , parameters (tree)
{
    juce::ignoreUnused (parameters);
    // Notifications may arrive from here on. localeChanged only posts, so with the panel built on
    // the message thread, no child is touched before the constructor has finished.
    LocaleManager::getInstance().addLocaleListener (this);

    setUpPanelLabel (*this, titleLabel, AppFont::bold (HEADER_FONT_HEIGHT));
    titleLabel.setText (LocaleManager::text ("accountpanel_title"), juce::dontSendNotification);
    setUpPanelLabel (*this, contactHeader, AppFont::bold (HEADER_FONT_HEIGHT));
    contactHeader.setText (LocaleManager::text ("accountpanel_contact"), juce::dontSendNotification);

    for (auto* link : { &emailLink, &communityLink, &websiteLink })
    {
        link->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (*link);
    }

    setUpPanelLabel (*this, softwareHeader, AppFont::bold (HEADER_FONT_HEIGHT));
    softwareHeader.setText (LocaleManager::text ("accountpanel_software_updates"), juce::dontSendNotification);

    checkForUpdatesButton = std::make_unique<HorizontalButton> (LocaleManager::text ("accountpanel_check_for_updates"));
    checkForUpdatesButton->setFontSize (UPDATE_BUTTON_FONT_HEIGHT);
    // onCheckForUpdates is read at click time, so the host may set or replace it after
    // construction. The SafePointer turns null once the panel is deleted, which makes a late click
    // do nothing.
    checkForUpdatesButton->onClick = [safeThis = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        if (safeThis != nullptr)
            callCopy (safeThis->onCheckForUpdates);
    };
    addAndMakeVisible (*checkForUpdatesButton);

    setUpPanelLabel (*this, versionLabel, AppFont::bold (FOOTER_FONT_HEIGHT));
    versionLabel.setText ("Version " + juce::String (AppConstants::VERSION_STRING), juce::dontSendNotification);
    setUpPanelLabel (*this, copyrightLabel, AppFont::bold (FOOTER_FONT_HEIGHT));
    copyrightLabel.setText (LocaleManager::getInstance().getProductCopyrightString ({}), juce::dontSendNotification);
    setUpPanelLabel (*this, vstNoticeLabel, AppFont::plain (FOOTER_FONT_HEIGHT));
    vstNoticeLabel.setText (VST_NOTICE, juce::dontSendNotification);
    setUpPanelLabel (*this, asioNoticeLabel, AppFont::plain (FOOTER_FONT_HEIGHT));
    asioNoticeLabel.setText (ASIO_NOTICE, juce::dontSendNotification);

    closeButton.onClick = [safeThis = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        // The host may delete the panel inside the call.
        if (safeThis != nullptr)
            callCopy (safeThis->onClose);
    };
    // Added after the other children, so it lies in front of the title label, whose bounds span
    // the same row.
    addAndMakeVisible (closeButton);

    // setSize calls resized at once, and resized uses checkForUpdatesButton without a null test,
    // so every child must exist by now.
    setSize (DEFAULT_WIDTH, DEFAULT_HEIGHT);
    applyThemeColours();
}

FreeAccountPanelComponent::~FreeAccountPanelComponent()
{
    // Unregistering comes first, so that the manager no longer holds a pointer to a panel whose
    // members are being torn down.
    LocaleManager::getInstance().removeLocaleListener (this);
    closeButton.onClick = nullptr;

    if (checkForUpdatesButton != nullptr)
        checkForUpdatesButton->onClick = nullptr;
}

void FreeAccountPanelComponent::applyThemeColours()
{
    namespace Palette = TemplateConstantsV2;

    for (auto* label : { &titleLabel, &contactHeader, &softwareHeader })
        label->setColour (juce::Label::textColourId, Palette::Text::PRIMARY);

    for (auto* link : { &emailLink, &communityLink, &websiteLink })
        link->setColour (juce::HyperlinkButton::textColourId, Palette::Text::PRIMARY);

    // withAlpha replaces the palette colour's alpha and leaves its red, green and blue as they
    // are.
    versionLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha (VERSION_ALPHA));
    copyrightLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY.withAlpha (COPYRIGHT_ALPHA));
    vstNoticeLabel.setColour (juce::Label::textColourId, Palette::Text::SECONDARY);
    asioNoticeLabel.setColour (juce::Label::textColourId, Palette::Text::SECONDARY);
}

void FreeAccountPanelComponent::refreshThemeColours()
{
    // The children hold copies of the colours and must be given new ones, whereas paint reads the
    // palette directly and needs only the repaint.
    applyThemeColours();
    repaint();
}

void FreeAccountPanelComponent::resized()
{
    const int width = getWidth(), height = getHeight();
    const int contentWidth = juce::jmax (width - 2 * CONTENT_MARGIN, 0);
    const int contentHeight = juce::jmax (height - 2 * CONTENT_MARGIN, 0);
    int left = contentHeight;
    int y = CONTENT_MARGIN;

    // Hands out the next strip as its top and height, never more than is left. At a height of 100
    // the content is 72: the title gets 28, the gap 36, the contact header the last 8, and all
    // later rows get zero height at y = 86.
    const auto take = [&left, &y] (int amount)
    {
        const int h = juce::jmin (left, amount);
        const int top = y;
        y += h;
        left -= h;
        return std::pair<int, int> { top, h };
    };

    // Placed over the title row without going through take, so it does not push the rows down. A
    // hidden button keeps its earlier bounds.
    if (closeButton.isVisible())
        closeButton.setBounds (DrawerCloseButton::placeAtEndOf (
            { CONTENT_MARGIN, CONTENT_MARGIN, contentWidth, DrawerCloseButton::SIZE_PX }));

    const auto [titleTop, titleHeight] = take (TITLE_HEIGHT);
    titleLabel.setBounds (CONTENT_MARGIN, titleTop, contentWidth, titleHeight);
    // Gaps are taken from the same remainder as the rows, so the returned strip can be ignored.
    take (GAP_AFTER_TITLE);

    const auto [contactTop, contactHeight] = take (HEADER_HEIGHT);
    contactHeader.setBounds (CONTENT_MARGIN, contactTop, contentWidth, contactHeight);
    take (GAP_AFTER_HEADER);

    const auto [rowTop, rowHeight] = take (LINK_HEIGHT);
    // The two links share the row, and the second takes any odd pixel: a content width of 401
    // gives 196, a gap of 8, and 197.
    const int emailWidth = juce::jmin (contentWidth, (contentWidth - LINK_GAP) / 2);
    const int gap = juce::jmin (LINK_GAP, contentWidth - emailWidth);
    emailLink.setBounds (CONTENT_MARGIN, rowTop, emailWidth, rowHeight);
    communityLink.setBounds (CONTENT_MARGIN + emailWidth + gap, rowTop, contentWidth - emailWidth - gap, rowHeight);
    take (GAP_AFTER_CONTACT_ROW);

    const auto [websiteTop, websiteHeight] = take (LINK_HEIGHT);
    websiteLink.setBounds (CONTENT_MARGIN, websiteTop, contentWidth, websiteHeight);
    take (GAP_AFTER_WEBSITE);

    const auto [softwareTop, softwareHeight] = take (SOFTWARE_ROW_HEIGHT);
    // The header has priority over the button. At a content width of 350 it keeps 220 and the
    // button gets 130; both reach full width from 400.
    const int headerWidth = juce::jmin (contentWidth, SOFTWARE_HEADER_WIDTH);
    softwareHeader.setBounds (CONTENT_MARGIN, softwareTop, headerWidth, softwareHeight);
    checkForUpdatesButton->setBounds (CONTENT_MARGIN + headerWidth, softwareTop,
                                      juce::jmin (contentWidth - headerWidth, UPDATE_BUTTON_WIDTH), softwareHeight);

    // The footer is placed from the bottom, whatever the rows above took.
    const int footer = juce::jmin (contentHeight, FOOTER_HEIGHT);
    // The rows and gaps above need 200 pixels and the footer 82, so the two stay apart from a
    // content height of 282 upwards.
    int footerLeft = footer;
    int footerY = CONTENT_MARGIN + contentHeight - footer;

    // Listed from top to bottom. With a content height of 400 the footer starts at 14 + 400 - 82 =
    // 332, and the lines start at 332, 347, 362 and 380. In a lower footer the last lines shrink
    // first.
    for (auto [label, amount] : { std::pair<juce::Label*, int> { &versionLabel, VERSION_HEIGHT },
                                  std::pair<juce::Label*, int> { &copyrightLabel, COPYRIGHT_HEIGHT },
                                  std::pair<juce::Label*, int> { &vstNoticeLabel, NOTICE_HEIGHT },
                                  std::pair<juce::Label*, int> { &asioNoticeLabel, NOTICE_HEIGHT } })
    {
        const int h = juce::jmin (footerLeft, amount);
        label->setBounds (CONTENT_MARGIN, footerY, contentWidth, h);
        footerY += h;
        footerLeft -= h;
    }
}

void FreeAccountPanelComponent::paint (juce::Graphics& g)
{
    // Only the background and border are skipped; the child components still draw themselves.
    if (transparentBackground)
        return;

    namespace Palette = TemplateConstantsV2;
    const float w = (float) getWidth(), h = (float) getHeight();

    g.setColour (Palette::DialogOverlay::BACKGROUND);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, PANEL_CORNER);

    // The radial gradient lies over the plain fill. Its radius is half the width, from the centre
    // to the middle of the right edge, and beyond that the edge colour continues.
    g.setGradientFill (juce::ColourGradient (Palette::DialogOverlay::RADIAL_CENTER, w / 2.0f, h / 2.0f,
                                             Palette::DialogOverlay::RADIAL_EDGE, w, h / 2.0f, true));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, PANEL_CORNER);

    // A linear gradient from the top left to the bottom right corner, with the second colour
    // halfway.
    juce::ColourGradient border (Palette::DialogOverlay::BORDER_1, 0.0f, 0.0f, Palette::DialogOverlay::BORDER_3, w, h,
                                 false);
    border.addColour (0.5, Palette::DialogOverlay::BORDER_2);
    g.setGradientFill (border);
    // The inset of 1 is half the outline's thickness, which keeps the whole stroke inside the
    // component. The lower limit of zero covers panels narrower or lower than 2 pixels.
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), PANEL_CORNER,
                            PANEL_OUTLINE_THICKNESS);
}

void FreeAccountPanelComponent::localeChanged()
{
    // Always posted: the language may change on any thread, and a panel not yet in its drawer
    // keeps its texts.
    postToMessageThread (this,
                         [] (auto& self)
                         {
                             // Checked when the posted call runs, so a panel that gained a parent
                             // in the meantime is still updated.
                             if (self.getParentComponent() != nullptr)
                                 self.applyLocaleTexts();
                         });
}

void FreeAccountPanelComponent::applyLocaleTexts()
{
    // Only texts that come from LocaleManager are renewed; the links, the version and the
    // trademark lines keep what the constructor gave them.
    titleLabel.setText (LocaleManager::text ("accountpanel_title"), juce::dontSendNotification);
    contactHeader.setText (LocaleManager::text ("accountpanel_contact"), juce::dontSendNotification);
    softwareHeader.setText (LocaleManager::text ("accountpanel_software_updates"), juce::dontSendNotification);

    const auto check = LocaleManager::text ("accountpanel_check_for_updates");

    // An unchanged text skips both the update and the repaint.
    if (checkForUpdatesButton->getButtonText() != check)
    {
        checkForUpdatesButton->setStateTexts (check, check);
        checkForUpdatesButton->repaint();
    }

    copyrightLabel.setText (LocaleManager::getInstance().getProductCopyrightString ({}), juce::dontSendNotification);
}
