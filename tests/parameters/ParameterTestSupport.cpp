/*
 * Gives the parameter tests their data tables and a processor to run against. readDataTable splits
 * a tab-separated file into rows of text cells, parseNumber converts a single cell, and
 * ParameterHostProcessor puts the main layout on an enabled stereo input and output. A file that
 * cannot be opened or a cell that is no number throws.
 */
#include "parameters/ParameterTestSupport.h"

#include "parameters/ParameterLayout.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TessaryTest
{
std::vector<std::vector<std::string>> readDataTable (const std::string& relativePath)
{
    const std::string path = std::string (TESSARY_TEST_DATA_DIR) + "/" + relativePath;
    std::ifstream in (path);

    if (! in)
        throw std::runtime_error ("cannot open " + path);

    std::vector<std::vector<std::string>> rows;

    for (std::string line; std::getline (in, line);)
    {
        if (line.empty() || line.front() == '#')
            continue;

        std::vector<std::string> cells;
        std::istringstream cellStream (line);

        for (std::string cell; std::getline (cellStream, cell, '\t');)
            cells.push_back (cell);

        // A trailing empty cell is dropped by getline; keep the column count stable.
        if (line.back() == '\t')
            cells.emplace_back();

        rows.push_back (std::move (cells));
    }

    return rows;
}

double parseNumber (const std::string& text)
{
    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars (text.data(), end, value);

    // from_chars stops at the first character that does not fit, so "12ms" would yield 12 with the
    // pointer short of the end. Checking the pointer as well turns such a cell into an error; an
    // empty cell fails through the error code.
    if (result.ec != std::errc() || result.ptr != end)
        throw std::runtime_error ("not a number: '" + text + "'");

    return value;
}

ParameterHostProcessor::ParameterHostProcessor()
    : ParameterTreeHost (BusesProperties()
                             .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                         Parameters::createParameterLayout())
{
}
} // namespace TessaryTest
