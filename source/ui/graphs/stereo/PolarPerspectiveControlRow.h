#pragma once

#include "ui/graphs/stereo/PolarRelativeDragSlider.h"
#include "ui/widgets/SafeParameterAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class PolarPerspectiveSliderLookAndFeel;

/** One row of the perspective card: a name and an editable value on the top line, a relative-drag
    slider below. Once connected, the row mirrors its parameter both ways (with undo and host
    gestures). */
class PolarPerspectiveControlRow : public juce::Component
{
public:
    PolarPerspectiveControlRow (const juce::String& name, PolarPerspectiveSliderLookAndFeel& skin);
    ~PolarPerspectiveControlRow() override;

    /** Range, step, decimals and the value, which is also the double-click value; a centred row
        fills from 0. Sets the value without notification. */
    void configure (double minimum, double maximum, double step, double value, int decimals, bool centred);

    /** Sets the slider (and the value text, unless it is being edited). */
    void setValue (double value, juce::NotificationType notification);

    /** Binds the row to a parameter: its default becomes the double-click value and the row takes
        the parameter's current value at once. */
    void connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);

    /** Called with the slider value after every change (may be empty). */
    std::function<void (float)> onRowValueChange;

    /** The value a typed text gives: the leading number (0 when there is none), or nothing for a
        number that is not finite. */
    static std::optional<double> readTypedValue (const juce::String& text);

    void resized() override;

    /** Re-reads the palette colours of the labels. */
    void refreshThemeColours();

    juce::Label nameLabel, valueLabel;
    PolarRelativeDragSlider slider;

private:
    void valueChanged();
    void applyTypedValue();
    void showValue();

    std::unique_ptr<SafeParameterAttachment> attachment;
    bool updatingFromParameter = false;
    double defaultValue = 0.0;
    int decimals = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveControlRow)
};
