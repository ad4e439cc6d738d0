/*
 * Reads a string file into a new property bag. ParseIniToBag makes the bag, settles on a robot,
 * and lets a CLQPropBagINI on the stack fill the bag in a single pass. The shared robot lives in a
 * plain global without a lock; FreeIniRobot clears that pointer, so a later call makes a new one.
 */
#include "resource/strings/LQIniStrings.h"

#include <cstring>
#include <memory>
#include <new>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/strings/CLQPropBagINI.h"
#include "resource/strings/CLQPropBagINIRobot.h"

namespace {

CLQPropBagINIRobot* g_iniRobot = nullptr; // owned; made on first use, freed at unload

bool AreDefaultIniSettings(const char* lineEnds, int quotes, int comments, char continuation)
{
    // Null and "" both count as "\r\n", the same rule Configure follows.
    const char* ends = lineEnds != nullptr && *lineEnds != '\0' ? lineEnds : "\r\n";
    return std::strcmp(ends, "\r\n") == 0 && quotes != 0 && comments != 0 && continuation == '\t';
}

} // namespace

CLQPropBagINIRobot* GetIniRobot()
{
    if (g_iniRobot == nullptr)
        g_iniRobot = new (std::nothrow) CLQPropBagINIRobot();
    return g_iniRobot;
}

void FreeIniRobot()
{
    delete g_iniRobot;
    g_iniRobot = nullptr;
}

CLQBDPropBag* ParseIniToBag(ICOByteStream* stream, CLQPropBagINIRobot* robot, const char* lineEnds,
                            int quotes, int comments, char continuation)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!bag)
        return nullptr;
    // Declared outside the branches so that a robot made for this call outlives the reader, which
    // only borrows it.
    std::unique_ptr<CLQPropBagINIRobot> own;
    if (robot == nullptr && AreDefaultIniSettings(lineEnds, quotes, comments, continuation)) {
        robot = GetIniRobot();
    } else if (robot == nullptr) {
        own.reset(new (std::nothrow) CLQPropBagINIRobot());
        if (own != nullptr)
            own->Configure(comments != 0, continuation, quotes != 0, lineEnds);
        // Stays null when the allocation failed; the read is then skipped and the caller gets an
        // empty bag.
        robot = own.get();
    }
    if (robot != nullptr && stream != nullptr) {
        CLQPropBagINI reader(robot);
        reader.Fill(stream, bag.Get());
    }
    return bag.Leak();
}
