/*
 * Merges one ascending, repeat-free column list into another and answers the columns that were
 * new.
 */
#include "parsing/lr/CSyntaxLRItem.h"

std::vector<int32_t> MergeColumns(std::vector<int32_t>& set, const std::vector<int32_t>& added)
{
    std::vector<int32_t> fresh;
    size_t k = 0;
    // k only moves forward, which needs both lists ascending: {1, 4} with {2, 4} added gives fresh
    // {2} and set {1, 2, 4}.
    for (int32_t column : added) {
        while (k < set.size() && set[k] < column)
            ++k;
        if (k == set.size() || set[k] != column)
            fresh.push_back(column);
    }
    if (fresh.empty())
        return fresh;
    std::vector<int32_t> merged;
    merged.reserve(set.size() + fresh.size());
    size_t a = 0;
    size_t b = 0;
    while (a < set.size() || b < fresh.size()) {
        if (b == fresh.size() || (a < set.size() && set[a] < fresh[b]))
            merged.push_back(set[a++]);
        else
            merged.push_back(fresh[b++]);
    }
    set.swap(merged);
    return fresh;
}
