/*
 * Returns the icon as SVG text, joined from adjacent string literals at compile time, so no image
 * file is needed.
 */
#include "ui/navigation/CloseCrossIcon.h"

juce::String CloseCrossIcon::getSvg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
           "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
           "<path fill=\"white\" d=\"M18.3 5.71 16.89 4.3 12 9.17 7.11 4.3 5.7 5.71 10.59 10.6 5.7 15.49 7.11 16.9 "
           "12 12.01 16.89 16.9 18.3 15.49 13.41 10.6z\"/></svg>";
}
