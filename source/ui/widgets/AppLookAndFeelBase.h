#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look-and-feel every look-and-feel of the product derives from. It answers JUCE's default
    sans-serif face (and the name "Noto Sans") with the product's composite typeface of the font's
    weight (AppTypefaceProvider), so that every text measures and draws alike on every machine and
    in every language.

    JUCE resolves every font through the desktop's default look-and-feel, not the component's, so
    the product installs one AppLookAndFeelBase as the default while it runs: see ScopedDefault.

    Rules for all user-interface code:
    - Hold a ScopedDefault before the first juce::Font is resolved. The standalone application,
      the editor and the GUI test fixture hold one from their first line. A juce::Font keeps the
      face it first resolved: no static or global fonts, no font made before that point.
    - Make fonts with AppFont and capitals with TextCase::toUpper.
    - Measure and draw text on the message thread only: the faces load their glyphs on demand.
*/
class AppLookAndFeelBase : public juce::LookAndFeel_V4
{
public:
    AppLookAndFeelBase();
    ~AppLookAndFeelBase() override;

    /** The composite face for the default sans-serif name and "Noto Sans" (bold when the font's
        style is bold); anything else as JUCE's own look-and-feel answers it. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /**
        Keeps one AppLookAndFeelBase installed as the desktop's default look-and-feel while at least
        one ScopedDefault lives. The first holder installs it and clears JUCE's typeface cache (so
        that no font keeps a face resolved before); the last one uninstalls it, clears the cache
        again and deletes it. Message thread only.
    */
    class ScopedDefault
    {
    public:
        ScopedDefault();
        ~ScopedDefault();

        /** Whether any ScopedDefault is alive. */
        static bool isActive() noexcept;

        /** The installed instance, or null when none is alive. */
        static AppLookAndFeelBase* getInstalled() noexcept;

    private:
        JUCE_DECLARE_NON_COPYABLE (ScopedDefault)
        JUCE_DECLARE_NON_MOVEABLE (ScopedDefault)
    };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppLookAndFeelBase)
};
