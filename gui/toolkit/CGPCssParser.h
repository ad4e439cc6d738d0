#pragma once

#include <cstdint>
#include <memory>

#include "parsing/interpret/CLQInterpretBase.h"

class CLQInterpretRobot;

// The style-text parser: scans a text with the process's "css" interpret robot and hands
// the tokens to the robot's analysis. Nothing the parse produces is kept or reported; its
// other notices are the driver's neutral answers. One thread at a time.
class CGPCssParser final : public CLQInterpretBase
{
public:
    // Reads the style-text grammar (borrowed) into a new robot, the caller's; null when it
    // makes none.
    using GrammarReader = std::unique_ptr<CLQInterpretRobot> (*)(const char* grammar);

    // robot: borrowed, must outlive the parser.
    explicit CGPCssParser(CLQInterpretRobot* robot) : CLQInterpretBase(robot) {}

    // Kinds 1 to 7, 9 and 10 go to the analysis without their text, kind 21 not at all,
    // every other kind with a copy of its text.
    bool PutToken(int32_t token, const char* text, int32_t length) override;

    // Parses the text (borrowed; null reads as empty) over the "css" robot, which is read
    // from its grammar with ParseGrammar and registered on the first call. When the
    // grammar makes no robot, nothing is registered or parsed.
    static void Parse(const char* text);
    // Parse with the grammar read by the reader given.
    static void ParseWith(const char* text, GrammarReader reader);
    // The parser factory's ABNF reading of the grammar.
    static std::unique_ptr<CLQInterpretRobot> ReadGrammar(const char* grammar);
};
