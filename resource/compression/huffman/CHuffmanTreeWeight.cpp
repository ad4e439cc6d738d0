#include "resource/compression/huffman/CHuffmanTreeWeight.h"

#include <algorithm>
#include <cstddef>

namespace {

struct WeightEntry
{
    uint64_t weight;
    int32_t depth;
    int32_t node; // leaf: symbol; merged: -(index into the merge list) - 1
};

} // namespace

bool CHuffmanTreeWeight::MakeLengths(const uint32_t* weights, int32_t count, int limit,
                                     std::vector<uint16_t>& lengths)
{
    lengths.assign(size_t(count > 0 ? count : 0), 0);
    if (weights == nullptr || count <= 0)
        return count == 0;
    // note [working list] Entries are kept by weight, then depth; a new entry goes before
    // equal ones, so among equal weights the later symbol comes first. The two entries at
    // the consumption point merge; the parent goes back into the list in order.
    std::vector<WeightEntry> list;
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        if (weights[symbol] == 0)
            continue;
        WeightEntry entry{weights[symbol], 0, symbol};
        auto at =
            std::lower_bound(list.begin(), list.end(), entry, [](const WeightEntry& a, const WeightEntry& b) {
                return a.weight < b.weight || (a.weight == b.weight && a.depth < b.depth);
            });
        list.insert(at, entry);
    }
    if (list.empty())
        return true;
    if (limit > 0 && limit < 31 && list.size() > (size_t(1) << limit))
        return false;
    std::vector<std::pair<int32_t, int32_t>> merges; // children of each merged node
    size_t consumed = 0;
    while (list.size() - consumed >= 2) {
        WeightEntry a = list[consumed], b = list[consumed + 1];
        consumed += 2;
        merges.push_back({a.node, b.node});
        WeightEntry parent{a.weight + b.weight, std::max(a.depth, b.depth) + 1, -int32_t(merges.size())};
        auto at =
            std::lower_bound(list.begin() + std::ptrdiff_t(consumed), list.end(), parent,
                             [](const WeightEntry& x, const WeightEntry& y) {
                                 return x.weight < y.weight || (x.weight == y.weight && x.depth < y.depth);
                             });
        list.insert(at, parent);
    }
    // Depths from the root down; a lone symbol still needs one bit.
    int32_t root = list[consumed].node;
    if (root >= 0) {
        lengths[size_t(root)] = 1;
        return true;
    }
    // Codes longer than 31 bits cannot be written: that is a limit even without one.
    if (limit <= 0 || limit > 31)
        limit = 31;
    std::vector<std::pair<int32_t, int>> pending{{root, 0}};
    bool tooLong = false;
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (node >= 0) {
            lengths[size_t(node)] = uint16_t(depth);
            tooLong = tooLong || depth > limit;
            continue;
        }
        const auto& children = merges[size_t(-node - 1)];
        pending.push_back({children.first, depth + 1});
        pending.push_back({children.second, depth + 1});
    }
    if (tooLong)
        LimitLengths(weights, limit, lengths);
    return true;
}

void CHuffmanTreeWeight::LimitLengths(const uint32_t* weights, int limit, std::vector<uint16_t>& lengths)
{
    // note [length limit] Long codes are cut to the limit, which oversubscribes the code by
    // some units of 2^-limit. Moving one leaf from the longest length below the limit one
    // level down frees one unit at the limit; repeated until the code is complete. The
    // lengths then go back to the symbols, shortest to the heaviest.
    std::vector<int64_t> perLength(size_t(limit) + 1, 0);
    std::vector<int32_t> symbols;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] == 0)
            continue;
        symbols.push_back(int32_t(symbol));
        ++perLength[std::min<size_t>(lengths[symbol], size_t(limit))];
    }
    int64_t units = 0;
    for (int length = 1; length <= limit; ++length)
        units += perLength[size_t(length)] << (limit - length);
    const int64_t full = int64_t(1) << limit;
    while (units > full) {
        int length = limit - 1;
        while (length > 0 && perLength[size_t(length)] == 0)
            --length;
        if (length == 0)
            break; // cannot happen while the symbols fit under the limit
        --perLength[size_t(length)];
        perLength[size_t(length) + 1] += 2;
        --perLength[size_t(limit)];
        --units;
    }
    std::stable_sort(symbols.begin(), symbols.end(), [&](int32_t a, int32_t b) {
        return weights[a] > weights[b] ||
               (weights[a] == weights[b] && lengths[size_t(a)] < lengths[size_t(b)]);
    });
    size_t next = 0;
    for (int length = 1; length <= limit; ++length) {
        for (int64_t i = 0; i < perLength[size_t(length)]; ++i)
            lengths[size_t(symbols[next++])] = uint16_t(length);
    }
}
