/*
 * Tests the factory that makes the serializers, both as the library's shared instance and as local
 * objects. Handing a platform to the shared factory passes the queued serializers to that
 * platform's cluster, which a recording cluster makes visible. Local factories cover the default
 * cluster, the New methods and a CSV round trip without touching shared state. The last test
 * detaches the library and checks that a new factory takes the old one's place.
 */
#include "serializer/CQXVSerializerImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BD/IBDSerialCluster.h"
#include "BD/IBDSerializer.h"
#include "BD/IBDValueTable.h"
#include "common/object/LQObjectId.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
#include "common/support/LookupCluster.h"
#include "common/support/TestMemoryStream.h"
#include "serializer/SerializerExports.h"
#include "serializer/support/CsvTableText.h"
#include "serializer/xml/CLQBDXml.h"

namespace {

// Records the type identifier of every serializer added.
class RecordingSerializerCluster final : public LookupCluster
{
public:
    IBDSerializer* Find(const char*, const char*) override { return nullptr; }
    void Add(IBDSerializer* serializer) override
    {
        char typeId[256] = {};
        // The identifier is stored as a std::string, so it outlives the local buffer. The
        // serializer itself is not kept.
        added.push_back(serializer->GetObjectId(typeId, sizeof typeId, 0));
    }

    std::vector<std::string> added;
};

std::string TypeIdOf(const char* typeName)
{
    // For example, "csv" gives "csv_1_@" followed by the domain.
    return std::string(typeName) + "_1_@" + kObjectDomain;
}

RefPtr<IBDSerializer> AdoptSerializer(IBDSerializer* serializer)
{
    return RefPtr<IBDSerializer>::Adopt(serializer);
}

} // namespace

// The library's registrations reach the platform only through SetPlatform, and the first
// platform stays: this is the one test of the program that hands one over.
TEST(CQXVSerializerImplTest, QueuedRegistrationsGoToThePlatformNewestFirst)
{
    IQXVSerializer* factory = GetSerializerFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetPlatform(), nullptr);

    RecordingSerializerCluster cluster;
    FakePlatform platform;
    platform.cluster = &cluster;
    factory->SetPlatform(&platform, nullptr);
    EXPECT_EQ(factory->GetPlatform(), &platform);
    // The expected order is the reverse of registration: the string array serializer was queued
    // first and arrives last.
    EXPECT_EQ(cluster.added, (std::vector<std::string>{TypeIdOf("IBDTableData"), TypeIdOf("IBDPropBag"),
                                                       TypeIdOf("IBDStringArray")}));

    RecordingSerializerCluster laterCluster;
    FakePlatform later;
    later.cluster = &laterCluster;
    factory->SetPlatform(&later, nullptr);
    EXPECT_TRUE(laterCluster.added.empty()) << "the queue was emptied";
    EXPECT_EQ(factory->GetPlatform(), &platform) << "the first platform stays";

    // Without a resource manager the factory's own XML robot serves.
    RefPtr<IBDSerializer> xml = AdoptSerializer(factory->NewXmlSerializer());
    ASSERT_TRUE(xml);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("<a x=\"1\">t</a>");
    RefPtr<IQXVObject> document = RefPtr<IQXVObject>::Adopt(xml->Read(stream.Get(), nullptr));
    ASSERT_TRUE(document);
    // Read returns the base interface, so the cast goes down through IBDXml to the concrete class,
    // whose node methods are used below.
    auto* read = static_cast<CLQBDXml*>(static_cast<IBDXml*>(document.Get()));
    EXPECT_STREQ(read->GetNodeName(read->GetFirstNode()), "a");
    EXPECT_STREQ(read->GetNodeText(read->GetFirstNode()), "t");
}

