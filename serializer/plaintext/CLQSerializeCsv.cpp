#include "serializer/plaintext/CLQSerializeCsv.h"

#include <cstring>
#include <new>
#include <string>

#include "BD/IBDValue.h"
#include "BD/IBDValueTable.h"
#include "CO/ICOByteStream.h"
#include "serializer/plaintext/CLQCsv.h"
#include "serializer/plaintext/LQSerializerTypeId.h"

// note [CSV writing]
//
// Rows are written in order, values separated by "," and rows by "\r\n" (none after the
// last row; an empty row writes nothing between its line ends). A value is written as it
// stands unless it would not read back in blank mode 3: one that is empty or missing, holds
// a comma, quote, backslash, CR or LF, or begins or ends with a space or TAB is written
// between quotes, with "" for a quote and \\ for a backslash (the reader's own escape); so
// is one that begins with a byte-order mark, which the reader skips at the start of a text.
// Plain values therefore keep the bytes they always had, and any table whose rows each
// hold a value reads back equal.

namespace {

bool NeedsQuotes(const char* text)
{
    const size_t length = std::strlen(text);
    if (length == 0 || std::strpbrk(text, ",\"\\\r\n") != nullptr)
        return true;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    return isBlank(text[0]) || isBlank(text[length - 1]) || std::strncmp(text, "\xEF\xBB\xBF", 3) == 0;
}

} // namespace

void AppendCsvValue(const char* text, std::string& out)
{
    if (text == nullptr)
        text = "";
    if (!NeedsQuotes(text)) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"')
            out.push_back('"');
        else if (*c == '\\')
            out.push_back('\\');
        out.push_back(*c);
    }
    out.push_back('"');
}

const char* CLQSerializeCsv::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatSerializerTypeId("csv", buffer, bufferSize);
}

IQXVObject* CLQSerializeCsv::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    return ReadValueTable(stream, kCsvBlankModeCallers, m_robot);
}

bool CLQSerializeCsv::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*)
{
    if (object == nullptr || stream == nullptr || !object->IsKindOf("IBDValueTable"))
        return false;
    auto* table = static_cast<IBDValueTable*>(object);
    try {
        WriteRows(table, stream);
    } catch (const std::bad_alloc&) {
        return false;
    }
    stream->Flush();
    return true;
}

void CLQSerializeCsv::WriteRows(IBDValueTable* table, ICOByteStream* stream)
{
    std::string row;
    const int rows = table->GetRowCount();
    for (int r = 0; r < rows; ++r) {
        row.clear();
        if (r > 0)
            row.append("\r\n");
        const int values = table->GetValueCount(r);
        for (int column = 0; column < values; ++column) {
            if (column > 0)
                row.push_back(',');
            IBDValue* value = table->GetValue(r, column);
            AppendCsvValue(value != nullptr ? value->GetString() : nullptr, row);
        }
        if (!row.empty())
            (void)stream->Write(row.data(), 1, static_cast<uint32_t>(row.size()));
    }
}
