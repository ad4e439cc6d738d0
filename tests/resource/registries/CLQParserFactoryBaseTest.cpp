/*
 * Checks how a parser registry picks a reader for a stream, using readers that append to a shared
 * string when they are probed, asked about a name, told to parse, or destroyed. Comparing that
 * string with an expected text shows which readers were asked, in what order, and when their last
 * reference went. Each test declares the string before the registry and the readers, because the
 * reader destructors still append to it while the test's locals are torn down. Objects returned by
 * a load, and fresh instances returned by FindParser, carry a reference that the test releases.
 */
#include "resource/registries/CLQParserFactoryBase.h"

#include <string>

#include <gtest/gtest.h>

#include "PA/IPAParser.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "resource/registries/CLQDocumentInstance.h"
#include "resource/streams/CLQByteStream.h"

namespace {

// A reader that recognises streams beginning with its magic, records what it is asked in
// a shared log, and can hand back a fresh instance of itself.
class LoggingReader final : public CLQRefCountImpl<LoggingReader, CLQObjectImpl<IPAParser>>
{
    friend CLQRefCountImpl<LoggingReader, CLQObjectImpl<IPAParser>>;

public:
    LoggingReader(std::string name, std::string magic, std::string* log, bool offersFresh = false)
        : m_name(std::move(name)), m_magic(std::move(magic)), m_log(log), m_offersFresh(offersFresh)
    {
    }

    // A fresh instance is offered whether or not the magic matched, so a declining reader can also
    // leave one that the registry has to dispose of. Without the flag *fresh is left as the caller
    // set it. The instance is built with the flag off, so it offers no further copies, and its
    // name gains an apostrophe to tell it apart in the log.
    bool Probe(ICOByteStream* stream, IPAParser** fresh) override
    {
        *m_log += "probe " + m_name + ";";
        std::string head(m_magic.size(), '\0');
        // An empty magic recognises nothing, and a stream shorter than the magic is declined by
        // the read count before the texts are compared.
        const bool recognised =
            !m_magic.empty() &&
            stream->Read(head.data(), 1, static_cast<uint32_t>(head.size())) == head.size() &&
            head == m_magic;
        // Rewinds even after a mismatch, so that the next reader probed, or the parse, starts at
        // the first byte.
        stream->Seek(0);
        if (m_offersFresh)
            *fresh = new LoggingReader(m_name + "'", m_magic, m_log);
        return recognised;
    }
    bool AcceptName(ICOByteStream*, IPAParser** fresh) override
    {
        *m_log += "accept " + m_name + ";";
        if (m_offersFresh)
            *fresh = new LoggingReader(m_name + "'", m_magic, m_log);
        return true;
    }
    bool IsUsable() override { return true; }
    IQXVObject* Parse(ICOByteStream*, uintptr_t value1, uintptr_t, uintptr_t) override
    {
        *m_log += "parse " + m_name + " " + std::to_string(value1) + ";";
        // The reader stands in for the parsed document, so the caller gets a reference of its own
        // and must release it. A fresh reader therefore outlives the registry's hold on it until
        // the result is released.
        AddRef();
        return this;
    }
    const std::string& GetName() const { return m_name; }

private:
    ~LoggingReader() { *m_log += "gone " + m_name + ";"; }

    int m_count = 1;
    std::string m_name;
    std::string m_magic;
    std::string* m_log;
    bool m_offersFresh;
};

std::string NameOf(IQXVObject* object)
{
    // The downcast holds only because the objects passed in come from LoggingReader::Parse or from
    // a registry filled with such readers.
    return object != nullptr ? static_cast<LoggingReader*>(static_cast<IPAParser*>(object))->GetName()
                             : "(null)";
}

} // namespace

TEST(CLQParserFactoryBaseTest, FirstRegisteredReaderThatRecognisesWins)
{
    std::string log;
    {
        // Declared first in the block and so destroyed last: by then the test's own pointers are
        // gone and the registry's references are what keeps the readers alive. The log is compared
        // again after the block for that reason.
        CLQParserFactoryBase registry;
        RefPtr<LoggingReader> first = RefPtr<LoggingReader>::Adopt(new LoggingReader("first", "AB", &log));
        RefPtr<LoggingReader> second = RefPtr<LoggingReader>::Adopt(new LoggingReader("second", "A", &log));
        registry.AddParser(nullptr, "none");
        registry.AddParser(second.Get(), nullptr);
        registry.AddParser(first.Get(), "");
        EXPECT_EQ(registry.GetReaderCount(), 2) << "a null reader changes nothing";
        // "ABC" fits both magics, "AB" and "A". The shorter one wins because its reader was added
        // first, and the other is not even probed.
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("ABC");
        IQXVObject* result = registry.LoadStream(stream.Get(), 7, 0, 0);
        EXPECT_EQ(NameOf(result), "second");
        result->Release();
        EXPECT_EQ(log, "probe second;parse second 7;");
    }
    EXPECT_EQ(log, "probe second;parse second 7;gone second;gone first;")
        << "the registry released its readers";
}

