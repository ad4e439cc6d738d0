/*
 * Checks how a widget's state record is filled for one step and put back afterwards. A filler
 * built on the seat supplies display, selected and mark where the seat has a value, the widget may
 * adjust the display, and the old bytes go into a second record for the restore. The same result
 * is checked through the general fill, the seat's own fill and restore pair, a parent notice and a
 * fill driven by a mask. Each fill with a save record must be paired with its restore, or the
 * caller's record keeps the seat's values.
 */
#include "gui/widgets/state/WidgetStateFill.h"

#include <cstring>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/state/CLQStateFiller.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

class WidgetStateFillTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        seat = layout->AddSeat(widget.Get());
        // What the steps above left.
        original.display = 1;
        // The values set here are mostly nonzero and unlike what the seat supplies, so a byte that
        // is overwritten or not restored shows up in the comparison.
        original.focus = 7;
        original.selected = 1;
        original.enabled = 0;
        original.inheritedEnabled = 1;
        original.hover = 1;
        original.mark = 2;
    }

    static bool SameBytes(const WidgetStateRecord& a, const WidgetStateRecord& b)
    {
        // Compares the whole record, so a change to a field that no test names is caught too.
        return std::memcmp(&a, &b, sizeof(WidgetStateRecord)) == 0;
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> widget = MakeRef<RecordingWidget>();
    IGPWidgetSeatImpl* seat = nullptr;
    WidgetStateRecord original;
};

