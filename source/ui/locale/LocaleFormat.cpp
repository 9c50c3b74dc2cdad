/*
 * Fills text placeholders and formats integers. fill() walks the text once as UTF-8 bytes,
 * appending the longest matching placeholder's value or else the current byte.
 */
#include "ui/locale/LocaleFormat.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace LocaleFormat
{
juce::String fill (const juce::String& text, std::initializer_list<Replacement> replacements)
{
    struct Token
    {
        std::string placeholder;
        std::string value;
    };

    std::vector<Token> tokens;

    // An empty placeholder would match everywhere and advance by 0, so the loop below would never
    // end.
    for (const auto& [placeholder, value] : replacements)
        if (placeholder.isNotEmpty())
            tokens.push_back ({ placeholder.toStdString(), value.toStdString() });

    const auto source = text.toStdString();
    std::string result;
    result.reserve (source.size());

    for (size_t position = 0; position < source.size();)
    {
        const Token* match = nullptr;

        // With "%d" and "%dm" both listed, "%dm" wins at "%dm ago"; of two equal placeholders the
        // first listed is kept.
        for (const auto& token : tokens)
            if (source.compare (position, token.placeholder.size(), token.placeholder) == 0)
                if (match == nullptr || token.placeholder.size() > match->placeholder.size())
                    match = &token;

        if (match != nullptr)
        {
            result += match->value;
            position += match->placeholder.size();
        }
        else
        {
            result += source[position++];
        }
    }

    return juce::String::fromUTF8 (result.data(), static_cast<int> (result.size()));
}

juce::String integer (long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    std::array<char, 24> buffer {};
    const auto [end, error] = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value);
    juce::ignoreUnused (error);
    return juce::String (buffer.data(), static_cast<size_t> (end - buffer.data()));
}
} // namespace LocaleFormat
