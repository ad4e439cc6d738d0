#pragma once

#include <cstdint>

#include "GP/WidgetStateRecord.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"

// A flip with one page per state variant of a style scheme (see note [state bundle] in
// CLQStateBundle.cpp): it shows the page that matches the widget state it was told or the
// state record an arrangement carries. A page without a widget, or a state whose page lies
// beyond the pages held, shows page 0. User-interface thread only.
class CLQStateBundle : public CLKLayoutFlip
{
public:
    // scheme: bits 0-5 the scheme number, bits 6 and 7 its options; one empty page is made
    // per variant (PageCountOf).
    CLQStateBundle(uint8_t scheme, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // Indexes 0 to 5 change the state word and the page shown; others are ignored.
    void OnStateChanged(uint32_t index, uint32_t oldValue, uint32_t newValue) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // The number of pages a scheme asks for: 1 to 192.
    static int32_t PageCountOf(uint8_t scheme);
    // The page index for the record, before the fallback to page 0 (a null record counts as
    // all zero).
    int32_t PageIndexOf(const WidgetStateRecord* state);
    // The page shown for the record: its own when it is held and has a widget, else page 0.
    int32_t ShownPageOf(const WidgetStateRecord* state);
    IGPWidgetImpl* GetPageWidget(const WidgetStateRecord* state) { return GetWidgetAt(ShownPageOf(state)); }
    // The seat of the record's own page (page 0's when the page is not held).
    IGPWidgetSeatImpl* GetPageSeat(const WidgetStateRecord* state);
    // Seats the widget in the record's own page; null, nothing seated, when the page is not
    // held or the widget is null.
    IGPWidgetSeatImpl* SetPageWidget(const WidgetStateRecord* state, IGPWidgetImpl* widget);
    // The same with the record built from the six state values.
    IGPWidgetSeatImpl* SetStateWidget(uint8_t state0, bool state2Is2, uint8_t state1, bool state3Is1,
                                      bool state5Is1, bool state4Is1, IGPWidgetImpl* widget);
    uint32_t GetStateWord() const { return m_word; }
    // The record the state word stands for.
    WidgetStateRecord RecordOfWord() const;

protected:
    CLQStateBundle(CLQStateBundle& source, uint32_t initialCount);
    ~CLQStateBundle() override = default;

private:
    uint32_t m_word; // bits 0-7 the scheme, bits 8-23 the six states
};
