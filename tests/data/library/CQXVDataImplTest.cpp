#include "data/library/CQXVDataImpl.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDGanttTask.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDTableData.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueTable.h"
#include "BD/IBDWorkflow.h"
#include "GP/IGPDocumentSaver.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/LQTableStreams.h"
#include "data/database/CLQSQL.h"
#include "data/documents/CQRtfSaver.h"
#include "data/library/CLQDataAccessNull.h"
#include "data/library/DataLibraryExports.h"
#include "data/support/DatabaseFixture.h"

namespace {

// Takes over the reference the factory hands out without adding another, so the object is freed
// when the pointer goes. T is deduced from the argument.
template <typename T> RefPtr<T> AdoptMade(T* made)
{
    return RefPtr<T>::Adopt(made);
}

class CQXVDataImplTest : public DatabaseFixture
{
protected:
    CQXVDataImpl m_factory;
};

TEST_F(CQXVDataImplTest, DataAccessByTypeName)
{
    // The whole name has to match apart from case; "qxvdbx" begins with the right name and still
    // gets the null access.
    const struct
    {
        const char* name;
        const char* typeName;
        bool fileDatabase;
    } cases[] = {
        {"lower case", "qxvdb", true}, {"upper case", "QXVDB", true}, {"mixed case", "QxVdB", true},
        {"empty", "", false},          {"unknown", "x", false},       {"null", nullptr, false},
        {"longer", "qxvdbx", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDDataAccess> access = AdoptMade(m_factory.GetDataAccess(c.typeName));
        ASSERT_TRUE(access);
        // Testing for both classes shows that the null access is a type of its own and not a file
        // database left unopened.
        EXPECT_EQ(dynamic_cast<CLQSQL*>(access.Get()) != nullptr, c.fileDatabase);
        EXPECT_EQ(dynamic_cast<CLQDataAccessNull*>(access.Get()) != nullptr, !c.fileDatabase);
    }
}

TEST_F(CQXVDataImplTest, NullDataAccessDoesNothing)
{
    RefPtr<IBDDataAccess> access = AdoptMade(m_factory.GetDataAccess("x"));
    // Queries on the null access answer with the empty value of their type: false, null or 0.
    EXPECT_FALSE(access->Open(DatabasePath().c_str()));
    EXPECT_FALSE(access->Reload());
    EXPECT_EQ(access->CreateTable("T"), nullptr);
    EXPECT_EQ(access->FindTable("T"), nullptr);
    EXPECT_EQ(access->Query("T", nullptr), nullptr);
    EXPECT_EQ(access->LoadTableByName("T"), 0);
    EXPECT_EQ(access->CountMatches("T", nullptr), 0);
    EXPECT_EQ(access->NewRecordEditorByName("T", nullptr), nullptr);
    EXPECT_EQ(access->FindIndex(nullptr, nullptr), nullptr);
    // Save differs from the record writes below: with nothing to store it reports done.
    EXPECT_EQ(access->Save(), kBDWriteDone);
    // Nothing is written, so no write may answer done (0).
    RefPtr<IBDRecordData> record = AdoptMade(m_factory.NewRecordData(1));
    RefPtr<IBDPropBag> key = AdoptMade(m_factory.NewPropBag());
    EXPECT_EQ(access->InsertByName("T", record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add), kBDWriteFailed);
    EXPECT_EQ(access->Insert(nullptr, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add), kBDWriteFailed);
    EXPECT_EQ(access->UpdateByName("T", nullptr, "id"), kBDWriteFailed);
    EXPECT_EQ(access->Update(nullptr, nullptr, "id"), kBDWriteFailed);
    EXPECT_EQ(access->UpdateFromSetByName("T", nullptr, "id"), kBDWriteFailed);
    EXPECT_EQ(access->Delete("T", key.Get()), kBDWriteFailed);
    access->Close();
    // Open was given a real path, so this shows that it did not create the file.
    EXPECT_FALSE(FileExists(DatabasePath()));
}

// Two file databases from the factory share nothing, and each works over the file system.
TEST_F(CQXVDataImplTest, FileDatabasesAreIndependent)
{
    RefPtr<IBDDataAccess> first = AdoptMade(m_factory.GetDataAccess("qxvdb"));
    RefPtr<IBDDataAccess> second = AdoptMade(m_factory.GetDataAccess("qxvdb"));
    // Two live objects at different addresses rule out one shared instance.
    ASSERT_NE(first.Get(), second.Get());
    ASSERT_TRUE(first->Open(DatabasePath().c_str()));
    IBDTableData* table = DefineTable(
        first.Get(), "T", {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}}, {{"ix", true, {"id"}}});
    ASSERT_NE(table, nullptr);
    // The second access has not been opened yet, so the table defined in the first must not be
    // visible to it.
    EXPECT_EQ(second->FindTable("T"), nullptr);
    // Save puts the table's definition on disk, which the second access needs in order to know T
    // when it opens the same path.
    EXPECT_EQ(first->Save(), kBDWriteDone);
    RefPtr<IBDRecordData> record = MakeRecord(table, {"1", "one"});
    // No Save follows the insert, yet the second access reads the record below: Insert writes to
    // the table's file itself.
    EXPECT_EQ(first->Insert(table, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add), kBDWriteDone);
    ASSERT_TRUE(second->Open(DatabasePath().c_str()));
    EXPECT_EQ(second->LoadTableByName("T"), 1);
    EXPECT_EQ(DumpRecords(second->FindTable("T")), DumpRecords(table));
}

TEST_F(CQXVDataImplTest, DocumentSaverByTypeName)
{
    const struct
    {
        const char* name;
        const char* typeName;
        bool qrtf;
    } cases[] = {
        {"lower case", "qrtf", true}, {"upper case", "QRTF", true}, {"another type", "rtf", false},
        {"empty", "", false},         {"null", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
        {
            RefPtr<IGPDocumentSaver> saver = AdoptMade(m_factory.GetDocumentSaver(stream.Get(), c.typeName));
            ASSERT_TRUE(saver);
            EXPECT_EQ(dynamic_cast<CQRtfSaver*>(saver.Get()) != nullptr, c.qrtf);
            // The saver made for an unknown type holds a reference to the stream too, and gives it
            // back at the end of the block just like the real one.
            EXPECT_EQ(stream->GetRefCount(), 2u);
            saver->Begin();
        }
        EXPECT_EQ(stream->GetBytes(), c.qrtf ? "qxv:rtf" : "");
        EXPECT_EQ(stream->GetRefCount(), 1u);
    }
    // Without a stream the result is null, whatever the type name, whereas an unknown type with a
    // stream still yields a saver.
    EXPECT_EQ(m_factory.GetDocumentSaver(nullptr, "qrtf"), nullptr);
    EXPECT_EQ(m_factory.GetDocumentSaver(nullptr, nullptr), nullptr);
}

TEST_F(CQXVDataImplTest, RecordFromStreamKeepsTheCellsRead)
{
    RefPtr<IBDFieldList> fields = AdoptMade(m_factory.NewFieldList());
    fields->AddField("name", BDFieldKind::Text, BDFieldNames::Unique);
    fields->AddField("count", BDFieldKind::Int, BDFieldNames::Unique);
    fields->AddField("note", BDFieldKind::Text, BDFieldNames::Unique);
    RefPtr<IBDRecordData> source = AdoptMade(m_factory.NewRecordData(3));
    source->SetText(0, "alpha");
    source->SetInt(1, -7);
    source->SetText(2, "beta");
    RefPtr<TestMemoryStream> written = TestMemoryStream::Create("", "w+b");
    // Letting the library write the record gives the test real bytes to cut, with no need to spell
    // out the cell format here.
    ASSERT_TRUE(WriteRecord(source.Get(), fields.Get(), written.Get(), -1));
    const std::string bytes = written->GetBytes();

    // Two bytes less cut into the four letters of "beta". The torn cell reads as empty rather than
    // as "be", and the cells before it keep their values. Even an empty stream gives a record,
    // with empty texts.
    const struct
    {
        const char* name;
        size_t length;
        const char* note;
        const char* first;
    } cases[] = {
        {"whole", bytes.size(), "beta", "alpha"},
        {"cut inside the last cell", bytes.size() - 2, "", "alpha"},
        {"nothing", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes.substr(0, c.length), "rb");
        RefPtr<IBDRecordData> record = AdoptMade(m_factory.NewRecordDataFrom(fields.Get(), stream.Get()));
        ASSERT_TRUE(record);
        EXPECT_STREQ(record->GetText(0), c.first);
        EXPECT_STREQ(record->GetText(2), c.note);
    }
    RefPtr<TestMemoryStream> cut = TestMemoryStream::Create(bytes.substr(0, bytes.size() - 2), "rb");
    RefPtr<IBDRecordData> partial = AdoptMade(m_factory.NewRecordDataFrom(fields.Get(), cut.Get()));
    // The number lies between the two texts, so it shows that the middle cell also survives the
    // cut.
    EXPECT_EQ(partial->GetInt(1), -7);
    // A missing stream or field list gives null, unlike a stream that merely ends too early.
    EXPECT_EQ(m_factory.NewRecordDataFrom(fields.Get(), nullptr), nullptr);
    EXPECT_EQ(m_factory.NewRecordDataFrom(nullptr, cut.Get()), nullptr);
}

TEST_F(CQXVDataImplTest, ParsedStringArrayIsEmptyWithOneReference)
{
    // The array comes back empty in each case, including the one whose pattern matches the text,
    // so callers get no tokens from this call.
    const struct
    {
        const char* name;
        const char* text;
        const char* pattern;
    } cases[] = {
        {"matching tokens", "abc def", "[a-z]+"}, {"no match", "123", "[a-z]+"},
        {"broken pattern", "abc", "(("},          {"null text", nullptr, "[a-z]+"},
        {"null pattern", "abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A raw pointer is kept here because the test checks the count that Release returns.
        IBDStringArray* array = m_factory.ParseStringArray(c.text, c.pattern);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->GetCount(), 0);
        array->Add("Item");
        // The array is usable after the call and finds its items without regard to case.
        EXPECT_EQ(array->Find("ITEM", BDFindMode::Equal), 0);
        // Zero after one release shows that the caller held the sole reference.
        EXPECT_EQ(array->Release(), 0);
    }
}

TEST_F(CQXVDataImplTest, MakesValuesOfEachKind)
{
    // The lowest byte is red, followed by green, blue and alpha. Here they are 255, 0, 0 and 255,
    // and the full alpha is left out of the string.
    const uint32_t red = 0xFF0000FFu;
    RefPtr<IBDValue> color = AdoptMade(m_factory.NewValue(',', red, QXVValueFlag::Set, 0));
    EXPECT_EQ(color->GetType(), kValueColor);
    EXPECT_STREQ(color->GetString(), "255,0,0");
    EXPECT_TRUE(color->GetFlag());
    EXPECT_EQ(color->GetColor(), red);
    // Read from the low end, 0x80030201 is 1, 2, 3 and 128. The alpha is below 255 this time, so
    // it appears as a fourth number, joined by the separator passed in.
    RefPtr<IBDValue> translucent = AdoptMade(m_factory.NewValue('.', 0x80030201u, QXVValueFlag::Clear, 99));
    EXPECT_STREQ(translucent->GetString(), "1.2.3.128");
    EXPECT_FALSE(translucent->GetFlag());

    RefPtr<IBDValue> number = AdoptMade(m_factory.NewIntValue(-5, QXVValueFlag::Clear, 1));
    EXPECT_EQ(number->GetType(), kValueInt);
    EXPECT_STREQ(number->GetString(), "-5");
    RefPtr<IBDValue> text = AdoptMade(m_factory.NewStringValue("abc", QXVValueFlag::Set, 1));
    EXPECT_EQ(text->GetType(), kValueString);
    EXPECT_STREQ(text->GetString(), "abc");
    EXPECT_TRUE(text->GetFlag());
    RefPtr<IBDValue> typed = AdoptMade(m_factory.NewTypedValue(QXVValueFlag::Clear, kValueDouble, 1));
    EXPECT_EQ(typed->GetType(), kValueDouble);
    // A value made from a type alone has no text yet, so its string is null and not empty; callers
    // must check before using it.
    EXPECT_EQ(typed->GetString(), nullptr);

    // A count of 2 takes two releases.
    IBDValue* shared = m_factory.NewIntValue(1, QXVValueFlag::Clear, 2);
    EXPECT_EQ(shared->Release(), 1);
    EXPECT_EQ(shared->Release(), 0);
}

TEST_F(CQXVDataImplTest, MakesArraysBagsTablesAndGraphs)
{
    RefPtr<IBDStringArray> array = AdoptMade(m_factory.NewStringArray("|"));
    array->Add("Alpha");
    array->Add("alpha");
    // Adding does not merge names that differ in case, although the search ignores case; Find
    // returns the first of the two.
    EXPECT_EQ(array->GetCount(), 2);
    EXPECT_EQ(array->Find("ALPHA", BDFindMode::Equal), 0);

    RefPtr<IBDPropBag> bag = AdoptMade(m_factory.NewPropBag());
    // SetInt takes the address of the number, hence the named variable.
    const int32_t one = 1;
    bag->SetInt("Name", &one);
    EXPECT_EQ(bag->GetInt("NAME"), 1);

    RefPtr<IBDTableData> table = AdoptMade(m_factory.NewTableData("TForm"));
    EXPECT_STREQ(table->GetName(), "TForm");
    EXPECT_EQ(table->GetRecordCount(), 0);
    RefPtr<IBDRecordData> record = AdoptMade(m_factory.NewRecordData(2));
    record->SetText(1, "x");
    EXPECT_STREQ(record->GetText(1), "x");
    // A negative cell count still gives a record, and reading a cell it does not have yields an
    // empty text instead of null.
    RefPtr<IBDRecordData> none = AdoptMade(m_factory.NewRecordData(-1));
    ASSERT_TRUE(none);
    EXPECT_STREQ(none->GetText(0), "");
    RefPtr<IBDFieldList> fields = AdoptMade(m_factory.NewFieldList());
    EXPECT_EQ(fields->GetCount(), 0);

    RefPtr<IBDWorkflow> workflow = AdoptMade(m_factory.NewWorkflow());
    // A new workflow is not empty: it already has a first node.
    EXPECT_STREQ(workflow->GetNodeName(workflow->GetFirstNode()), "start");
    RefPtr<IBDGanttTask> task = AdoptMade(m_factory.NewGanttTask());
    ASSERT_TRUE(task);
    EXPECT_STREQ(task->GetTypeName(), "IBDGanttTask");
    EXPECT_EQ(m_factory.Reserved(5), 0);
}

TEST_F(CQXVDataImplTest, LoadsValueTablesFromCsv)
{
    // Commas separate the values, so 255.0.0 stays whole, and the blanks before a and 1 are
    // dropped. Rows may differ in length, here two values and three, and the final line end adds
    // no third row.
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("255.0.0, a\r\n 1,2,3\r\n", "rb");
    RefPtr<IBDValueTable> table = AdoptMade(m_factory.LoadValueTable(stream.Get(), 3));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetValueCount(0), 2);
    EXPECT_STREQ(table->GetValue(0, 0)->GetString(), "255.0.0");
    EXPECT_STREQ(table->GetValue(0, 1)->GetString(), "a");
    EXPECT_STREQ(table->GetValue(1, 0)->GetString(), "1");
    EXPECT_EQ(table->GetValueCount(1), 3);
    // A null stream gives an empty table, so callers can ask for the row count without a null
    // check.
    RefPtr<IBDValueTable> empty = AdoptMade(m_factory.LoadValueTable(nullptr, 3));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetRowCount(), 0);
}

