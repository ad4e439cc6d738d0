// The DEFLATE decoder and the checksums against zlib (and libdeflate, where installed, as an
// upper bound) on the same buffers; the "lzh" compressor against zlib level 6; a tar listing.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/object/RefPtr.h"
#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/zlib/Checksums.h"
#include "resource/streams/CLQByteStream.h"

#if defined(QXV_BENCH_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include <benchmark/benchmark.h>

namespace {

constexpr size_t kInflateCorpusBytes = size_t(32) << 20;
constexpr size_t kMixedCorpusBytes = size_t(10) << 20;
constexpr size_t kChecksumBytes = size_t(64) << 20;

std::vector<uint8_t> ReadBenchFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Text and programs of the system, alternating, up to the size.
const std::vector<uint8_t>& InflateCorpus()
{
    static std::vector<uint8_t> corpus;
    if (!corpus.empty())
        return corpus;
    std::vector<std::string> texts;
    std::vector<std::string> programs;
    // The character at index 5 tells the two folders apart further down: 's' in
    // "/usr/share/common-licenses", 'b' in "/usr/bin". Another folder added here would be sorted
    // by that same letter.
    for (const char* folder : {"/usr/share/common-licenses", "/usr/bin"}) {
        if (DIR* dir = opendir(folder)) {
            while (dirent* entry = readdir(dir)) {
                std::string path = std::string(folder) + "/" + entry->d_name;
                struct stat info
                {
                };
                // Regular files only: links to folders and devices are passed over.
                if (entry->d_name[0] != '.' && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                    (folder[5] == 's' ? texts : programs).push_back(path);
            }
            closedir(dir);
        }
    }
    // readdir promises no order; sorting makes the corpus the same from run to run on one system.
    std::sort(texts.begin(), texts.end());
    std::sort(programs.begin(), programs.end());
    size_t t = 0;
    size_t p = 0;
    // Each round takes one text and up to two programs. When one list runs out the other goes on
    // alone, and when both do the corpus stays shorter than 32 MiB.
    while (corpus.size() < kInflateCorpusBytes && (t < texts.size() || p < programs.size())) {
        if (t < texts.size()) {
            std::vector<uint8_t> bytes = ReadBenchFile(texts[t++]);
            corpus.insert(corpus.end(), bytes.begin(), bytes.end());
        }
        // A program of 4 MiB (4,194,304 bytes) or more is read but not added, so one large binary
        // cannot fill the corpus; it still uses up one of the two turns.
        for (int k = 0; k < 2 && p < programs.size(); ++k) {
            std::vector<uint8_t> bytes = ReadBenchFile(programs[p++]);
            if (bytes.size() < (4 << 20))
                corpus.insert(corpus.end(), bytes.begin(), bytes.end());
        }
    }
    corpus.resize(std::min(corpus.size(), kInflateCorpusBytes));
    return corpus;
}

// Compresses the input in one go to a DEFLATE stream without header or checksum. Even empty input
// gives a non-empty stream, a final block without data, which lets callers use an empty stream as
// the mark of a case not yet made.
std::vector<uint8_t> RawDeflateLevel6(const std::vector<uint8_t>& input)
{
    z_stream z{};
    // Negative window bits ask zlib for raw DEFLATE, and 15 gives the 32 KiB window. InflateZlib
    // passes the same -15 to match.
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the parameters set by deflateInit2, so it comes after it. With that
    // much room the single Z_FINISH call below completes the stream.
    std::vector<uint8_t> out(deflateBound(&z, uLong(input.size())));
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = uInt(input.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// One decoding case: the plain bytes and their raw DEFLATE stream. An empty stream tells the
// Inflate benchmarks that the case could not be made, and they skip with an error.
struct InflateCase
{
    std::vector<uint8_t> input;
    std::vector<uint8_t> stream;
};

// zlib level 6 over the whole corpus.
const InflateCase& Level6Case()
{
    static InflateCase c;
    if (c.stream.empty()) {
        c.input = InflateCorpus();
        c.stream = RawDeflateLevel6(c.input);
    }
    return c;
}

// zopfli (one iteration: it takes minutes per megabyte otherwise) over the first 4 MiB, its
// zlib wrapping removed.
const InflateCase& ZopfliCase()
{
    static InflateCase c;
    // Here the input marks the attempt, not the stream: if zopfli is missing, the stream stays
    // empty and the command is not tried again by the next benchmark.
    if (c.input.empty()) {
        c.input.assign(InflateCorpus().begin(),
                       InflateCorpus().begin() + std::min<size_t>(InflateCorpus().size(), 4 << 20));
        // mkstemp replaces the X characters in place, so this must be a writable array; afterwards
        // it holds the real name.
        char path[] = "/tmp/inflate-bench-XXXXXX";
        int fd = mkstemp(path);
        if (fd >= 0) {
            FILE* file = fdopen(fd, "wb");
            fwrite(c.input.data(), 1, c.input.size(), file);
            fclose(file);
            std::string command =
                std::string("zopfli --i1 --zlib -c ") + path + " > " + path + ".z 2>/dev/null";
            if (std::system(command.c_str()) == 0) {
                // The zlib format puts 2 bytes before the raw stream and a 4-byte Adler-32 after
                // it. A result of 1000 bytes thus leaves 994, and one of 6 or fewer holds no
                // stream.
                std::vector<uint8_t> wrapped = ReadBenchFile(std::string(path) + ".z");
                if (wrapped.size() > 6)
                    c.stream.assign(wrapped.begin() + 2, wrapped.end() - 4);
            }
            std::remove(path);
            std::remove((std::string(path) + ".z").c_str());
        }
    }
    return c;
}

// The regular files of the folder whose names end with the suffix, sorted; with a sub-folder
// level, those of each sub-folder.
std::vector<std::string> BenchFilesIn(const std::string& folder, const std::string& suffix, bool oneLevelDown)
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string path = folder + "/" + entry->d_name;
            struct stat info
            {
            };
            if (stat(path.c_str(), &info) != 0)
                continue;
            // With oneLevelDown set, files lying directly in the folder are ignored; the inner
            // call passes false, so the search stops one level down. The length test ahead of
            // compare keeps its start position from wrapping below zero.
            if (oneLevelDown && S_ISDIR(info.st_mode)) {
                std::vector<std::string> inner = BenchFilesIn(path, suffix, false);
                files.insert(files.end(), inner.begin(), inner.end());
            } else if (!oneLevelDown && S_ISREG(info.st_mode) && path.size() >= suffix.size() &&
                       path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                files.push_back(path);
            }
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// 10 MiB of text (the packages' copyright files), programs and already-compressed bytes
// (the packages' gzip-compressed documents), a third of each, whole files taken in turn.
const InflateCase& MixedCase()
{
    static InflateCase c;
    if (!c.stream.empty())
        return c;
    const std::vector<std::string> kinds[3] = {BenchFilesIn("/usr/share/doc", "copyright", true),
                                               BenchFilesIn("/usr/bin", "", false),
                                               BenchFilesIn("/usr/share/doc", ".gz", true)};
    size_t next[3] = {};
    size_t taken[3] = {};
    bool added = true;
    // A third is 3,495,253 bytes, and three of them make 10,485,759, one less than
    // kMixedCorpusBytes. So the loop ends by a round that adds nothing, either because the thirds
    // are full or because the files ran out.
    while (c.input.size() < kMixedCorpusBytes && added) {
        added = false;
        for (int kind = 0; kind < 3; ++kind) {
            if (taken[kind] >= kMixedCorpusBytes / 3 || next[kind] >= kinds[kind].size())
                continue;
            std::vector<uint8_t> bytes = ReadBenchFile(kinds[kind][next[kind]++]);
            // Cuts a file to what is left of its kind's third. With 3,400,000 bytes taken, a file
            // of 200,000 gives only its first 95,253.
            bytes.resize(std::min(bytes.size(), kMixedCorpusBytes / 3 - taken[kind]));
            taken[kind] += bytes.size();
            c.input.insert(c.input.end(), bytes.begin(), bytes.end());
            added = true;
        }
    }
    c.stream = RawDeflateLevel6(c.input);
    return c;
}

// Copies the decoder's pieces into a buffer made beforehand, as zlib writes into its own.
class CopyingInflateNotifier final : public CLQUncompressNotifier
{
public:
    explicit CopyingInflateNotifier(std::vector<uint8_t>& out) : m_out(out) {}
    // A piece that does not fit is counted but not copied, so m_at ends above the buffer size and
    // InflateOurs reports wrong output.
    void OnOutput(const uint8_t* data, int32_t size, bool) override
    {
        if (size > 0 && m_at + size_t(size) <= m_out.size())
            std::memcpy(m_out.data() + m_at, data, size_t(size));
        m_at += size_t(size);
    }
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }
    size_t m_at = 0;

private:
    std::vector<uint8_t>& m_out;
};

// Times the "lzh" decoder on one case. The case, the output buffer and the codec are made before
// the loop, outside the timing. Inside it only the length and the codec state are checked; the
// bytes of the last pass are compared once at the end.
void InflateOurs(benchmark::State& state, const InflateCase& (*get)())
{
    const InflateCase& c = get();
    if (c.stream.empty()) {
        state.SkipWithError("no stream");
        return;
    }
    std::vector<uint8_t> out(c.input.size());
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lzh"));
    codec->SetBlockSize(32768);
    for (auto _ : state) {
        CopyingInflateNotifier notifier(out);
        codec->SetNotifier(&notifier);
        codec->DecompressAll(c.stream.data(), int32_t(c.stream.size()));
        if (notifier.m_at != c.input.size() || codec->GetState() != 0)
            state.SkipWithError("wrong output");
        benchmark::DoNotOptimize(out.data());
    }
    if (out != c.input)
        state.SkipWithError("other bytes");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.input.size()));
}

// The same measurement for zlib, with its setup and teardown inside the timed loop. The buffer is
// exactly the decoded size, so one Z_FINISH call has to reach Z_STREAM_END.
void InflateZlib(benchmark::State& state, const InflateCase& (*get)())
{
    const InflateCase& c = get();
    if (c.stream.empty()) {
        state.SkipWithError("no stream");
        return;
    }
    std::vector<uint8_t> out(c.input.size());
    for (auto _ : state) {
        z_stream z{};
        inflateInit2(&z, -15);
        z.next_in = const_cast<Bytef*>(c.stream.data());
        z.avail_in = uInt(c.stream.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END)
            state.SkipWithError("zlib failed");
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.input.size()));
}

