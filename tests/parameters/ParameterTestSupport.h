#pragma once

#include "support/ParameterTreeHost.h"

#include <memory>
#include <string>
#include <vector>

namespace TessaryTest
{
/** Lines of a tab-separated data file under tests/data, split into cells; lines starting with '#'
    and empty lines are skipped. */
std::vector<std::vector<std::string>> readDataTable (const std::string& relativePath);

/** Parses a decimal number written in a data file (locale-free). */
double parseNumber (const std::string& text);

/** The main parameter tree on stereo buses, built from the layout exactly as the processor builds it. */
class ParameterHostProcessor : public ParameterTreeHost
{
public:
    ParameterHostProcessor();
};
} // namespace TessaryTest
