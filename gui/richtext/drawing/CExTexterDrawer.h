#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"

class CExTexter;
class IGPSurface;

// What a text widget puts under "o" in the parameter bag of its "body" piece: the painter
// calls it back with "draw", and it draws the texter through the texter's engine with the
// painter of that call, reading the stretch keys of the piece's bag. It lives on the stack
// of the widget's draw function, so it is not counted: AddRef and Release do nothing.
class CExTexterDrawer final : public CLQObjectImpl<IQXVObject>
{
public:
    // Every pointer is borrowed for the drawer's life; seatDrawer draws embedded widgets.
    CExTexterDrawer(CExTexter* texter, IGPSurface* surface, void* seatDrawer, const CGPRect& rect,
                    uint8_t horizontalAlign, uint8_t verticalAlign);
    CExTexterDrawer(const CExTexterDrawer&) = delete;
    CExTexterDrawer& operator=(const CExTexterDrawer&) = delete;
    ~CExTexterDrawer();

    void AddRef() override {}
    int Release() override { return 1; }
    // The widget's text margins: left, top, right, bottom.
    void SetMargins(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
    // Any name draws; extra is the painter, word the painter's PainterContext. Answers 0.
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;

private:
    CExTexter* m_texter;   // borrowed
    IGPSurface* m_surface; // borrowed
    void* m_seatDrawer;    // borrowed
    CGPRect m_rect;
    uint8_t m_horizontalAlign;
    uint8_t m_verticalAlign;
    uint8_t m_margins[4] = {};
};
