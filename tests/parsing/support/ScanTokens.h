#pragma once

#include <string>
#include <vector>

#include "LEX/ILexRobot.h"
#include "LEX/ILexScanner.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/LexValue.h"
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

// The token id a built machine gives the whole text as one token, walking its transitions
// by hand; 0 when the text is no token.
inline int16_t WholeToken(CLexStateMachine& machine, const std::string& text)
{
    CLQState* state = machine.GetStartState();
    for (size_t i = 0; i < text.size(); ++i) {
        CLQStateTransition* chosen = state->FindTransition(static_cast<int8_t>(text[i]), nullptr);
        if (chosen == nullptr || chosen == state->GetDefaultTransition())
            return 0;
        if (chosen->GetTarget() == machine.GetEndState())
            return i + 1 == text.size() ? LexTokenId(chosen->GetValueLow()) : int16_t{0};
        state = chosen->GetTarget();
    }
    const CLQStateTransition* other = state->GetDefaultTransition();
    return other != nullptr && other->GetTarget() == machine.GetEndState() ? LexTokenId(other->GetValueLow())
                                                                           : int16_t{0};
}

// Scans with the robot (destroyed after), which reports to the notifier.
inline ScanResult ScanWithRobot(ILexRobot* robot, RecordingNotifier& notifier, const std::string& text)
{
    ScanResult result;
    if (robot == nullptr)
        return result;
    result.scanned = robot->ScanText(text.c_str(), 0);
    result.ended = result.scanned && robot->End();
    robot->Destroy();
    result.tokens = notifier.m_tokens;
    return result;
}

inline ScanResult ScanTokens(CLexStateMachine* machine, const std::string& text)
{
    RecordingNotifier notifier;
    return ScanWithRobot(CLexScanRobot::Create(machine, &notifier, 0, 0), notifier, text);
}

inline ScanResult ScanTokens(ILexScanner* scanner, const std::string& text)
{
    RecordingNotifier notifier;
    return ScanWithRobot(scanner->CreateScanRobot(&notifier, 0, 0), notifier, text);
}