// The options of each call apply, also after a reading with other options.
TEST_F(CQXVDataImplTest, LoadsPropertyBagsWithTheOptionsOfEachCall)
{
    // The order of the cases matters, because they all use one factory: the third goes back to
    // line ends after the semicolons of the second, and would fail if the earlier setting stuck.
    // Null line ends work like "\r\n", and a last line without an end still counts. With comments
    // off, "#7" is kept as the value.
    const struct
    {
        const char* name;
        const char* text;
        const char* lineEnds;
        int comments;
        const char* a;
        const char* b;
    } cases[] = {
        {"defaults", "a=1\r\nb=2\r\n", "\r\n", 1, "1", "2"},
        {"semicolons", "a=1;b=2;", ";", 1, "1", "2"},
        {"back to the defaults", "a=3\r\nb=4\r\n", "\r\n", 1, "3", "4"},
        {"null line ends", "a=5\r\nb=6", nullptr, 1, "5", "6"},
        {"comments off", "a=#7\r\nb=8\r\n", "\r\n", 0, "#7", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDPropBag> bag =
            AdoptMade(m_factory.LoadPropBagText(c.text, c.lineEnds, 1, c.comments, '\t'));
        ASSERT_TRUE(bag);
        EXPECT_EQ(bag->GetCount(), 2);
        // The key was written as a and is asked for as A, so this also covers lookup without
        // regard to case.
        EXPECT_STREQ(bag->GetString("A"), c.a);
        EXPECT_STREQ(bag->GetString("b"), c.b);
    }
    // A null text and a null stream both give an empty bag, not null.
    RefPtr<IBDPropBag> empty = AdoptMade(m_factory.LoadPropBagText(nullptr, "\r\n", 1, 1, '\t'));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetCount(), 0);
    RefPtr<IBDPropBag> noStream = AdoptMade(m_factory.LoadPropBag(nullptr, "\r\n", 1, 1, '\t'));
    ASSERT_TRUE(noStream);
    EXPECT_EQ(noStream->GetCount(), 0);
}

