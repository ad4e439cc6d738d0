/*
 * Checks the tar reader, and the zlib reader that finds a tar inside its stream, against archives
 * written by GNU tar. The fixtures build a tree in a temporary folder, shell commands archive it,
 * and the readers open the result from memory. Listings are compared with those of Python's
 * tarfile or `tar -tvf`, and extracted trees with the files on disk or the output of `tar -xO`.
 * Both sides are brought to sorted text lines of the same form, so order does not matter. Commands
 * run through the shell, so tar, pigz, python3 and the usual Unix tools must be installed.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/TestDiskFile.h"
#include "resource/support/TestFileSystem.h"
#include "resource/support/TestFolderStream.h"

#include <gtest/gtest.h>

namespace {

// Collects the command's standard output, zero bytes included. The exit status is dropped and a
// pipe that fails to open gives empty text, so callers that need proof of success compare the text
// with something known.
std::string RunForText(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::vector<uint8_t> ReadArchiveFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which then goes on to the probe.
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// "kind path size mtime" lines, sorted, as python's tarfile module and the reader give them.
void DescribeArchiveTree(const CArchiveEntry& entry, const std::string& prefix,
                         std::vector<std::string>& lines)
{
    for (const std::unique_ptr<CArchiveEntry>& child : entry.GetChildren()) {
        std::string path = prefix + child->name;
        // Whatever is not a folder is marked "f ", so this form suits trees without symbolic
        // links; DescribeTypedTree tells them apart.
        lines.push_back((child->kind == CArchiveEntry::kFolder ? "d " : "f ") + path + " " +
                        std::to_string(child->size) + " " + std::to_string(child->unixSeconds));
        DescribeArchiveTree(*child, path + "/", lines);
    }
}

// The lines are compared by bytes. Taking the vector by value leaves the caller's order as it was.
std::string SortedLines(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// "kind path size mtime" lines of a real folder's tree, sorted, paths relative to it, and
// every file's bytes by path.
struct DiskTree
{
    std::string lines;
    std::map<std::string, std::string> bytes;
};

// Folders get size 0, as they have in a tar listing, because their content stays empty. The keys
// of the byte map are the same relative paths as in the lines. The root itself is not among the
// items, so its own time has to be compared apart.
DiskTree ReadDiskTree(const std::string& root)
{
    DiskTree tree;
    std::vector<std::string> lines;
    std::error_code failed;
    // With the error code, a root that does not exist gives no items instead of an exception, and
    // the tree comes out empty.
    for (const auto& item : std::filesystem::recursive_directory_iterator(root, failed)) {
        const std::string path = item.path().generic_string();
        const std::string relative = std::filesystem::path(path).lexically_relative(root).generic_string();
        const bool folder = item.is_directory();
        std::string content;
        if (!folder) {
            std::ifstream file(path, std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            tree.bytes[relative] = content;
        }
        lines.push_back((folder ? "d " : "f ") + relative + " " + std::to_string(content.size()) + " " +
                        std::to_string(RealWriteSeconds(path)));
    }
    tree.lines = SortedLines(lines);
    return tree;
}

// The extracted tree equals the source: the same entries, bytes and last write times, its
// top folder's time included.
void ExpectSameTree(const std::string& source, const std::string& extracted)
{
    const DiskTree expected = ReadDiskTree(source);
    const DiskTree actual = ReadDiskTree(extracted);
    EXPECT_EQ(actual.lines, expected.lines);
    // Compared as a plain truth value, so a mismatch does not print whole binary files; the sizes
    // in the lines above give the first hint.
    EXPECT_TRUE(actual.bytes == expected.bytes);
    EXPECT_EQ(RealWriteSeconds(extracted), RealWriteSeconds(source));
}

// The stream is given a pointer into the vector. Each caller keeps the vector in a local declared
// before the stream, so the bytes outlive it.
RefPtr<CLQByteStream> MemoryStreamOver(const std::vector<uint8_t>& bytes)
{
    return RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
}

// The plain tar reader of the archive, listed; null when the probe refuses it.
RefPtr<CUnarchiveTar> OpenPlainTar(CLQByteStream* stream)
{
    // The object that probes is not the one that reads: an accepting Probe hands a new reader out
    // through its second argument, and the caller owns it. That reader is empty until Open lists
    // the archive.
    RefPtr<CUnarchiveTar> prober = RefPtr<CUnarchiveTar>::Adopt(new CUnarchiveTar(0));
    IPAParser* fresh = nullptr;
    if (!prober->Probe(stream, &fresh))
        return nullptr;
    RefPtr<CUnarchiveTar> reader = RefPtr<CUnarchiveTar>::Adopt(static_cast<CUnarchiveTar*>(fresh));
    reader->Open(stream, 0);
    return reader;
}

// The zlib reader of the stream, with the tar archive inside it listed; null when the
// probe refuses it.
RefPtr<CUncompressZlib> OpenZlibTar(CLQByteStream* stream)
{
    RefPtr<CUncompressZlib> prober = RefPtr<CUncompressZlib>::Adopt(new CUncompressZlib(0, false));
    IPAParser* fresh = nullptr;
    if (!prober->Probe(stream, &fresh))
        return nullptr;
    RefPtr<CUncompressZlib> reader = RefPtr<CUncompressZlib>::Adopt(static_cast<CUncompressZlib*>(fresh));
    // Parse gives back the reader itself with a reference of its own, as the zlib listing test
    // shows. Adopting the result drops that reference at the end of the function, while `reader`
    // keeps the object alive.
    RefPtr<IQXVObject> parsed = RefPtr<IQXVObject>::Adopt(reader->Parse(stream, 0, 1, 0));
    return reader;
}

// Goes down one level for each name. Once a name is missing the result stays null through the rest
// of the path, so a caller needs a single check at the end.
CArchiveEntry* FindArchiveEntry(CArchiveEntry* root, std::initializer_list<const char*> path)
{
    CArchiveEntry* entry = root;
    for (const char* name : path)
        entry = entry != nullptr ? entry->FindChild(name) : nullptr;
    return entry;
}

class TarAgainstGnuTar : public testing::Test
{
protected:
    void SetUp() override
    {
        // The readers take entry times through the platform.
        SharedResourcePlatform();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // string literal.
        char folder[] = "/tmp/tar-tree-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        // Makes seven entries: the top folder, two folders below it and four files of 0, 513,
        // 70000 and 5 bytes, so data ends both on and inside a block. The touch commands come last
        // because creating a file changes its folder's time. The steps are joined by &&, so one
        // failure fails the whole SetUp.
        std::string script =
            "cd " + m_folder + " && mkdir -p tree/nested/deeper && : > tree/empty && " +
            "head -c 513 /dev/urandom > tree/nested/odd && head -c 70000 /bin/ls > " +
            "tree/nested/deeper/program && echo text > tree/note.txt && " +
            "touch -d '2021-03-04 05:06:07' tree/empty tree/nested/odd && " +
            "touch -d '2019-01-02 03:04:05' tree/nested/deeper/program tree/note.txt tree/nested " +
            "tree/nested/deeper tree";
        ASSERT_EQ(std::system(script.c_str()), 0);
    }
    // When SetUp stopped before m_folder was set, the command names no path and removes nothing.
    void TearDown() override { std::system(("rm -rf " + m_folder).c_str()); }

    // Gives lines in the form of DescribeArchiveTree: the slash after folder names is cut off and
    // fractions of seconds are dropped. The order made by `sort` has to agree with the byte order
    // of SortedLines. The archive path stands unquoted in the command, so it must not contain
    // blanks.
    std::string PythonListing(const std::string& archive)
    {
        return RunForText(
            "python3 -c \"import tarfile,sys\n"
            "for m in tarfile.open(sys.argv[1]):\n"
            " print(('d ' if m.isdir() else 'f ') + m.name.rstrip('/') + ' ' + str(m.size) + ' ' + "
            "str(int(m.mtime)))\" " +
            archive + " | sort");
    }

    // Runs a shell command in the temporary folder.
    int RunHere(const std::string& command)
    {
        // Returns the status from std::system, 0 for success. In a pipeline the shell reports the
        // last command's status, so for "tar ... | pigz -z" that is the status of pigz.
        return std::system(("cd " + m_folder + " && " + command).c_str());
    }

    std::string m_folder;
};

TEST_F(TarAgainstGnuTar, ListingsEqualTarfiles)
{
    for (const char* format : {"gnu", "oldgnu", "posix", "ustar", "v7"}) {
        SCOPED_TRACE(format);
        std::string archive = m_folder + "/tree-" + format + ".tar";
        ASSERT_EQ(
            std::system(
                ("cd " + m_folder + " && tar --format=" + format + " -cf " + archive + " tree").c_str()),
            0);
        std::vector<uint8_t> bytes = ReadArchiveFile(archive);
        RefPtr<CLQByteStream> stream =
            RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
        CUnarchiveTar* prober = new CUnarchiveTar(0);
        IPAParser* fresh = nullptr;
        ASSERT_TRUE(prober->Probe(stream.Get(), &fresh));
        prober->Release();
        auto* reader = static_cast<CUnarchiveTar*>(fresh);
        reader->Open(stream.Get(), 0);
        std::vector<std::string> lines;
        DescribeArchiveTree(*reader->GetRoot(), "", lines);
        reader->Release();
        // The seven entries made in SetUp. The fixed count also keeps two empty listings from
        // passing as equal, since a failed Python call gives empty text.
        EXPECT_EQ(lines.size(), 7u);
        EXPECT_EQ(SortedLines(lines), PythonListing(archive));
    }
}

TEST_F(TarAgainstGnuTar, ZlibWrappedArchiveListsThroughTheZlibReader)
{
    std::string archive = m_folder + "/tree.tar.zz";
    ASSERT_EQ(
        std::system(("cd " + m_folder + " && tar --format=gnu -cf - tree | pigz -z > " + archive).c_str()),
        0);
    std::vector<uint8_t> bytes = ReadArchiveFile(archive);
    RefPtr<CLQByteStream> stream =
        RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
    CUncompressZlib* prober = new CUncompressZlib(0, false);
    IPAParser* fresh = nullptr;
    ASSERT_TRUE(prober->Probe(stream.Get(), &fresh));
    prober->Release();
    auto* reader = static_cast<CUncompressZlib*>(fresh);
    // The result is the reader itself, but it carries one more reference. That is why `parsed` and
    // `reader` are both released at the end, although they are the same object.
    IQXVObject* parsed = reader->Parse(stream.Get(), 0, 1, 0);
    EXPECT_EQ(parsed, static_cast<IQXVObject*>(reader));
    EXPECT_TRUE(reader->IsTarArchive());
    EXPECT_FALSE(reader->HasError());
    std::vector<std::string> lines;
    DescribeArchiveTree(*reader->GetRoot(), "", lines);
    // tarfile does not open a bare zlib stream by itself, so the listing to compare with comes
    // from an uncompressed archive of the same, unchanged tree.
    std::string plain = m_folder + "/plain.tar";
    ASSERT_EQ(std::system(("cd " + m_folder + " && tar --format=gnu -cf " + plain + " tree").c_str()), 0);
    EXPECT_EQ(SortedLines(lines), PythonListing(plain));
    parsed->Release();
    reader->Release();
}

// GNU tar's trees, plain and as a zlib stream, come out byte for byte with their times:
// wholly, and one folder alone.
TEST_F(TarAgainstGnuTar, ExtractionGivesTheTreeBackWithItsTimes)
{
    struct ArchiveCase
    {
        const char* label;
        const char* command; // writes the archive to the standard output
        bool zlib;
    };
    const ArchiveCase cases[] = {
        {"gnu", "tar --format=gnu -cf - tree", false},
        {"oldgnu", "tar --format=oldgnu -cf - tree", false},
        {"posix", "tar --format=posix -cf - tree", false},
        {"ustar", "tar --format=ustar -cf - tree", false},
        {"posix through pigz -z", "tar --format=posix -cf - tree | pigz -z", true},
        {"gnu through pigz -z", "tar --format=gnu -cf - tree | pigz -z", true},
        {"oldgnu through pigz -z -11", "tar --format=oldgnu -cf - tree | pigz -z -11", true},
    };
    int made = 0;
    for (const ArchiveCase& archiveCase : cases) {
        SCOPED_TRACE(archiveCase.label);
        // The number keeps the archives and the folders extracted from them apart, so no case
        // finds files left by an earlier one.
        const std::string archive = m_folder + "/archive" + std::to_string(++made);
        ASSERT_EQ(RunHere(std::string(archiveCase.command) + " > " + archive), 0);
        const std::vector<uint8_t> bytes = ReadArchiveFile(archive);
        RefPtr<CLQByteStream> stream = MemoryStreamOver(bytes);
        // The common base class lets one set of checks run on both readers.
        RefPtr<CUncompressBase> reader;
        if (archiveCase.zlib)
            reader = OpenZlibTar(stream.Get());
        else
            reader = OpenPlainTar(stream.Get());
        ASSERT_TRUE(reader);

        const std::string whole = archive + "-whole";
        RefPtr<TestFolderStream> target = MakeRef<TestFolderStream>(whole, "wb");
        EXPECT_TRUE(reader->ExtractAll(target.Get()));
        ExpectSameTree(m_folder + "/tree", whole + "/tree");

        const std::string part = archive + "-nested";
        RefPtr<TestFolderStream> partTarget = MakeRef<TestFolderStream>(part, "wb");
        // A single entry is extracted under its own name directly below the target, without its
        // parents: the folder lands in part/nested and not in part/tree/nested.
        CArchiveEntry* nested = FindArchiveEntry(reader->GetRoot(), {"tree", "nested"});
        ASSERT_NE(nested, nullptr);
        EXPECT_TRUE(reader->Extract(nested, partTarget.Get()));
        ExpectSameTree(m_folder + "/tree/nested", part + "/nested");
        CArchiveEntry* odd = FindArchiveEntry(reader->GetRoot(), {"tree", "nested", "odd"});
        ASSERT_NE(odd, nullptr);
        EXPECT_TRUE(reader->Extract(odd, partTarget.Get()));
        // Extracting the file again puts a second copy at the top of the target, beside the one
        // inside "nested". A missing "odd" would read as an empty string here and differ from the
        // 513 bytes of the source.
        EXPECT_EQ(ReadDiskTree(part).bytes["odd"], ReadDiskTree(m_folder + "/tree").bytes["nested/odd"]);
        EXPECT_EQ(RealWriteSeconds(part + "/odd"), RealWriteSeconds(m_folder + "/tree/nested/odd"));
    }
}

// A real archive naming "..", absolute and drive paths: those entries are skipped and
// nothing is made outside the target; "a/./b" is a/b.
TEST_F(TarAgainstGnuTar, UnsafePathsCreateNothingOutsideTheTarget)
{
    const std::string base = m_folder + "/unsafe";
    // The -P option makes tar keep a leading slash and "..", which it would otherwise strip, and
    // --transform turns the harmless name "abs" into an absolute path below unsafe/outside. The
    // real files stay inside the temporary folder, so a reader that followed these names would
    // write there as well.
    ASSERT_EQ(RunHere("mkdir -p unsafe/src/work/a unsafe/src/work/C: unsafe/out && cd unsafe/src/work && "
                      "echo up > ../x && echo absolute > abs && echo drive > C:/x && echo inside > a/b && "
                      "tar --format=gnu -P --transform='s|^abs$|" +
                      base +
                      "/outside/abs|' -cf ../unsafe.tar ../x abs C:/x a/./b 2>/dev/null && "
                      "pigz -z -c ../unsafe.tar > ../unsafe.tar.zz"),
              0);
    // Makes sure that the archive really holds the four names; had tar cleaned them up, the checks
    // below would prove nothing.
    ASSERT_EQ(RunForText("tar -tf " + base + "/src/unsafe.tar 2>/dev/null"),
              "../x\n" + base + "/outside/abs\nC:/x\na/./b\n");
    for (const char* name : {"unsafe.tar", "unsafe.tar.zz"}) {
        SCOPED_TRACE(name);
        // Clears what the previous archive left, so that each round sees its own files alone.
        std::filesystem::remove_all(base + "/out");
        const std::vector<uint8_t> bytes = ReadArchiveFile(base + "/src/" + name);
        RefPtr<CLQByteStream> stream = MemoryStreamOver(bytes);
        const bool zlib = std::string(name).ends_with(".zz");
        RefPtr<CUncompressBase> reader;
        if (zlib)
            reader = OpenZlibTar(stream.Get());
        else
            reader = OpenPlainTar(stream.Get());
        ASSERT_TRUE(reader);
        std::vector<std::string> listing;
        DescribeArchiveTree(*reader->GetRoot(), "", listing);
        // No header describes the folder "a", which exists because of a/./b, so its time is 0. The
        // file's 7 bytes are "inside" and the newline.
        EXPECT_EQ(
            SortedLines(listing),
            SortedLines({"d a 0 0", "f a/b 7 " + std::to_string(RealWriteSeconds(base + "/src/work/a/b"))}));
        RefPtr<TestFolderStream> target = MakeRef<TestFolderStream>(base + "/out/target", "wb");
        reader->ExtractAll(target.Get());
        EXPECT_EQ(ReadDiskTree(base + "/out").bytes,
                  (std::map<std::string, std::string>{{"target/a/b", "inside\n"}}));
        // The byte map holds files alone, so this listing is needed to show that no stray folder
        // was made either, such as one named "C:".
        EXPECT_EQ(RunForText("cd " + base + "/out && find . | sort"),
                  ".\n./target\n./target/a\n./target/a/b\n");
        EXPECT_FALSE(std::filesystem::exists(base + "/outside"));
        // The source side must be unchanged too. It still has the files made above and the two
        // archives, and nothing else.
        EXPECT_EQ(RunForText("cd " + base + "/src && find . | sort"),
                  ".\n./unsafe.tar\n./unsafe.tar.zz\n./work\n./work/C:\n./work/C:/x\n./work/a\n"
                  "./work/a/b\n./work/abs\n./x\n");
    }
}

// "type size seconds path[ -> target]" lines, sorted, of the reader's tree: "-" a file, "d"
// a folder, "l" a symbolic link.
void DescribeTypedTree(const CArchiveEntry& entry, const std::string& prefix, std::vector<std::string>& lines)
{
    for (const std::unique_ptr<CArchiveEntry>& child : entry.GetChildren()) {
        const std::string path = prefix + child->name;
        const char* type = child->kind == CArchiveEntry::kFolder         ? "d "
                           : child->kind == CArchiveEntry::kSymbolicLink ? "l "
                                                                         : "- ";
        // The size stands before the path, in the order tar prints them. A link's target is added
        // as " -> target", again as tar writes it, so symbolic links need no conversion on the
        // other side.
        std::string line =
            type + std::to_string(child->size) + " " + std::to_string(child->unixSeconds) + " " + path;
        if (child->kind == CArchiveEntry::kSymbolicLink)
            line += " -> " + child->linkTarget;
        lines.push_back(line);
        DescribeTypedTree(*child, path + "/", lines);
    }
}

// The same lines from `tar -tvf`: a hard link is the file it names, with that file's size.
std::string GnuTarTypedListing(const std::string& archive)
{
    // UTC here goes with timegm below, so the seconds do not depend on the machine's time zone.
    // Full times are needed because tar's usual listing stops at minutes.
    const std::string text = RunForText("TZ=UTC0 tar --full-time -tvf " + archive);
    std::vector<std::string> lines;
    std::map<std::string, std::string> sizes;
    std::vector<std::pair<std::string, std::string>> hardLinks; // line start, target
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        char perms[16] = {};
        char owner[64] = {};
        long long size = 0;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
        // Nine values are needed. %n stores how many characters were read and is not counted in
        // the result, so `used` marks where the rest of the line starts. For example "-rw-r--r--
        // u/g 6 2020-02-03 04:05:06 links/d/f" becomes "- 6 1580702706 links/d/f". Lines of any
        // other form are skipped.
        if (std::sscanf(line.c_str(), "%15s %63s %lld %d-%d-%d %d:%d:%d%n", perms, owner, &size, &year,
                        &month, &day, &hour, &minute, &second, &used) < 9 ||
            used == 0)
            continue;
        // POSIX archives keep fractions of seconds, which the reader drops; tar pads the
        // times without one to the same width.
        while (size_t(used) < line.size() && (line[size_t(used)] == '.' || std::isdigit(line[size_t(used)])))
            ++used;
        while (size_t(used) < line.size() && line[size_t(used)] == ' ')
            ++used;
        tm when{};
        when.tm_year = year - 1900;
        when.tm_mon = month - 1;
        when.tm_mday = day;
        when.tm_hour = hour;
        when.tm_min = minute;
        when.tm_sec = second;
        const std::string seconds = std::to_string(timegm(&when));
        std::string rest = line.substr(size_t(used));
        if (perms[0] == 'h') {
            // The text is "name link to target", and the separator is 9 characters long, hence the
            // 9. Such lines wait until the loop has ended, because their size has to come from the
            // target's line.
            const size_t link = rest.find(" link to ");
            hardLinks.emplace_back(seconds + " " + rest.substr(0, link), rest.substr(link + 9));
            continue;
        }
        // tar prints a slash after a folder's name, while the reader's tree has none.
        if (perms[0] == 'd' && !rest.empty() && rest.back() == '/')
            rest.pop_back();
        const std::string type = perms[0] == 'd' ? "d " : perms[0] == 'l' ? "l " : "- ";
        // Keyed by the path as printed, which for a regular file is also how a hard link names its
        // target.
        sizes[rest] = std::to_string(size);
        lines.push_back(type + std::to_string(size) + " " + seconds + " " + rest);
    }
    // The size is the target's, which is what the reader is expected to show for a hard link. An
    // unknown target would leave the size empty, and the line would then match nothing.
    for (const auto& [start, target] : hardLinks)
        lines.push_back("- " + sizes[target] + " " + start);
    return SortedLines(lines);
}

// Each extracted file holds what `tar -xO` gives; the two names of the hard-linked file both
// hold its bytes, though tar gives none for the name stored as a link.
void ExpectGnuTarBytes(const std::string& archive, const DiskTree& extracted)
{
    // Which of the two names is stored as the link depends on the order in which tar read the
    // folder. One command gives "hello" and the other nothing, so the two outputs joined are the
    // file's bytes in either case.
    const std::string linkedBytes =
        RunForText("tar -xOf " + archive + " links/hard") + RunForText("tar -xOf " + archive + " links/d/f");
    ASSERT_EQ(linkedBytes, "hello\n");
    for (const auto& [path, content] : extracted.bytes) {
        SCOPED_TRACE(path);
        if (path == "links/hard" || path == "links/d/f")
            EXPECT_EQ(content, linkedBytes);
        else
            EXPECT_EQ(content, RunForText("tar -xOf " + archive + " '" + path + "'"));
    }
    // The loop looks at the files that were extracted and would not notice a missing one. Each
    // count is 0 or 1, so a sum of 2 means that both names exist.
    EXPECT_EQ(extracted.bytes.count("links/hard") + extracted.bytes.count("links/d/f"), 2u);
}

class TarFormatsAgainstGnuTar : public TarAgainstGnuTar
{
protected:
    void SetUp() override
    {
        // Goes first, because it creates the temporary folder that RunHere changes to.
        TarAgainstGnuTar::SetUp();
        // A 150-byte name, a path the POSIX prefix splits, links of both kinds, a name
        // with spaces and data of several record counts.
        const std::string longName(150, 'n');
        // With "links/" in front the path has 157 characters, too many for the name field alone,
        // but it can be split at its last slash into 96 and 60.
        const std::string prefixed = std::string(90, 'p') + "/" + std::string(60, 'q');
        // Gives ten entries: three folders, six files and a symbolic link. The data sizes include
        // 1536, exactly three blocks, and 70001, which ends inside a block. Folders are touched
        // after their contents exist, as their times would change again otherwise, and -h sets the
        // time of the link itself and not of its target.
        ASSERT_EQ(
            RunHere("mkdir -p links/d links/" + std::string(90, 'p') + " && echo hello > links/d/f && " +
                    "ln -s d/f links/sym && ln links/d/f links/hard && echo long > links/" + longName +
                    " && head -c 1536 /bin/ls > links/" + prefixed + " && echo spaced > 'links/a b' && " +
                    "head -c 70001 /dev/urandom > links/d/random && touch -d '2020-02-03 04:05:06' " +
                    "links/d/f links/d links && touch -h -d '2018-01-01 00:00:01' links/sym"),
            0);
    }

    // The archive of the links tree in the format, written by GNU tar; the names a format
    // cannot hold are left out.
    std::string WriteLinksArchive(const std::string& format)
    {
        // ustar can split a path only at a slash, so the 150-character name does not fit its
        // 100-byte field. v7 has no prefix field at all, so the path of 157 characters has to go
        // as well.
        std::string exclude;
        if (format == "ustar" || format == "v7")
            exclude += " --exclude='" + std::string(150, 'n') + "'";
        if (format == "v7")
            exclude += " --exclude='" + std::string(60, 'q') + "'";
        const std::string archive = m_folder + "/links-" + format + ".tar";
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void, and this one returns the path.
        EXPECT_EQ(RunHere("tar --format=" + format + exclude + " -cf " + archive + " links"), 0);
        return archive;
    }
};

// Every layout GNU tar writes lists as `tar -tvf` lists it and extracts each file's bytes as
// `tar -xO` gives them; a hard link holds the bytes of the file it names, a symbolic link
// is listed with its target and made nowhere.
TEST_F(TarFormatsAgainstGnuTar, LayoutsListAndExtractAsGnuTarDoes)
{
    struct FormatCase
    {
        const char* format;
        size_t entries; // that `tar -tvf` lists
    };
    // Ten entries in full; ustar loses the file with the long name, and v7 that one and the file
    // below the long folder. The folder itself stays, since its path of 96 characters fits.
    const FormatCase cases[] = {{"gnu", 10}, {"oldgnu", 10}, {"posix", 10}, {"ustar", 9}, {"v7", 8}};
    for (const FormatCase& formatCase : cases) {
        SCOPED_TRACE(formatCase.format);
        const std::string archive = WriteLinksArchive(formatCase.format);
        const std::string expected = GnuTarTypedListing(archive);
        // Checks the reference before it is used: an empty or partly parsed tar listing would
        // otherwise pass beside an equally short one from the reader.
        EXPECT_EQ(size_t(std::count(expected.begin(), expected.end(), '\n')), formatCase.entries);
        const std::vector<uint8_t> bytes = ReadArchiveFile(archive);
        RefPtr<CLQByteStream> stream = MemoryStreamOver(bytes);
        RefPtr<CUnarchiveTar> reader = OpenPlainTar(stream.Get());
        ASSERT_TRUE(reader);
        EXPECT_TRUE(reader->IsUsable());
        std::vector<std::string> lines;
        DescribeTypedTree(*reader->GetRoot(), "", lines);
        EXPECT_EQ(SortedLines(lines), expected);

        const std::string out = archive + "-out";
        RefPtr<TestFolderStream> target = MakeRef<TestFolderStream>(out, "wb");
        // The answer is false because one entry could not be made, but the others must still be
        // written, as the checks below show.
        EXPECT_FALSE(reader->ExtractAll(target.Get())) << "the symbolic link is not made";
        EXPECT_FALSE(std::filesystem::exists(out + "/links/sym"));
        const DiskTree extracted = ReadDiskTree(out);
        ExpectGnuTarBytes(archive, extracted);
        EXPECT_EQ(extracted.bytes.size(), formatCase.entries - 4); // less three folders and the link
    }
}

// The same archives inside a zlib stream list alike, and their extraction writes the hard
// link's bytes too.
TEST_F(TarFormatsAgainstGnuTar, LayoutsInsideAZlibStreamListAndExtractAlike)
{
    for (const char* format : {"gnu", "posix", "ustar"}) {
        SCOPED_TRACE(format);
        const std::string archive = WriteLinksArchive(format);
        ASSERT_EQ(RunHere("pigz -z -c " + archive + " > " + archive + ".zz"), 0);
        const std::vector<uint8_t> bytes = ReadArchiveFile(archive + ".zz");
        RefPtr<CLQByteStream> stream = MemoryStreamOver(bytes);
        RefPtr<CUncompressZlib> reader = OpenZlibTar(stream.Get());
        ASSERT_TRUE(reader);
        EXPECT_TRUE(reader->IsUsable());
        std::vector<std::string> lines;
        DescribeTypedTree(*reader->GetRoot(), "", lines);
        EXPECT_EQ(SortedLines(lines), GnuTarTypedListing(archive));

        const std::string out = archive + "-zout";
        RefPtr<TestFolderStream> target = MakeRef<TestFolderStream>(out, "wb");
        EXPECT_FALSE(reader->ExtractAll(target.Get())) << "the symbolic link is not made";
        const DiskTree extracted = ReadDiskTree(out);
        ExpectGnuTarBytes(archive, extracted);
        EXPECT_FALSE(std::filesystem::exists(out + "/links/sym"));

        // Both names of the hard-linked file, one at a time.
        const std::string one = archive + "-zone";
        RefPtr<TestFolderStream> oneTarget = MakeRef<TestFolderStream>(one, "wb");
        // Extracting each name alone shows that neither depends on the other having been written
        // first. Both files land at the top of the target under their last name, without "links"
        // or "d".
        for (CArchiveEntry* entry : {FindArchiveEntry(reader->GetRoot(), {"links", "hard"}),
                                     FindArchiveEntry(reader->GetRoot(), {"links", "d", "f"})}) {
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(reader->Extract(entry, oneTarget.Get()));
        }
        EXPECT_EQ(ReadDiskTree(one).bytes,
                  (std::map<std::string, std::string>{{"f", "hello\n"}, {"hard", "hello\n"}}));
    }
}

// An archive of no files lists nothing and is usable: as tar writes it, and cut to its two
// zero blocks.
TEST_F(TarFormatsAgainstGnuTar, AnEmptyArchiveListsNothing)
{
    // tar fills an empty archive with zero blocks up to its default record of 10240 bytes. The
    // second file keeps the first two blocks, the smallest empty archive that the probe is
    // expected to accept.
    ASSERT_EQ(RunHere("tar -cf empty.tar --files-from /dev/null && head -c 1024 empty.tar > two-blocks.tar"),
              0);
    ASSERT_EQ(RunForText("tar -tvf " + m_folder + "/empty.tar"), "");
    for (const char* name : {"empty.tar", "two-blocks.tar"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = ReadArchiveFile(m_folder + "/" + name);
        RefPtr<CLQByteStream> stream = MemoryStreamOver(bytes);
        RefPtr<CUnarchiveTar> reader = OpenPlainTar(stream.Get());
        ASSERT_TRUE(reader);
        EXPECT_TRUE(reader->IsUsable());
        EXPECT_TRUE(reader->GetRoot()->GetChildren().empty());
    }
}

// GNU tar's archive with one header's checksum broken, or cut inside an entry's data: the
// listing stops before the fault, the reader answers unusable and reads nothing past the
// archive's end; a broken first header is refused by the probe.
TEST_F(TarFormatsAgainstGnuTar, CorruptAndCutArchivesAreRefused)
{
    const std::string archive = WriteLinksArchive("gnu");
    const std::vector<uint8_t> whole = ReadArchiveFile(archive);
    // The header of links/d/random, found by its name.
    const std::string name = "links/d/random";
    size_t header = 0;
    // Moves block by block, since headers start at multiples of 512. The terminating zero is part
    // of the comparison, so a longer name with the same beginning does not match.
    while (header < whole.size() && std::memcmp(whole.data() + header, name.c_str(), name.size() + 1) != 0)
        header += 512;
    ASSERT_LT(header, whole.size());
    struct DamageCase
    {
        const char* label;
        std::vector<uint8_t> bytes;
        bool probed;
    };
    std::vector<uint8_t> badSum = whole;
    // Byte 150 is a digit of the checksum field, which starts at 148. Flipping the lowest bit
    // turns one octal digit into another, so the field still reads as a number, just the wrong
    // one.
    badSum[header + 150] ^= 1;
    std::vector<uint8_t> badFirst = whole;
    badFirst[148] ^= 1;
    // Keeps the header and 40 of the 137 blocks that 70001 bytes need. The cut lies on a block
    // boundary, so the probe, which wants whole blocks, still accepts the archive and the fault
    // shows up in the listing.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(header + 512 + 40 * 512));
    // Ends 100 bytes into the data, so the size is no multiple of 512. The probe would refuse
    // that, which is why this one is left out of the table and read separately below.
    std::vector<uint8_t> cutRagged(whole.begin(), whole.begin() + long(header + 512 + 100));
    const DamageCase cases[] = {
        {"a later header's checksum", badSum, true},
        {"cut inside an entry's data", cut, true},
        {"the first header's checksum", badFirst, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        RefPtr<CLQByteStream> stream = MemoryStreamOver(c.bytes);
        RefPtr<CUnarchiveTar> reader = OpenPlainTar(stream.Get());
        // A refused archive has no reader to examine, so the case with the broken first header
        // ends after this check.
        ASSERT_EQ(bool(reader), c.probed);
        if (!reader)
            continue;
        EXPECT_FALSE(reader->IsUsable());
        // The damaged entry itself must be absent, not listed with less data.
        EXPECT_EQ(FindArchiveEntry(reader->GetRoot(), {"links", "d", "random"}), nullptr);
        for (const std::unique_ptr<CArchiveEntry>& child : reader->GetRoot()->GetChildren())
            EXPECT_EQ(child->name, "links");
    }
    // Read through CreateTarReader, whose stream may end inside a record.
    RefPtr<CLQByteStream> stream = MemoryStreamOver(cutRagged);
    // Takes the bytes directly instead of going through Probe. The first header is intact, so a
    // reader is expected, and the cut is noticed when Open lists the entries.
    RefPtr<CUnarchiveTar> reader =
        RefPtr<CUnarchiveTar>::Adopt(CreateTarReader(cutRagged.data(), int32_t(cutRagged.size())));
    ASSERT_TRUE(reader);
    reader->Open(stream.Get(), 0);
    EXPECT_FALSE(reader->IsUsable());
    EXPECT_EQ(FindArchiveEntry(reader->GetRoot(), {"links", "d", "random"}), nullptr);
}

} // namespace