TEST(CQXVSerializerImplTest, DefaultClusterIsMadeOnceWithThreeSerializers)
{
    CQXVSerializerImpl factory;
    IBDSerialCluster* cluster = factory.GetDefaultCluster();
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(factory.GetDefaultCluster(), cluster);
    for (const char* type : {"IBDStringArray", "IBDPropBag", "IBDTableData"}) {
        SCOPED_TRACE(type);
        EXPECT_NE(cluster->Find(TypeIdOf(type).c_str(), ""), nullptr);
    }
    // These have no entry in the default cluster. The factory can still make the CSV, INI and XML
    // serializers on request, under the type names "csv", "ini" and "IBDXml". A value table is not
    // found by its own type name either, since its serializer goes by "csv".
    for (const char* type : {"csv", "ini", "IBDXml", "IBDValueTable"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(cluster->Find(TypeIdOf(type).c_str(), ""), nullptr);
    }
}

TEST(CQXVSerializerImplTest, MakesEachSerializerForItsType)
{
    CQXVSerializerImpl factory;
    struct Case
    {
        const char* type;
        // A pointer to a member function lets one loop run the same checks on each New method; a
        // new serializer needs just another row in the table.
        IBDSerializer* (CQXVSerializerImpl::*make)();
    };
    const Case cases[] = {
        {"IBDStringArray", &CQXVSerializerImpl::NewStringArraySerializer},
        {"IBDPropBag", &CQXVSerializerImpl::NewPropBagSerializer},
        {"ini", &CQXVSerializerImpl::NewIniSerializer},
        {"csv", &CQXVSerializerImpl::NewCsvSerializer},
        {"IBDXml", &CQXVSerializerImpl::NewXmlSerializer},
        {"IBDTableData", &CQXVSerializerImpl::NewTableDataSerializer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The New methods hand their reference to the caller, so it is adopted at once and
        // released at the end of each pass.
        RefPtr<IBDSerializer> serializer = AdoptSerializer((factory.*c.make)());
        ASSERT_TRUE(serializer);
        char typeId[256] = {};
        EXPECT_EQ(serializer->GetObjectId(typeId, sizeof typeId, 0), TypeIdOf(c.type));
        EXPECT_STREQ(serializer->GetSubName(), "");
    }
    EXPECT_EQ(factory.Reserved(42), 0);

    RefPtr<IBDSerializer> csv = AdoptSerializer(factory.NewCsvSerializer());
    RefPtr<IBDSerialCluster> single = RefPtr<IBDSerialCluster>::Adopt(factory.NewSingleCluster(csv.Get()));
    ASSERT_TRUE(single);
    // A single cluster answers with its one serializer whatever type is asked for, whereas a
    // cluster from NewCluster starts out empty.
    EXPECT_EQ(single->Find("anything", ""), csv.Get());
    RefPtr<IBDSerialCluster> empty = RefPtr<IBDSerialCluster>::Adopt(factory.NewCluster());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Find(TypeIdOf("csv").c_str(), ""), nullptr);
}

TEST(CQXVSerializerImplTest, CsvSerializerRoundTripsATable)
{
    CQXVSerializerImpl factory;
    RefPtr<IBDSerializer> csv = AdoptSerializer(factory.NewCsvSerializer());
    // The rows differ in length and hold a comma, an empty value, edge blanks and a quote, so they
    // come back equal only if the writer's quoting and the reader agree.
    const CsvRows rows = {{"255.0.0", "a, b", ""}, {" x ", "q\"uote"}};
    RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(MakeTableOfRows(rows));
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    ASSERT_TRUE(csv->Write(table.Get(), stream.Get(), nullptr));
    // Writing and reading share one stream position, so it must go back to the start before the
    // read.
    stream->Seek(0);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(csv->Read(stream.Get(), nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(RowsOfTable(static_cast<IBDValueTable*>(read.Get())), rows);
}

TEST(CQXVSerializerImplTest, DetachMakesTheNextFactoryNew)
{
    IQXVSerializer* factory = GetSerializerFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(GetSerializerFactory(), factory);
    // Held here, the old cluster cannot be made again at the same address.
    RefPtr<IBDSerialCluster> oldCluster = factory->GetDefaultCluster();
    // The earlier factory pointer is not used after this call; the next factory has to be fetched
    // again.
    DetachSerializerLibrary();
    IQXVSerializer* next = GetSerializerFactory();
    ASSERT_NE(next, nullptr);
    // Clusters are compared because a new factory could sit at the old one's address, and equal
    // pointers would then prove nothing.
    EXPECT_NE(next->GetDefaultCluster(), oldCluster.Get());
}
