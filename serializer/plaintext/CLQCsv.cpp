#include "serializer/plaintext/CLQCsv.h"

#include <memory>
#include <new>
#include <string>

#include "BD/IBDValueTable.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "serializer/plaintext/CLQCsvRobot.h"
#include "serializer/plaintext/CLQValueTable.h"

// note [CSV values]
//
// Each token goes to the grammar with a copy of its text: chars and blanks as they stand; a
// quoted value without its two quotes, where a doubled quote gives one quote and a
// backslash gives the character after it (two backslashes give one, a last backslash
// gives nothing). Commas and line ends carry no text.
//
// The copy is the token's part of the value being built: the parts of one value (chars,
// quoted texts and blanks in any order) are joined in m_value as their tokens arrive, and a
// token's value is the place of its text there. The grammar closes a value on the comma or
// line end after it, when that token arrives and before it is shifted, so every part of
// the value is in m_value by then and none of the next; a part needs no reduction of its
// own (see note [CSV grammar]). A blank that would begin the value is left out in the
// blank modes that drop leading blanks, and its token has no text.
//
// When the grammar closes the value, it is trimmed in mode 2 and appended to the last row,
// which is made first when the value begins a line; a line that begins with a comma closes
// an empty value first. A reading ends with a line end (the closing text), so a last line
// without one still ends.

namespace {

std::unique_ptr<CLQCsvRobot> g_sharedCsvRobot; // made on first use

// A token value's place in the value: see note [CSV values].
int64_t PartValue(size_t offset)
{
    return static_cast<int64_t>(offset) + 1;
}

void TrimTrailingBlanks(std::string& text)
{
    const size_t keep = text.find_last_not_of(" \r\n\t");
    text.erase(keep == std::string::npos ? 0 : keep + 1);
}

} // namespace

CLQCsv::CLQCsv(CLQCsvRobot* robot, uint8_t blankMode) : CLQInterpretBase(robot), m_blankMode(blankMode) {}

void CLQCsv::Read(ICOByteStream* stream, IBDValueTable* table)
{
    if (stream == nullptr || table == nullptr)
        return;
    m_newRow = true;
    m_table = table;
    m_value.clear();
    m_building = false;
    (void)StartStream(stream, "\r\n");
    (void)Stop(SyntaxEnd::Again);
    m_table = nullptr;
}

bool CLQCsv::PutToken(int32_t token, const char* text, int32_t length)
{
    int64_t value = 0;
    try {
        switch (token) {
        case CLQCsvRobot::kBlank:
            if (!m_building && DropsLeadingBlanks())
                break;
            value = JoinPart(text, length);
            break;
        case CLQCsvRobot::kChars:
            value = JoinPart(text, length);
            break;
        case CLQCsvRobot::kString:
            value = JoinQuotedPart(text, length);
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        // the part is lost; the value keeps what it had
        value = 0;
    }
    PutToken(token, value);
    return true;
}

void CLQCsv::DropToken(int32_t, int64_t) {}

void CLQCsv::OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) {}

int64_t CLQCsv::JoinPart(const char* text, int32_t length)
{
    const size_t offset = m_value.size();
    m_value.append(text, static_cast<size_t>(length));
    m_building = true;
    return PartValue(offset);
}

// The text between the quotes: see note [CSV values]. Runs without a backslash or a quote go
// in whole.
int64_t CLQCsv::JoinQuotedPart(const char* text, int32_t length)
{
    const size_t offset = m_value.size();
    const char* at = text + 1;
    const char* const end = text + (length > 1 ? length - 1 : 1);
    while (at < end) {
        const char* run = at;
        while (at < end && *at != '\\' && *at != '"')
            ++at;
        m_value.append(run, static_cast<size_t>(at - run));
        if (at == end)
            break;
        if (*at == '\\') {
            if (++at < end)
                m_value.push_back(*at++);
        } else {
            m_value.push_back('"');
            at += at + 1 < end && at[1] == '"' ? 2 : 1;
        }
    }
    m_building = true;
    return PartValue(offset);
}

bool CLQCsv::OnReduce(ISyntaxTree*, int32_t productionId, CSyntaxTreeNode*, uintptr_t, uintptr_t, int32_t)
{
    switch (productionId) {
    case CLQCsvRobot::kEmptyThenValueEnd:
        AppendValue("");
        EndValue();
        break;
    case CLQCsvRobot::kValueEnd:
        EndValue();
        break;
    case CLQCsvRobot::kLine:
        m_newRow = true;
        break;
    default:
        break;
    }
    return true;
}

void CLQCsv::EndValue()
{
    if (m_blankMode == 2)
        TrimTrailingBlanks(m_value);
    AppendValue(m_value.c_str());
    m_value.clear();
    m_building = false;
}

void CLQCsv::AppendValue(const char* text)
{
    if (m_newRow) {
        m_table->AddRow();
        m_newRow = false;
    }
    if (RefPtr<CLQValue> value = MakeRef<CLQValue>(text, CLQValue::Flag::Clear))
        (void)m_table->AddValue(m_table->GetRowCount() - 1, value.Get());
}

IBDValueTable* ReadValueTable(ICOByteStream* stream, uint8_t blankMode, CLQCsvRobot* robot)
{
    RefPtr<CLQValueTable> table = MakeRef<CLQValueTable>();
    if (!table)
        return nullptr;
    if (robot == nullptr)
        robot = GetSharedCsvRobot();
    if (robot != nullptr && stream != nullptr) {
        CLQCsv reader(robot, blankMode);
        reader.Read(stream, table.Get());
    }
    return table.Leak();
}

CLQCsvRobot* GetSharedCsvRobot()
{
    if (!g_sharedCsvRobot)
        g_sharedCsvRobot.reset(new (std::nothrow) CLQCsvRobot());
    return g_sharedCsvRobot.get();
}

void FreeSharedCsvRobot()
{
    g_sharedCsvRobot.reset();
}
