/*
 * Notes what a window owner is told during a drag, answering through the drag data itself, and
 * checks QueryInterface answers row by row.
 */
#include "platform_win32/win32/transfer/TransferDoubles.h"

#include "BD/IBDDragData.h"

#include <gtest/gtest.h>

bool DragRecorder::OnDragDrop(IGPWindow*, const CGPPoint& point, GPDragRecord* record)
{
    Heard entry{record->phase, record->button, record->modifiers, point, record->data, {}};
    if (record->data != nullptr) {
        BDPosition position = nullptr;
        for (int i = 0; i < record->data->GetTextCount(BDTextKind::Unicode); ++i)
            entry.texts.emplace_back(record->data->GetText(BDTextKind::Unicode, &position));
        // The drop target's effect comes from this value; a record without data gets no answer.
        record->data->SetKind(effect);
    }
    heard.push_back(entry);
    return true;
}

void ExpectInterfaces(IUnknown* object, void* self, std::initializer_list<InterfaceCase> cases, bool counted)
{
    for (const InterfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null start value shows that a refused interface really had its pointer cleared.
        void* out = reinterpret_cast<void*>(0xDEADBEEF);
        EXPECT_EQ(object->QueryInterface(*c.iid, &out), c.expected);
        EXPECT_EQ(out, c.expected == S_OK ? self : nullptr);
        if (c.expected == S_OK && counted) {
            object->AddRef();
            // Reads the count, which still includes the reference QueryInterface added.
            ULONG before = object->Release();
            EXPECT_EQ(object->Release(), before - 1); // the reference the answer added
        }
    }
}
