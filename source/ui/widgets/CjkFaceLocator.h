#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Where a face of a font file lives: the file and the face's index in it (a collection file
    such as a .ttc holds several faces). */
struct CjkFaceLocation
{
    juce::File file;
    int faceIndex = 0;
};

/** Finds the Japanese face that backs the product's typeface for characters Noto Sans lacks.
    The application uses FontconfigCjkFaceLocator; tests put a fake in its place. */
class CjkFaceLocator
{
public:
    virtual ~CjkFaceLocator() = default;

    /** The face of Noto Sans CJK JP of the given weight, or nothing when none is installed. */
    virtual std::optional<CjkFaceLocation> locate (bool bold) = 0;
};
