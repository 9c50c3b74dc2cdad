#pragma once

#include <array>
#include <cassert>
#include <climits>
#include <cstddef>
#include <vector>

namespace coder
{
/** The growable array of the loudness measurement: a template over the element type and the
    number of dimensions. Two-dimensional arrays are stored column by column (column 0 is the left
    channel, column 1 the right). Growing keeps the contents and zeroes new elements; shrinking
    keeps the capacity, so a measurement that has reached its working size stops allocating.
*/
template <typename T, int NumDimensions>
class array
{
public:
    static_assert (NumDimensions == 1 || NumDimensions == 2);

    array() { sizes.fill (0); }

    /** Resizes a vector to n elements. */
    void set_size (int n) requires (NumDimensions == 1) { resizeTo ({ n }); }

    /** Resizes a matrix to rows × columns elements. */
    void set_size (int rows, int columns) requires (NumDimensions == 2) { resizeTo ({ rows, columns }); }

    /** Appends one element to a vector. */
    void push_back (T value) requires (NumDimensions == 1)
    {
        const auto n = sizes[0];
        set_size (n + 1);
        storage[static_cast<std::size_t> (n)] = value;
    }

    /** Number of elements along one dimension. */
    int size (int dimension) const { return sizes[static_cast<std::size_t> (dimension)]; }

    /** Number of elements in total. */
    int numel() const
    {
        auto n = 1;
        for (auto s : sizes)
            n *= s;
        return n;
    }

    bool empty() const { return numel() == 0; }

    /** Elements the array can hold before it must allocate again. */
    int capacity() const { return static_cast<int> (storage.size()); }

    T* data() { return storage.data(); }
    const T* data() const { return storage.data(); }

    T& operator[] (int index) { return storage[static_cast<std::size_t> (index)]; }
    const T& operator[] (int index) const { return storage[static_cast<std::size_t> (index)]; }

    /** Element of a matrix, stored column by column. */
    T& at (int row, int column) requires (NumDimensions == 2) { return (*this)[row + column * sizes[0]]; }
    const T& at (int row, int column) const requires (NumDimensions == 2) { return (*this)[row + column * sizes[0]]; }

    /** First element of one column of a matrix. */
    T* column (int c) requires (NumDimensions == 2) { return data() + c * sizes[0]; }
    const T* column (int c) const requires (NumDimensions == 2) { return data() + c * sizes[0]; }

private:
    static constexpr int MINIMUM_CAPACITY = 16;

    void resizeTo (std::array<int, static_cast<std::size_t> (NumDimensions)> newSizes)
    {
        auto newCount = 1;
        for (auto s : newSizes)
        {
            assert (s >= 0);
            newCount *= s;
        }

        const auto oldCount = numel();
        ensureCapacity (newCount);

        for (auto i = oldCount; i < newCount; ++i)
            storage[static_cast<std::size_t> (i)] = T {};

        sizes = newSizes;
    }

    void ensureCapacity (int needed)
    {
        const auto current = capacity();

        if (needed <= current)
            return;

        long long newCapacity = current < MINIMUM_CAPACITY ? MINIMUM_CAPACITY : current;

        while (newCapacity < needed)
            newCapacity *= 2;

        if (newCapacity > INT_MAX)
            newCapacity = INT_MAX;

        storage.resize (static_cast<std::size_t> (newCapacity));
    }

    std::vector<T> storage;
    std::array<int, static_cast<std::size_t> (NumDimensions)> sizes;
};

/** Adds n values in list order: runs of up to 1024 values are summed from first to last, and the
    total is the first run's sum plus each further run's sum in order. Every sum of the measurement
    goes through this so that results do not depend on how a block was split up.
*/
double blockedSum (const double* values, int n);

/** blockedSum of a list that only grows, kept up to date value by value: after any number of
    add calls, value() equals blockedSum over the values added, bit for bit.
*/
class RunningBlockedSum
{
public:
    void add (double v)
    {
        run += v;

        if (++inRun == RUN_LENGTH)
            closeRun();
    }

    double value() const
    {
        if (inRun == 0)
            return total;

        return hasTotal ? total + run : run;
    }

    void clear() { *this = {}; }

private:
    static constexpr int RUN_LENGTH = 1024;

    void closeRun()
    {
        total = hasTotal ? total + run : run;
        hasTotal = true;
        run = 0.0;
        inRun = 0;
    }

    double total = 0.0;
    double run = 0.0;
    int inRun = 0;
    bool hasTotal = false;
};

/** The sums of column 0 and column 1 of x (both 0 for an empty x), summed as blockedSum does. */
void sum (const array<double, 2>& x, double y[2]);
} // namespace coder
