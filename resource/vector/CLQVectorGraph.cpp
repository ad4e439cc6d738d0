/*
 * Fills the vector drawing registry as it is constructed. The PostScript operators go to the "ps"
 * robot first, then a WMF, an EMF, a PostScript and an SVG prototype are added in that order. The
 * PostScript and SVG readers are handed the manager's robots, which this class does not release.
 */
#include "resource/vector/CLQVectorGraph.h"

#include <new>

#include "parsing/xml/CBDXmlRobot.h"
#include "resource/forms/postscript/CPostscriptRobot.h"
#include "resource/module/LQResourceModule.h"
#include "resource/vector/CLQVectorGraphEMF.h"
#include "resource/vector/CLQVectorGraphPostscript.h"
#include "resource/vector/CLQVectorGraphSVG.h"
#include "resource/vector/CLQVectorGraphWMF.h"

namespace {

struct PostscriptOperator
{
    const char* name;
    int32_t id;
};

// The operators the PostScript drawing reader turns into drawing items.
constexpr PostscriptOperator kVectorOperators[] = {
    {"translate", CLQVectorGraphPostscript::kTranslate}, {"scale", CLQVectorGraphPostscript::kScale},
    {"gsave", CLQVectorGraphPostscript::kSave},          {"grestore", CLQVectorGraphPostscript::kRestore},
    {"image", CLQVectorGraphPostscript::kImage},
};

// Prototypes are made with count 0; the registry's reference is their only one.
void RegisterVectorReader(CLQParserFactoryBase& registry, IPAParser* reader, const char* name)
{
    // A prototype that could not be allocated is left out and the others are still registered.
    if (reader != nullptr)
        registry.AddParser(reader, name);
}

} // namespace

CLQVectorGraph::CLQVectorGraph()
{
    auto* postscript = static_cast<CPostscriptRobot*>(GetResourceRobot("ps"));
    // Without a "ps" robot the operators are skipped, but the PostScript reader is still made,
    // with a null robot.
    if (postscript != nullptr) {
        for (const PostscriptOperator& entry : kVectorOperators)
            postscript->RegisterOperator(entry.name, entry.id);
    }
    // Only this reader is registered under a name; the other three pass null.
    RegisterVectorReader(*this, new (std::nothrow) CLQVectorGraphWMF, "wmf");
    RegisterVectorReader(*this, new (std::nothrow) CLQVectorGraphEMF, nullptr);
    RegisterVectorReader(*this, new (std::nothrow) CLQVectorGraphPostscript(postscript), nullptr);
    RegisterVectorReader(
        *this, new (std::nothrow) CLQVectorGraphSVG(static_cast<CBDXmlRobot*>(GetResourceRobot("xml"))),
        nullptr);
}
