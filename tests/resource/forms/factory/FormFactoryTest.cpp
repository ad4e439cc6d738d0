/*
 * Tests how the form factory picks a reader and how the Basic reader recognises its signature.
 * TestReader stands in for real readers: its prototype answers Probe and AcceptName as configured
 * and hands out a fresh instance, which logs its parse and its release into a shared ReaderLog.
 * The expected logs therefore show the whole path: probes in the order of registration, then the
 * name map if no probe succeeds, then a parse by the fresh instance and its release. The last test
 * skips the factory and probes the Basic prototype directly, watching the stream position.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOByteStream.h"
#include "PA/IPAParser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "resource/forms/basic/CLQQuiFormParserBasic.h"
#include "resource/forms/basic/CQFPBasicRobot.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/FormDoubles.h"

namespace {

// What the test readers did, shared by a prototype and its fresh instances.
struct ReaderLog
{
    std::vector<std::string> lines;
};

// A prototype reader that answers its probe and name acceptance as told, handing out fresh
// instances that log their parse and their release.
class TestReader final : public CLQRefCountImpl<TestReader, CLQObjectImpl<IPAParser>>
{
    // The destructor is private, so the reference-counting base needs this friendship to destroy
    // the object when its last reference goes.
    friend CLQRefCountImpl<TestReader, CLQObjectImpl<IPAParser>>;

public:
    // The flag fresh separates handed-out instances from the prototype in the log. The log is
    // borrowed and must outlive the reader, whose destructor may still write to it.
    TestReader(std::string name, bool probes, bool accepts, ReaderLog* log, bool fresh = false)
        : m_name(std::move(name)), m_probes(probes), m_accepts(accepts), m_fresh(fresh), m_log(log)
    {
    }

    // A caller may pass null for fresh to get the answer alone. Otherwise the new instance carries
    // one reference that the caller must release.
    bool Probe(ICOByteStream*, IPAParser** fresh) override
    {
        m_log->lines.push_back(m_name + " probes");
        if (m_probes && fresh != nullptr)
            *fresh = new TestReader(m_name, false, false, m_log, true);
        return m_probes;
    }
    bool AcceptName(ICOByteStream*, IPAParser** fresh) override
    {
        m_log->lines.push_back(m_name + " accepts");
        if (m_accepts && fresh != nullptr)
            *fresh = new TestReader(m_name, false, false, m_log, true);
        return m_accepts;
    }
    bool IsUsable() override { return true; }
    // The parameter travels as an unsigned integer and is cast back to signed, so that -5 is
    // logged as -5 and not as a huge number. Returning null does not make the load fail.
    IQXVObject* Parse(ICOByteStream*, uintptr_t, uintptr_t parameter, uintptr_t) override
    {
        m_log->lines.push_back(m_name + (m_fresh ? " fresh" : " prototype") + " parses " +
                               std::to_string(static_cast<intptr_t>(parameter)));
        return nullptr;
    }

private:
    ~TestReader()
    {
        if (m_fresh)
            m_log->lines.push_back(m_name + " fresh released");
    }

    int m_count = 1;
    std::string m_name;
    bool m_probes;
    bool m_accepts;
    bool m_fresh;
    ReaderLog* m_log;
};

class FormFactoryTest : public ::testing::Test
{
protected:
    // Registers a prototype under the extension given in mapped, or under none when it is null.
    // The order of these calls is the order of probing.
    IPAParser* Add(const char* name, bool probes, bool accepts, const char* mapped)
    {
        RefPtr<TestReader> reader = MakeRef<TestReader>(name, probes, accepts, &log);
        factory->AddParser(reader.Get(), mapped);
        return reader.Get(); // the registry's reference keeps it
    }

    // Declared before the factory so that it is destroyed after it: members go in reverse order,
    // and the readers hold a pointer to this log.
    ReaderLog log;
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{});
};

TEST_F(FormFactoryTest, TheFirstReaderThatProbesYesParsesThroughAFreshInstance)
{
    Add("first", false, false, nullptr);
    Add("second", true, false, nullptr);
    Add("third", true, false, nullptr);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("anything", "rb", "forms/a.frm");
    EXPECT_TRUE(factory->LoadStream(stream.Get(), window.Get(), -5));
    // The third reader also says yes but is not asked, since probing stops at the second. The
    // release at the end shows that the factory gives up the fresh instance after the parse.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first probes", "second probes", "second fresh parses -5",
                                                   "second fresh released"}));
}

TEST_F(FormFactoryTest, WithoutAProbeTheExtensionChoosesThroughTheNameMap)
{
    Add("none", false, false, nullptr);
    // Gives the same reader a second extension beside htm. The cases then show that extensions
    // match in any case and that AcceptName is asked only when the extension is mapped: page.xml
    // ends after the probes.
    factory->AddName("html", Add("html", false, true, "htm"));
    struct Case
    {
        const char* path;
        std::vector<std::string> lines;
        bool read;
    };
    const Case cases[] = {
        {"forms/page.HTM",
         {"none probes", "html probes", "html accepts", "html fresh parses 0", "html fresh released"},
         true},
        {"forms/page.html",
         {"none probes", "html probes", "html accepts", "html fresh parses 0", "html fresh released"},
         true},
        {"forms/page.xml", {"none probes", "html probes"}, false},
        {"forms/page", {"none probes", "html probes"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.lines.clear();
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("<p>", "rb", c.path);
        EXPECT_EQ(factory->LoadStream(stream.Get(), window.Get(), 0), c.read);
        EXPECT_EQ(log.lines, c.lines);
    }
}

TEST_F(FormFactoryTest, NothingIsReadFromAMissingClosedOrUnsignedForm)
{
    Add("never", false, true, "htm");
    const char bytes[] = "<page>";
    // The reader would accept the name htm, but without a path there is nothing to look up, so the
    // load ends after the failed probe.
    EXPECT_FALSE(factory->LoadMemory(bytes, 6, window.Get(), 0)) << "a memory block has no extension";
    EXPECT_FALSE(factory->LoadMemory(nullptr, 6, window.Get(), 0));
    EXPECT_FALSE(factory->LoadMemory(bytes, -1, window.Get(), 0));
    EXPECT_FALSE(factory->LoadStream(nullptr, window.Get(), 0));
    // Has both the Basic signature and an extension that the reader accepts, so it is the closed
    // state alone that makes the load fail.
    RefPtr<TestMemoryStream> closed = TestMemoryStream::Create("'Parser=QXV.QFP.Basic", "rb", "a.htm");
    closed->Close(nullptr, COCloseAction::Keep);
    EXPECT_FALSE(factory->LoadStream(closed.Get(), window.Get(), 0));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"never probes"})) << "only the block was probed";
}

TEST(BasicProbeTest, TheSignatureInAnyCaseLeavesTheStreamAfterIt)
{
    struct Case
    {
        std::string bytes;
        bool recognised;
        int64_t position;
    };
    // The signature is 21 bytes long, so a match leaves the stream at 21, ready for the text after
    // it. A failed probe puts the stream back to 0, even when 20 bytes matched. The signature must
    // be the very first bytes: a byte-order mark or an empty line before it is refused.
    const Case cases[] = {
        {"'PARSER=qxv.qfp.basicXYZ", true, 21},
        {"'Parser=QXV.QFP.Basic", true, 21},
        {"'Parser=QXV.QFP.Basi", false, 0},
        {"'Parser=QXV.QFP.Xml\ndim", false, 0},
        {"\xEF\xBB\xBF'Parser=QXV.QFP.Basic", false, 0},
        {"\r\n'Parser=QXV.QFP.Basic", false, 0},
        {"", false, 0},
    };
    // Declared before the prototype, which holds a pointer to it, so that it is destroyed later.
    CQFPBasicRobot robot;
    RefPtr<CLQQuiFormParserBasic> prototype = MakeRef<CLQQuiFormParserBasic>(&robot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes, "rb", "a.frm");
        IPAParser* fresh = nullptr;
        EXPECT_EQ(prototype->Probe(stream.Get(), &fresh), c.recognised);
        EXPECT_EQ(stream->Tell(), c.position);
        EXPECT_EQ(fresh != nullptr, c.recognised);
        if (fresh != nullptr) {
            EXPECT_NE(fresh, prototype.Get());
            // The probe passed one reference to the caller, which is given back here.
            fresh->Release();
        }
        // The Basic reader goes by its signature alone and accepts no stream by name, not even one
        // whose probe succeeded.
        EXPECT_FALSE(prototype->AcceptName(stream.Get(), &fresh));
    }
}

} // namespace
