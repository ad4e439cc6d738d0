/*
 * Chooses a match finder by name and supplies the base class's own answer. CreateMatcher compares
 * the names in turn and hands the longest match length to the finder it makes. No window is set
 * here, so a finder has window 0 until SetWindow is called.
 */
#include "resource/compression/lz77/CLZ77Matcher.h"

#include <cctype>
#include <new>

#include "resource/compression/lz77/CLZ77MatcherBf.h"
#include "resource/compression/lz77/CLZ77MatcherKmp.h"
#include "resource/compression/lz77/CLZ77MatcherStorer.h"
#include "resource/compression/lz77/CLZ77MatcherSunday.h"
#include "resource/compression/lz77/CLZ77MatcherZip.h"

int32_t CLZ77Matcher::Find(const uint8_t*, int32_t, int32_t, int32_t* distance)
{
    *distance = 0;
    return 0;
}

namespace {

// The byte the search tree's ring starts filled with.
constexpr uint8_t kStorerFill = 32;

bool MatcherNameEquals(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        // tolower is defined only for unsigned char values and EOF, so a possibly negative char is
        // cast first.
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    // The loop stops where the shorter name ends; the names are equal only if both end there, so
    // "zip" and "zipx" differ.
    return *a == *b;
}

} // namespace

CLZ77Matcher* CreateMatcher(const char* name, int32_t longest)
{
    if (name == nullptr)
        name = "";
    if (MatcherNameEquals(name, "zip"))
        return new (std::nothrow) CLZ77MatcherZip(longest);
    if (MatcherNameEquals(name, "lzss")) {
        auto* storer = new (std::nothrow) CLZ77MatcherStorer(longest, kStorerFill);
        if (storer != nullptr)
            storer->SetShortest(2);
        return storer;
    }
    if (MatcherNameEquals(name, "bf"))
        return new (std::nothrow) CLZ77MatcherBf(longest);
    if (MatcherNameEquals(name, "kmp"))
        return new (std::nothrow) CLZ77MatcherKmp(longest);
    if (MatcherNameEquals(name, "sunday"))
        return new (std::nothrow) CLZ77MatcherSunday(longest);
    return new (std::nothrow) CLZ77Matcher(longest);
}
