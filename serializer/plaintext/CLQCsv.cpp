#include "serializer/plaintext/CLQCsv.h"

#include <memory>
#include <new>
#include <string>

#include "BD/IBDValueTable.h"
#include "LEX/ISyntaxTree.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "serializer/plaintext/CLQCsvRobot.h"
#include "serializer/plaintext/CLQValueTable.h"

// note [CSV values]
//
// Each token goes to the grammar with a copy of its text: chars and blanks as they stand; a
// quoted value without its two quotes, where a doubled quote gives one quote and a
// backslash gives the character after it (two backslashes give one, a last backslash
// gives nothing). Commas and line ends carry no text.
//
// The copies lie one after another in the driver's m_parts, and a token's value is the
// place of its text there, so that a token costs no block of its own. Every text token
// is taken into the value before the grammar closes that value (a value ends on a comma or
// a line end, which carry no text), so m_parts starts over when a value ends; a token the
// grammar refuses stays there until the reading ends.
//
// The parts of one value (chars, quoted texts and blanks in any order) are joined in
// m_value as the grammar reduces them; a blank that would begin the value is left out in
// the blank modes that drop leading blanks (a blank part has its own production). When the
// grammar closes the value, it is trimmed in mode 2 and appended to the last row, which is
// made first when the value begins a line; a line that begins with a comma closes an empty
// value first. A reading ends with a line end (the closing text), so a last line without
// one still ends.

namespace {

std::unique_ptr<CLQCsvRobot> g_sharedCsvRobot; // made on first use

// A token value's place in the parts: see note [CSV values].
int64_t PartValue(size_t offset)
{
    return static_cast<int64_t>(offset) + 1;
}

// Token values are the driver's: nothing of theirs is freed with a node.
void KeepNodeValue(ISyntaxTree*, CSyntaxTreeNode*) {}

void TrimTrailingBlanks(std::string& text)
{
    const size_t keep = text.find_last_not_of(" \r\n\t");
    text.erase(keep == std::string::npos ? 0 : keep + 1);
}

} // namespace

CLQCsv::CLQCsv(CLQCsvRobot* robot, uint8_t blankMode) : CLQInterpretBase(robot), m_blankMode(blankMode)
{
    SetValueFreer(KeepNodeValue);
}

void CLQCsv::Read(ICOByteStream* stream, IBDValueTable* table)
{
    if (stream == nullptr || table == nullptr)
        return;
    m_newRow = true;
    m_table = table;
    m_value.clear();
    m_parts.clear();
    m_building = false;
    (void)StartStream(stream, "\r\n");
    (void)Stop(SyntaxEnd::Again);
    m_table = nullptr;
    m_parts.clear();
}

bool CLQCsv::PutToken(int32_t token, const char* text, int32_t length)
{
    try {
        switch (token) {
        case CLQCsvRobot::kChars:
        case CLQCsvRobot::kBlank:
            PutToken(token, KeepPart(text, length));
            break;
        case CLQCsvRobot::kString:
            PutToken(token, KeepQuotedPart(text, length));
            break;
        default:
            PutToken(token, int64_t{0});
            break;
        }
    } catch (const std::bad_alloc&) {
        PutToken(token, int64_t{0});
    }
    return true;
}

void CLQCsv::DropToken(int32_t, int64_t) {}

int64_t CLQCsv::KeepPart(const char* text, int32_t length)
{
    const size_t offset = m_parts.size();
    m_parts.append(text, static_cast<size_t>(length));
    m_parts.push_back('\0');
    return PartValue(offset);
}

// The text between the quotes: see note [CSV values]. Runs without a backslash or a quote go
// in whole.
int64_t CLQCsv::KeepQuotedPart(const char* text, int32_t length)
{
    const size_t offset = m_parts.size();
    const char* at = text + 1;
    const char* const end = text + (length > 1 ? length - 1 : 1);
    while (at < end) {
        const char* run = at;
        while (at < end && *at != '\\' && *at != '"')
            ++at;
        m_parts.append(run, static_cast<size_t>(at - run));
        if (at == end)
            break;
        if (*at == '\\') {
            if (++at < end)
                m_parts.push_back(*at++);
        } else {
            m_parts.push_back('"');
            at += at + 1 < end && at[1] == '"' ? 2 : 1;
        }
    }
    m_parts.push_back('\0');
    return PartValue(offset);
}

bool CLQCsv::OnReduce(ISyntaxTree*, int32_t productionId, CSyntaxTreeNode* node, uintptr_t, uintptr_t,
                      int32_t)
{
    switch (productionId) {
    case CLQCsvRobot::kTextPart:
        AddPart(node, PartKind::Text);
        break;
    case CLQCsvRobot::kBlankPart:
        AddPart(node, PartKind::Blank);
        break;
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

void CLQCsv::AddPart(CSyntaxTreeNode* node, PartKind kind)
{
    // The part's token is the node's last child, attached last.
    CSyntaxTreeNode* part = node->m_firstChild;
    if (part == nullptr)
        return;
    const int64_t value = TakeNodeValue(part);
    if (!m_building && kind == PartKind::Blank && DropsLeadingBlanks())
        return;
    // A part whose text could not be kept has none.
    const bool kept = value > 0 && static_cast<uint64_t>(value) <= m_parts.size();
    try {
        m_value.append(kept ? m_parts.data() + (value - 1) : "");
        m_building = true;
    } catch (const std::bad_alloc&) {
        // the part is lost; the value keeps what it had
    }
}

void CLQCsv::EndValue()
{
    if (m_blankMode == 2)
        TrimTrailingBlanks(m_value);
    AppendValue(m_value.c_str());
    m_value.clear();
    m_parts.clear();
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
