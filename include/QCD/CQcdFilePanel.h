#pragma once

#include "QCD/QcdClass.h"

class CQcdFilePanelImpl;
class IBDStringArray;
class IQXVGui;
class IQcdEvent;
class IQuiControl;

// The folder tree beside a list of the selected folder's files, a path bar and a file-name
// row with Open or Save and Cancel. A free-standing panel reports the chosen paths when Open
// or Save (id 1) is clicked and Cancel (id 2); a dialog's panel (kQcdDialogTag) reports
// nothing, its dialog does. Copies share one implementation part, freed with the last of
// them. User-interface thread only.
class QXV_QCD_CLASS CQcdFilePanel
{
public:
    // Open mode, free-standing.
    CQcdFilePanel();
    CQcdFilePanel(bool save, int tag);
    CQcdFilePanel(const CQcdFilePanel& other);
    CQcdFilePanel& operator=(const CQcdFilePanel& other);
    ~CQcdFilePanel();

    // The whole panel (made on the first call, the same control later) with one reference
    // for the caller; without showCancel the Cancel button is hidden. Null without toolkit
    // object.
    IQuiControl* CreatePanel(IQXVGui* gui, bool showCancel);
    // Refilled on every call and owned by the panel. Save mode: the typed name, trimmed of
    // blanks, returns and tabs at both ends, after the current folder and the platform's
    // separator when a folder is selected. Open mode: the paths of the selected rows in the
    // order they were selected, the typed name ignored; empty without selection. Null only
    // when no array can be made.
    IBDStringArray* GetSelectedPaths();
    bool IsSave();
    void SetEvent(IQcdEvent* event, void* user);
    IQcdEvent* GetEvent(void*& user);
    int GetMagic();

private:
    CQcdFilePanelImpl* m_impl; // one reference, shared with the copies
};
