/*
 * Checks how the transformer stacks surface parts in separate lists chosen by index. Pushing hands
 * over ownership and begins the part; popping ends the newest part of that list and then deletes
 * it. The parts used here write these events to a log shared by the whole test, so the order
 * across lists can be compared too.
 */
#include "gui/painting/surface/CGPSurfaceTransformer.h"

#include <memory>
#include <string>
#include <vector>

#include "gui/painting/support/NullSurface.h"
#include "gui/painting/surface/CGPSurfacePart.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// A part that logs its Begin, End and destruction under its name.
class LoggingPart final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    // The log is held by reference and written to even from the destructor, so it has to be
    // declared before the transformer that owns the parts.
    LoggingPart(Log& log, std::string name) : CGPSurfacePart(CGPRect()), m_log(log), m_name(std::move(name))
    {
    }
    ~LoggingPart() override { m_log.push_back("delete " + m_name); }
    void Begin(IGPSurface*) override { m_log.push_back("begin " + m_name); }
    void End(IGPSurface*) override { m_log.push_back("end " + m_name); }

private:
    Log& m_log;
    std::string m_name;
};

std::unique_ptr<CGPSurfaceTransformer::CGPSurfacePart> Part(Log& log, const char* name)
{
    return std::make_unique<LoggingPart>(log, name);
}

TEST(CGPSurfaceTransformerTest, EachListNestsOnItsOwn)
{
    Log log;
    NullSurface surface;
    CGPSurfaceTransformer transformer;
    // r2 goes before r1 although z1 was pushed between them. The third rotate pop and the
    // histogram pop find empty lists and do nothing. z1 is still open when the log is compared, so
    // it has no end or delete entry.
    transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kRotate, Part(log, "r1"));
    transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kZoom, Part(log, "z1"));
    transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kRotate, Part(log, "r2"));
    transformer.PopSurfacePart(&surface, CGPSurfaceTransformer::kRotate);
    transformer.PopSurfacePart(&surface, CGPSurfaceTransformer::kRotate);
    transformer.PopSurfacePart(&surface, CGPSurfaceTransformer::kRotate);
    transformer.PopSurfacePart(&surface, CGPSurfaceTransformer::kHistogram);
    EXPECT_EQ(log, (Log{"begin r1", "begin z1", "begin r2", "end r2", "delete r2", "end r1", "delete r1"}));
}

TEST(CGPSurfaceTransformerTest, IndexesOutsideTheListsAreRefused)
{
    Log log;
    NullSurface surface;
    CGPSurfaceTransformer transformer;
    // A refused part is never begun, but it is still deleted, since ownership has already passed.
    // A null part is ignored even with a valid index.
    transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kListCount, Part(log, "a"));
    transformer.PushSurfacePart(&surface, -1, Part(log, "b"));
    transformer.PushSurfacePart(&surface, 0, nullptr);
    transformer.PopSurfacePart(&surface, 7);
    transformer.PopSurfacePart(&surface, -1);
    EXPECT_EQ(log, (Log{"delete a", "delete b"}));
}

TEST(CGPSurfaceTransformerTest, DestructionDeletesOpenPartsWithoutEndingThem)
{
    Log log;
    NullSurface surface;
    {
        // The inner scope destroys the transformer before the log is compared. The parts left open
        // are deleted, m before f, and no End reaches the surface.
        CGPSurfaceTransformer transformer;
        transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kFlip, Part(log, "f"));
        transformer.PushSurfacePart(&surface, CGPSurfaceTransformer::kMatrix, Part(log, "m"));
    }
    EXPECT_EQ(log, (Log{"begin f", "begin m", "delete m", "delete f"}));
}

} // namespace
