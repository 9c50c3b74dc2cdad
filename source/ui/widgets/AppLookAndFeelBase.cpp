/*
 * Answers JUCE's font requests with the composite faces and keeps one look-and-feel installed as
 * the default for as long as someone holds it. The holder count and the instance sit in one
 * function-local static, which each ScopedDefault changes without a lock.
 */
#include "ui/widgets/AppLookAndFeelBase.h"

#include "ui/widgets/AppTypefaceProvider.h"

#include <memory>

namespace
{
struct InstalledDefault
{
    int holders = 0;
    std::unique_ptr<AppLookAndFeelBase> lookAndFeel;
};

InstalledDefault& installedDefault()
{
    static InstalledDefault state;
    return state;
}
} // namespace

AppLookAndFeelBase::AppLookAndFeelBase() = default;
AppLookAndFeelBase::~AppLookAndFeelBase() = default;

juce::Typeface::Ptr AppLookAndFeelBase::getTypefaceForFont (const juce::Font& font)
{
    const auto& name = font.getTypefaceName();

    if (name == juce::Font::getDefaultSansSerifFontName() || name == AppTypefaceProvider::FAMILY_NAME)
        return AppTypefaceProvider::getInstance().getTypeface (font.isBold());

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

AppLookAndFeelBase::ScopedDefault::ScopedDefault()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& state = installedDefault();

    // Only the step from 0 to 1 installs; a nested holder just raises the count.
    if (state.holders++ == 0)
    {
        state.lookAndFeel = std::make_unique<AppLookAndFeelBase>();
        juce::LookAndFeel::setDefaultLookAndFeel (state.lookAndFeel.get());
        juce::Typeface::clearTypefaceCache();
    }
}

AppLookAndFeelBase::ScopedDefault::~ScopedDefault()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& state = installedDefault();

    if (--state.holders == 0)
    {
        // JUCE lets go of the look-and-feel before it is deleted, so the default never points at a
        // dead object. Clearing the cache drops the faces it answered with.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        state.lookAndFeel.reset();
    }
}

bool AppLookAndFeelBase::ScopedDefault::isActive() noexcept
{
    return installedDefault().holders > 0;
}

AppLookAndFeelBase* AppLookAndFeelBase::ScopedDefault::getInstalled() noexcept
{
    return installedDefault().lookAndFeel.get();
}
