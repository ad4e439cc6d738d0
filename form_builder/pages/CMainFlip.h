#pragma once

#include <cstdint>
#include <string>

#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"

class CPanelBase;
class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;

// The page area: a header band (the page title and a flip of page headers) over a flip of
// page bodies. Pages are made on first use by their factories: 0 the welcome page, 1 the
// folder page, 2 the form page. User-interface thread only.
class CMainFlip final : public IQuiControlEvent
{
public:
    static constexpr int32_t kPageCount = 32;
    // A new page for the toolkit, the control holding the body flip and the page's seat there.
    using PageFactory = CPanelBase* (*)(IQXVGui* gui, IQuiControl* holder, IGPWidgetSeat* seat);

    explicit CMainFlip(IQXVGui* gui);
    ~CMainFlip();
    CMainFlip(const CMainFlip&) = delete;
    CMainFlip& operator=(const CMainFlip&) = delete;

    // The page area, made once; borrowed.
    IQuiControl* Build();
    // Null outside 0-31, without a factory or before Build.
    CPanelBase* GetPage(int32_t index);
    // Hides the current page, then shows the page of the index (none: clears the title).
    void SelectPage(int32_t index);
    // The page of index + 1 shows the node, both flips switch to it and the title shows.
    void ShowEntry(int32_t index, IGPWidgetSeat* node, const char* title);
    void HideCurrent();
    void OnToolChosen(IQXVGui* gui, int32_t toolIndex);

    CPanelBase* GetCurrentPage() const { return m_current; }
    // The body flip's current index; -1 before Build.
    int32_t GetShownIndex();
    // The title last shown in the header band.
    std::string GetTitle() const;
    void SetFactory(int32_t index, PageFactory factory);

    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnIndexChanging(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;

private:
    void SetTitle(const char* title);
    void SwitchTo(int32_t index);

    IQXVGui* m_gui; // not owned
    RefPtr<IQuiControl> m_titleStatic;
    RefPtr<IQuiControl> m_headerFlip;
    RefPtr<IQuiControl> m_bodyFlip;
    RefPtr<IQuiControl> m_area;
    CPanelBase* m_current = nullptr;      // one of m_pages
    int32_t m_selected = -1;              // the index SelectPage last ran for
    CPanelBase* m_pages[kPageCount] = {}; // owned
    bool m_placed[kPageCount] = {};       // the page's controls sit in the flips
    PageFactory m_factories[kPageCount] = {};
};
