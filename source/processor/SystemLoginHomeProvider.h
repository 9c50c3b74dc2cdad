#pragma once

#include "processor/LoginHomeProvider.h"

/** The login home from the password database entry of the effective user. The environment
    variable TESSARY_LOGIN_HOME overrides it, so that tests and the programs they start stay
    inside a temporary folder. */
class SystemLoginHomeProvider final : public LoginHomeProvider
{
public:
    /** Environment variable that, when set and not empty, replaces the password database. */
    static constexpr const char* OVERRIDE_ENVIRONMENT_VARIABLE = "TESSARY_LOGIN_HOME";

    SystemLoginHomeProvider() = default;

    juce::String getLoginHomePath() const override;

    /** The process-wide instance that PathConstants uses unless another provider is installed. */
    static const SystemLoginHomeProvider& getInstance();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SystemLoginHomeProvider)
};
