#pragma once

#include <map>
#include <memory>
#include <string>

#include "GP/IGPWidgetSeat.h"
#include "QUI/IQuiControl.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/RefPtr.h"
#include "common_dialog/running/RunnableRules.h"

class CQcdRunnable;

// The shared part of a task and its copies: where the task is shown, its place in a panel's
// ring, its subscribers and its id.
class CQcdRunnableImpl
{
public:
    CQcdRunnableImpl() = default;

    int shares = 1;
    RefPtr<IQuiControl> box;    // the box showing the task; null when none
    RefPtr<IGPWidgetSeat> seat; // the task's control's seat in that box
    std::map<std::string, std::unique_ptr<CLQObjectList>> subscribers;
    // The panel's ring; both null while the task belongs to no panel (the part may be shared
    // by copies, so it cannot name one of them as itself).
    CQcdRunnable* prev = nullptr;
    CQcdRunnable* next = nullptr;
    char id[kQcdRunnableIdCapacity] = {};
};
