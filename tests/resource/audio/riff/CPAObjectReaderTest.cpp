#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/riff/CPAObjectReader.h"
#include "resource/audio/riff/CPAObjectRiffList.h"
#include "resource/audio/tracks/CLQAudioBase.h"
#include "resource/audio/wave/CLQAudioWave.h"
#include "resource/audio/wave/CLQWaveObjFact.h"
#include "resource/audio/wave/CLQWaveObjFactory.h"
#include "resource/audio/wave/CLQWaveObjFmt.h"
#include "resource/audio/wave/CLQWaveObjInfo.h"
#include "resource/support/WaveFileBytes.h"

namespace {

using namespace std::string_literals;

// Records the identifiers of the finished chunks, and the information texts.
class ChunkLog final : public IPAObjectNotifier
{
public:
    bool OnChunk(IPAObject* object) override
    {
        uint32_t id = object->GetId();
        ids += std::string{static_cast<char>(id), static_cast<char>(id >> 8), static_cast<char>(id >> 16),
                           static_cast<char>(id >> 24)} +
               ";";
        if (id == PAChunkId("ISFT"))
            texts.push_back(static_cast<CLQWaveObjInfo*>(object)->GetText());
        return id != PAChunkId("STOP");
    }

    std::string ids;
    std::vector<std::string> texts;
};

// Feeds the chunk stream (after the 12-byte RIFF header) in pieces of the size, seeking
// over skips as the track does; answers the reader's total.
uint64_t FeedInPieces(CPAObjectReader& reader, const std::string& file, size_t piece)
{
    size_t at = 12;
    while (at < file.size()) {
        size_t count = std::min(piece, file.size() - at);
        uint64_t skip = 0;
        bool goesOn = reader.Feed(reinterpret_cast<const uint8_t*>(file.data() + at),
                                  static_cast<uint32_t>(count), skip);
        at += count + skip;
        if (!goesOn)
            break;
    }
    return reader.GetTotal();
}

struct WaveOf
{
    explicit WaveOf(const std::string& file)
    {
        std::unique_ptr<CLQAudioBase> base =
            CLQAudioWave::Recognize(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        wave.reset(static_cast<CLQAudioWave*>(base.release()));
    }
    std::unique_ptr<CLQAudioWave> wave;
};

// The layouts of the chunk stream: where the data lands, and what the format says.
TEST(RiffLayoutTest, DataOffsets)
{
    const std::string data = IrregularBytes(101);
    struct Row
    {
        const char* name;
        std::string file;
        int64_t dataOffset;
        uint32_t extension;
    };
    const Row rows[] = {
        {"common header", PcmWave(44100, 2, 16, data), 44, 0},
        {"unknown chunk of 28",
         WaveFile({{"fmt ", WaveFormat(1, 2, 44100, 16)}, {"abcd", std::string(28, 'x')}, {"data", data}}),
         80, 0},
        {"odd ISFT and its pad",
         WaveFile({{"fmt ", WaveFormat(1, 2, 44100, 16)}, {"ISFT", "sox 1"}, {"data", data}}), 44 + 8 + 6, 0},
        {"fmt of 18, extension 0", WaveFile({{"fmt ", WaveFormat(1, 2, 44100, 16, 0)}, {"data", data}}), 46,
         0},
        {"fmt of 22, extension 4", WaveFile({{"fmt ", WaveFormat(1, 2, 44100, 16, 4)}, {"data", data}}), 50,
         4},
        {"LIST INFO before data",
         WaveFile({{"fmt ", WaveFormat(1, 2, 44100, 16)},
                   {"LIST", "INFOISFT\x06\0\0\0Lavf5\0IENG\x01\0\0\0q\0"s},
                   {"data", data}}),
         44 + 36, 0},
        {"fact before data",
         WaveFile({{"fmt ", WaveFormat(1, 2, 44100, 16)}, {"fact", "\x10\0\0\0"s}, {"data", data}}), 56, 0},
    };
    for (const Row& row : rows) {
        WaveOf of(row.file);
        ASSERT_TRUE(of.wave) << row.name;
        EXPECT_EQ(of.wave->GetDataOffset(), row.dataOffset) << row.name;
        EXPECT_EQ(of.wave->GetDataSize(), data.size()) << row.name;
        EXPECT_EQ(row.file.substr(static_cast<size_t>(row.dataOffset), data.size()), data) << row.name;
        ASSERT_NE(of.wave->GetFormat(), nullptr) << row.name;
        EXPECT_EQ(of.wave->GetFormat()->GetExtensionSize(), row.extension) << row.name;
        EXPECT_EQ(of.wave->GetChannels(), 2u) << row.name;
        EXPECT_EQ(of.wave->GetSampleRate(), 44100u) << row.name;
    }
}

// A chunk stream handed over in pieces of any size, down to one byte, reads as a whole:
// the same chunks in the same order, and the same total.
TEST(RiffLayoutTest, PiecesOfAnySize)
{
    const std::string file = WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16, 2)},
                                       {"ISFT", "odd"},
                                       {"fact", "\x01\x02\x03\x04"},
                                       {"zzzz", IrregularBytes(300)},
                                       {"data", IrregularBytes(999)},
                                       {"ISFT", "after"}});
    CLQWaveObjFactory* factory = CLQWaveObjFactory::Get();
    ASSERT_NE(factory, nullptr);
    ChunkLog whole;
    CPAObjectReader wholeReader(factory, &whole);
    uint64_t total = FeedInPieces(wholeReader, file, file.size());
    EXPECT_EQ(whole.ids, "fmt ;ISFT;fact;zzzz;data;ISFT;");
    EXPECT_EQ(total, file.size() - 12);
    ASSERT_EQ(whole.texts.size(), 2u);
    EXPECT_EQ(whole.texts[0], "odd");
    EXPECT_EQ(whole.texts[1], "after");
    for (size_t piece : {1, 2, 3, 7, 16, 64, 333}) {
        ChunkLog log;
        CPAObjectReader reader(factory, &log);
        EXPECT_EQ(FeedInPieces(reader, file, piece), total) << "pieces of " << piece;
        EXPECT_EQ(log.ids, whole.ids) << "pieces of " << piece;
        EXPECT_EQ(log.texts, whole.texts) << "pieces of " << piece;
    }
}

