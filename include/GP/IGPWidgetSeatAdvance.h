#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// The second interface of every seat (IGPWidgetPlacer::GetAdvance): the rarer per-axis
// settings of its size records and option bits, and its relations to other objects. It
// lives as long as its seat and is not counted itself. The order of the operations is
// fixed. Every pointer is borrowed for the call unless said. User-interface thread only.
class IGPWidgetSeatAdvance
{
public:
    // Both size modes with value 0.
    virtual void SetModes(uint8_t horizontal, uint8_t vertical) = 0;
    // Mode 15: the axis takes its length from the widget (one reference held), compared as
    // the comparison says (0 the smaller, 1 the widget's unchanged, 2 the larger).
    virtual void SetConsult(bool horizontal, IQXVObject* widget, uint8_t comparison) = 0;
    // Mode 14: the axis subscribes to the object (one reference held); the seat is
    // registered with it in the registry's seat subscribers.
    virtual void SetSubscribe(bool horizontal, IQXVObject* object) = 0;
    // Whether the axis takes its size mode from the owner's shared setting.
    virtual void SetModeShared(bool horizontal, bool shared) = 0;
    // Out of the flow: the seat's length does not count in the layout's running length.
    virtual void SetOutOfFlow(bool horizontal, bool out) = 0;
    // A free 16-bit value of the axis.
    virtual uint16_t GetWord(bool horizontal) = 0;
    virtual void SetWord(bool horizontal, uint16_t word) = 0;
    virtual bool GetPercentSet(bool horizontal) = 0;
    // A 5-bit value and a 16-bit value (the low 16 bits of the mode's number). Setting
    // clamps the 5-bit value to 31 and sets the percent-set mark; an axis that holds an
    // object keeps it and takes only the 5-bit value.
    virtual void GetPercent(bool horizontal, uint8_t* fiveBits, uint16_t* value) = 0;
    virtual void SetPercent(bool horizontal, uint8_t fiveBits, uint16_t value) = 0;
    // Clears the mark; answers the axis record, borrowed from the seat (null without one).
    virtual SeatAxisRecord* ClearPercentSet(bool horizontal) = 0;
    // Two flags of the axis; the second through second (may be null).
    virtual bool GetBounded(bool horizontal, bool* second) = 0;
    virtual void SetBounded(bool horizontal, bool first, bool second) = 0;
    // Scale mode 0-3 (clamped to 3) and its 5-bit extra value (clamped to 31).
    virtual uint8_t GetScaleMode(bool horizontal, uint8_t* extra) = 0;
    virtual void SetScaleMode(bool horizontal, uint8_t mode, uint8_t extra) = 0;
    virtual void SetAligns(uint8_t horizontal, uint8_t vertical) = 0;
    // Whether the axis takes its alignment from the owner's shared setting.
    virtual void SetAlignShared(bool horizontal, bool shared) = 0;
    // A 4-bit tag (the shared one while the axis shares it); setting clears the sharing.
    virtual uint8_t GetTag(bool horizontal) = 0;
    virtual void SetTag(bool horizontal, uint8_t tag) = 0;
    virtual void SetTagShared(bool horizontal, bool shared) = 0;
    virtual bool GetAxisOptionB(bool horizontal) = 0;
    virtual void SetAxisOptionB(bool horizontal, bool on) = 0;
    // 0-3: the override when set, else the shared setting's alignment, else 1.
    virtual uint8_t GetAlignOverride(bool horizontal) = 0;
    virtual void SetAlignOverride(bool horizontal, uint8_t value) = 0;
    // The seat's entries in the registry's seat relations: flags are ORed in and cleared;
    // an entry without flags goes. The iterator (null without entries) is the caller's, who
    // frees it with Destroy; its values are the flags.
    virtual void AddRelation(IQXVObject* object, uint32_t flags) = 0;
    virtual void RemoveRelation(IQXVObject* object, uint32_t flags) = 0;
    virtual IQXVObjectIterator* NewRelationIterator() = 0;
    // What a row's overflow does with the seat that does not fit (0-3, clamped): 2 hides it
    // when at least half of it fits and cuts it otherwise, 3 always hides it, others cut it.
    virtual uint8_t GetClipPolicy(bool horizontal) = 0;
    virtual void SetClipPolicy(bool horizontal, uint8_t policy) = 0;
    // The object of the axis' own mode 14 or 15 (borrowed, held by the seat), null in any
    // other mode or without one; comparison (may be null) receives mode 15's (0 the smaller,
    // 1 the object's unchanged, 2 the larger), 1 for any other mode.
    virtual IQXVObject* GetAxisObject(bool horizontal, uint8_t* comparison) = 0;

protected:
    ~IGPWidgetSeatAdvance() = default;
};
