#pragma once

#include "ui/widgets/CjkFaceLocator.h"

/** Asks fontconfig for Noto Sans CJK JP. A match is taken only when the matched face's family
    really is "Noto Sans CJK JP": fontconfig always answers with its best substitute, and a
    Chinese or Korean face would draw some characters in their regional forms. */
class FontconfigCjkFaceLocator final : public CjkFaceLocator
{
public:
    /** The family name the match must carry. */
    static constexpr const char* FAMILY_NAME = "Noto Sans CJK JP";

    std::optional<CjkFaceLocation> locate (bool bold) override;
};
