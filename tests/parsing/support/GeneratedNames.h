#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

// Generated state names carry numbers from counters shared by the library, so texts are
// compared after renumbering them in order of first appearance. A family is a set of
// prefixes that share one counter ("S" and "D" of a fragment), an optional suffix ("_"
// of "_mid_t3_") and the number renumbering starts from. A name counts only where it starts
// a word.
struct NameFamily
{
    std::vector<std::string> prefixes;
    std::string suffix;
    int first;
};

inline std::string RenameGenerated(const std::string& text, const std::vector<NameFamily>& families)
{
    std::vector<std::map<std::string, int>> numbers(families.size());
    std::string renamed;
    for (size_t at = 0; at < text.size();) {
        const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        bool matched = false;
        for (size_t f = 0; f < families.size() && wordStart && !matched; ++f) {
            for (const std::string& prefix : families[f].prefixes) {
                if (text.compare(at, prefix.size(), prefix) != 0)
                    continue;
                size_t end = at + prefix.size();
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                    ++end;
                const std::string& suffix = families[f].suffix;
                if (end == at + prefix.size() || text.compare(end, suffix.size(), suffix) != 0)
                    continue;
                const std::string number = text.substr(at + prefix.size(), end - at - prefix.size());
                auto [found, added] =
                    numbers[f].emplace(number, families[f].first + static_cast<int>(numbers[f].size()));
                renamed += prefix + std::to_string(found->second) + suffix;
                at = end + suffix.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            renamed += text[at++];
    }
    return renamed;
}
