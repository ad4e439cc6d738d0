/*
 * Walks a folder tree built in memory with CCompressBase::CompressTree and checks which hooks it
 * calls, in what order and with which paths. TreeEntryStream supplies the tree through its
 * iterators, and RecordingTreeCompressor overrides the hooks to write each call into a list. The
 * objects are reference counted: they start at one and are given up through Release.
 */
#include <string>
#include <vector>

#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/support/RefVectorIterator.h"
#include "resource/compression/framework/CCompressBase.h"

#include <gtest/gtest.h>

namespace {

// A folder or file of a tree in memory: folders iterate their children in insertion order.
class TreeEntryStream final : public CLQObjectImpl<ICOByteStream>
{
public:
    // The count starts at 1 for the creator, so a new entry is either adopted by a RefPtr or
    // released by hand.
    TreeEntryStream(std::string name, bool folder) : m_name(std::move(name)), m_folder(folder) {}
    // The list owns the child. The returned pointer is borrowed and holds as long as this entry
    // lives, which lets calls be chained to go deeper.
    TreeEntryStream* Add(const std::string& name, bool folder)
    {
        auto* child = new TreeEntryStream(name, folder);
        m_children.push_back(RefPtr<IQXVObject>::Adopt(child));
        return child;
    }
    void AddRef() override { ++m_count; }
    int Release() override
    {
        // The count is kept in a local, since m_count may not be read once the object has deleted
        // itself.
        int left = --m_count;
        if (left == 0)
            delete this;
        return left;
    }
    bool IsOpen() override { return true; }
    const char* GetFileName() override { return m_name.c_str(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_name.c_str(); }
    int64_t GetSize() override { return 0; }
    int64_t Tell() override { return 0; }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void*, uint32_t, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t, uint32_t) override { return 0; }
    void Flush() override {}
    void Seek(int64_t) override {}
    void SeekEnd() override {}
    void SeekRelative(int64_t) override {}
    IQXVObjectIterator* CreateIterator() override
    {
        // A file gives no iterator, and a folder gives a new one on each call.
        return m_folder ? new RefVectorIterator(m_children) : nullptr;
    }
    bool IsFolder() override { return m_folder; }
    bool Open(const char*) override { return true; }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override { ++closes; }
    // Counts the Close calls, so that the test can ask for exactly one on the target.
    int closes = 0;

private:
    // Private, so that an entry can end only through Release and never lives on the stack.
    ~TreeEntryStream() = default;
    std::string m_name;
    bool m_folder;
    std::vector<RefPtr<IQXVObject>> m_children;
    int m_count = 1;
};

// Records the order of the hooks and the path handed to each; the streams themselves are ignored.
class RecordingTreeCompressor final : public CCompressBase
{
public:
    RecordingTreeCompressor() : CCompressBase("lzh") {}
    void BeginTree(ICOByteStream*, ICOByteStream*) override { calls.push_back("begin"); }
    void EnterFolder(const char* path, ICOByteStream*) override
    {
        calls.push_back(std::string("enter ") + path);
    }
    void AddFile(const char* path, ICOByteStream*) override { calls.push_back(std::string("file ") + path); }
    void LeaveFolder(const char* path, ICOByteStream*) override
    {
        calls.push_back(std::string("leave ") + path);
    }
    void EndTree(ICOByteStream*) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

TEST(CCompressBase, CompressTreeCallsTheHooksInIteratorOrder)
{
    RefPtr<TreeEntryStream> tree = RefPtr<TreeEntryStream>::Adopt(new TreeEntryStream("root", true));
    TreeEntryStream* docs = tree->Add("docs", true);
    docs->Add("a.txt", false);
    docs->Add("inner", true)->Add("b.txt", false);
    // A name of kPathRoom characters needs one more place for the terminator, so it is one too
    // long.
    tree->Add(std::string(CCompressBase::kPathRoom, 'x'), false); // too long: skipped
    TreeEntryStream* deep = tree->Add("deep", true);
    // "deep/" takes 5 characters and the name kPathRoom - 6, together kPathRoom - 1, which leaves
    // one for the terminator.
    deep->Add(std::string(CCompressBase::kPathRoom - 6, 'y'), true)->Add("z", false);
    // Comes after the deepest path, so it shows that the path is cut back on leaving a folder: the
    // call must be "file last", without "deep/" in front.
    tree->Add("last", false);
    RefPtr<TreeEntryStream> target = RefPtr<TreeEntryStream>::Adopt(new TreeEntryStream("out", false));

    RecordingTreeCompressor* compressor = new RecordingTreeCompressor();
    ASSERT_NE(compressor->GetCompressor(), nullptr);
    EXPECT_STREQ(compressor->GetCompressor()->GetName(), "lzh");
    compressor->CompressTree(tree.Get(), target.Get());
    // "deep/" and the long folder fill the room exactly (terminator included): "z" below it
    // would not fit and is skipped.
    const std::string longFolder = "deep/" + std::string(CCompressBase::kPathRoom - 6, 'y');
    // The root's own name appears in no path. A folder that is entered is also left, even when its
    // only child was skipped.
    const std::vector<std::string> expected = {"begin",
                                               "enter docs",
                                               "file docs/a.txt",
                                               "enter docs/inner",
                                               "file docs/inner/b.txt",
                                               "leave docs/inner",
                                               "leave docs",
                                               "enter deep",
                                               "enter " + longFolder,
                                               "leave " + longFolder,
                                               "leave deep",
                                               "file last",
                                               "end"};
    EXPECT_EQ(compressor->calls, expected);
    // CompressTree closes the target itself, and does so once.
    EXPECT_EQ(target->closes, 1);
    compressor->Release();
}

TEST(CCompressBase, WithoutANameThereIsNoCompressor)
{
    // The cast gives both list elements the type const char*, without which the list's type could
    // not be deduced.
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        CCompressBase* base = new CCompressBase(name);
        EXPECT_EQ(base->GetCompressor(), nullptr);
        // With no compressor the call must return without touching either stream, as both are
        // null.
        base->CompressTree(nullptr, nullptr);
        base->Release();
    }
}

} // namespace
