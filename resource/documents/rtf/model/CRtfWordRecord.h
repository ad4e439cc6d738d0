#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The last value each control word set, for the handlers that only record what they read.
// At most one entry per word number, so it stays as small as the word table.
class CRtfWordRecord
{
public:
    void Set(int32_t number, int32_t value);
    // The value the word set last; the fallback when it set none.
    int32_t Get(int32_t number, int32_t fallback) const;
    bool Has(int32_t number) const;

private:
    std::vector<std::pair<int32_t, int32_t>> m_values;
};
