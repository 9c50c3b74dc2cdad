#pragma once

#include "support/TemporaryHomeTest.h"
#include "ui/widgets/AppLookAndFeelBase.h"

namespace TessaryTest
{
/** Fixture base of every test that makes fonts, components or windows: a fresh temporary home,
    and the product's look-and-feel installed as the default (so every font resolves to the
    product's typeface) for the whole life of the test, members of derived fixtures included. */
class GuiTest : public TemporaryHomeTest
{
protected:
    AppLookAndFeelBase::ScopedDefault productLookAndFeel;
};
} // namespace TessaryTest
