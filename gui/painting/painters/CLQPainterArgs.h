#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"

struct PainterContext;

// What a painter reads of its call's context, with the gaps filled: a null context or
// state reads as an all-zero state record without a style-sheet stack, a null parameter
// bag as an empty bag (each getter answers what a bag without the name answers). Lives on
// the painter's stack for one call; the context is borrowed.
class CLQPainterArgs
{
public:
    explicit CLQPainterArgs(PainterContext* context);
    CLQPainterArgs(const CLQPainterArgs&) = delete;
    CLQPainterArgs& operator=(const CLQPainterArgs&) = delete;

    // Never null: the context's record or the zero record held here.
    WidgetStateRecord* GetState() const { return m_state; }
    // Null when the context has none.
    IGPWidget* GetWidget() const { return m_widget; }
    // The widget's direction (0 horizontal, 1 vertical); 0 without a widget.
    uint8_t GetDirection() const;

    uint8_t GetByte(const char* name) const;
    bool GetBool(const char* name) const;
    int32_t GetInt(const char* name) const;
    int64_t GetInt64(const char* name) const;
    // The null rectangle and the zero edge when the bag has no such value.
    CGPRect GetRect(const char* name) const;
    CGPEdge GetEdge(const char* name) const;

private:
    WidgetStateRecord m_zero;
    WidgetStateRecord* m_state;
    IGPWidget* m_widget = nullptr;
    IBDPropBag* m_params = nullptr;
};
