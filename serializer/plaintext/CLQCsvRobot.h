#pragma once

#include <cstdint>

#include "parsing/interpret/CLQInterpretRobot.h"

// The CSV language: a regular-expression scanner of five token rules and an SLR grammar of
// lines of comma-separated values, both built on first use and shared by every reader over
// the robot; see note [CSV grammar] in the .cpp. Owned by whoever made it; one thread at a
// time.
class CLQCsvRobot final : public CLQInterpretRobot
{
public:
    // The token numbers, which are also the grammar's terminals.
    enum Token : int32_t
    {
        kComma = 1,
        kChars = 2,
        kString = 3,
        kLineEnd = 4,
        kBlank = 5,
    };
    // The production numbers the reader acts on.
    enum Production : int32_t
    {
        kLine = 1,              // line -> vsl crlf: the next value starts a row
        kValueEnd = 2,          // a value of the line is complete
        kEmptyThenValueEnd = 6, // vsl -> comma (vs): an empty value, then the value after it
    };

    CLQCsvRobot() = default;

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;
};
