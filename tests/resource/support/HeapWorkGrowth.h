#pragma once

// The test's side of note [counted work]: the comparison of two counts.

#include <cstddef>

#include <gtest/gtest.h>

#include "resource/support/HeapWorkCounter.h"

// Success when the work of the larger input, in blocks and in bytes, is at most 1.25 times its
// size ratio over the smaller input's work (plus 16 blocks or 4 KiB of fixed cost); the
// message gives both counts either way.
inline testing::AssertionResult WorkGrowsLinearly(const HeapWork& small, size_t smallSize,
                                                  const HeapWork& large, size_t largeSize)
{
    const double allowed = 1.25 * static_cast<double>(largeSize) / static_cast<double>(smallSize);
    const bool linear =
        static_cast<double>(large.m_blocks) <= allowed * static_cast<double>(small.m_blocks) + 16 &&
        static_cast<double>(large.m_bytes) <= allowed * static_cast<double>(small.m_bytes) + 4096;
    testing::AssertionResult result = linear ? testing::AssertionSuccess() : testing::AssertionFailure();
    return result << small.m_blocks << " blocks, " << small.m_bytes << " bytes for " << smallSize
                  << " bytes of input; " << large.m_blocks << " blocks, " << large.m_bytes << " bytes for "
                  << largeSize << " (at most " << allowed << " times as much)";
}
