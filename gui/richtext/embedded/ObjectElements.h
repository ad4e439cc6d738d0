#pragma once

#include <cstdint>

#include "GP/IGPImage.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/elements/WordElements.h"

class IGPWidgetSeatImpl;

// A widget standing in the text: its seat is measured by the layout's object placer and
// drawn by the drawing's seat drawer, which also records where it now stands.
class CExTextWidget final : public CExTextWordBase
{
public:
    // The seat gets one reference; fill makes the widget as high as its row.
    CExTextWidget(IGPWidgetSeatImpl* seat, bool fill);
    CExTextWidget(const CExTextWidget& other);
    CExTextWidget& operator=(const CExTextWidget&) = delete;
    ~CExTextWidget() override;
    int32_t GetKind() override { return kExKindWidget; }
    bool HasTrait(int trait) override;
    bool FillsRowHeight() override { return m_seat != nullptr && m_fill != 0; }
    IQXVObject* GetSeatObject() override;
    IQXVObject* Clone(uint32_t) override;
    // The placer's measure of the seat for the available size; no size without a placer.
    void MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass) override;
    void DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    IGPWidgetSeatImpl* GetSeat() const { return m_seat; }

private:
    IGPWidgetSeatImpl* m_seat; // one reference
    uint8_t m_fill;
};

// A file shown as its shell icon over its name in a framed box; a click opens it.
class CExTextAttachment final : public CExTextWordBase
{
public:
    static constexpr int32_t kMinWidth = 96;
    static constexpr int32_t kHeight = 96;

    // The name is copied and its icon asked of the platform's file system.
    CExTextAttachment(const char* fileName, uint8_t value);
    CExTextAttachment(const CExTextAttachment& other);
    CExTextAttachment& operator=(const CExTextAttachment&) = delete;
    ~CExTextAttachment() override;
    int32_t GetKind() override { return kExKindAttachment; }
    bool HasTrait(int trait) override;
    IQXVObject* Clone(uint32_t) override;
    void MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass) override;
    void DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // A click (event 2) asks the platform to open the file; never consumed.
    bool OnAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass) override;
    const char* GetFileName() const { return m_name != nullptr ? m_name : ""; }
    // The part after the last '\' or '/'.
    const char* GetShownName() const;
    uint8_t GetValue8() const { return m_value; }

private:
    char* m_name; // owned
    RefPtr<IGPImage> m_icon;
    uint8_t m_value;
};

// An object the host places beside the text: queued for placement by each layout.
// Where the anchored object of an external seat stands after the last layout's row ends:
// not queued (no layout measured the seat, or it has no object), waiting for a row that
// takes it, or placed.
enum class ExPlacement : uint8_t
{
    None,
    Pending,
    Placed,
};

class CExTextExternalSeat final : public CExTextElement
{
public:
    explicit CExTextExternalSeat(IQXVObject* object) : m_object(object) {}
    // A copy is not laid out yet.
    CExTextExternalSeat(const CExTextExternalSeat& other) : CExTextElement(other), m_object(other.m_object) {}
    int32_t GetKind() override { return kExKindExternalSeat; }
    IQXVObject* GetSeatObject() override { return m_object.Get(); }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // Told by the pass's placement queue at each row end while the object is queued.
    ExPlacement GetPlacement() const { return m_placement; }
    void SetPlacement(ExPlacement placement) { m_placement = placement; }

private:
    RefPtr<IQXVObject> m_object;
    ExPlacement m_placement = ExPlacement::None;
};

// The platform an element's action reaches: the one of the pass's host widget's window,
// else the library's (a texter acted on without a widget in a window).
class CExFlowInfo;
class ICOPlatform;
ICOPlatform* PlatformForTextAction(CExFlowInfo* pass);
