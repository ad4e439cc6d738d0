#include "gui/layouts/composition/CLORefrence.h"

#include <string>

#include "common/object/RefPtr.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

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

void CLORefrence::OnArrangeRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    if (request == nullptr)
        return;
    RefPtr<IGPWidget2> parent(GetParent());
    IGPWidget2* target = request->target;
    request->target = parent.Get();
    SendToOwner(kRequestArrange, request);
    request->target = target;
    if (parent)
        parent->BubbleRequest(kRequestArrange, request);
}

void CLORefrence::OnRedrawRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    if (request == nullptr)
        return;
    if (RefPtr<IGPWidget2> parent{GetParent()})
        parent->BubbleRequest(kRequestRedraw, request);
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
