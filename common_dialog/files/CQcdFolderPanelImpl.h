#pragma once

#include <string>

#include "common_dialog/files/CQcdFolderPanelBase.h"

// The folder panel's part: the tree and the path of the selected folder.
class CQcdFolderPanelImpl final : public CQcdFolderPanelBase
{
public:
    explicit CQcdFolderPanelImpl(int tag) : CQcdFolderPanelBase(tag) {}

    // "" before a selection and for a folder without a path that fits.
    const char* GetSelectedFolder() const { return m_selected.c_str(); }

protected:
    void TakeFolder(IGPWidgetSeat* node) override;
    void ReportOk(IQcdEvent* event, IQuiWindow* window, void* user) override;

private:
    std::string m_selected; // at most 8191 bytes
};
