#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/streams/CLQByteStream.h"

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

class TarAgainstGnuTar : public testing::Test
{
protected:
    void SetUp() override
    {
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

} // namespace
