/*
 * Supplies repeatable text input: two fixed RTF documents, and plain text drawn from a small
 * pseudo-random sequence. The documents are string literals joined from pieces, where a doubled
 * backslash stands for one in the text. The generator keeps its state in a local variable, so
 * calls do not affect one another.
 */
#include "resource/support/RtfSamples.h"

#include <cstdint>

// The body refers to the tables by number. The colour table opens with an empty entry, number 0,
// so cf1 picks the 255,0,0 entry and cb2 the 0,128,255 one; moving an entry changes what the body
// uses. After uc1, the question mark is the one-character fallback of the u20320 before it.
std::string RtfSampleOfTables()
{
    return "{\\rtf1\\ansi\\ansicpg936\\deff0\\stshfdbch13\\noqfpromote"
           "{\\fonttbl{\\f0\\fswiss\\fcharset134\\fprq2{\\*\\panose 020b0604}{\\*\\falt Alt}Arial;}"
           "{\\flomajor\\f31500\\froman Times;}{\\f1 Courier;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"
           "{\\*\\defchp \\fs22\\dbch}{\\*\\defpap \\ql \\li0\\ri0\\widctlpar}"
           "{\\stylesheet{\\ql \\li0\\snext0 Normal;}{\\s1\\qc\\sbasedon0 heading 1;}{\\*\\cs10\\additive "
           "Default;}"
           "{\\*\\ts11\\tsrowd\\trpaddl108\\trpaddr108 Table;}}"
           "{\\*\\rsidtbl \\rsid123\\rsid456}{\\mmathPr\\mmathFont34\\mbrkBin0}"
           "{\\info{\\author Someone}{\\operator Other}{\\creatim\\yr2020\\mo3\\dy9\\hr7\\min5}"
           "{\\revtim\\yr2021\\mo12\\dy31\\hr23\\min59}{\\version2}{\\nofwords70000}{\\company Works}}"
           "{\\*\\xmlnstbl {\\xmlns1 http://example.org/ml}}\\paperw12240\\margl1800\\gutter\\viewkind1"
           "{\\*\\wgrffmtfilter 2450}{\\*\\ftnsep \\ltrpar \\pard\\plain \\pararsid77{\\rtlch\\fcs1 "
           "\\chftnsep\\par}}"
           "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
           "\\pard\\f0\\fs24 Hello \\b bold\\b0 , \\cf1 red\\cf0 \\cb2 back\\cb0 ;\\par"
           "{\\rtlch\\hich \\'c4\\'e3}{\\rtlch\\dbch \\'c4\\'e3}\\uc1\\u20320?\\{\\}\\\\ text\\par}";
}

// The hex data is broken by line ends that a reader has to skip. Counts in the object data are
// little-endian and must match what follows: 08000000 stands before the eight bytes of "Package"
// and its closing zero, 04000000 before 41424344.
std::string RtfSampleOfData()
{
    return "{\\rtf1 before"
           "{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1440\\pichgoal1440 0102abcd\r\nef00}"
           "{\\object\\objemb\\objw1440\\objh720{\\*\\objclass Package}{\\*\\objdata 01050000\r\n02000000\r\n"
           "08000000\r\n5061636b61676500\r\n00000000\r\n00000000\r\n04000000\r\n41424344\r\n"
           "01050000\r\n05000000\r\n04000000\r\n44494200\r\na0050000\r\nd0020000\r\n02000000\r\n0102\r\n}}"
           "{\\pict\\pngblip0102abcd}after\\par}";
}

std::string GeneratedPlainParagraphs(int count)
{
    // Some words, such as deface, bad and cafe, consist of hex digits only, so they could pass for
    // hex data.
    static const char* const kWords[] = {"reader", "group", "control", "word",   "text",   "run",  "table",
                                         "colour", "font",  "picture", "object", "bold",   "size", "face",
                                         "a",      "of",    "the",     "and",    "deface", "bad",  "cafe"};
    // Three of the 14 entries are empty, so some words get no mark.
    static const char* const kMarks[] = {"", "", "", ",", ".", ";", ":", "!", "?", "-", "{", "}", "(", ")"};
    uint32_t state = 12345;
    const auto next = [&state](uint32_t range) {
        // Unsigned arithmetic wraps, which the sequence relies on. The upper half is used because
        // the low bits of such a generator repeat quickly; range must not be 0.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    std::string text;
    for (int paragraph = 0; paragraph < count; ++paragraph) {
        const uint32_t lines = 1 + next(5);
        for (uint32_t line = 0; line < lines; ++line) {
            const uint32_t words = 1 + next(14);
            for (uint32_t word = 0; word < words; ++word) {
                // The draw is skipped for a line's first word. Adding, removing or reordering
                // draws changes all the text after that point.
                if (word > 0)
                    text += next(7) == 0 ? "\t" : " ";
                if (next(9) == 0)
                    text += std::to_string(next(100000));
                else
                    text += kWords[next(sizeof kWords / sizeof kWords[0])];
                text += kMarks[next(sizeof kMarks / sizeof kMarks[0])];
            }
            text += "\n";
        }
        // The second line end makes the empty line that closes the paragraph.
        text += "\n";
    }
    return text;
}
