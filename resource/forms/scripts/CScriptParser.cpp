/*
 * Carries tokens with copies of their text to the analyser and turns its first stop into one
 * message with a position. Derived parsers put tokens through PutTextToken and call EndText last,
 * whose end of input lets the analyser finish the program.
 */
#include "resource/forms/scripts/CScriptParser.h"

#include <string>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/InterpretValues.h"
#include "resource/forms/scripts/CScriptRobot.h"

QXV_DEBUG_CHANNEL("forms")

CScriptParser::CScriptParser(CScriptRobot* robot, const char* language)
    : CLQInterpretBase(robot), m_language(language)
{
    SetValueFreer(FreeScriptNodeValue);
}

int32_t CScriptParser::FilterToken(int32_t token, const char* text, int32_t length)
{
    if (token != CScriptRobot::kScriptIdentifier || text == nullptr || length <= 0 || m_robot == nullptr)
        return token;
    // The scanned text comes with a length, while ClassifyIdentifier takes a terminated string, so
    // the word is copied first.
    const std::string word(text, static_cast<size_t>(length));
    return static_cast<CScriptRobot*>(m_robot)->ClassifyIdentifier(word.c_str());
}

void CScriptParser::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    Report(m_position.GetLine(), m_position.GetColumn(), "a character that starts no token");
}

void CScriptParser::EndText()
{
    const SyntaxError error = Stop(SyntaxEnd::Final);
    if (error == SyntaxError::Syntax)
        Report(m_position.GetLine(), m_position.GetColumn(),
               "syntax error: the text ends inside a statement");
    else if (error == SyntaxError::Refused)
        Report(m_position.GetLine(), m_position.GetColumn(), kNestingFault);
    ReleaseRobots();
}

void CScriptParser::Report(int32_t line, int32_t column, const char* message)
{
    // A fault that PutTextToken has reported keeps EndText silent about the same stop.
    if (m_reported)
        return;
    m_reported = true;
    QXV_WARN("%s: %s at line %d, column %d", m_language, message, line, column);
    NotifyReader(line, column, message);
}

bool CScriptParser::PutTextToken(int32_t token, const char* text, int32_t length)
{
    // The quotes are cut here: "ab" with length 4 is copied from its second character for 2, and
    // "" leaves length 0. Below length 2 the token is copied whole, as length - 2 would be
    // negative.
    const bool quoted = token == CScriptRobot::kScriptString && length >= 2;
    const int64_t value = quoted ? CopyTokenText(text + 1, length - 2) : CopyTokenText(text, length);
    CLQInterpretBase::PutToken(token, value);
    const SyntaxError error = GetSyntaxError();
    if (error == SyntaxError::None)
        return true;
    Report(m_position.GetTokenLine(), m_position.GetTokenColumn(),
           error == SyntaxError::Refused ? kNestingFault : "syntax error");
    return false;
}
