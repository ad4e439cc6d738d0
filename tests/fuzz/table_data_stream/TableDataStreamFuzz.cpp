// Any bytes read by the table-data serializer: a table as far as the stream holds it, or
// none. A table read is written and read again, and the second writing has the bytes of the
// first: what the reader builds is what the writer carries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "serializer/CLQSerializeTableData.h"
#include "support/FuzzCheck.h"

namespace {

RefPtr<IQXVObject> ReadTableStream(CLQSerializeTableData& serializer, const std::string& bytes)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    return RefPtr<IQXVObject>::Adopt(serializer.Read(stream.Get(), nullptr));
}

std::string WriteTableStream(CLQSerializeTableData& serializer, IQXVObject* table)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    FuzzCheck(serializer.Write(table, stream.Get(), nullptr), "table_data_stream",
              "a table read was not written");
    return stream->GetBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<CLQSerializeTableData> serializer = MakeRef<CLQSerializeTableData>();
    RefPtr<IQXVObject> table =
        ReadTableStream(*serializer, std::string(reinterpret_cast<const char*>(data), size));
    if (!table)
        return 0;
    const std::string written = WriteTableStream(*serializer, table.Get());
    RefPtr<IQXVObject> again = ReadTableStream(*serializer, written);
    FuzzCheck(static_cast<bool>(again), "table_data_stream", "a written table did not read");
    FuzzCheck(WriteTableStream(*serializer, again.Get()) == written, "table_data_stream",
              "a written table reads back different");
    return 0;
}
