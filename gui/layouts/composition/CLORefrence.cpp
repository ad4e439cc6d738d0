#include "gui/layouts/composition/CLORefrence.h"

#include <new>
#include <string>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

// note [reference arrangement]
// An arrangement asked inside the shown widget climbs to the reference with a seat-path
// record of the seats it passed. The reference sends it twice: to its owner, with the
// reference's parent as the target, and then to the parent itself. The two climbs must
// not write into one record, or the parent's seats would be listed twice:
// 1. while the request goes to the owner, its record is a fresh one of the reference's,
//    which the seats from the reference's place up fill;
// 2. a seated reference's seat joins the request's own record, since the way to the
//    parent skips it, and the parent gets the request with its target put back.

CLORefrence::CLORefrence(uint32_t initialCount) : CLQRefrenceBase(nullptr, initialCount) {}

bool CLORefrence::AcceptsPathSeat(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr && IsSeated() && static_cast<IQXVObject*>(seat) == GetOwner();
}

void CLORefrence::SendToOwner(uint8_t code, CWidgetRequest* request)
{
    IQXVObject* owner = GetOwner();
    if (owner == nullptr || request == nullptr)
        return;
    RefPtr<IQXVObject> holder(owner);
    request->lastWidget = this;
    if (IsSeated())
        static_cast<IGPWidgetSeatImpl*>(owner)->BubbleRequest(code, request);
    else
        static_cast<IGPWidget2*>(owner)->BubbleRequest(code, request);
}

void CLORefrence::OnRectRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    SendToOwner(kRequestFindRect, request);
}

// See note [reference arrangement].
void CLORefrence::OnArrangeRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    if (request == nullptr)
        return;
    RefPtr<IGPWidget2> parent(GetParent());
    RefPtr<IQXVObject> place(IsSeated() ? GetOwner() : nullptr);
    IGPWidget2* target = request->target;
    IGPWidgetSeatPath* record = request->seatPath;
    RefPtr<IGPWidgetSeatPathImpl> own;
    if (record != nullptr) {
        own = RefPtr<IGPWidgetSeatPathImpl>::Adopt(new (std::nothrow) IGPWidgetSeatPathImpl());
        request->seatPath = own.Get();
    }
    request->target = parent.Get();
    SendToOwner(kRequestArrange, request);
    request->target = target;
    request->seatPath = record;
    if (record != nullptr && place)
        record->Add(place.Get());
    if (parent)
        parent->BubbleRequest(kRequestArrange, request);
}

void CLORefrence::OnRedrawRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    if (request == nullptr)
        return;
    request->result = 1;
    if (RefPtr<IGPWidget2> parent{GetParent()})
        parent->BubbleRequest(kRequestRedraw, request);
}

void CLORefrence::OnPlacesRequest(uint8_t code, CWidgetRequest* request)
{
    DrawAllPlaces(GetOwner(), code, request);
}

void CLORefrence::OnNamesRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    WidgetLocation* location = request != nullptr ? request->location : nullptr;
    if (location == nullptr) {
        SendToOwner(kRequestDescribeLocation, request);
        return;
    }
    const char* own[2] = {location->pathTexts[0], location->pathTexts[1]};
    std::string copies[2];
    for (int index = 0; index < 2; ++index) {
        if (own[index] != nullptr) {
            copies[index] = own[index];
            location->pathTexts[index] = copies[index].c_str();
        }
    }
    SendToOwner(kRequestDescribeLocation, request);
    // A result the owner's side pointed into a copy is moved onto the record's own text,
    // since the copies go with this call.
    for (int index = 0; index < 2; ++index) {
        location->pathTexts[index] = own[index];
        const char* result = location->pathResults[index];
        const std::string& copy = copies[index];
        if (own[index] != nullptr && result != nullptr && result >= copy.c_str() &&
            result <= copy.c_str() + copy.size())
            location->pathResults[index] = own[index] + (result - copy.c_str());
    }
}

void CLORefrence::OnOtherRequest(uint8_t code, IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    SendToOwner(code, request);
}
