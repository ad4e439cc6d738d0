#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"

class IQXVObject;
class IQXVObjectIterator;
class IGPWidgetSeatBase;

// True when the candidate is the widget itself or one of its ancestors; false for nulls.
bool IsAncestorWidget(IGPWidget2* widget, IGPWidget2* candidate);
// The nearest widget that is an ancestor of both, or itself one of them; see note
// [common ancestor] in WidgetTree.cpp. b when a is null; a when b is null or a.
IGPWidget2* CommonAncestorWidget(IGPWidget2* a, IGPWidget2* b);
// The widget's topmost ancestor, the widget itself without a parent; null for null.
IGPWidget2* TopWidgetOf(IGPWidget2* widget);
// Every GetParent answer rests on the widgets' and seats' owners and the multi-seaters'
// owner lists (the root answers none): each change of them notes it, so an answer kept
// with the stamp it was found at is right while the stamp stands. A class that answers
// GetParent from anything else must note its changes too.
void NoteWidgetOwnersChanged();
uint64_t GetWidgetOwnersStamp();
// Calls visit with each child from the widget's child iterator until it answers true;
// answers that child, null when none did or there is no iterator.
IGPWidgetImpl* FindChildWhere(IGPWidgetImpl* widget, const std::function<bool(IGPWidgetImpl*)>& visit);

// Drops the size cache of the widget and of every widget below it.
void DropSubtreeSizeCaches(IGPWidgetImpl* widget);
// A setter changed what the widget's arrangement reads without asking for one: the widget
// and every widget above it forget their kept arrangements, and every seat on the way drops
// its widget's size cache and is marked to run in both passes, as an arrangement request
// marks them on its way. The window is not asked: the change shows at the next
// arrangement that reaches the widget. Null does nothing.
void MarkArrangementChanged(IGPWidgetImpl* widget);
// The shared attach step of seats and single-child widgets: the widget in the slot, when
// there is one, is detached (it remembers its former owner) and released; the slot takes
// the new widget (null empties it) with a reference, and the new widget's owner becomes
// owner. The same widget again only makes sure of its owner.
void AttachChildWidget(RefPtr<IGPWidgetImpl>& slot, IGPWidgetImpl* widget, IQXVObject* owner);
// The widget that an owner stands for: a seat's owner widget, else the owner itself; null
// for null.
IGPWidget2* OwnerWidgetOf(IQXVObject* owner);
// The widget base of a widget interface, null for null and for an object of another class
// (an owner may be a foreign widget). A checked cast climbs the object's whole class chain
// and a layout asks it for each of its seats in turn, so the last widget found is remembered
// with the interface pointer it was found for, until that widget is destroyed.
IGPWidgetImpl* WidgetBaseOf(IGPWidget2* widget);
// Drops a remembered answer that names the widget: the widget base's destructor calls it
// last, after everything that could call out, so that no answer outlives its widget.
void ForgetWidgetBase(IGPWidgetImpl* widget);

// The widget's rectangle from its seat (the given one, else its enclosing seat), through a
// frame built from the record's origin, rectangle and words, moved by the record's origin;
// empty without a seat or widget. The local form leaves out the move.
void ComputeSeatRect(IGPWidgetImpl* widget, const SeatStackRecord* record, CGPRect* out,
                     IGPWidgetSeatBase* seat);
void ComputeSeatRectLocal(IGPWidgetImpl* widget, const SeatStackRecord* record, CGPRect* out,
                          IGPWidgetSeatBase* seat);
// The enclosing seat's rectangle for the widget, without a frame; empty without widget or
// seat.
void GetWidgetSeatRect(IGPWidgetImpl* widget, CGPRect* out);
// The widget itself without deep; with deep the deepest child under the point, descending
// through ChildAt while a child is found.
IGPWidgetImpl* FindDeepestChildAt(IGPWidgetImpl* widget, const CGPPoint* point, bool deep,
                                  CWidgetInputEvent* event);
// See note [hit testing seats] in WidgetTree.cpp. The iterator hands out seats; null
// answers null.
IGPWidgetImpl* HitTestChildSeats(IQXVObjectIterator* seats, const CGPPoint* point, bool deep,
                                 CWidgetInputEvent* event);
// With push the rectangle becomes the surface clip (intersected with the current one) and
// the token for EndClip is answered; null otherwise.
GPClipToken* PushSurfaceClip(IGPSurface* surface, const CGPRect* rect, bool push);
// Splits off the part of *text before its first "/" or "\" after the first character and
// leaves *text past the separator; without one the whole text is the part and *text is
// left at its end. Null for a null text (or pointer), or when memory runs out.
std::unique_ptr<char[]> GetWidgetPathPart(const char** text);
// The state record takes the style-sheet stack and notice 255 with it climbs the widget's
// chain, so that every seat above fills its part (a null widget notifies nothing).
void NotifyArrangeSettings(IGPWidgetImpl* widget, WidgetStateRecord* state, IGPStyleSheetStack* styles);
// NotifyArrangeSettings, then a context that holds only scales 100/100, the state record
// and the adjuster the widget inherits from its owner layout; every other field is 0.
void InitArrangeContext(IGPWidgetImpl* widget, WidgetStateRecord* state, IGPStyleSheetStack* styles,
                        ArrangeContext* out);
// The arrange adjuster of the widget's painter of index 0; null without either.
IGPArrangeAdjuster* ArrangeAdjusterOf(IGPWidgetImpl* widget);
// See note [measuring children] in WidgetTree.cpp.
void MeasureChildSizes(IQXVObjectIterator* seats, ArrangeContext* context, bool addUp, int32_t* width,
                       int32_t* height);
// The list itself when allowed and its kind test answers the flags, else its first child
// (depth first) that answers them; null for a null list.
IGPWidgetImpl* ListSelfOrChild(IGPWidgetImpl* list, uint32_t flags, bool selfAllowed);