#if defined(QXV_BENCH_LIBDEFLATE)
void InflateLibdeflate(benchmark::State& state, const InflateCase& (*get)())
{
    const InflateCase& c = get();
    if (c.stream.empty()) {
        state.SkipWithError("no stream");
        return;
    }
    std::vector<uint8_t> out(c.input.size());
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        size_t got = 0;
        if (libdeflate_deflate_decompress(d, c.stream.data(), c.stream.size(), out.data(), out.size(),
                                          &got) != LIBDEFLATE_SUCCESS)
            state.SkipWithError("libdeflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    libdeflate_free_decompressor(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.input.size()));
}
BENCHMARK_CAPTURE(InflateLibdeflate, level6, Level6Case)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateLibdeflate, zopfli, ZopfliCase)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateLibdeflate, mixed, MixedCase)->Unit(benchmark::kMillisecond)->MinTime(2);
#endif
// Registration passes the case function, not its result, so a corpus is built only when a
// benchmark that needs it runs. Rival decoders given the same function share one static case.
BENCHMARK_CAPTURE(InflateOurs, level6, Level6Case)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateZlib, level6, Level6Case)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateOurs, zopfli, ZopfliCase)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateZlib, zopfli, ZopfliCase)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateOurs, mixed, MixedCase)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(InflateZlib, mixed, MixedCase)->Unit(benchmark::kMillisecond)->MinTime(2);