TEST_F(WidgetStateFillTest, TheSeatFillsWhatItHasAndTheRecordComesBackWhole)
{
    struct Case
    {
        const char* name;
        uint8_t display;
        uint8_t layer;
        uint8_t mark;
        uint8_t expectDisplay;
        uint8_t expectSelected;
        uint8_t expectMark;
    };
    // A 0 means the seat has no answer and the original 1, 1, 2 stays. Layer 1 gives selected 0
    // and layer 2 gives selected 1; the layer 2 row matches the original anyway, so the layer 1
    // row is the one that shows a fill.
    constexpr Case kCases[] = {
        {"nothing to say", 0, 0, 0, 1, 1, 2}, {"layer 1", 0, 1, 0, 1, 0, 2}, {"layer 2", 0, 2, 0, 1, 1, 2},
        {"display 2", 2, 0, 0, 2, 1, 2},      {"mark 3", 0, 0, 3, 1, 1, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        seat->SetDisplay(c.display);
        seat->SetLayer(c.layer, false, nullptr, 0);
        seat->SetMark(c.mark);
        WidgetStateRecord state = original;
        WidgetStateRecord saved;
        CLQStateFiller filler(seat);
        FillWidgetState(&state, &saved, widget.Get(), 0, &filler);
        EXPECT_EQ(state.display, c.expectDisplay);
        EXPECT_EQ(state.selected, c.expectSelected);
        EXPECT_EQ(state.mark, c.expectMark);
        EXPECT_EQ(state.focus, 7);
        // Whatever the widget does to the bytes meanwhile.
        state.display = 9;
        state.selected = 9;
        state.mark = 9;
        // The restore takes the old bytes from the saved record and ignores what the state holds
        // now, so the 9s do not matter.
        RestoreWidgetState(&state, &saved);
        EXPECT_TRUE(SameBytes(state, original));
    }
}

TEST_F(WidgetStateFillTest, TheWidgetMayAdjustTheDisplayAndWithoutASupplierNothingIsFilled)
{
    seat->SetDisplay(1);
    // The seat answers 1 and the widget turns that into 2, so the widget has the last word.
    widget->m_displayAdjust = 2;
    WidgetStateRecord state = original;
    WidgetStateRecord saved;
    CLQStateFiller filler(seat);
    FillWidgetState(&state, &saved, widget.Get(), 0, &filler);
    EXPECT_EQ(state.display, 2);
    state = original;
    FillWidgetState(&state, &saved, widget.Get(), 0, nullptr);
    EXPECT_TRUE(SameBytes(state, original));
    // The saved record holds the original's mark even with no supplier, so a restore afterwards
    // would change nothing.
    EXPECT_EQ(saved.mark, 2);
    // A null record is accepted; the check is that the call returns.
    FillWidgetState(nullptr, &saved, widget.Get(), 0, &filler);
}

// The override 1 forces the enabled byte to 1, 2 copies the inherited byte; both go back.
TEST_F(WidgetStateFillTest, TheSeatsFrameAppliesAndUndoesTheOverride)
{
    for (uint8_t override : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(override);
        seat->SetStateOverride(override);
        seat->SetLayer(2, false, nullptr, 0);
        WidgetStateRecord state = original;
        WidgetStateRecord saved;
        // The returned byte is the enabled value from before the override. The saved record alone
        // is not enough, so the caller has to hand this byte back to the restore.
        const uint8_t enabled = seat->FillStateForSeat(&state, &saved);
        // Enabled starts at 0 and the inherited byte is 1: override 0 leaves the 0, 1 forces a 1
        // and 2 copies the inherited 1.
        EXPECT_EQ(state.enabled, override == 0 ? 0 : 1);
        EXPECT_EQ(state.selected, 1);
        seat->RestoreStateForSeat(&state, &saved, enabled);
        EXPECT_TRUE(SameBytes(state, original));
    }
}

// A seat's step fills the record exactly as the general fill does with the seat as its
// supplier, the widget's adjustment included, and its restore brings every byte back.
TEST_F(WidgetStateFillTest, TheSeatsStepFillsAsTheGeneralFillWithTheSeatAsSupplier)
{
    struct Case
    {
        const char* name;
        uint8_t display;
        uint8_t layer;
        uint8_t mark;
        uint8_t adjust;
        uint8_t expectDisplay;
        uint8_t expectSelected;
        uint8_t expectMark;
    };
    // The last two rows set the widget's adjustment to 2. It wins over the seat's answer of 1, and
    // it also applies when the seat gives no display at all.
    constexpr Case kCases[] = {
        {"nothing to say", 0, 0, 0, 0, 1, 1, 2},
        {"all three", 2, 1, 3, 0, 2, 0, 3},
        {"layer 2 only", 0, 2, 0, 0, 1, 1, 2},
        {"the widget adjusts the answer", 1, 0, 0, 2, 2, 1, 2},
        {"the widget hides over no answer", 0, 0, 1, 2, 2, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        seat->SetDisplay(c.display);
        seat->SetLayer(c.layer, false, nullptr, 0);
        seat->SetMark(c.mark);
        widget->m_displayAdjust = c.adjust;
        WidgetStateRecord general = original;
        WidgetStateRecord generalSaved;
        CLQStateFiller filler(seat);
        FillWidgetState(&general, &generalSaved, widget.Get(), 0, &filler);
        WidgetStateRecord state = original;
        WidgetStateRecord saved;
        const uint8_t enabled = seat->FillStateForSeat(&state, &saved);
        EXPECT_TRUE(SameBytes(state, general));
        EXPECT_EQ(state.display, c.expectDisplay);
        EXPECT_EQ(state.selected, c.expectSelected);
        EXPECT_EQ(state.mark, c.expectMark);
        state.display = 9;
        state.selected = 9;
        state.mark = 9;
        // No override is set in these cases, yet the enabled byte must still come back, from the
        // value the fill returned.
        state.enabled = 9;
        seat->RestoreStateForSeat(&state, &saved, enabled);
        EXPECT_TRUE(SameBytes(state, original));
    }
    // With no record there is nothing to fill, and the enabled byte reported is 0.
    EXPECT_EQ(seat->FillStateForSeat(nullptr, nullptr), 0);
}

TEST_F(WidgetStateFillTest, NotifyParentPassesOnWhatItCouldNotFill)
{
    seat->SetDisplay(1);
    seat->SetMark(2);
    seat->SetStateOverride(1);
    WidgetStateRecord state;
    widget->NotifyParent(0x2D, &state, nullptr, 0);
    EXPECT_EQ(state.display, 1);
    EXPECT_EQ(state.mark, 2);
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(state.selected, 0);
    // Of the bits in 0x2D, display, mark and enabled were filled by the seat. No layer is set, so
    // the selected bit 0x04 is left over and goes on to the layout.
    EXPECT_EQ(layout->m_notices, (std::vector<uint32_t>{0x04}));
    // Everything filled: nothing climbs; no record: the code climbs whole.
    seat->SetLayer(1, false, nullptr, 0);
    widget->NotifyParent(0x2D, &state, nullptr, 0);
    EXPECT_EQ(layout->m_notices.size(), 1u);
    widget->NotifyParent(0x2D, nullptr, nullptr, 0);
    EXPECT_EQ(layout->m_notices.back(), 0x2Du);
    widget->NotifyParent(0, &state, nullptr, 0);
    // A code of 0 asks for nothing, so the count stays at 2.
    EXPECT_EQ(layout->m_notices.size(), 2u);
}

TEST_F(WidgetStateFillTest, TheMaskedFillClearsOnlyWhatItFilled)
{
    seat->SetMark(3);
    CLQStateFiller filler(seat);
    // 0x100 stands for a bit the filler does not handle; it has to survive in the mask for whoever
    // comes next.
    uint32_t mask = kFillDisplay | kFillSelected | kFillMark | 0x100;
    WidgetStateRecord state;
    FillWidgetStateMasked(&mask, &state, nullptr, 0, &filler);
    // The seat has only a mark to give, so only that bit is cleared, and the unanswered ones
    // remain set.
    EXPECT_EQ(mask, kFillDisplay | kFillSelected | 0x100u);
    EXPECT_EQ(state.mark, 3);
    mask = kFillSelected;
    FillWidgetStateMasked(&mask, &state, nullptr, 0, &filler);
    EXPECT_EQ(state.mark, 3);
    // A null mask is accepted in the same way as a null record is by the general fill.
    FillWidgetStateMasked(nullptr, &state, nullptr, 0, &filler);
}

} // namespace
