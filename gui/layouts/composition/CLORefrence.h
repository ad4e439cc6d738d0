#pragma once

#include <cstdint>

#include "gui/widgets/references/CLQRefrenceBase.h"

// A reference widget: the requests of the widget it stands for go to the reference's own
// owner (its seat's request operation when seated, else the owner widget's), as if the
// widget sat here.
class CLORefrence : public CLQRefrenceBase
{
public:
    explicit CLORefrence(uint32_t initialCount);

    // Only the reference's own seat.
    bool AcceptsPathSeat(IGPWidgetSeatImpl* seat) override;
    void OnRectRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    // Goes to the owner with the parent as the request's target, then to the parent with
    // the target put back; see note [reference arrangement] in CLORefrence.cpp.
    void OnArrangeRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    // The request's result word becomes 1 and the parent gets the request.
    void OnRedrawRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    // The owner is the one way up: the places of the reference, each with the sender laid
    // out in it.
    void OnPlacesRequest(uint8_t code, CWidgetRequest* request) override;
    // The location record's paths are copies while the request is at the owner; its own
    // paths are put back after.
    void OnNamesRequest(IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;
    void OnOtherRequest(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest* request) override;

protected:
    ~CLORefrence() override = default;

private:
    void SendToOwner(uint8_t code, CWidgetRequest* request);
};
