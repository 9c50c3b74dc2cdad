#include "services/JsonNesting.h"

bool JsonNesting::isWithinDepth (const juce::String& text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;

            continue;
        }

        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            depth = juce::jmax (0, depth - 1);
    }

    return true;
}

juce::var JsonNesting::parseBounded (const juce::String& text, int maxDepth)
{
    if (! isWithinDepth (text, maxDepth))
        return {};

    return juce::JSON::parse (text);
}