// 64 MiB of the corpus (repeated): irregular bytes for the checksums.
const std::vector<uint8_t>& ChecksumData()
{
    static std::vector<uint8_t> data;
    if (data.empty()) {
        while (data.size() < kChecksumBytes)
            data.insert(data.end(), InflateCorpus().begin(), InflateCorpus().end());
        data.resize(kChecksumBytes);
    }
    return data;
}

// The flag picks CRC-32 or Adler-32. Their starting values differ, 0 and 1, and ChecksumZlib uses
// the same ones so that both sides compute the same checksum.
void ChecksumOurs(benchmark::State& state, bool crc)
{
    const std::vector<uint8_t>& data = ChecksumData();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc ? Crc32(0, data.data(), data.size())
                                     : Adler32(1, data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

void ChecksumZlib(benchmark::State& state, bool crc)
{
    const std::vector<uint8_t>& data = ChecksumData();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc ? crc32(0, data.data(), uInt(data.size()))
                                     : adler32(1, data.data(), uInt(data.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK_CAPTURE(ChecksumOurs, crc32, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksumZlib, crc32, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksumOurs, adler32, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksumZlib, adler32, false)->Unit(benchmark::kMillisecond);

// 1 MiB of the corpus: the brute-force compressor against zlib level 6, with the sizes.
void CompressLzh(benchmark::State& state)
{
    std::vector<uint8_t> input(InflateCorpus().begin(), InflateCorpus().begin() + (1 << 20));
    std::unique_ptr<CLQCompress> codec(CreateCompressor("lzh"));
    int32_t size = 0;
    for (auto _ : state) {
        // Reset starts the codec afresh, so creating it stays outside the timing. GetOutput leaves
        // the compressed length in size for the ratio after the loop.
        codec->Reset();
        codec->Write(input.data(), int32_t(input.size()));
        codec->Finish();
        codec->GetOutput(&size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
    // The ratio is against zlib's size, not the input's: 300,000 bytes where zlib needs 320,000
    // gives about 0.94, and below 1 means smaller than zlib.
    state.counters["ratio"] = double(size) / double(RawDeflateLevel6(input).size());
}
BENCHMARK(CompressLzh)->Unit(benchmark::kMillisecond)->Iterations(1);

void CompressZlibLevel6(benchmark::State& state)
{
    std::vector<uint8_t> input(InflateCorpus().begin(), InflateCorpus().begin() + (1 << 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(RawDeflateLevel6(input).size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}
BENCHMARK(CompressZlibLevel6)->Unit(benchmark::kMillisecond);

// A 100 MiB old GNU archive of 100 KiB entries, listed from memory.
void TarListing(benchmark::State& state)
{
    static std::vector<uint8_t> archive;
    // The library may call this function several times while settling the iteration count; the
    // static archive is built only by the first call.
    if (archive.empty()) {
        const size_t entrySize = 100 << 10;
        // Each entry takes 512 + 102,400 = 102,912 bytes, and the data is a whole 200 blocks, so
        // no padding is needed. The loop stops after 1,019 entries, spread over 37 folders: entry
        // 40 is "folder3/file40".
        for (int i = 0; archive.size() < (size_t(100) << 20); ++i) {
            std::vector<uint8_t> header(512, 0);
            std::string name = "folder" + std::to_string(i % 37) + "/file" + std::to_string(i);
            std::memcpy(header.data(), name.data(), name.size());
            // Numbers are octal text: 102,400 becomes "00000310000", 11 digits and a null, which
            // fill the 12-byte field.
            std::snprintf(reinterpret_cast<char*>(header.data()) + 124, 12, "%011o", unsigned(entrySize));
            std::snprintf(reinterpret_cast<char*>(header.data()) + 136, 12, "%011o", 1700000000u);
            header[156] = '0';
            std::memcpy(header.data() + 257, "ustar  ", 8);
            // The checksum is taken with its own field read as spaces, so this must follow the
            // other fields and precede the sum.
            std::memset(header.data() + 148, ' ', 8);
            int sum = 0;
            // The bytes are added as signed, but every header byte written here is ASCII, so an
            // unsigned sum would be the same.
            for (uint8_t b : header)
                sum += static_cast<int8_t>(b);
            // Writes six digits and a null; the eighth byte keeps its space, the usual layout of
            // this field.
            std::snprintf(reinterpret_cast<char*>(header.data()) + 148, 8, "%06o", unsigned(sum));
            archive.insert(archive.end(), header.begin(), header.end());
            archive.resize(archive.size() + entrySize, uint8_t(i));
        }
        archive.resize(archive.size() + 1024, 0);
    }
    // The stream is made once: the listing is timed, not the copy into it.
    RefPtr<CLQByteStream> stream =
        RefPtr<CLQByteStream>::Adopt(new CLQByteStream(archive.data(), int64_t(archive.size()), nullptr));
    for (auto _ : state) {
        // A reader is made, opened and released in each pass, so all three are timed along with
        // the listing.
        CUnarchiveTar* reader = CreateTarReader(archive.data(), int32_t(archive.size()));
        reader->Open(stream.Get(), 0);
        benchmark::DoNotOptimize(reader->GetRoot()->GetChildren().size());
        reader->Release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(archive.size()));
}
BENCHMARK(TarListing)->Unit(benchmark::kMillisecond);

} // namespace
