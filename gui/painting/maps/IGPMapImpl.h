#pragma once

#include "GP/IGPMap.h"
#include "common/object/CLQObjectImpl.h"

// The object base of image maps: the root operations' defaults under IGPMap.
class IGPMapImpl : public CLQObjectImpl<IGPMap>
{
protected:
    ~IGPMapImpl() = default;
};
