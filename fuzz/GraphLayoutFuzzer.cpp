// Feeds arbitrary bytes through the layout text reader, the solver and the writer: the reader
// must never crash or hang, the solver must give sane tiles for whatever the reader accepts, and
// the writer's text must read back to the same state.

#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/graphs/GraphLayoutText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr size_t RECT_BYTES = 4;
constexpr int MAX_RECT_PX = 4096;

int extentFrom (const uint8_t* bytes)
{
    return static_cast<int> ((static_cast<unsigned> (bytes[0]) << 8 | bytes[1]) % (MAX_RECT_PX + 1));
}

void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The first bytes choose the panel size, the rest is the layout text.
    GraphLayout::LayoutRect rect { 0, 0, 1000, 600 };

    if (size >= RECT_BYTES)
    {
        rect.w = extentFrom (data);
        rect.h = extentFrom (data + 2);
        data += RECT_BYTES;
        size -= RECT_BYTES;
    }

    const std::string text (reinterpret_cast<const char*> (data), size);
    GraphLayout::GraphLayoutState state;

    if (! GraphLayout::parse (text, state))
        return 0;

    for (const auto options :
         { GraphLayout::Options { true, true }, GraphLayout::Options { false, true }, GraphLayout::Options {} })
    {
        const auto result = GraphLayout::layoutSelectingMacro (state, rect, options);

        for (const auto& tile : result.tiles)
        {
            check (tile.bounds.w >= 0 && tile.bounds.h >= 0);

            // Forced tiles in a panel too small for them may spill out; placed ones never do.
            if (result.leftOut.empty())
            {
                check (tile.bounds.x >= rect.x && tile.bounds.y >= rect.y);
                check (tile.bounds.x + tile.bounds.w <= rect.x + rect.w);
                check (tile.bounds.y + tile.bounds.h <= rect.y + rect.h);
            }
        }

        for (const auto& divider : result.dividers)
            check (divider.bounds.w >= 0 && divider.bounds.h >= 0);
    }

    const auto written = GraphLayout::serialize (state);
    GraphLayout::GraphLayoutState reread;
    check (GraphLayout::parse (written, reread));
    check (GraphLayout::serialize (reread) == written);
    return 0;
}
