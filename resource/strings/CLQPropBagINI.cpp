#include "resource/strings/CLQPropBagINI.h"

#include <cstdlib>

#include "BD/IBDPropBag.h"
#include "common/text/LQUnicode.h"
#include "resource/module/LQLocaleText.h"
#include "resource/strings/CLQPropBagINIRobot.h"

// note [string-file values]
//
//   | token        | action                                                          |
//   | key          | the text without its '=' becomes the current key; continuation  |
//   |              | ends                                                            |
//   | value        | without a current key: dropped. Else the text without its line  |
//   |              | end, without its outer quotes when it begins with '"' (quotes   |
//   |              | on): appended after "\r\n" while continuing, else replacing the |
//   |              | key's value                                                     |
//   | continuation | continuing starts                                               |
//   | others       | nothing                                                         |
//
// A key's value is gathered here and kept in the file's bytes when the key changes, so a
// value continued over many lines is copied once, not once per line. The values go to the
// bag when the input ends: as they are when every key and value read is well-formed UTF-8
// (a UTF-8 file, its byte-order mark skipped by the scan), else each converted from the
// "chs" code page. The whole text decides, since a short text of that code page can be
// well-formed UTF-8 by chance.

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
    StoreValues();
    m_bag = nullptr;
    m_key.clear();
    m_hasKey = false;
    m_continuing = false;
    m_wellFormed = true;
}

void CLQPropBagINI::StoreValues()
{
    for (const auto& [key, value] : m_values) {
        if (m_wellFormed) {
            m_bag->SetString(key.c_str(), value.c_str(), BDSetMode::Replace);
            continue;
        }
        char* converted = LocaleBytesToUtf8(value.data(), static_cast<int>(value.size()), "chs");
        if (converted != nullptr)
            m_bag->SetString(key.c_str(), converted, BDSetMode::Replace);
        std::free(converted);
    }
    m_values.clear();
}

bool CLQPropBagINI::PutToken(int32_t token, const char* text, int32_t length)
{
    if (text == nullptr || length < 0)
        return true;
    switch (token) {
    case kIniTokenKey:
        FlushValue();
        m_key.assign(text, length > 0 ? static_cast<size_t>(length) - 1 : 0);
        m_wellFormed = m_wellFormed && IsWellFormedUtf8(m_key.data(), m_key.size());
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
    m_wellFormed = m_wellFormed && IsWellFormedUtf8(text + start, static_cast<size_t>(count));
    if (m_continuing && m_hasValue) {
        m_value += "\r\n";
        m_value.append(text + start, static_cast<size_t>(count));
    } else {
        m_value.assign(text + start, static_cast<size_t>(count));
        m_hasValue = true;
    }
}

void CLQPropBagINI::FlushValue()
{
    if (m_hasValue && m_bag != nullptr)
        m_values.emplace_back(m_key, std::move(m_value));
    m_value.clear();
    m_hasValue = false;
}
