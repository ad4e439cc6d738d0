#pragma once

#include <memory>

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "parsing/interpret/CLQInterpretRobot.h"

// A counted holder of one interpret robot, which it deletes when its count ends: the form
// in which the parser factory's registry keeps robots in its bag. Its kind name is
// "CLQInterpretRobotRef".
class CLQInterpretRobotRef final : public CLQRefCountImpl<CLQInterpretRobotRef, CLQObjectImpl<IQXVObject>>
{
public:
    // Count 1, owned by the creator; takes the robot.
    explicit CLQInterpretRobotRef(std::unique_ptr<CLQInterpretRobot> robot);

    bool IsKindOf(const char* name) override;
    // Borrowed for the holder's lifetime.
    CLQInterpretRobot* GetRobot() const { return m_robot.get(); }

private:
    friend CLQRefCountImpl;
    ~CLQInterpretRobotRef() = default;

    CLQRefCount m_count{1};
    std::unique_ptr<CLQInterpretRobot> m_robot;
};
