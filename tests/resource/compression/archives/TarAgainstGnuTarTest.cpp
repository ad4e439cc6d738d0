#include <cstdio>
#include <cstdlib>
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
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// "kind path size mtime" lines, sorted, as python's tarfile module and the reader give them.
void DescribeArchiveTree(const CArchiveEntry& entry, const std::string& prefix,
                         std::vector<std::string>& lines)
{
    for (const std::unique_ptr<CArchiveEntry>& child : entry.GetChildren()) {
        std::string path = prefix + child->name;
        lines.push_back((child->kind == CArchiveEntry::kFolder ? "d " : "f ") + path + " " +
                        std::to_string(child->size) + " " + std::to_string(child->unixSeconds));
        DescribeArchiveTree(*child, path + "/", lines);
    }
}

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

DiskTree ReadDiskTree(const std::string& root)
{
    DiskTree tree;
    std::vector<std::string> lines;
    std::error_code failed;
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
    EXPECT_TRUE(actual.bytes == expected.bytes);
    EXPECT_EQ(RealWriteSeconds(extracted), RealWriteSeconds(source));
}

RefPtr<CLQByteStream> MemoryStreamOver(const std::vector<uint8_t>& bytes)
{
    return RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
}

// The plain tar reader of the archive, listed; null when the probe refuses it.
RefPtr<CUnarchiveTar> OpenPlainTar(CLQByteStream* stream)
{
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
    RefPtr<IQXVObject> parsed = RefPtr<IQXVObject>::Adopt(reader->Parse(stream, 0, 1, 0));
    return reader;
}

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
        char folder[] = "/tmp/tar-tree-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        std::string script =
            "cd " + m_folder + " && mkdir -p tree/nested/deeper && : > tree/empty && " +
            "head -c 513 /dev/urandom > tree/nested/odd && head -c 70000 /bin/ls > " +
            "tree/nested/deeper/program && echo text > tree/note.txt && " +
            "touch -d '2021-03-04 05:06:07' tree/empty tree/nested/odd && " +
            "touch -d '2019-01-02 03:04:05' tree/nested/deeper/program tree/note.txt tree/nested " +
            "tree/nested/deeper tree";
        ASSERT_EQ(std::system(script.c_str()), 0);
    }
    void TearDown() override { std::system(("rm -rf " + m_folder).c_str()); }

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
        return std::system(("cd " + m_folder + " && " + command).c_str());
    }

    std::string m_folder;
};

TEST_F(TarAgainstGnuTar, ListingsEqualTarfiles)
{
    for (const char* format : {"gnu", "oldgnu"}) {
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
        EXPECT_EQ(lines.size(), 7u);
        EXPECT_EQ(SortedLines(lines), PythonListing(archive));
    }
}

TEST_F(TarAgainstGnuTar, PosixArchivesAreNotRecognised)
{
    std::string archive = m_folder + "/tree-posix.tar";
    ASSERT_EQ(std::system(("cd " + m_folder + " && tar --format=posix -cf " + archive + " tree").c_str()), 0);
    std::vector<uint8_t> bytes = ReadArchiveFile(archive);
    EXPECT_EQ(CreateTarReader(bytes.data(), int32_t(bytes.size())), nullptr);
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
    IQXVObject* parsed = reader->Parse(stream.Get(), 0, 1, 0);
    EXPECT_EQ(parsed, static_cast<IQXVObject*>(reader));
    EXPECT_TRUE(reader->IsTarArchive());
    EXPECT_FALSE(reader->HasError());
    std::vector<std::string> lines;
    DescribeArchiveTree(*reader->GetRoot(), "", lines);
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
        {"gnu through pigz -z", "tar --format=gnu -cf - tree | pigz -z", true},
        {"oldgnu through pigz -z -11", "tar --format=oldgnu -cf - tree | pigz -z -11", true},
    };
    int made = 0;
    for (const ArchiveCase& archiveCase : cases) {
        SCOPED_TRACE(archiveCase.label);
        const std::string archive = m_folder + "/archive" + std::to_string(++made);
        ASSERT_EQ(RunHere(std::string(archiveCase.command) + " > " + archive), 0);
        const std::vector<uint8_t> bytes = ReadArchiveFile(archive);
        RefPtr<CLQByteStream> stream = MemoryStreamOver(bytes);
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
        CArchiveEntry* nested = FindArchiveEntry(reader->GetRoot(), {"tree", "nested"});
        ASSERT_NE(nested, nullptr);
        EXPECT_TRUE(reader->Extract(nested, partTarget.Get()));
        ExpectSameTree(m_folder + "/tree/nested", part + "/nested");
        CArchiveEntry* odd = FindArchiveEntry(reader->GetRoot(), {"tree", "nested", "odd"});
        ASSERT_NE(odd, nullptr);
        EXPECT_TRUE(reader->Extract(odd, partTarget.Get()));
        EXPECT_EQ(ReadDiskTree(part).bytes["odd"], ReadDiskTree(m_folder + "/tree").bytes["nested/odd"]);
        EXPECT_EQ(RealWriteSeconds(part + "/odd"), RealWriteSeconds(m_folder + "/tree/nested/odd"));
    }
}

// A real archive naming "..", absolute and drive paths: those entries are skipped and
// nothing is made outside the target; "a/./b" is a/b.
TEST_F(TarAgainstGnuTar, UnsafePathsCreateNothingOutsideTheTarget)
{
    const std::string base = m_folder + "/unsafe";
    ASSERT_EQ(RunHere("mkdir -p unsafe/src/work/a unsafe/src/work/C: unsafe/out && cd unsafe/src/work && "
                      "echo up > ../x && echo absolute > abs && echo drive > C:/x && echo inside > a/b && "
                      "tar --format=gnu -P --transform='s|^abs$|" +
                      base +
                      "/outside/abs|' -cf ../unsafe.tar ../x abs C:/x a/./b 2>/dev/null && "
                      "pigz -z -c ../unsafe.tar > ../unsafe.tar.zz"),
              0);
    ASSERT_EQ(RunForText("tar -tf " + base + "/src/unsafe.tar 2>/dev/null"),
              "../x\n" + base + "/outside/abs\nC:/x\na/./b\n");
    for (const char* name : {"unsafe.tar", "unsafe.tar.zz"}) {
        SCOPED_TRACE(name);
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
        EXPECT_EQ(
            SortedLines(listing),
            SortedLines({"d a 0 0", "f a/b 7 " + std::to_string(RealWriteSeconds(base + "/src/work/a/b"))}));
        RefPtr<TestFolderStream> target = MakeRef<TestFolderStream>(base + "/out/target", "wb");
        reader->ExtractAll(target.Get());
        EXPECT_EQ(ReadDiskTree(base + "/out").bytes,
                  (std::map<std::string, std::string>{{"target/a/b", "inside\n"}}));
        EXPECT_EQ(RunForText("cd " + base + "/out && find . | sort"),
                  ".\n./target\n./target/a\n./target/a/b\n");
        EXPECT_FALSE(std::filesystem::exists(base + "/outside"));
        EXPECT_EQ(RunForText("cd " + base + "/src && find . | sort"),
                  ".\n./unsafe.tar\n./unsafe.tar.zz\n./work\n./work/C:\n./work/C:/x\n./work/a\n"
                  "./work/a/b\n./work/abs\n./x\n");
    }
}

} // namespace
