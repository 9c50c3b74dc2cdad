#pragma once

#include "processor/LoginHomeProvider.h"

/** The login home as Linux names it: HOME when it holds an absolute path, otherwise the password
    database entry of the effective user. The environment variable TESSARY_LOGIN_HOME overrides
    both, so that tests and the programs they start stay inside a temporary folder. */
class SystemLoginHomeProvider final : public LoginHomeProvider
{
public:
    /** Environment variable that, when set and not empty, replaces HOME and the password database. */
    static constexpr const char* OVERRIDE_ENVIRONMENT_VARIABLE = "TESSARY_LOGIN_HOME";

    SystemLoginHomeProvider() = default;

    juce::String getLoginHomePath() const override;

    /** The process-wide instance that PathConstants uses unless another provider is installed. */
    static const SystemLoginHomeProvider& getInstance();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SystemLoginHomeProvider)
};
