#include "resource/strings/CLQPropBagINI.h"

#include <cstdlib>

#include "BD/IBDPropBag.h"
#include "resource/module/LQLocaleText.h"
#include "resource/strings/CLQPropBagINIRobot.h"

// note [string-file values]
//
//   | token        | action                                                          |
//   | key          | the text without its '=' becomes the current key; continuation  |
//   |              | ends                                                            |
//   | value        | without a current key: dropped. Else the text without its line  |
//   |              | end, without its outer quotes when it begins with '"' (quotes   |
//   |              | on), converted from the "chs" code page: appended after "\r\n"  |
//   |              | while continuing, else replacing the key's value                |
//   | continuation | continuing starts                                               |
//   | others       | nothing                                                         |
//
// A key's value is gathered here and stored when the key changes or the input ends, so a
// value continued over many lines is copied once, not once per line.

CLQPropBagINI::CLQPropBagINI(CLQPropBagINIRobot* robot) : CLQInterpretBase(robot), m_iniRobot(robot) {}

CLQPropBagINI::~CLQPropBagINI() = default;

void CLQPropBagINI::Fill(ICOByteStream* stream, IBDPropBag* bag)
{
    if (stream == nullptr || bag == nullptr || m_iniRobot == nullptr)
        return;
    m_bag = bag;
    const char closing[] = {m_iniRobot->GetLineEnds()[0], '\0'};
    StartStream(stream, closing);
    Finish();
}

void CLQPropBagINI::Finish()
{
    (void)Stop(SyntaxEnd::Again);
    FlushValue();
    m_bag = nullptr;
    m_key.clear();
    m_hasKey = false;
    m_continuing = false;
}

bool CLQPropBagINI::PutToken(int32_t token, const char* text, int32_t length)
{
    if (text == nullptr || length < 0)
        return true;
    switch (token) {
    case kIniTokenKey:
        FlushValue();
        m_key.assign(text, length > 0 ? static_cast<size_t>(length) - 1 : 0);
        m_hasKey = true;
        m_continuing = false;
        break;
    case kIniTokenValue:
        TakeValue(text, length);
        break;
    case kIniTokenContinuation:
        m_continuing = true;
        break;
    default:
        break;
    }
    return true;
}

// The robot declares no grammar: nothing is ever reduced.
bool CLQPropBagINI::OnReduce(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t, int32_t)
{
    return true;
}

void CLQPropBagINI::TakeValue(const char* text, int32_t length)
{
    if (!m_hasKey)
        return;
    int32_t start = 0;
    int32_t count = length > 0 ? length - 1 : 0;
    if (m_iniRobot->HasQuotes() && count > 0 && text[0] == '"') {
        start = 1;
        count = count >= 2 ? count - 2 : 0;
    }
    char* converted = LocaleBytesToUtf8(text + start, count, "chs");
    if (converted == nullptr)
        return;
    if (m_continuing && m_hasValue) {
        m_value += "\r\n";
        m_value += converted;
    } else {
        m_value = converted;
        m_hasValue = true;
    }
    std::free(converted);
}

void CLQPropBagINI::FlushValue()
{
    if (m_hasValue && m_bag != nullptr)
        m_bag->SetString(m_key.c_str(), m_value.c_str(), BDSetMode::Replace);
    m_value.clear();
    m_hasValue = false;
}
