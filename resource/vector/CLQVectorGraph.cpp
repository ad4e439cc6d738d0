#include "resource/vector/CLQVectorGraph.h"

#include "common/runtime/CLQDebugChannel.h"
#include "resource/module/LQResourceModule.h"
#include "resource/vector/CPostscriptRobot.h"

QXV_DEBUG_CHANNEL("resource")

namespace {

struct PostscriptOperator
{
    const char* name;
    int32_t id;
};

// The operators the PostScript drawing reader turns into drawing items.
constexpr PostscriptOperator kVectorOperators[] = {
    {"translate", 65537}, {"scale", 65538}, {"gsave", 1}, {"grestore", 2}, {"image", 33},
};

} // namespace

CLQVectorGraph::CLQVectorGraph()
{
    if (auto* robot = static_cast<CPostscriptRobot*>(GetResourceRobot("ps"))) {
        for (const PostscriptOperator& entry : kVectorOperators)
            robot->RegisterOperator(entry.name, entry.id);
    }
    QXV_FIXME(
        "no built-in vector readers yet: WMF (\"wmf\"), EMF, PostScript and SVG register here when built");
}
