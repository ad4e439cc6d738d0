#pragma once

#include <cstdint>
#include <vector>

#include "QXV/ForwardQXV.h"
#include "common/object/RefPtr.h"

class IGPActionButtonBinding;
class IGPWidgetImpl;
class IGPWidgetSeatImpl;

// The lists of an action button's value bindings.
inline constexpr uint8_t kBindIncrement = 0;
inline constexpr uint8_t kBindDecrement = 1;
inline constexpr uint8_t kBindVerticalHalves = 2;
inline constexpr uint8_t kBindHorizontalHalves = 3;
inline constexpr uint8_t kBindListCount = 4;

// The four value lists of an action button (see note [change bindings] in the .cpp). Each
// entry holds its target with one reference; a flagged entry's target is a widget or a seat
// whose value is pushed, an unflagged one an IGPActionButtonBinding that is told the value.
// Owned by the button; user-interface thread only.
class CWidgetChangeBindings
{
public:
    struct Entry
    {
        RefPtr<IQXVObject> target;
        // Bits 0-30 the application's argument, bit 31 the widget-or-seat flag.
        uint32_t word;
        // What the target is, found once when it is bound (it is held, so it stays what it
        // is): a flagged seat, whose seated widget is read at each push, a flagged widget, or
        // an unflagged listener. Null where the target is none of these.
        IGPWidgetSeatImpl* seat = nullptr;
        IGPWidgetImpl* widget = nullptr;
        IGPActionButtonBinding* listener = nullptr;
    };
    struct CWidgetChangeBinding
    {
        int32_t value = 0;
        // Sorted by target address.
        std::vector<Entry> entries;
    };

    CWidgetChangeBindings() = default;
    CWidgetChangeBindings(const CWidgetChangeBindings&) = default;
    CWidgetChangeBindings& operator=(const CWidgetChangeBindings&) = delete;
    ~CWidgetChangeBindings() = default;

    // False, with nothing changed, for a null target, a list past 3, a target bound in any
    // list, or when memory runs out. An unflagged listener is told the list's value at once.
    bool Add(uint8_t list, IQXVObject* target, uint32_t argument, bool flag);
    // The target leaves whichever list holds it (a listener is told first); nothing when
    // it is bound nowhere.
    void Remove(IQXVObject* target);
    bool IsBound(const IQXVObject* target) const;
    // The change step of an action in the quadrant (0-3) of the button.
    void Step(IGPWidgetImpl* button, uint8_t quadrant);
    // List 0 takes the value and pushes it (with the notify flag).
    void SetValue(IGPWidgetImpl* button, int32_t value);
    // Before a horizontal pass: the flagged targets' values are read back.
    void Synchronise(IGPWidgetImpl* button);
    // Whether a flagged target asks to hide the button.
    bool IsHidden(IGPWidgetImpl* button);
    const CWidgetChangeBinding& GetList(uint8_t list) const { return m_lists[list]; }

private:
    void Push(IGPWidgetImpl* button, uint8_t list, bool notify);

    CWidgetChangeBinding m_lists[kBindListCount];
};
