#pragma once

#include "QXV/IQXVObject.h"

// The kind name under which an object handed to ICOEventSystem::RequestClose answers
// that it may refuse: only objects whose IsKindOf answers true for it are asked.
inline constexpr char kCloseRefusalKind[] = "IQXVCloseRefusal";

// An object that may put off its deferred release. Asked on the user-interface thread
// each time its request comes up; a refused request is asked again later.
class IQXVCloseRefusal : public IQXVObject
{
public:
    // reserved: 0. refuse: false on entry; set it to true to be asked again later.
    virtual void QueryClose(int reserved, bool* refuse) = 0;

protected:
    ~IQXVCloseRefusal() = default;
};
