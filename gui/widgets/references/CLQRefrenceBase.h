#pragma once

#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/CSeatRecorderPolymorphic.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// The base of the widgets that show one shared widget (the inner widget) in several places
// of different sizes. The shared widget cannot keep one set of seat positions, so the base
// keeps, per axis, one polymorphic recorder for every distinct length of the places it is
// arranged in and installs the matching one around each pass; requests of the shared
// widget are routed by the seat path they carry.
//
// The inner widget is registered with the registry's reference manager as shown by this
// widget. Counted as the widget base; user-interface thread only.
class CLQRefrenceBase : public CLQWidgetIncarnate
{
public:
    // Unregisters (old inner, this), takes the widget, registers (new inner, this).
    void SetInnerWidget(IGPWidgetImpl* widget) override;
    // Each runs the incarnate pass with the recorders of the context rectangle's lengths
    // installed (the vertical pass also the horizontal one) and puts the previous back.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // BeforeDraw, then the incarnate draw; the context's recorders are restored after.
    // Answers whether an inner widget is set.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // see note [reference requests] in CLQRefrenceBase.cpp
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // The steps the concrete references fill; the base does nothing and accepts no seat.
    // seat: the path's accepted seat, or null for a request without a path.
    virtual void OnRectRequest(IGPWidgetSeatImpl*, CWidgetRequest*) {}
    virtual void BeforeDraw(IGPSurface*, WidgetDrawContext*) {}
    virtual bool AcceptsPathSeat(IGPWidgetSeatImpl*) { return false; }
    virtual void OnOtherRequest(uint8_t, IGPWidgetSeatImpl*, CWidgetRequest*) {}
    virtual void OnNamesRequest(IGPWidgetSeatImpl*, CWidgetRequest*) {}
    virtual void OnArrangeRequest(IGPWidgetSeatImpl*, CWidgetRequest*) {}
    virtual void OnRedrawRequest(IGPWidgetSeatImpl*, CWidgetRequest*) {}
    // Codes 2 and 3 with a stacker: each way up this widget has calls DrawAllPlaces; the
    // base has none, so the request collects nothing here.
    virtual void OnPlacesRequest(uint8_t, CWidgetRequest*) {}

    // Installs the recorder for the context rectangle's width (horizontal) or height in the
    // context, made when missing, one more use when found; answers the recorder it
    // replaced, also when nothing could be installed.
    IGPSeatRecorder* UseRecorder(bool horizontal, ArrangeContext* context);
    // The same by the draw context's rectangle, never making an entry.
    IGPSeatRecorder* UseDrawRecorder(bool horizontal, WidgetDrawContext* context);
    // The recorder of exactly that length; null without one.
    CSeatRecorderPolymorphic* FindRecorder(bool horizontal, int32_t length) const;
    // Recounts the uses from the places' current lengths (a widget counts by its seat),
    // then drops the entries no place uses. Nothing for an empty table or as many places
    // as entries.
    void Prune(bool horizontal, const std::vector<IQXVObject*>& places);
    // Marks every seat of the iterator (borrowed; a widget counts by its seat) for a new pass
    // in every recorder.
    void ForgetSeats(IQXVObjectIterator* seats);
    // The object when it is a seat, else its widget's seat (searching up); null for null.
    static IGPWidgetSeatImpl* SeatOf(IQXVObject* object);
    // One way up of a places request: see note [reference places] in CLQRefrenceBase.cpp.
    // way: a seat holding this widget, climbed from its own rectangle, or an owner widget
    // that this widget fills; borrowed.
    void DrawAllPlaces(IQXVObject* way, uint8_t code, CWidgetRequest* request);

    // The use count of the entry of that length; 0 without one.
    uint32_t GetUseCount(bool horizontal, int32_t length) const;
    size_t GetRecorderCount(bool horizontal) const { return Table(horizontal).size(); }

protected:
    // Tag of the constructor that shows a widget owned elsewhere.
    struct ReferOnly
    {
    };

    CLQRefrenceBase(IGPWidgetImpl* inner, uint32_t initialCount);
    // Holds and registers the widget without becoming its owner: a copy of a reference
    // must not take the shared widget away from the place that owns it.
    CLQRefrenceBase(IGPWidgetImpl* inner, uint32_t initialCount, ReferOnly);
    CLQRefrenceBase(CLQRefrenceBase& source, uint32_t initialCount);
    // Unregisters the inner widget and lets it go, detaching it only when owned here; the
    // recorders go with the tables.
    ~CLQRefrenceBase() override;

private:
    struct Entry
    {
        int32_t length = 0;
        uint32_t uses = 0;
        // Counted: an external seat's snapshot may keep the recorder past Prune.
        RefPtr<CSeatRecorderPolymorphic> recorder;
    };
    using RecorderTable = std::vector<Entry>; // sorted by length, lengths unique

    RecorderTable& Table(bool horizontal) { return horizontal ? m_horizontal : m_vertical; }
    const RecorderTable& Table(bool horizontal) const { return horizontal ? m_horizontal : m_vertical; }
    // The entry of the length, inserted with a new recorder when asked; null when missing
    // or memory runs out.
    Entry* FindEntry(bool horizontal, int32_t length, bool create);
    // Puts the recorder of the rectangle's length on the axis into the pair (made and used
    // once more with create) and answers the one it replaced.
    IGPSeatRecorder* Install(bool horizontal, SeatRecorderPair& pair, const CGPRect& rect, bool create);
    void Register(bool add);
    // Whether the inner widget's owner is this widget.
    bool OwnsInner();
    // Drops an inner widget owned elsewhere without detaching it from its owner.
    void LetGoOfForeignInner();
    void RouteAccepted(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest* request);
    // Codes 1 to 3; see note [reference rectangles] in CLQRefrenceBase.cpp.
    void RouteRect(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest* request);
    // The rectangle replaced by the seat's spans in the recorders of the rectangle's width
    // and height (an axis without a recorder keeps its span).
    void MapThroughRecorders(IGPWidgetSeatImpl* seat, CGPRect* rect) const;
    // The innermost seat of the path laid out from the corner of a place of this widget
    // (window coordinates); the place itself for an empty path.
    CGPRect PlaceOfPath(IGPWidgetSeatPath* path, const CGPRect& place) const;

    RecorderTable m_horizontal;
    RecorderTable m_vertical;
};
