/*
 * Holds the JPEG reader to the output of outside tools. The suite writes seeded PPM sources once
 * into a folder of its own; a test turns one into a JPEG with a tool, sometimes edits its marker
 * segments in memory, and compares what the reader makes of it with djpeg's picture or an expected
 * refusal. Load goes through an image registry and yields a bitmap, while DecodeAnswer drives the
 * reader directly and yields Decode's answer. SetUp lends the shared platform an assembler for the
 * length of a test. Outputs have fixed names, so a file is read back before the next command
 * replaces it.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "platform_win32/services/CQXVAssembler.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/jpeg/CLQImageFileJpeg.h"
#include "resource/images/registry/CLQImageBytesView.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/TestFileSystem.h"

#include <gtest/gtest.h>

// The JPEG reader against the reference tools: files made by cjpeg from seeded smooth
// pictures with noise, decoded by djpeg with the float transform and replicated chroma.
// The platform's transform is fixed point (each sample within 1 of the exact one) and
// the colour conversion truncates where the tools' rounds, so a channel may be off by 4
// where a sample and a chroma term are both off the same way; on average 0.6 at most.

namespace {

namespace fs = std::filesystem;

struct RgbPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

class JpegCompareTest : public ::testing::Test
{
protected:
    // Runs once for the suite. The process id keeps test processes running at the same time out of
    // each other's files.
    static void SetUpTestSuite()
    {
        s_folder = fs::temp_directory_path() / ("qxv-jpeg-compare-" + std::to_string(::getpid()));
        fs::create_directories(s_folder);
        // Source only builds a path, so tests may ask just for these four sizes; another size
        // would name a file that does not exist.
        for (auto [width, height] : {std::pair{16, 16}, {20, 10}, {333, 217}, {1024, 768}})
            WriteSource(width, height);
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_folder, ignored);
    }
    // The shared platform gets a plain pointer to this fixture's member, so TearDown has to clear
    // it before the fixture is destroyed.
    void SetUp() override { SharedResourcePlatform().assembler = &m_assembler; }
    void TearDown() override { SharedResourcePlatform().assembler = nullptr; }

    static std::string Source(int width, int height)
    {
        return (s_folder / ("source-" + std::to_string(width) + "x" + std::to_string(height) + ".ppm"))
            .string();
    }
    static std::string Path(const std::string& name) { return (s_folder / name).string(); }

    // Smooth shading with seeded noise.
    static void WriteSource(int width, int height)
    {
        // mt19937 gives the same numbers with any standard library, and the plain % 24 below
        // avoids the library's distributions, whose results may differ. A size therefore yields
        // the same picture on each run; 16 x 16 is seeded with 512.
        std::mt19937 random(static_cast<uint32_t>(width * 31 + height));
        std::ofstream out(Source(width, height), std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Each channel mixes the two ramps differently. In a 16 x 16 picture at x = y
                    // = 8, red is 4080 / 48 + 6120 / 64 = 85 + 95 = 180, plus noise of 0 to 23.
                    // Towards the far corner the sum can pass 255, hence the clamp.
                    int value = (x * (c + 2) * 255) / (width * 3) + (y * (3 - c) * 255) / (height * 4) +
                                static_cast<int>(random() % 24);
                    out.put(static_cast<char>(std::clamp(value, 0, 255)));
                }
            }
        }
    }

    // A fatal assertion leaves only Run, not its caller; a test that must stop when a tool fails
    // needs ASSERT_NO_FATAL_FAILURE around the call. The redirection goes last so that it also
    // fits a command that already sends its output to a file.
    static void Run(const std::string& command)
    {
        ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
    }

    static std::vector<uint8_t> ReadFile(const std::string& path)
    {
        std::string text = ReadWholeFile(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // A PPM, or a PGM (djpeg's output for grey files) with each sample made red, green and blue.
    static RgbPicture ReadPpm(const std::string& path)
    {
        RgbPicture picture;
        std::ifstream in(path, std::ios::binary);
        std::string magic;
        int maximum = 0;
        in >> magic >> picture.width >> picture.height >> maximum;
        // Exactly one whitespace byte separates the maximum from the samples. Skipping more would
        // lose leading samples whose values look like blanks, such as 10 or 32.
        in.get();
        const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
        const size_t channels = magic == "P5" ? 1 : 3;
        std::vector<uint8_t> samples(pixels * channels);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
        picture.rgb.resize(pixels * 3);
        // For a grey file i / 3 repeats each sample: entries 0, 1 and 2 take sample 0, entries 3,
        // 4 and 5 take sample 1.
        for (size_t i = 0; i < pixels * 3; ++i)
            picture.rgb[i] = samples[channels == 1 ? i / 3 : i];
        return picture;
    }

    // What the reader answers for the file: Decode's result and the picture it keeps.
    static bool DecodeAnswer(const std::vector<uint8_t>& file)
    {
        RefPtr<CLQImageFileJpeg> prototype = MakeRef<CLQImageFileJpeg>();
        RefPtr<CLQImageBytesView> stream =
            MakeRef<CLQImageBytesView>(file.data(), static_cast<int64_t>(file.size()));
        IPAParser* fresh = nullptr;
        // A file that Probe turns down also counts as false, so a false answer does not tell which
        // of the two steps refused. On success the new reader comes back through fresh and is
        // adopted at once, so leaving the method releases it.
        if (!prototype->Probe(stream.Get(), &fresh))
            return false;
        RefPtr<IPAParser> reader = RefPtr<IPAParser>::Adopt(fresh);
        auto* jpeg = static_cast<CLQImageFileJpeg*>(fresh);
        int64_t consumed = 0;
        const bool answer = jpeg->Decode(stream.Get(), stream->GetSize(), &consumed, nullptr);
        jpeg->ReleaseImage();
        return answer;
    }

    static RefPtr<IGPBitmap> Load(const std::vector<uint8_t>& file)
    {
        // Built with NoReaders and given the JPEG reader alone, so that another reader cannot take
        // the file.
        RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
        registry->AddParser(new CLQImageFileJpeg, nullptr);
        return RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
    }

    static std::vector<uint32_t> Pixels(IGPBitmap* bitmap)
    {
        std::vector<uint32_t> pixels;
        for (int row = 0; row < bitmap->GetHeight(); ++row)
            for (int column = 0; column < bitmap->GetWidth(); ++column)
                pixels.push_back(bitmap->GetPixel(row, column));
        return pixels;
    }

    // cjpeg's file of the source with the options, and djpeg's decoding of it.
    static void MakeAndDecode(const std::string& source, const std::string& options,
                              std::vector<uint8_t>* file, RgbPicture* reference)
    {
        std::string jpeg = Path("made.jpg");
        std::string ppm = Path("made.ppm");
        Run("cjpeg " + options + " -outfile " + jpeg + " " + source);
        Run("djpeg -dct float -nosmooth -ppm -outfile " + ppm + " " + jpeg);
        *file = ReadFile(jpeg);
        *reference = ReadPpm(ppm);
    }

    static void ExpectNearReference(IGPBitmap* bitmap, const RgbPicture& reference)
    {
        ASSERT_EQ(bitmap->GetWidth(), reference.width);
        ASSERT_EQ(bitmap->GetHeight(), reference.height);
        int worst = 0;
        int64_t total = 0;
        size_t at = 0;
        for (int row = 0; row < reference.height; ++row) {
            for (int column = 0; column < reference.width; ++column) {
                uint32_t pixel = bitmap->GetPixel(row, column);
                ASSERT_EQ(pixel >> 24, 255u);
                for (int shift : {16, 8, 0}) {
                    int difference = std::abs(static_cast<int>(pixel >> shift & 255) - reference.rgb[at++]);
                    worst = std::max(worst, difference);
                    total += difference;
                }
            }
        }
        EXPECT_LE(worst, 4);
        // The mean is over channel samples, not pixels: a 20 x 10 picture has 600, so its
        // differences may add up to 360.
        EXPECT_LE(static_cast<double>(total) / static_cast<double>(reference.rgb.size()), 0.6);
    }

    // Every component identifier in the frame and scan headers replaced.
    static std::vector<uint8_t> WithIdentifiers(std::vector<uint8_t> file, const uint8_t* ids)
    {
        for (size_t i = 2; i + 4 < file.size(); ++i) {
            if (file[i] != 0xFF)
                continue;
            // In a baseline frame header the component count lies 9 bytes after the marker's
            // start, followed by entries of 3 bytes, identifier first. A scan names its components
            // by these identifiers, so both headers have to change together. ids needs an entry
            // for each component.
            if (file[i + 1] == 0xC0) {
                for (int k = 0; k < file[i + 9]; ++k)
                    file[i + 10 + 3 * static_cast<size_t>(k)] = ids[k];
            } else if (file[i + 1] == 0xDA) {
                for (int k = 0; k < file[i + 4]; ++k)
                    file[i + 5 + 2 * static_cast<size_t>(k)] = ids[k];
                break;
            }
        }
        return file;
    }

    // The file without its segments of the marker code before the scan.
    static std::vector<uint8_t> WithoutSegments(std::vector<uint8_t> file, uint8_t code)
    {
        size_t i = 2;
        while (i + 4 <= file.size() && file[i] == 0xFF && file[i + 1] != 0xDA) {
            // The stored length counts its own two bytes but not the marker's two: bytes 00 0E
            // mean 14, so the whole segment takes 16.
            const size_t length = 2 + (size_t{file[i + 2]} << 8 | file[i + 3]);
            // After an erase i stays put, because the next segment has moved to it; neighbouring
            // segments of the same code are thus removed too.
            if (file[i + 1] == code)
                file.erase(file.begin() + static_cast<std::ptrdiff_t>(i),
                           file.begin() + static_cast<std::ptrdiff_t>(i + length));
            else
                i += length;
        }
        return file;
    }

    // The file with a segment of the code and body first after its start marker.
    static std::vector<uint8_t> WithSegment(std::vector<uint8_t> file, uint8_t code, const std::string& body)
    {
        // The length is big-endian and includes its own two bytes: a body of 14 is written as 00
        // 10. It has 16 bits, so a body may be at most 65533 bytes long.
        std::vector<uint8_t> segment = {0xFF, code, static_cast<uint8_t>((body.size() + 2) >> 8),
                                        static_cast<uint8_t>(body.size() + 2)};
        segment.insert(segment.end(), body.begin(), body.end());
        file.insert(file.begin() + 2, segment.begin(), segment.end());
        return file;
    }

    static fs::path s_folder;
    CQXVAssembler m_assembler;
};

fs::path JpegCompareTest::s_folder;

// Nineteen option sets at four sizes make 76 files: four qualities by four chroma layouts, then
// two kinds of restart interval and optimised Huffman tables.
TEST_F(JpegCompareTest, CjpegFilesDecodeAsDjpegDecodesThem)
{
    const std::pair<int, int> sizes[] = {{16, 16}, {20, 10}, {333, 217}, {1024, 768}};
    std::vector<std::string> optionSets;
    for (int quality : {10, 50, 75, 95})
        for (const char* sample : {"1x1", "2x1", "1x2", "2x2"})
            optionSets.push_back("-baseline -quality " + std::to_string(quality) + " -sample " + sample);
    optionSets.push_back("-baseline -quality 75 -sample 2x2 -restart 1");
    // A plain number after -restart counts MCU rows, one with B counts MCUs: this puts a marker
    // after every second MCU, the line above after each MCU row.
    optionSets.push_back("-baseline -quality 75 -sample 2x1 -restart 2B");
    optionSets.push_back("-baseline -quality 85 -sample 2x2 -optimize");
    for (auto [width, height] : sizes) {
        for (const std::string& options : optionSets) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " " + options);
            std::vector<uint8_t> file;
            RgbPicture reference;
            // Stops the test when a tool fails; otherwise the loop would go on with an empty or
            // earlier file.
            ASSERT_NO_FATAL_FAILURE(MakeAndDecode(Source(width, height), options, &file, &reference));
            RefPtr<IGPBitmap> bitmap = Load(file);
            ASSERT_TRUE(bitmap);
            ExpectNearReference(bitmap.Get(), reference);
            if (width > 400)
                continue; // the identifiers do not depend on the size
            // The identifiers are only labels here: cjpeg wrote a JFIF header, which settles
            // YCbCr, so even 'R', 'G', 'B' must leave the pixels exactly as they were.
            const uint8_t fromZero[] = {0, 1, 2};
            const uint8_t letters[] = {'R', 'G', 'B'};
            std::vector<uint32_t> original = Pixels(bitmap.Get());
            for (const uint8_t* ids : {fromZero, letters}) {
                RefPtr<IGPBitmap> renumbered = Load(WithIdentifiers(file, ids));
                ASSERT_TRUE(renumbered);
                EXPECT_EQ(Pixels(renumbered.Get()), original) << "identifiers from " << int{ids[0]};
            }
        }
    }
}

// Files of R, G and B samples from cjpeg -rgb (an Adobe segment of transform 0, identifiers
// 'R', 'G', 'B', no JFIF header) and the same files with those marks changed, against djpeg's
// decoding of each: djpeg takes YCbCr under a JFIF header, else what an Adobe segment's
// transform says, else R, G and B from those identifiers.
TEST_F(JpegCompareTest, RgbFilesDecodeAsDjpegDecodesThem)
{
    using Edit = std::vector<uint8_t> (*)(const std::vector<uint8_t>&);
    struct Variant
    {
        const char* name;
        Edit edit;
    };
    // Edit is a plain function pointer, and a lambda converts to one only without captures. These
    // two constants are static so that the lambdas can use them uncaptured.
    static const uint8_t kNumbered[] = {1, 2, 3};
    // The length is given because the body holds zero bytes, at which a plain C string would end.
    static const std::string kJfif("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    const Variant variants[] = {
        {"as written", [](const std::vector<uint8_t>& file) { return file; }},
        {"identifiers R G B alone",
         [](const std::vector<uint8_t>& file) { return WithoutSegments(file, 0xEE); }},
        {"Adobe transform 0 over identifiers 1 2 3",
         [](const std::vector<uint8_t>& file) { return WithIdentifiers(file, kNumbered); }},
        {"identifiers 1 2 3 alone",
         [](const std::vector<uint8_t>& file) {
             return WithIdentifiers(WithoutSegments(file, 0xEE), kNumbered);
         }},
        {"Adobe transform 1",
         [](const std::vector<uint8_t>& file) {
             // The last of the 12 bytes is the transform, and 1 declares YCbCr. Samples written as
             // R, G and B are then converted as if they were YCbCr, by djpeg as well, so the
             // changed colours must still agree.
             return WithSegment(WithoutSegments(file, 0xEE), 0xEE, std::string("Adobe\0\x64\0\0\0\0\1", 12));
         }},
        {"JFIF header", [](const std::vector<uint8_t>& file) { return WithSegment(file, 0xE0, kJfif); }},
    };
    const std::string optionSets[] = {"-rgb -quality 90", "-rgb -quality 50 -restart 1", "-rgb -sample 2x2",
                                      "-rgb -sample 2x1 -optimize"};
    for (auto [width, height] : {std::pair{20, 10}, {333, 217}}) {
        for (const std::string& options : optionSets) {
            std::vector<uint8_t> written;
            RgbPicture unused;
            ASSERT_NO_FATAL_FAILURE(MakeAndDecode(Source(width, height), options, &written, &unused));
            for (const Variant& variant : variants) {
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " " + options + ", " +
                             variant.name);
                const std::vector<uint8_t> file = variant.edit(written);
                // The temporary stream is destroyed at the end of the statement, which flushes and
                // closes the file before djpeg opens it.
                std::ofstream(Path("variant.jpg"), std::ios::binary)
                    .write(reinterpret_cast<const char*>(file.data()),
                           static_cast<std::streamsize>(file.size()));
                Run("djpeg -dct float -nosmooth -ppm -outfile " + Path("variant.ppm") + " " +
                    Path("variant.jpg"));
                // Asked separately because Load returns a bitmap even for a file Decode refuses,
                // as the refusal test below shows.
                EXPECT_TRUE(DecodeAnswer(file));
                RefPtr<IGPBitmap> bitmap = Load(file);
                ASSERT_TRUE(bitmap);
                ExpectNearReference(bitmap.Get(), ReadPpm(Path("variant.ppm")));
            }
        }
    }
}

// Grey files from cjpeg and ImageMagick, one component at factors 1 x 1 or 2 x 2 (a lone
// component's MCU is one block either way), against djpeg's decoding.
TEST_F(JpegCompareTest, GreyFilesDecodeAsDjpegDecodesThem)
{
    struct Case
    {
        const char* command; // writes made.jpg from the source
        int width, height;
    };
    const Case cases[] = {
        {"cjpeg -grayscale -quality 75", 333, 217},
        {"cjpeg -grayscale -baseline -quality 10", 20, 10},
        {"cjpeg -grayscale -quality 95 -restart 1", 333, 217},
        {"cjpeg -grayscale -quality 90 -optimize", 1024, 768},
        {"cjpeg -grayscale -sample 2x2", 333, 217},
        {"convert -colorspace Gray", 333, 217},
        {"convert -colorspace Gray -sampling-factor 2x2 -quality 60", 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const std::string source = Source(c.width, c.height);
        const std::string jpeg = Path("made.jpg");
        // cjpeg takes its options before the source, whereas ImageMagick applies operations to
        // pictures already read. So the first 7 characters, "convert", are replaced by "convert"
        // and the source: "convert -colorspace Gray" becomes "convert source-333x217.ppm
        // -colorspace Gray made.jpg", folders left out.
        if (std::string(c.command).rfind("cjpeg", 0) == 0)
            Run(std::string(c.command) + " -outfile " + jpeg + " " + source);
        else
            Run(std::string(c.command).replace(0, 7, "convert " + source) + " " + jpeg);
        // With -pnm djpeg writes P5 for a grey file, which ReadPpm widens to three equal channels
        // for the common comparison.
        Run("djpeg -dct float -nosmooth -pnm -outfile " + Path("made.pgm") + " " + jpeg);
        const std::vector<uint8_t> file = ReadFile(jpeg);
        const RgbPicture reference = ReadPpm(Path("made.pgm"));
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(DecodeAnswer(file));
        RefPtr<IGPBitmap> bitmap = Load(file);
        ASSERT_TRUE(bitmap);
        ExpectNearReference(bitmap.Get(), reference);
    }
}

// Files whose layout has no pixel path: Decode answers false and the picture is empty.
TEST_F(JpegCompareTest, FilesWithoutAPixelPathAreRefused)
{
    const std::string source = Source(333, 217);
    // Each line of the script is one scan with one component, so the three components are not
    // interleaved.
    std::ofstream(Path("separate.scans")) << "0;\n1;\n2;\n";
    Run("convert " + source + " -colorspace CMYK " + Path("cmyk.jpg"));
    // The same four components marked YCCK in the Adobe segment (its transform byte 2).
    std::vector<uint8_t> ycck = ReadFile(Path("cmyk.jpg"));
    bool adobe = false;
    // With the marker at i, the length is at i + 2, the name at i + 4 to i + 8 and the transform
    // at i + 15; the bound keeps that last byte inside the file.
    for (size_t i = 2; i + 16 < ycck.size() && !adobe; ++i) {
        if (ycck[i] == 0xFF && ycck[i + 1] == 0xEE &&
            std::equal(ycck.begin() + static_cast<std::ptrdiff_t>(i + 4),
                       ycck.begin() + static_cast<std::ptrdiff_t>(i + 9), "Adobe")) {
            ycck[i + 15] = 2;
            adobe = true;
        }
    }
    ASSERT_TRUE(adobe) << "ImageMagick's CMYK file should carry an Adobe segment";
    struct Case
    {
        const char* name;
        std::string command; // writes the file; empty for a file made above
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases = {
        {"progressive", "cjpeg -progressive -outfile " + Path("other.jpg") + " " + source, {}},
        {"arithmetic", "cjpeg -arithmetic -outfile " + Path("other.jpg") + " " + source, {}},
        {"one scan per component",
         "cjpeg -scans " + Path("separate.scans") + " -outfile " + Path("other.jpg") + " " + source,
         {}},
        {"grey progressive",
         "cjpeg -grayscale -progressive -outfile " + Path("other.jpg") + " " + source,
         {}},
        // Tables too coarse for 8 bits: 16-bit tables in an extended sequential frame.
        {"grey extended", "cjpeg -grayscale -quality 10 -outfile " + Path("other.jpg") + " " + source, {}},
        {"CMYK", "", ReadFile(Path("cmyk.jpg"))},
        {"YCCK", "", ycck},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The commands write the same other.jpg, so it is read back right after its own command.
        // The two four-component files were made above and keep their bytes.
        if (!c.command.empty()) {
            Run(c.command);
            c.file = ReadFile(Path("other.jpg"));
        }
        // Keeps a refusal from being credited to an empty or cut-off file.
        ASSERT_GT(c.file.size(), 100u);
        EXPECT_FALSE(DecodeAnswer(c.file));
        RefPtr<IGPBitmap> bitmap = Load(c.file);
        // A refused file still yields a bitmap object, but one of size 0 x 0 without pixel memory.
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), 0);
        EXPECT_EQ(bitmap->GetHeight(), 0);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
    }
}

TEST_F(JpegCompareTest, RestartMarkersThatSkipANumberStopTheDecodeThere)
{
    // A marker after every MCU row of 16 pixels; the fifth marker (after row 5) is bumped.
    Run("cjpeg -baseline -sample 2x2 -restart 1 -outfile " + Path("restart.jpg") + " " + Source(333, 217));
    std::vector<uint8_t> file = ReadFile(Path("restart.jpg"));
    RefPtr<IGPBitmap> whole = Load(file);
    size_t scan = 0;
    for (size_t i = 2; i + 1 < file.size() && scan == 0; ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA)
            scan = i;
    int seen = 0;
    for (size_t i = scan + 2; i + 1 < file.size(); ++i) {
        // In coded data a 0xFF byte is followed by a stuffed 0, so 0xFF with 0xD0 to 0xD7 is a
        // real restart marker. ++seen stands last in the condition and so counts only those.
        if (file[i] == 0xFF && file[i + 1] >= 0xD0 && file[i + 1] <= 0xD7 && ++seen == 5) {
            // Restart markers cycle through 0xD0 to 0xD7, so the fifth is 0xD4 and becomes 0xD5; &
            // 7 would carry 0xD7 round to 0xD0.
            file[i + 1] = static_cast<uint8_t>(0xD0 + ((file[i + 1] - 0xD0 + 1) & 7));
            break;
        }
    }
    ASSERT_EQ(seen, 5);
    RefPtr<IGPBitmap> cut = Load(file);
    ASSERT_EQ(cut->GetHeight(), 217);
    std::vector<uint32_t> expected = Pixels(whole.Get());
    std::vector<uint32_t> got = Pixels(cut.Get());
    // Five MCU rows of 16 lines are 80 lines, 333 * 80 = 26640 pixels, which must match the
    // unchanged file's. Below them the bitmap keeps its full size but is opaque black.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], i < 333u * 5 * 16 ? expected[i] : 0xFF000000u) << "row " << i / 333;
}

TEST_F(JpegCompareTest, MarkerTextsAgreeWithTheTools)
{
    Run("cjpeg -restart 16B -outfile " + Path("plain.jpg") + " " + Source(20, 10));
    Run("wrjpgcom -comment 'a comment, written by the tool' " + Path("plain.jpg") + " > " +
        Path("commented.jpg"));
    Run("rdjpgcom " + Path("commented.jpg") + " > " + Path("comment.txt"));
    Run("convert " + Source(20, 10) + " -units PixelsPerInch -density 72 " + Path("dpi.jpg"));
    std::string comment = ReadWholeFile(Path("comment.txt"));
    // rdjpgcom ends the comment with a newline that is not part of the marker's text.
    while (!comment.empty() && comment.back() == '\n')
        comment.pop_back();
    struct Case
    {
        std::string file;
        int code;
        std::string expected;
        // True compares the entire text; false looks for the expected line anywhere in it, as the
        // 0xE0 text holds more than one line.
        bool whole;
    };
    const Case cases[] = {
        {"commented.jpg", 0xFE, comment, true},
        {"commented.jpg", 0xDD, "Restart Interval = 16\r\n", true},
        {"dpi.jpg", 0xE0, "X's density = 72\r\n", false},
        {"dpi.jpg", 0xE0, "density unit = point num/inch\r\n", false},
    };
    EXPECT_EQ(comment, "a comment, written by the tool");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.code));
        std::vector<uint8_t> file = ReadFile(Path(c.file));
        RefPtr<CLQImageFileJpeg> prototype = MakeRef<CLQImageFileJpeg>();
        RefPtr<CLQImageBytesView> stream =
            MakeRef<CLQImageBytesView>(file.data(), static_cast<int64_t>(file.size()));
        IPAParser* fresh = nullptr;
        ASSERT_TRUE(prototype->Probe(stream.Get(), &fresh));
        RefPtr<IPAParser> reader = RefPtr<IPAParser>::Adopt(fresh);
        auto* jpeg = static_cast<CLQImageFileJpeg*>(fresh);
        int64_t consumed = 0;
        jpeg->Decode(stream.Get(), stream->GetSize(), &consumed, nullptr);
        // Fetched between Decode and ReleaseImage into a string of its own, so the comparisons
        // below do not depend on the reader's state.
        std::string text = jpeg->GetMarkerText(c.code);
        jpeg->ReleaseImage();
        if (c.whole)
            EXPECT_EQ(text, c.expected);
        else
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

} // namespace