// A list stays the current container: the chunks after it become its children.
TEST(RiffLayoutTest, ListKeepsTheChunksAfterIt)
{
    const std::string file = WaveFile({{"LIST", "INFOISFT\x02\0\0\0ab"s}, {"data", "xy"}});
    ChunkLog log;
    CPAObjectReader reader(CLQWaveObjFactory::Get(), &log);
    FeedInPieces(reader, file, 5);
    EXPECT_EQ(log.ids, "LIST;ISFT;data;");
    EXPECT_EQ(reader.GetRoot().GetChildCount(), 1u);
}

// The notifier's false stops the reader; later pieces are refused.
TEST(RiffLayoutTest, NotifierStopsTheReader)
{
    const std::string file = WaveFile({{"STOP", "ab"}, {"data", "xy"}});
    ChunkLog log;
    CPAObjectReader reader(CLQWaveObjFactory::Get(), &log);
    uint64_t skip = 0;
    EXPECT_FALSE(reader.Feed(reinterpret_cast<const uint8_t*>(file.data() + 12),
                             static_cast<uint32_t>(file.size() - 12), skip));
    EXPECT_EQ(log.ids, "STOP;");
    EXPECT_EQ(reader.GetState(), CPAObjectReader::State::Stopped);
}

// Sizes a file cannot hold: a skipped content beyond the piece goes to the caller as a skip,
// and an information text keeps 64 KiB at most, however large its size field.
TEST(RiffLayoutTest, HugeSizesAreSkipped)
{
    std::string file = WaveFile({{"qxvz", IrregularBytes(100), 0xFFFFFFFF}});
    ChunkLog log;
    CPAObjectReader reader(CLQWaveObjFactory::Get(), &log);
    uint64_t skip = 0;
    EXPECT_TRUE(reader.Feed(reinterpret_cast<const uint8_t*>(file.data() + 12),
                            static_cast<uint32_t>(file.size() - 12), skip));
    EXPECT_EQ(log.ids, "qxvz;");
    EXPECT_EQ(skip, 0xFFFFFFFFull - 100);
    EXPECT_EQ(reader.GetTotal(), 8 + 0xFFFFFFFFull);

    std::string text = WaveFile({{"ISFT", IrregularBytes(100), 0xFFFFFFFF}});
    ChunkLog textLog;
    CPAObjectReader textReader(CLQWaveObjFactory::Get(), &textLog);
    EXPECT_TRUE(textReader.Feed(reinterpret_cast<const uint8_t*>(text.data() + 12),
                                static_cast<uint32_t>(text.size() - 12), skip));
    EXPECT_EQ(skip, 0u); // the text takes what there is and waits for more
    EXPECT_EQ(textReader.GetTotal(), 108u);

    std::string longText = WaveFile({{"ISFT", std::string(70000, 't')}, {"data", "xy"}});
    ChunkLog longLog;
    CPAObjectReader longReader(CLQWaveObjFactory::Get(), &longLog);
    FeedInPieces(longReader, longText, 8192);
    ASSERT_EQ(longLog.texts.size(), 1u);
    EXPECT_EQ(longLog.texts[0], std::string(CLQWaveObjInfo::kTextLimit, 't'));
    EXPECT_EQ(longLog.ids, "ISFT;data;");
}

