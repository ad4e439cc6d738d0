/*
 * Caches one INI robot for the whole library and replaces it when a caller asks for other options.
 */
#include "data/library/DataLibraryRobots.h"

#include <cstring>
#include <memory>
#include <new>

#include "resource/strings/CLQPropBagINIRobot.h"
#include "serializer/plaintext/CLQCsv.h"

namespace {

std::unique_ptr<CLQPropBagINIRobot> g_dataIniRobot; // made on first use

bool HasIniOptions(const CLQPropBagINIRobot& robot, const char* lineEnds, int quotes, int comments,
                   char continuation)
{
    const char* ends = lineEnds != nullptr && *lineEnds != '\0' ? lineEnds : "\r\n";
    // Quotes and comments count as flags, so 1 and 2 ask for the same robot; line ends must match
    // character for character.
    return robot.HasQuotes() == (quotes != 0) && robot.HasComments() == (comments != 0) &&
           robot.GetContinuation() == continuation && std::strcmp(robot.GetLineEnds(), ends) == 0;
}

} // namespace

CLQPropBagINIRobot* GetDataIniRobot(const char* lineEnds, int quotes, int comments, char continuation)
{
    if (g_dataIniRobot && HasIniOptions(*g_dataIniRobot, lineEnds, quotes, comments, continuation))
        return g_dataIniRobot.get();
    // The old robot is deleted here even when the new one cannot be made, so pointers from earlier
    // calls end with it.
    g_dataIniRobot.reset(new (std::nothrow) CLQPropBagINIRobot());
    if (g_dataIniRobot)
        g_dataIniRobot->Configure(comments != 0, continuation, quotes != 0, lineEnds);
    return g_dataIniRobot.get();
}

void FreeDataRobots()
{
    g_dataIniRobot.reset();
    FreeSharedCsvRobot();
}
