#pragma once

#include <cstdint>
#include <memory>

#include "QUI/CQuiWindowBase.h"
#include "common/object/RefPtr.h"
#include "form_builder/entry/FormBuilderIds.h"

class CFormTools;
class CMainFlip;
class CMainTree;
class IGPWidgetSeat;
class IQXVGui;

// The designer's one window: a caption over a splitter of the left pane (folder tree or
// tool palette) and the page area. Its controls are built once, when the platform window
// is about to be made. One per process (GetMainWindow); user-interface thread only.
class CMainWindow final : public CQuiWindowBase
{
public:
    explicit CMainWindow(IQXVGui* gui);
    // Releases the process's resource manager first: the window's pictures go with it.
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    void OnLoadFromConfig(ICOPlatform* platform) override;
    void PrepareCreateWindow(ICOPlatform* platform, void** userData) override;
    void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                              ICOPlatform* platform) override;
    void OnWillClose(IGPWindow* window, uint32_t code) override;
    void OnBeforeDestroy() override;

    // The window's caption and body; borrowed. Built by PrepareCreateWindow, or here for a
    // window shown by no platform (the body is made once either way).
    IQuiControl* BuildCaption();
    IQuiControl* BuildBody();

    void ToggleToolPane();
    void NewFolder(IQXVGui* gui, IGPWidgetSeat* parent);
    void NewForm(IQXVGui* gui, IGPWidgetSeat* parent);
    void OnToolChosen(IQXVGui* gui, int32_t toolIndex);
    void ShowEntry(int32_t pageIndex, IGPWidgetSeat* node, const char* title);
    CFormTools* GetTools() const;
    CMainTree* GetTree() const { return m_tree.get(); }
    CMainFlip* GetFlip() const { return m_flip.get(); }

private:
    IQXVGui* m_gui; // not owned
    std::unique_ptr<CMainTree> m_tree;
    std::unique_ptr<CMainFlip> m_flip;
    RefPtr<IQuiControl> m_caption;
    RefPtr<IQuiControl> m_body;
    char m_iconPath[8192] = {}; // the icon's path, read when the platform window is made
};