// The prototypes are found by halving: they must stay sorted by identifier.
TEST(RiffFactoryTest, PrototypesByIdentifier)
{
    CLQWaveObjFactory* factory = CLQWaveObjFactory::Get();
    ASSERT_NE(factory, nullptr);
    for (const char* name : {"fmt ", "fact", "data", "LIST", "ICRD", "IENG", "ISFT"}) {
        uint8_t bytes[4];
        std::memcpy(bytes, name, 4);
        uint32_t id = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        EXPECT_NE(factory->FindPrototype(id), nullptr) << name;
    }
    EXPECT_EQ(factory->FindPrototype(PAChunkId("JUNK")), nullptr);
    EXPECT_EQ(factory->FindPrototype(PAChunkId("fac ")), nullptr);
    // A header's first byte must be a character from 13 to 126; the others may be anything.
    EXPECT_FALSE(factory->AcceptsHeaderByte(0, 0));
    EXPECT_FALSE(factory->AcceptsHeaderByte(0, 12));
    EXPECT_TRUE(factory->AcceptsHeaderByte(0, 13));
    EXPECT_TRUE(factory->AcceptsHeaderByte(0, 126));
    EXPECT_FALSE(factory->AcceptsHeaderByte(0, 127));
    EXPECT_TRUE(factory->AcceptsHeaderByte(3, 0));
    // Freed and made again on the next use.
    FreeWaveObjFactory();
    EXPECT_NE(CLQWaveObjFactory::Get(), nullptr);
}

TEST(RiffFactoryTest, NotAWave)
{
    const std::string good = PcmWave(8000, 1, 8, "ab");
    std::string wrongRiff = good;
    wrongRiff[0] = 'r';
    std::string wrongWave = good;
    wrongWave[11] = 'e';
    for (const std::string& head : {wrongRiff, wrongWave, good.substr(0, 11)}) {
        EXPECT_FALSE(CLQAudioWave::Recognize(reinterpret_cast<const uint8_t*>(head.data()), head.size()));
    }
    EXPECT_TRUE(CLQAudioWave::Recognize(reinterpret_cast<const uint8_t*>(good.data()), 12));
}

} // namespace