TEST(CLQParserFactoryBaseTest, NameMapIsAskedAfterEveryProbeDeclined)
{
    std::string log;
    CLQParserFactoryBase registry;
    RefPtr<LoggingReader> vector = RefPtr<LoggingReader>::Adopt(new LoggingReader("wmf", "\xd7\xcd", &log));
    registry.AddParser(vector.Get(), "WMF");
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("plain", "rb", "folder/a.wmf");
    // Starts at a value that is neither 0 nor 1, so the 0 expected below must have been written by
    // FindParser.
    int fresh = -1;
    EXPECT_EQ(registry.FindParser(stream.Get(), &fresh), vector.Get()) << "found by its name in any case";
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(log, "probe wmf;accept wmf;");
    RefPtr<TestMemoryStream> other = TestMemoryStream::Create("plain", "rb", "folder/a.emf");
    EXPECT_EQ(registry.FindParser(other.Get(), &fresh), nullptr);
    const std::string bytes = "plain";
    EXPECT_EQ(registry.LoadMemory(bytes.data(), 5, 0, 0, 0), nullptr) << "a memory stream has no name";
}

TEST(CLQParserFactoryBaseTest, FreshInstancesAreHandedOverOrReleased)
{
    std::string log;
    CLQParserFactoryBase registry;
    RefPtr<LoggingReader> decliner = RefPtr<LoggingReader>::Adopt(new LoggingReader("d", "ZZ", &log, true));
    RefPtr<LoggingReader> taker = RefPtr<LoggingReader>::Adopt(new LoggingReader("t", "AB", &log, true));
    registry.AddParser(decliner.Get(), nullptr);
    registry.AddParser(taker.Get(), nullptr);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("AB");
    int fresh = 0;
    IPAParser* found = registry.FindParser(stream.Get(), &fresh);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(NameOf(found), "t'");
    // The declined d' is still alive while t is probed, since it would be the answer if t declined
    // too. It goes once t has recognised the stream.
    EXPECT_EQ(log, "probe d;probe t;gone d';") << "the decliner's instance is released at once";
    found->Release();
    // Drops the "gone t'" that the release above has just logged, so the next comparison covers
    // the load alone.
    log.clear();
    IQXVObject* result = registry.LoadStream(stream.Get(), 0, 0, 0);
    EXPECT_EQ(NameOf(result), "t'");
    result->Release();
    EXPECT_EQ(log, "probe d;probe t;gone d';parse t' 0;gone t';") << "the fresh reader goes after its parse";
    log.clear();
    RefPtr<TestMemoryStream> unknown = TestMemoryStream::Create("??");
    found = registry.FindParser(unknown.Get(), &fresh);
    EXPECT_EQ(NameOf(found), "d'") << "no reader recognised it: the first fresh instance answers";
    found->Release();
    EXPECT_EQ(log, "probe d;probe t;gone t';gone d';");
}

TEST(CLQParserFactoryBaseTest, NothingToLoadAnswersNull)
{
    std::string log;
    CLQParserFactoryBase registry;
    // An empty magic never matches, yet a probe would still be logged, so the empty log at the end
    // means the calls gave up before reaching a reader.
    RefPtr<LoggingReader> reader = RefPtr<LoggingReader>::Adopt(new LoggingReader("r", "", &log, false));
    registry.AddParser(reader.Get(), nullptr);
    EXPECT_EQ(registry.LoadMemory("x", 0, 0, 0, 0), nullptr) << "0 bytes: a stream that is not open";
    EXPECT_EQ(registry.LoadMemory(nullptr, 4, 0, 0, 0), nullptr);
    EXPECT_EQ(registry.LoadMemory("x", -1, 0, 0, 0), nullptr);
    EXPECT_EQ(registry.LoadBase64("====\r\n", 0, 0, 0), nullptr) << "Base64 that decodes to nothing";
    EXPECT_EQ(registry.LoadBase64(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(registry.LoadStream(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(log, "") << "no reader was asked";
}

TEST(CLQParserFactoryBaseTest, DocumentReadersAddedLaterAreAskedAfterEarlierOnes)
{
    std::string log;
    RefPtr<CLQDocumentInstance> documents = MakeRef<CLQDocumentInstance>();
    // Magic texts no built-in reader recognises, so only the added readers answer.
    RefPtr<LoggingReader> first = RefPtr<LoggingReader>::Adopt(new LoggingReader("first", "{\\zq", &log));
    RefPtr<LoggingReader> added = RefPtr<LoggingReader>::Adopt(new LoggingReader("added", "{", &log));
    documents->AddParser(first.Get(), nullptr);
    documents->AddParser(added.Get(), nullptr);
    // Both magics fit these bytes, so the answer depends on the order of adding alone.
    IQXVObject* result = documents->LoadBase64("e1x6cTE="); // "{\zq1"
    EXPECT_EQ(NameOf(result), "first");
    result->Release();
    // Three bytes cannot fill the four-byte magic of the first reader, so it declines on the short
    // read and the one-byte magic gets its turn.
    result = documents->LoadBase64("ewp9"); // "{\n}"
    EXPECT_EQ(NameOf(result), "added");
    result->Release();
    EXPECT_EQ(log, "probe first;parse first 0;probe first;probe added;parse added 0;");
}
