#pragma once

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace TessaryTest
{
/** Fixture base for tests that touch files: each test gets a fresh temporary home. */
class TemporaryHomeTest : public ::testing::Test
{
protected:
    void SetUp() override { temporaryHome = std::make_unique<TemporaryHome>(); }
    void TearDown() override { temporaryHome.reset(); }

    const juce::File& home() const { return temporaryHome->getHome(); }

    std::unique_ptr<TemporaryHome> temporaryHome;
};
} // namespace TessaryTest
