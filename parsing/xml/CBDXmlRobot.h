#pragma once

#include "parsing/interpret/CLQInterpretRobot.h"

// The XML language: a grammar scanner of 21 token machines and an LALR grammar whose
// reductions the XML parser (CBDXmlParser) turns into reports; see note [XML grammar] in
// the .cpp. Both are built on first use and shared by every parser over the robot.
class CBDXmlRobot final : public CLQInterpretRobot
{
public:
    // The token ids of the scanner, which are also the grammar's terminal ids.
    enum Token : int32_t
    {
        kDecal = 1, // "<?xml" in any case
        kLq = 2,    // "<?"
        kRq = 3,    // "?>"
        kLtag = 4,
        kRtag = 5,
        kLendtag = 6, // "</"
        kRendtag = 7, // "/>"
        kName = 8,
        kQuote = 9,
        kEqual = 10,
        kEchar = 11,
        kSpecial = 12,
        kRef = 13,
        kPeref = 14,
        kDecref = 15,
        kHexref = 16,
        kSp = 17,
        kNum = 18,
        kCdata = 19,
        kDoctype = 20, // "<!"
        kComment = 21,
    };
    // A terminal of the grammar alone: a quoted value whole, quotes left out, which the XML
    // parser hands on in place of the quotes and the text between them.
    static constexpr int32_t kQuotedValue = 22;
    // The production ids, one rule of the parser each (2, 6 and 8 name no production).
    static constexpr int32_t kRuleCount = 18;

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;
};