// Well-formed UTF-8 stays as it is, with or without a byte-order mark; other text is read in
// the "chs" code page.
TEST_F(CQXVDataImplTest, LoadsPropertyBagsInUtf8OrTheCodePage)
{
    // The first and last cases hold the same two characters, as three bytes each in UTF-8 and as
    // two each in the code page, so they must end up equal. D6 D0 cannot be UTF-8, since D6 has to
    // be followed by a byte from 80 to BF.
    const struct
    {
        const char* name;
        const char* text;
        const char* a;
    } cases[] = {
        {"UTF-8", "a=\xE4\xB8\xAD\xE6\x96\x87\r\n", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF"
         "a=caf\xC3\xA9\r\n",
         "caf\xC3\xA9"},
        {"code page 936", "a=\xD6\xD0\xCE\xC4\r\n", "\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDPropBag> bag = AdoptMade(m_factory.LoadPropBagText(c.text, "\r\n", 1, 1, '\t'));
        ASSERT_TRUE(bag);
        // The byte-order mark must not become part of the key; otherwise the lookup of a below
        // would fail.
        EXPECT_EQ(bag->GetCount(), 1);
        EXPECT_STREQ(bag->GetString("a"), c.a);
    }
}

TEST_F(CQXVDataImplTest, TheFirstPlatformStays)
{
    // This platform lives on the test's stack, so keeping it would leave the library with a
    // dangling pointer after the test.
    FakePlatform other;
    m_factory.SetPlatform(&m_platform, nullptr);
    m_factory.SetPlatform(&other, nullptr);
    EXPECT_EQ(m_factory.GetPlatform(), &m_platform);
    // The library-wide platform has to agree with the one the factory reports.
    EXPECT_EQ(GetPlatform(), &m_platform);
}

TEST_F(CQXVDataImplTest, DetachMakesANewFactory)
{
    IQXVData* factory = GetDataFactory();
    ASSERT_NE(factory, nullptr);
    // Repeated calls return the same factory as long as the library is not detached.
    EXPECT_EQ(GetDataFactory(), factory);
    // Loading once before the detach makes sure the reader objects exist and really have to be
    // made anew afterwards. The bag itself is held across the detach.
    RefPtr<IBDPropBag> bag = AdoptMade(factory->LoadPropBagText("a=1\r\n", "\r\n", 1, 1, '\t'));
    DetachDataLibrary();
    IQXVData* again = GetDataFactory();
    ASSERT_NE(again, nullptr);
    // The old pointer is compared by address and must not be used for calls after the detach.
    EXPECT_NE(again, factory);
    // The robots freed by the detach are made again on use.
    RefPtr<IBDPropBag> read = AdoptMade(again->LoadPropBagText("a=1\r\n", "\r\n", 1, 1, '\t'));
    EXPECT_STREQ(read->GetString("a"), "1");
    // The table reader is tried as well as the bag reader, to cover both kinds of loading through
    // the new factory.
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("x,y\r\n", "rb");
    RefPtr<IBDValueTable> table = AdoptMade(again->LoadValueTable(stream.Get(), 3));
    EXPECT_EQ(table->GetRowCount(), 1);
    // The second of these calls finds nothing left to free and must do no harm; the bags and the
    // table are released after both.
    DetachDataLibrary();
    DetachDataLibrary();
}

} // namespace
