#include "resource/compression/lz77/KmpPrefixSearch.h"

int32_t FindLongestPrefixKmp(const uint8_t* text, int32_t textLength, const uint8_t* pattern,
                             int32_t patternLength, int32_t* failure, int32_t* start)
{
    // note [failure table] failure[i] is the length of the longest proper border of the
    // pattern's first i bytes, so a mismatch resumes without moving back in the text.
    failure[0] = -1;
    for (int32_t i = 0, k = -1; i < patternLength;) {
        while (k >= 0 && pattern[k] != pattern[i])
            k = failure[k];
        failure[++i] = ++k;
    }
    int32_t best = 0;
    int32_t matched = 0;
    for (int32_t t = 0; t < textLength; ++t) {
        while (matched >= 0 && (matched == patternLength || pattern[matched] != text[t])) {
            // The prefix matched so far ends here.
            if (matched > best) {
                best = matched;
                *start = t - matched;
            }
            matched = failure[matched];
        }
        ++matched;
    }
    if (matched > best) {
        best = matched;
        *start = textLength - matched;
    }
    return best;
}
