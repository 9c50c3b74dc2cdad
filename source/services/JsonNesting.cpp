#include "services/JsonNesting.h"

namespace
{
using CharPointer = juce::String::CharPointerType;

/** Calls visit (character) for every character outside the text's strings, in order, until it
    returns false; a string's opening quote is visited, its contents and closing quote are not.
    Strings are quoted as JUCE's parser reads them: with double or single quotes, closed by the
    quote that opened them. Returns false when visit stopped. */
template <typename Visit>
bool forEachOutsideStrings (const juce::String& text, Visit&& visit)
{
    juce::juce_wchar openQuote = 0;
    bool escaped = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (openQuote != 0)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == openQuote)
                openQuote = 0;

            continue;
        }

        if (! visit (c))
            return false;

        if (c == '"' || c == '\'')
            openQuote = c;
    }

    return true;
}

bool isDigit (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}
} // namespace

bool JsonNesting::isWithinDepth (const juce::String& text, int maxDepth)
{
    int depth = 0;

    return forEachOutsideStrings (text,
                                  [&] (juce::juce_wchar c)
                                  {
                                      if (c == '[' || c == '{')
                                          return ++depth <= maxDepth;

                                      if (c == ']' || c == '}')
                                          depth = juce::jmax (0, depth - 1);

                                      return true;
                                  });
}

bool JsonNesting::hasParsableNumbers (const juce::String& text)
{
    // Outside strings, a number is a run of digits (its integer part), maybe a fraction, and maybe
    // an exponent. Any run of digits there counts, wherever it stands: JSON has no other digits
    // outside strings, and the parser refuses what is not a number anyway.
    enum class Part
    {
        none,
        integer,
        fraction,
        exponentSign,
        exponent
    };

    auto part = Part::none;
    int digits = 0;

    // After a minus sign the parser skips white space and takes the next character as a digit
    // without looking at it, so "-|9…" or "-\"9…" would overflow with fewer digits than counted
    // here: a minus must lead to a digit, as it does in any number.
    bool minusPending = false;

    const bool numbersFit =
        forEachOutsideStrings (text,
                               [&] (juce::juce_wchar c)
                               {
                                   if (minusPending)
                                   {
                                       if (juce::CharacterFunctions::isWhitespace (c))
                                           return true;

                                       if (! isDigit (c))
                                           return false;

                                       minusPending = false;
                                   }

                                   if (c == '-' && part != Part::exponentSign)
                                   {
                                       minusPending = true;
                                       part = Part::none;
                                       return true;
                                   }

                                   if (isDigit (c))
                                   {
                                       if (part == Part::none)
                                       {
                                           part = Part::integer;
                                           digits = 0;
                                       }
                                       else if (part == Part::exponentSign)
                                       {
                                           part = Part::exponent;
                                           digits = 0;
                                       }

                                       ++digits;

                                       if (part == Part::integer)
                                           return digits <= MAX_INTEGER_DIGITS;

                                       return part != Part::exponent || digits <= MAX_EXPONENT_DIGITS;
                                   }

                                   if (c == '.' && part == Part::integer)
                                       part = Part::fraction;
                                   else if ((c == 'e' || c == 'E') && (part == Part::integer || part == Part::fraction))
                                       part = Part::exponentSign;
                                   else if ((c == '+' || c == '-') && part == Part::exponentSign)
                                       part = Part::exponentSign;
                                   else
                                       part = Part::none;

                                   return true;
                               });

    return numbersFit && ! minusPending;
}

juce::var JsonNesting::parseBounded (const juce::String& text, int maxDepth)
{
    juce::var result;
    parseBounded (text, result, maxDepth);
    return result;
}

juce::Result JsonNesting::parseBounded (const juce::String& text, juce::var& result, int maxDepth)
{
    result = juce::var();

    if (! isWithinDepth (text, maxDepth))
        return juce::Result::fail ("The document nests too deeply");

    if (! hasParsableNumbers (text))
        return juce::Result::fail ("The document holds a number too long to read");

    return juce::JSON::parse (text, result);
}
