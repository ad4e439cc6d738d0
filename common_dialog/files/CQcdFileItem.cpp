/*
 * Holds one listed file and fetches its display name and icon from the shell on demand. Describe
 * passes the file system an Answer, whose callbacks write straight into the item. The shell handle
 * is released once, by Describe or, if that never ran, by the destructor.
 */
#include "common_dialog/files/CQcdFileItem.h"

#include <utility>

#include "CO/COShellRecords.h"
#include "CO/ICOFileEnumerator.h"
#include "CO/ICOFileSystem.h"
#include "GP/IGPImage.h"

// The receiver of the shell's description of the item.
class CQcdFileItem::Answer final : public ICOFileEnumerator
{
public:
    explicit Answer(CQcdFileItem& item) : m_item(item) {}

    void OnEntry(const char*, const COFolderEntry*, ICOFileSystem*, uintptr_t) override {}
    void OnShellFolder(const char*, const COShellItemRecord* record, ICOFileSystem*, uintptr_t) override
    {
        // A folder's answer is not kept, yet it goes through Take so that its icon references are
        // released.
        Take(record, false);
    }
    void OnShellItem(const char*, const COShellItemRecord* record, ICOFileSystem*, uintptr_t) override
    {
        Take(record, true);
    }

private:
    // The record's icons come with a reference each: the small one is kept, the rest let go.
    void Take(const COShellItemRecord* record, bool keep)
    {
        if (record == nullptr)
            return;
        for (int which = 0; which < kShellIconCount; ++which) {
            RefPtr<IGPImage> icon = RefPtr<IGPImage>::Adopt(record->icons[which]);
            if (keep && which == kShellIconSmall)
                m_item.m_icon = std::move(icon);
        }
        if (keep && record->displayName != nullptr)
            m_item.m_name = record->displayName;
    }

    CQcdFileItem& m_item;
};

CQcdFileItem::CQcdFileItem(ICOFileSystem* files, COShellItem* shell, std::string path, std::string type)
    : m_files(files), m_shell(shell), m_path(std::move(path)), m_type(std::move(type))
{
    // From here on a non-null m_shell means that m_files is set and a reference is held; the
    // destructor and Describe call m_files on the strength of that.
    if (m_files != nullptr && m_shell != nullptr)
        m_files->AddRefShellItem(m_shell);
    else
        m_shell = nullptr;
}

CQcdFileItem::~CQcdFileItem()
{
    if (m_shell != nullptr)
        m_files->ReleaseShellItem(m_shell);
}

int CQcdFileItem::Release()
{
    const int left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

void CQcdFileItem::Describe()
{
    if (m_described)
        return;
    // Marked before the shell is asked, so an item without a handle, or one the shell tells
    // nothing about, is not asked again.
    m_described = true;
    // Emptying the member leaves the release below as the only one.
    COShellItem* shell = std::exchange(m_shell, nullptr);
    if (shell == nullptr)
        return;
    COShellListRequest wishes{};
    wishes.icons[kShellIconSmall] = 1;
    Answer answer(*this);
    m_files->DescribeShellItem(shell, &wishes, 0, &answer);
    m_files->ReleaseShellItem(shell);
}
