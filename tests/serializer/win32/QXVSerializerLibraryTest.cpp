#include <windows.h>

#include <gtest/gtest.h>

#include "BD/IBDSerializer.h"
#include "BD/IBDValueTable.h"
#include "QXV/IQXVSerializer.h"
#include "QXV/QXVSerializerExports.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "serializer/support/CsvTableText.h"

namespace {

// GetProcAddress answers a generic function pointer; the export's own type is restored
// through a plain pointer, as the host does.
template <typename Function> Function FindSerializerExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

} // namespace

// The DLL loaded by name as a host loads it: its factory writes a table as CSV and reads it
// back, and detaching makes a new factory.
TEST(QXVSerializerLibraryTest, CsvRoundTripThroughTheLibrary)
{
    HMODULE library = ::LoadLibraryW(L"QXVSerializer.dll");
    ASSERT_NE(library, nullptr);
    auto getFactory = FindSerializerExport<GetQXVSerializerPtrFunction>(library, kGetQXVSerializerPtr);
    auto detach =
        FindSerializerExport<QXVSerializerProcessDetachFunction>(library, kQXVSerializerProcessDetach);
    ASSERT_NE(getFactory, nullptr);
    ASSERT_NE(detach, nullptr);
    IQXVSerializer* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(getFactory(), factory);
    {
        RefPtr<IBDSerializer> csv = RefPtr<IBDSerializer>::Adopt(factory->NewCsvSerializer());
        ASSERT_TRUE(csv);
        const CsvRows rows = {{"255.0.0", "a, \"b\"", ""}, {" x\\y ", "\xE2\x82\xAC"}};
        RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(MakeTableOfRows(rows));
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
        ASSERT_TRUE(csv->Write(table.Get(), stream.Get(), nullptr));
        EXPECT_EQ(stream->GetBytes(), "255.0.0,\"a, \"\"b\"\"\",\"\"\r\n\" x\\\\y \",\xE2\x82\xAC");
        stream->Seek(0);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(csv->Read(stream.Get(), nullptr));
        ASSERT_TRUE(read);
        EXPECT_EQ(RowsOfTable(static_cast<IBDValueTable*>(read.Get())), rows);
    }
    detach();
    EXPECT_NE(getFactory(), nullptr);
    detach();
    EXPECT_TRUE(::FreeLibrary(library));
}
