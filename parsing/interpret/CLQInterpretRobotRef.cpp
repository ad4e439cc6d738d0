/*
 * Moves a robot into a counted holder and answers kind queries, a null name matching no kind.
 */
#include "parsing/interpret/CLQInterpretRobotRef.h"

#include <utility>

#include "common/text/LQText.h"

CLQInterpretRobotRef::CLQInterpretRobotRef(std::unique_ptr<CLQInterpretRobot> robot)
    : m_robot(std::move(robot))
{
}

bool CLQInterpretRobotRef::IsKindOf(const char* name)
{
    return name != nullptr && StrEqual(name, "CLQInterpretRobotRef");
}
