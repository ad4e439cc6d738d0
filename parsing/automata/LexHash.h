#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a over whole words, for the tables the builders key by sets and signatures.
template <typename Words> size_t HashWords(const Words& words)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (const auto word : words)
        hash = (hash ^ static_cast<uint64_t>(word)) * 0x100000001b3u;
    return static_cast<size_t>(hash);
}

// The hash of std::unordered_map for keys that are vectors of words.
struct WordsHash
{
    template <typename Words> size_t operator()(const Words& words) const { return HashWords(words); }
};
