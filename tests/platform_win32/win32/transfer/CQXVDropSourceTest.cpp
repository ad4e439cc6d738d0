/*
 * Puts to a drop source, without a running OLE drag, the two questions OLE asks during one:
 * whether to go on and which cursor to show. RecordFeedback takes the place of the function that
 * would show the cursor; it reports through g_feedback and answers with g_cursorGiven, so the
 * cursor test resets both globals before each case. The last test reads reference counts to show
 * how long the source holds its drag data.
 */
#include "platform_win32/win32/transfer/CQXVDropSource.h"

#include <vector>

#include "GP/IGPDragSourceCallback.h"
#include "common/object/MakeRef.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "platform_win32/win32/transfer/TransferDoubles.h"

#include <gtest/gtest.h>

namespace {

class NoCallback final : public IGPDragSourceCallback
{
public:
    void OnDropped(IBDDragData*, uint32_t) override {}
    void OnCancelled(IBDDragData*, uint32_t) override {}
    void GiveFeedback(IBDDragData*, uint32_t, CGPCursor*) override {}
};

// What the feedback was asked, and whether it shows a cursor.
struct FeedbackCall
{
    IGPDragSourceCallback* callback;
    IBDDragData* data;
    uint32_t effect;
    bool operator==(const FeedbackCall&) const = default;
};
std::vector<FeedbackCall> g_feedback;
bool g_cursorGiven = false;

bool RecordFeedback(IGPDragSourceCallback* callback, IBDDragData* data, uint32_t effect)
{
    g_feedback.push_back({callback, data, effect});
    return g_cursorGiven;
}

TEST(CQXVDropSourceTest, ContinuesWhileTheLeftButtonIsDown)
{
    RefPtr<CQXVDropSource> source =
        RefPtr<CQXVDropSource>::Adopt(new CQXVDropSource(nullptr, nullptr, nullptr));
    struct Case
    {
        const char* name;
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    };
    // Escape wins even with the left button held. Otherwise MK_LBUTTON alone decides: MK_LBUTTON |
    // MK_SHIFT goes on, while MK_RBUTTON by itself counts as a release and drops.
    const Case cases[] = {
        {"escape", TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"left down", FALSE, MK_LBUTTON | MK_SHIFT, S_OK},
        {"released", FALSE, 0, DRAGDROP_S_DROP},
        {"right only", FALSE, MK_RBUTTON, DRAGDROP_S_DROP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected);
    }
}

TEST(CQXVDropSourceTest, FeedbackFromTheCallbacksCursor)
{
    RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
    NoCallback callback;
    struct Case
    {
        const char* name;
        IGPDragSourceCallback* callback;
        QXVDragFeedback feedback;
        bool cursorGiven;
        HRESULT expected;
        std::vector<FeedbackCall> calls;
    };
    // The recorder is reached when both a callback and a feedback function are present; without
    // either, g_cursorGiven is true and must still have no influence.
    const Case cases[] = {
        {"no callback", nullptr, RecordFeedback, true, DRAGDROP_S_USEDEFAULTCURSORS, {}},
        {"cursor left empty",
         &callback,
         RecordFeedback,
         false,
         DRAGDROP_S_USEDEFAULTCURSORS,
         {{&callback, data.Get(), 2}}},
        {"cursor applied", &callback, RecordFeedback, true, S_OK, {{&callback, data.Get(), 2}}},
        {"no feedback", &callback, nullptr, true, DRAGDROP_S_USEDEFAULTCURSORS, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_feedback.clear();
        g_cursorGiven = c.cursorGiven;
        RefPtr<CQXVDropSource> source =
            RefPtr<CQXVDropSource>::Adopt(new CQXVDropSource(data.Get(), c.callback, c.feedback));
        // DROPEFFECT_MOVE is 2 and DROPEFFECT_SCROLL is the top bit. The recorded effect must be
        // 2, so the scroll bit has to be gone before the feedback is asked.
        EXPECT_EQ(source->GiveFeedback(DROPEFFECT_MOVE | DROPEFFECT_SCROLL), c.expected);
        EXPECT_EQ(g_feedback, c.calls);
    }
}

TEST(CQXVDropSourceTest, HoldsTheDataWhileItLives)
{
    RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
    auto* source = new CQXVDropSource(data.Get(), nullptr, nullptr);
    // Release returns the count that remains, so this pair reads it without changing it: one
    // reference from data and one from the source make 2.
    data->AddRef();
    EXPECT_EQ(data->Release(), 2);
    ExpectInterfaces(source, static_cast<IDropSource*>(source),
                     {{"unknown", &IID_IUnknown, S_OK},
                      {"drop source", &IID_IDropSource, S_OK},
                      {"data object", &IID_IDataObject, E_NOINTERFACE}},
                     true);
    // This gives back the reference from creation, so the source is gone afterwards and its hold
    // on the data with it, which leaves 1.
    EXPECT_EQ(source->Release(), 0u);
    data->AddRef();
    EXPECT_EQ(data->Release(), 1);
}

} // namespace
