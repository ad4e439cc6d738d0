#pragma once

#include <string>
#include <vector>

#include "LEX/ILexRobot.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/scan/CLexScanRobot.h"
#include "parsing/support/RecordingNotifier.h"

// What a robot over a machine makes of one text: the tokens ("<token> <text>"), whether
// the text scanned and whether End then closed the input (not tried after a failed scan).
struct ScanResult
{
    std::vector<std::string> tokens;
    bool scanned = false;
    bool ended = false;
};

inline ScanResult ScanTokens(CLexStateMachine* machine, const std::string& text)
{
    ScanResult result;
    RecordingNotifier notifier;
    CLexScanRobot* robot = CLexScanRobot::Create(machine, &notifier, 0, 0);
    if (robot == nullptr)
        return result;
    result.scanned = robot->ScanText(text.c_str(), 0);
    result.ended = result.scanned && robot->End();
    robot->Destroy();
    result.tokens = notifier.m_tokens;
    return result;
}
