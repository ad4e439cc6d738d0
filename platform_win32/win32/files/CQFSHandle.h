#pragma once

#include <windows.h>
#include <shlobj.h>

#include <cstdint>

#include "CO/COShellRecords.h"
#include "common/object/CLQRefCount2.h"
#include "common/object/RefPtr.h"

// An item of the shell namespace behind the opaque COShellItem: its absolute item
// identifier list, the handle of the folder it was listed in (through which it is described
// later) and, when the item opens as a folder, its IShellFolder. The desktop itself has no
// list and no parent.
class CQFSHandle final : public CLQRefCount2
{
public:
    // Count 1, owned by the creator. Takes over the list (task memory, may be null for the
    // desktop) and the folder's reference (may be null).
    CQFSHandle(LPITEMIDLIST list, uint32_t length, IShellFolder* folder);
    ~CQFSHandle() override;

    // A new handle on the desktop folder; null when the shell has none.
    static RefPtr<CQFSHandle> MakeDesktop();
    // A new handle of the parent's child (its identifier list relative to the parent,
    // borrowed), without folder, holding a reference on the parent; null when memory runs out.
    static RefPtr<CQFSHandle> MakeChild(CQFSHandle& parent, LPCITEMIDLIST relative);

    static CQFSHandle* From(COShellItem* item) { return reinterpret_cast<CQFSHandle*>(item); }
    COShellItem* AsItem() { return reinterpret_cast<COShellItem*>(this); }

    IShellFolder* GetFolder() const { return m_folder; }
    // Takes over the folder's reference.
    void SetFolder(IShellFolder* folder);
    // Null for the desktop.
    LPCITEMIDLIST GetList() const { return m_list; }
    // The handle of the folder the item was listed in; null for the desktop.
    CQFSHandle* GetParent() const { return m_parent.Get(); }

private:
    uint32_t m_length;      // the list's bytes with its 2-byte terminator; 0 for the desktop
    IShellFolder* m_folder; // one reference, may be null
    LPITEMIDLIST m_list;    // task memory, may be null
    RefPtr<CQFSHandle> m_parent;
};
