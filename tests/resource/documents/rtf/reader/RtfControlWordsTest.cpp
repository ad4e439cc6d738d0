/*
 * Checks the RTF control word table and the code that consumes it against a list of names kept in
 * this test. ListedRtfNumbers turns the list into a map from name to number, and the three tests
 * share that map as their expectation. The first test compares the table with it row by row, the
 * second looks the names up through CRtfRobot, and the third checks which handler kind CRtfFile
 * gives for a number and which handler objects it returns. Since a number follows from a word's
 * position, inserting or moving a word in the list shifts the numbers of the words after it.
 */
#include "resource/documents/rtf/reader/RtfControlWords.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/reader/CRtfRobot.h"

namespace {

// The control words in the order of their numbers, as the reader's documentation lists them.
const char* const kListedRtfWords[] = {
    "rtf",
    "ansi",
    "mac",
    "pc",
    "pca",
    "ansicpg",
    "uc",
    "af",
    "afs",
    "ab",
    "deff",
    "stshfdbch",
    "stshfloch",
    "stshfhich",
    "stshfbi",
    "fonttbl",
    "f",
    "flomajor",
    "flominor",
    "fhimajor",
    "fhiminor",
    "fdbmajor",
    "fdbminor",
    "fbimajor",
    "fbiminor",
    "fnil",
    "froman",
    "fswiss",
    "fmodern",
    "fscript",
    "fdecor",
    "ftech",
    "fbidi",
    "fcharset",
    "fprq",
    "panose",
    "falt",
    "colortbl",
    "red",
    "green",
    "blue",
    "defchp",
    "fs",
    "kerning",
    "loch",
    "hich",
    "dbch",
    "defpap",
    "ql",
    "li",
    "ri",
    "widctlpar",
    "nowidctlpar",
    "wrapdefault",
    "aspalpha",
    "aspnum",
    "faauto",
    "adjustright",
    "rin",
    "lin",
    "itap",
    "fi",
    "noqfpromote",
    "stylesheet",
    "qj",
    "qc",
    "s",
    "cs",
    "ds",
    "ts",
    "brdrb",
    "brdrs",
    "brdrw",
    "brsp",
    "rtlch",
    "fcs",
    "alang",
    "ltrch",
    "lang",
    "langfe",
    "cgrid",
    "langnp",
    "langfenp",
    "snext",
    "sqformat",
    "spriority",
    "additive",
    "ssemihidden",
    "sunhideused",
    "cbpat",
    "sbasedon",
    "slink",
    "styrsid",
    "tqc",
    "tqr",
    "tx",
    "nosnaplinegrid",
    "tsrowd",
    "trftsWidthB",
    "trpaddl",
    "trpaddr",
    "trpaddfl",
    "trpaddft",
    "trpaddfb",
    "trpaddfr",
    "trcbpat",
    "trcfpat",
    "tblind",
    "tblindtype",
    "tscellwidthfts",
    "tsvertalt",
    "tsbrdrt",
    "tsbrdrl",
    "tsbrdrb",
    "tsbrdrr",
    "tsbrdrdgl",
    "tsbrdrdgr",
    "tsbrdrh",
    "tsbrdrv",
    "rsidtbl",
    "rsid",
    "pararsid",
    "insrsid",
    "mmathPr",
    "mmathFont",
    "mbrkBin",
    "mbrkBinSub",
    "msmallFrac",
    "mdispDef",
    "mlMargin",
    "mrMargin",
    "mdefJc",
    "mwrapIndent",
    "mintLim",
    "mnaryLim",
    "info",
    "author",
    "operator",
    "creatim",
    "revtim",
    "yr",
    "mo",
    "dy",
    "hr",
    "min",
    "version",
    "edmins",
    "nofpages",
    "nofwords",
    "nofchars",
    "company",
    "nofcharsws",
    "vern",
    "xmlnstbl",
    "xmlns",
    "paperw",
    "paperh",
    "margl",
    "margr",
    "margt",
    "margb",
    "gutter",
    "ftnbj",
    "aenddoc",
    "trackmoves",
    "grfdocevents",
    "validatexml",
    "relyonvml",
    "showplaceholdtext",
    "trackformatting",
    "donotembedsysfont",
    "donotembedlingdata",
    "ignoremixedcontent",
    "saveinvalidxml",
    "showxmlerrors",
    "hyphcaps",
    "horzdoc",
    "dghspace",
    "dgvspace",
    "dghorigin",
    "dgvorigin",
    "dghshow",
    "dgvshow",
    "jcompress",
    "viewkind",
    "viewscale",
    "viewzk",
    "rsidroot",
    "fet",
    "wgrffmtfilter",
    "ilfomacatclnup",
    "ftnsep",
    "ftnsepc",
    "aftnsep",
    "aftnsepc",
    "plain",
    "sect",
    "sectd",
    "ltrsect",
    "linex",
    "sectdefaultcl",
    "sftnbj",
    "ltrpar",
    "pard",
    "par",
    "outlinelevel",
    "b",
    "i",
    "cb",
    "cf",
    "chftnsep",
    "chftnsepc",
    "pnseclvl",
    "pncard",
    "pndec",
    "pnucltr",
    "pnucrm",
    "pnlcltr",
    "pnlcrm",
    "pnord",
    "pnstart",
    "pnindent",
    "pnhang",
    "pntxta",
    "pntxtb",
    "result",
    "pict",
    "picprop",
    "wmetafile",
    "picw",
    "pich",
    "picwgoal",
    "pichgoal",
    "object",
    "objemb",
    "objclass",
    "objw",
    "objh",
    "objdata",
    // The line break and the tab follow the documented words, and the Unicode character
    // follows them.
    "line",
    "tab",
    "u",
};

// The listed numbers: positions from 1, skipping 26, 35 and 96.
std::map<std::string, int32_t> ListedRtfNumbers()
{
    std::map<std::string, int32_t> numbers;
    int32_t number = 0;
    for (const char* name : kListedRtfWords) {
        ++number;
        // The gaps are jumped before the word takes its number: the 26th word, fnil, gets 27 and
        // the 34th, fcharset, gets 36. With 242 words and three gaps, the last word, u, ends on
        // 245.
        while (number == 26 || number == 35 || number == 96)
            ++number;
        // A word listed twice would overwrite its first number and leave the map one short, which
        // the count of 242 in the first test would expose.
        numbers[name] = number;
    }
    return numbers;
}

// Folds a name to lower case so that spellings differing only in case share one key. The lambda
// takes unsigned char because std::tolower is undefined for a negative char value.
std::string LowerRtfName(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Walks the table once, matching each row with the list by its exact spelling, then uses the
// folded names to prove that nothing listed is absent from the table.
TEST(RtfControlWordsTest, EveryNameHasItsListedNumber)
{
    const std::map<std::string, int32_t> listed = ListedRtfNumbers();
    ASSERT_EQ(listed.size(), 242u);
    // Fixed points on both sides of the gaps: they fail if the list itself slips, which a
    // comparison with numbers derived from that same list could miss.
    EXPECT_EQ(listed.at("fnil"), 27);
    EXPECT_EQ(listed.at("fcharset"), 36);
    EXPECT_EQ(listed.at("tqc"), 97);
    EXPECT_EQ(listed.at("objdata"), 242);
    EXPECT_EQ(listed.at("line"), 243);
    EXPECT_EQ(listed.at("tab"), 244);
    EXPECT_EQ(listed.at("u"), 245);
    std::map<std::string, int> seen;
    int32_t previous = 0;
    for (const RtfControlWordEntry& entry : GetRtfControlWordTable()) {
        SCOPED_TRACE(entry.m_name);
        // Must be fatal, because at() in the next line throws for a name the map lacks.
        ASSERT_EQ(listed.count(entry.m_name), 1u) << "a name the list lacks";
        EXPECT_EQ(entry.m_number, listed.at(entry.m_name));
        // Equal neighbours are allowed, since ltrsect fills two rows with the same number.
        EXPECT_GE(entry.m_number, previous) << "in the order of the numbers";
        previous = entry.m_number;
        ++seen[LowerRtfName(entry.m_name)];
    }
    // The rows were all found in the list above, so equal sizes mean that no listed word is left
    // out. Two words that differ only in case would share a key here and make the sizes differ.
    EXPECT_EQ(seen.size(), listed.size()) << "every listed name, no name twice in any case";
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, name == "ltrsect" ? 2 : 1) << name;
    EXPECT_EQ(kRtfWordLast, 245);
}

// Looks up each listed word as written, in upper case and with its last letter cut off, then tries
// input that must give 0, the answer for no match.
TEST(RtfControlWordsTest, TheRobotFindsEveryWordInAnyCase)
{
    auto robot = std::make_unique<CRtfRobot>();
    for (const auto& [name, number] : ListedRtfNumbers()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(robot->FindControlWord(name.data(), static_cast<int32_t>(name.size())), number);
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(robot->FindControlWord(upper.data(), static_cast<int32_t>(upper.size())), number);
        // The buffer still holds the whole word, so this shows that the length bounds the lookup.
        // With pca cut to two letters the answer is 4, the number of pc; rtf cut to rt gives 0. A
        // one-letter word is passed with length 0 and must give 0 too.
        EXPECT_EQ(robot->FindControlWord(name.data(), static_cast<int32_t>(name.size()) - 1),
                  ListedRtfNumbers().count(name.substr(0, name.size() - 1)) != 0
                      ? ListedRtfNumbers().at(name.substr(0, name.size() - 1))
                      : 0)
            << "a prefix is a word of its own";
    }
    // A run of 100 letters whose first letter is itself a listed word: neither the length nor that
    // beginning may produce a match.
    const std::string longWord(100, 'b');
    EXPECT_EQ(robot->FindControlWord(longWord.data(), 100), 0);
    // These begin with the listed words u, line and tab, so a lookup that settled for the longest
    // known beginning would wrongly return a number.
    EXPECT_EQ(robot->FindControlWord("up", 2), 0);
    EXPECT_EQ(robot->FindControlWord("lines", 5), 0);
    EXPECT_EQ(robot->FindControlWord("tabs", 4), 0);
    EXPECT_EQ(robot->FindControlWord(nullptr, 3), 0);
}

TEST(RtfControlWordsTest, TheRootDispatchesTheListedWords)
{
    // The words are grouped by the handler kind they must give. A listed word absent from these
    // rows is expected to give None, as qc does although qj belongs to StyleSheet.
    const std::map<RtfHandlerKind, std::vector<std::string>> rows = {
        {RtfHandlerKind::Root, {"rtf"}},
        {RtfHandlerKind::FontTable, {"fonttbl"}},
        {RtfHandlerKind::ColorTable, {"colortbl"}},
        {RtfHandlerKind::CharProperties, {"defchp"}},
        {RtfHandlerKind::ParaProperties, {"defpap"}},
        {RtfHandlerKind::StyleSheet, {"stylesheet", "qj", "s", "cs", "ds", "ts"}},
        {RtfHandlerKind::CharText, {"rtlch"}},
        {RtfHandlerKind::RsidTable, {"rsidtbl"}},
        {RtfHandlerKind::Math, {"mmathPr"}},
        {RtfHandlerKind::Info,
         {"info", "author", "operator", "creatim", "revtim", "version", "edmins", "nofpages", "nofwords",
          "nofchars", "company", "nofcharsws", "vern"}},
        {RtfHandlerKind::XmlnsTable, {"xmlnstbl", "xmlns"}},
        {RtfHandlerKind::Document, {"wgrffmtfilter"}},
        {RtfHandlerKind::TextParam, {"ftnsep", "ftnsepc", "aftnsep", "aftnsepc"}},
        {RtfHandlerKind::Numbering, {"pnseclvl", "pntxta", "pntxtb"}},
        {RtfHandlerKind::Picture, {"pict"}},
        {RtfHandlerKind::Ole, {"object", "objdata"}},
    };
    const std::map<std::string, int32_t> numbers = ListedRtfNumbers();
    std::map<int32_t, RtfHandlerKind> expected;
    // Inverts the rows into a map keyed by number. A word misspelt in a row makes at() throw
    // instead of quietly dropping out of the expectation.
    for (const auto& [kind, words] : rows)
        for (const std::string& word : words)
            expected[numbers.at(word)] = kind;
    // The range runs past both ends of the numbering, 1 to 245, and covers the gaps 26, 35 and 96,
    // all of which must give None.
    for (int32_t number = -1; number <= 300; ++number) {
        SCOPED_TRACE(number);
        const auto found = expected.find(number);
        EXPECT_EQ(CRtfFile::GetDispatchKind(number),
                  found != expected.end() ? found->second : RtfHandlerKind::None);
    }
    CRtfFile root;
    // The root answers for its own word with itself and not with a new child.
    EXPECT_EQ(root.FindHandler(numbers.at("rtf")), &root);
    // The font table's entries are its own groups, not the body's.
    CRtfObject* fonts = root.FindHandler(numbers.at("fonttbl"));
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(root.FindHandler(numbers.at("f")), nullptr);
    // Inside the font table these words stay with the same handler object, whereas b, a word of
    // the body, has no handler there.
    for (const char* word : {"f", "flomajor", "fbiminor", "panose", "falt"})
        EXPECT_EQ(fonts->GetChildHandler(numbers.at(word)), fonts) << word;
    EXPECT_EQ(fonts->GetChildHandler(numbers.at("b")), nullptr);
    EXPECT_NE(root.FindHandler(numbers.at("pict")), nullptr);
    EXPECT_EQ(root.FindHandler(numbers.at("b")), nullptr);
    EXPECT_EQ(root.FindHandler(0), nullptr);
}

} // namespace
