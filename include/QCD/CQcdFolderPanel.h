#pragma once

#include "QCD/QcdClass.h"

class CQcdFolderPanelImpl;
class IQXVGui;
class IQcdEvent;
class IQuiControl;

// The tag that marks a panel as part of a dialog of this library: such a panel reports
// nothing itself, its dialog does.
inline constexpr int kQcdDialogTag = 266734;

// The shell namespace as a tree of folders from the desktop down, opened node by node; a
// free-standing panel reports the folder chosen when its OK button (id 1) is clicked and
// Cancel (id 2). Copies share one implementation part, freed with the last of them. All
// file-system access goes through the toolkit's platform. User-interface thread only.
class QXV_QCD_CLASS CQcdFolderPanel
{
public:
    CQcdFolderPanel();
    // kQcdDialogTag: a dialog's panel; any other value: a free-standing one.
    explicit CQcdFolderPanel(int tag);
    CQcdFolderPanel(const CQcdFolderPanel& other);
    CQcdFolderPanel& operator=(const CQcdFolderPanel& other);
    ~CQcdFolderPanel();

    // With build, the scroll frame of the folder tree (made on the first call, the same
    // frame later), with one reference for the caller; null without build or toolkit object.
    IQuiControl* CreatePanel(IQXVGui* gui, bool build);
    // The selected folder's path, owned by the panel until the selection changes; "" before
    // any selection and for a folder whose path does not fit the panel's 8192-byte buffer.
    const char* GetSelectedFolder();
    // The callback (borrowed; null for none) and the user value handed back with it.
    void SetEvent(IQcdEvent* event, void* user);
    IQcdEvent* GetEvent(void*& user);
    // kQcdDialogTag for a dialog's panel, else 0.
    int GetMagic();

private:
    CQcdFolderPanelImpl* m_impl; // one reference, shared with the copies
};
