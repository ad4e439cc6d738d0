#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPPainterPage.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The page painter: see IGPPainterPage. Draw reads the page number under "page_no" and
// draws nothing while the bool "cover" is true.
class CLQPagePainterDefault final : public CLQPainterImpl<IGPPainterPage>
{
public:
    static constexpr int32_t kPageSlots = 1024;
    // The value of a colour that was never set.
    static constexpr uint32_t kUnsetColor = 0x01010001;

    // What can be set per page; each value counts as set when a part is above 1 (a
    // colour: when it is not kUnsetColor).
    struct PageValues
    {
        int32_t size[2];
        int32_t markSize[2];
        int32_t margins[4];
        uint32_t borderColor;
        uint32_t backColor;
        uint32_t angularLineColor;
    };

    CLQPagePainterDefault();
    ~CLQPagePainterDefault() override;

    int32_t GetKind() override { return 1016; }
    uint32_t GetDefaultBorderColor() override { return m_defaults.borderColor; }
    void SetBorderColor(int32_t page, uint32_t color) override;
    void SetDefaultBorderColor(uint32_t color) override { m_defaults.borderColor = color; }
    uint32_t GetDefaultBackColor() override { return m_defaults.backColor; }
    void SetBackColor(int32_t page, uint32_t color) override;
    void SetDefaultBackColor(uint32_t color) override { m_defaults.backColor = color; }
    uint32_t GetDefaultAngularLineColor() override { return m_defaults.angularLineColor; }
    void SetAngularLineColor(int32_t page, uint32_t color) override;
    void SetDefaultAngularLineColor(uint32_t color) override { m_defaults.angularLineColor = color; }
    void SetPageSize(int32_t page, int32_t width, int32_t height) override;
    void SetDefaultPageSize(int32_t width, int32_t height) override;
    void SetAngularMarkSize(int32_t page, int32_t width, int32_t height) override;
    void SetDefaultAngularMarkSize(int32_t width, int32_t height) override;
    void SetMargins(int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void SetDefaultMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    // Parses a copy of the name; the caller's texts are never written.
    void SetPropertyText(const char* name, const char* text) override;

    void Measure(IGPSurface* surface, int* width, int* height, PainterContext* context) override;
    void AdjustContentRect(IGPSurface* surface, IGPWidget* widget, CGPRect* rect, int page,
                           PainterContext* context) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

    // The values a page draws with: its own where set, else the defaults.
    PageValues GetEffectiveValues(int32_t page) const;
    // The page's own record; null for a page outside 0..1023 or never set.
    const PageValues* GetPageRecord(int32_t page) const;

private:
    // The page's record, made on first use; null outside 0..1023 or when memory runs out.
    PageValues* RecordFor(int32_t page);

    PageValues m_defaults;
    std::unique_ptr<PageValues> m_pages[kPageSlots]; // owned; null until a page is set
};
