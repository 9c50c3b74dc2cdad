#include "ui/crossfeed/GraphHeaderBar.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr float CHANNEL_TEXT_HEIGHT = 12.0f;
constexpr float TITLE_FONT_HEIGHT = 13.0f;
constexpr juce::uint8 TITLE_ALPHA = 204;

juce::Colour titleColour()
{
    return TemplateConstantsV2::Text::PRIMARY.withAlpha (TITLE_ALPHA);
}
} // namespace

GraphHeaderBar::GraphHeaderBar()
{
    setInterceptsMouseClicks (false, true);

    viewSelector.onChange = [this] (int index)
    {
        selectedView = index;
        callCopy (onViewChanged, index);
    };

    leftButton = std::make_unique<HorizontalButton> ("L");
    rightButton = std::make_unique<HorizontalButton> ("R");
    for (auto* button : { leftButton.get(), rightButton.get() })
    {
        button->setClickingTogglesState (true);
        button->setToggleState (true, juce::dontSendNotification);
        button->setFontSize (CHANNEL_TEXT_HEIGHT);
        button->onClick = [this] { channelClicked(); };
    }

    titleLabel.setFont (AppFont::bold (TITLE_FONT_HEIGHT));
    titleLabel.setJustification (juce::Justification::centred);
    titleLabel.setColourProvider (titleColour);
    lastTitleColour = titleColour();

    addChildComponent (viewSelector);
    addChildComponent (*leftButton);
    addChildComponent (*rightButton);
    addChildComponent (titleLabel);
}

GraphHeaderBar::~GraphHeaderBar()
{
    viewSelector.onChange = nullptr;
    leftButton->onClick = nullptr;
    rightButton->onClick = nullptr;
}

void GraphHeaderBar::channelClicked()
{
    callCopy (onChannelsChanged, leftButton->getToggleState(), rightButton->getToggleState());
}

GraphHeaderLayout::Flags GraphHeaderBar::flags() const
{
    GraphHeaderLayout::Flags f;
    f.layoutMode = layoutMode;
    f.largeButtons = largeButtons;
    f.showViewSelector = showViewSelector;
    f.showChannelButtons = showChannelButtons;
    f.titleShown = showTitle && titleText.isNotEmpty();
    f.reserveIconSlot = reserveIconSlot;
    f.pillWidth = showViewSelector ? viewSelector.naturalWidth() : 0;
    return f;
}

int GraphHeaderBar::fullLayoutMinimumWidth() const
{
    return GraphHeaderLayout::fullLayoutMinimumWidth (flags());
}

int GraphHeaderBar::resolvedMode (int width) const
{
    return GraphHeaderLayout::resolveMode (flags(), width);
}

int GraphHeaderBar::preferredHeight (int mode) const
{
    return GraphHeaderLayout::preferredHeight (flags(), mode);
}

void GraphHeaderBar::setTitle (const juce::String& text)
{
    titleText = text;
    titleLabel.setText (text);
    resized();
}

void GraphHeaderBar::resized()
{
    const auto b = GraphHeaderLayout::layout (flags(), getWidth(), getHeight());
    iconSlotBounds = b.iconSlot;

    viewSelector.setVisible (b.selectorVisible);
    leftButton->setVisible (b.channelButtonsVisible);
    rightButton->setVisible (b.channelButtonsVisible);
    titleLabel.setVisible (b.titleVisible);

    viewSelector.setBounds (b.selector);
    leftButton->setBounds (b.leftButton);
    rightButton->setBounds (b.rightButton);
    titleLabel.setBounds (b.title);
}

void GraphHeaderBar::refreshThemeColours()
{
    viewSelector.repaint();
    leftButton->refreshThemeColours();
    rightButton->refreshThemeColours();

    if (const auto colour = titleColour(); colour != lastTitleColour)
    {
        lastTitleColour = colour;
        titleLabel.refreshThemeColours();
        titleLabel.repaint();
    }

    repaint();
}
