#pragma once

#include <windows.h>

#include <memory>
#include <new>

#include "platform_win32/win32/gdi/GdiObjectLedger.h"

// A stack of selections into a device context: each record holds the GDI object made for
// the selection (may be none), the object it replaced in the device context (may be none)
// and the caller's description of it. The stack owns the records, the made objects and
// the descriptions. Used on one thread.
template <typename Value> class GdiSelectionStack
{
public:
    GdiSelectionStack() = default;
    ~GdiSelectionStack() { Clear(); }
    GdiSelectionStack(const GdiSelectionStack&) = delete;
    GdiSelectionStack& operator=(const GdiSelectionStack&) = delete;

    // Takes the made object (counted by the ledger) and the value, selects the object
    // into the device context when both exist and records what it replaced. The record is
    // made first: when it cannot be, the object is deleted unselected, the value dropped
    // and the device context left alone.
    [[nodiscard]] bool Push(HDC dc, HGDIOBJ made, std::unique_ptr<Value> value)
    {
        auto* record = new (std::nothrow) Record{made, nullptr, std::move(value), m_top};
        if (record == nullptr) {
            DeleteGdiObject(made);
            return false;
        }
        if (dc != nullptr && made != nullptr)
            record->replaced = ::SelectObject(dc, made);
        m_top = record;
        return true;
    }
    // The top record's value, borrowed until it is popped; null for an empty stack.
    Value* Top() const { return m_top != nullptr ? m_top->value.get() : nullptr; }
    // Selects the top record's replaced object back into the device context, deletes its
    // made object, hands its value out (dropped when out is null) and answers the replaced
    // object. An empty stack answers null and changes nothing.
    HGDIOBJ Pop(HDC dc, std::unique_ptr<Value>* out)
    {
        Record* record = m_top;
        if (record == nullptr)
            return nullptr;
        m_top = record->next;
        if (dc != nullptr && record->replaced != nullptr)
            ::SelectObject(dc, record->replaced);
        DeleteGdiObject(record->made);
        if (out != nullptr)
            *out = std::move(record->value);
        HGDIOBJ replaced = record->replaced;
        delete record;
        return replaced;
    }
    // Deletes every made object and frees every record, top first; nothing is selected
    // back, so the made objects must no longer be selected anywhere.
    void Clear()
    {
        while (Record* record = m_top) {
            m_top = record->next;
            DeleteGdiObject(record->made);
            delete record;
        }
    }
    bool IsEmpty() const { return m_top == nullptr; }

private:
    struct Record
    {
        HGDIOBJ made;     // owned, counted by the ledger; may be null
        HGDIOBJ replaced; // borrowed from the device context; may be null
        std::unique_ptr<Value> value;
        Record* next; // owned through the stack
    };

    Record* m_top = nullptr;
};
