#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/MarkupFuzzEntries.h"

// The fuzz entries of the XML and HTML parsers and of the ABNF reader
// (tests/fuzz/support/MarkupFuzzEntries.cpp), driven here by a deterministic sweep of mutated documents under
// the native sanitizers: no fault, no read out of bounds, no leak.

namespace {

using Entry = int (*)(const uint8_t* data, size_t size);

// The entry gets a block of exactly the bytes, so that a read past it shows.
void Run(Entry entry, const std::string& bytes)
{
    std::vector<uint8_t> block(bytes.begin(), bytes.end());
    (void)entry(block.empty() ? nullptr : block.data(), block.size());
}

// The markup characters and the bytes that matter to any reader.
const std::string kMarkupValues{'\0', '<', '>', '/', '"', '\'', '=',    '&',
                                '-',  '!', '?', '%', ' ', ']',  '\x80', '\xFF'};

// Each byte set to each of the values, every truncation, and random runs of replacements,
// insertions and deletions.
void Sweep(Entry entry, const std::vector<std::string>& seeds, uint32_t seedValue,
           const std::string& kValues = kMarkupValues)
{
    std::mt19937 random(seedValue);
    for (const std::string& seed : seeds) {
        Run(entry, seed);
        const size_t stride = seed.size() > 120 ? 3 : 1;
        for (size_t at = 0; at < seed.size(); at += stride) {
            for (const char value : kValues) {
                std::string mutated = seed;
                mutated[at] = value;
                Run(entry, mutated);
            }
        }
        for (size_t length = 0; length < seed.size(); ++length)
            Run(entry, seed.substr(0, length));
        for (int round = 0; round < 200; ++round) {
            std::string mutated = seed;
            for (int changes = 1 + static_cast<int>(random() % 6); changes > 0 && !mutated.empty();
                 --changes) {
                const size_t at = random() % mutated.size();
                switch (random() % 3) {
                case 0:
                    mutated[at] = kValues[random() % kValues.size()];
                    break;
                case 1:
                    mutated.insert(at, seed.substr(random() % seed.size(), 1 + random() % 12));
                    break;
                default:
                    mutated.erase(at, 1 + random() % 12);
                    break;
                }
            }
            Run(entry, mutated);
        }
    }
}

TEST(MarkupFuzzSweepTest, MutatedXmlReadsWithoutFault)
{
    const std::vector<std::string> seeds = {
        "<?xml version=\"1.0\"?>\r\n<a x=\"1\" y='' >\r\ntext &amp; more\r\n<b/>\r\n</a>\r\n",
        "<!DOCTYPE d p \"q\"><?pi data ?><c><![CDATA[x<y]]><!-- n --><d k='v'>- + / 12.5% &#x41;</d></c>",
    };
    Sweep(FuzzXmlParser, seeds, 2026);
}

TEST(MarkupFuzzSweepTest, MutatedHtmlReadsWithoutFault)
{
    const std::vector<std::string> seeds = {
        "<!DOCTYPE html><p class=big id=\"x\">Hi &lt;you&gt; &nbsp;</p><input disabled/><!-- c -->",
        "<script>// line\n/* block */ a<b</script><style>p{}</style><% s %><?x?><![CDATA[z]]></ q>t",
    };
    Sweep(FuzzHtmlParser, seeds, 2027);
}

TEST(MarkupFuzzSweepTest, MutatedAbnfReadsWithoutFault)
{
    const std::vector<std::string> seeds = {
        "start = \"a\" 1*\"b\" / (c d)\r\nc = \"for\" ; note\r\n  / *\"x\"\r\nd =/ 2*3c <prose>\r\n",
        "rulelist =/ \"for\" 1*( rule / ttt / sss / (*c-wsp c-nl) )\r\na = [b] %x41.42 %d1-9 %b01 %s\"q\" "
        "%i\"r\"\r\n",
    };
    const std::string kAbnfValues{'\0', '\r', '\n', ' ', '\t', '=', '/', '"', '%', '*',
                                  '(',  ')',  '[',  ']', ';',  '<', '>', 'a', '1', '\x80'};
    Sweep(FuzzAbnfReader, seeds, 2028, kAbnfValues);
}

} // namespace
