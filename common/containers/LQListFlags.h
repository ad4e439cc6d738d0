#pragma once

#include <cstdint>

// The direction in which a two-way list is searched or walked.
enum class ListDirection : uint8_t
{
    Forward,  // from the first element along the next links
    Backward, // from the last element along the previous links
};

// Whether an iterator frees the list it walks when it is destroyed.
enum class ListOwnership : uint8_t
{
    Borrowed,
    Owned,
};
