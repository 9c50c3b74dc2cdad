#pragma once

#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** Frames a table: a rounded background behind it, a gradient border over it, the table inset
    inside the border, and a look of its own for the table, its header, cell labels and scroll
    bars, all following the theme. The preset browser puts its tables in these. Message thread
    only. */
class StylizedTableContainer : public juce::Component, public Theme::ThemeRefreshable
{
public:
    /** The table's colours, header, cell labels and scroll bars. */
    class StylizedTableLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        StylizedTableLookAndFeel (juce::Colour background, juce::Colour lightAccent, juce::Colour text,
                                  juce::Colour borderStart, juce::Colour borderEnd, float cornerRadius,
                                  float headerFontHeight);

        void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                            bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                            bool isMouseDown) override;
        int getMinimumScrollbarThumbSize (juce::ScrollBar& scrollbar) override;
        void drawLabel (juce::Graphics& g, juce::Label& label) override;
        void drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header) override;
        void drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                    const juce::String& columnName, int columnId, int width, int height,
                                    bool isMouseOver, bool isMouseDown, int columnFlags) override;

        /** Writes the colour table of the table, header, editors and buttons. */
        void updateColors();

        juce::Colour backgroundColour, lightAccentColour, textColour, borderStartColour, borderEndColour;
        float cornerRadius = 15.0f;
        float headerFontHeight = 14.0f;
    };

    static constexpr int MINIMUM_THUMB_PX = 32;

    StylizedTableContainer();
    ~StylizedTableContainer() override;

    /** Takes the table (the previous one is deleted); an empty pointer only removes it. */
    void setTableListBox (std::unique_ptr<juce::TableListBox> table);

    /** Stroke the border with these colour stops (corner to corner of the container) from now on;
        theme changes then leave the border colours alone. */
    void setBorderGradient (const juce::ColourGradient& gradient);

    void refreshThemeColours() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    juce::TableListBox* getTableListBox() const noexcept { return tableListBox.get(); }
    StylizedTableLookAndFeel& getTableLookAndFeel() noexcept { return *lookAndFeel; }

    /** The border's gradient for a container size: the stored stops or the palette pair. */
    juce::ColourGradient borderGradientFor (float width, float height) const;

private:
    std::unique_ptr<StylizedTableLookAndFeel> lookAndFeel;
    std::unique_ptr<juce::TableListBox> tableListBox;
    float cornerRadius = 15.0f;
    float borderWidth = 1.4f;
    std::optional<juce::ColourGradient> borderGradient;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylizedTableContainer)
};
