/*
 * Draws each painter three ways and requires the same calls: straight onto a spy, onto a spy that
 * offers its handier, and into a recording buffer that is then replayed onto another spy. The
 * direct log is the reference. The handier log must equal it exactly, the replayed one after both
 * have gone through Cleaned, which drops addresses and puts region rectangles in a fixed order.
 * The direct log must also not be empty, because two empty logs would compare as equal.
 */
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQFocuserPainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefaultMoney.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"

#include <gtest/gtest.h>

namespace {

// The recording surface offers no handier: a painter drawn into it and replayed onto the
// spy makes the same calls as one drawn onto the spy, with or without the spy's handier.
// Texts and clips carry addresses of their own, so the logs compare without them.
std::string WithoutAddresses(std::string line)
{
    for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at)) {
        // The hex digits after each '@' are cut and the '@' stays, so "@1F3C," becomes "@,". The
        // search must then resume behind it, or it would find the same '@' forever.
        size_t end = at + 1;
        // The cast is needed because isxdigit is undefined for negative char values.
        while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end])))
            ++end;
        line.replace(at, end - at, "@");
        ++at;
    }
    return line;
}

// The recording surface's copy of a region lists its rectangles in another order; the
// region is the same set.
std::string SortedRegion(std::string line)
{
    const size_t open = line.find('{');
    const size_t close = line.find('}');
    // A line without a braced region goes back unchanged.
    if (open == std::string::npos || close == std::string::npos)
        return line;
    std::vector<std::string> rects;
    std::istringstream in(line.substr(open + 1, close - open - 1));
    for (std::string rect; in >> rect;)
        rects.push_back(rect);
    // The rectangles sort as text, not by coordinate. That is enough, since both logs get the same
    // treatment: "{b a}" and "{a b}" both end as "{a b}".
    std::sort(rects.begin(), rects.end());
    std::string joined;
    for (const std::string& rect : rects)
        joined += (joined.empty() ? "" : " ") + rect;
    return line.replace(open + 1, close - open - 1, joined);
}

SpySurface::Calls Cleaned(const SpySurface::Calls& calls)
{
    SpySurface::Calls cleaned;
    for (const std::string& line : calls)
        cleaned.push_back(SortedRegion(WithoutAddresses(line)));
    return cleaned;
}

TEST(PaintersReplayTest, ARecordingReplaysAsTheDirectDraw)
{
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    bag->SetEdge("edge", CGPEdge(2, 3, 4, 5));
    const bool yes = true;
    const int32_t depth = 5;
    bag->SetBool("is_widget", &yes);
    bag->SetInt("sizer_out", &depth);
    RefPtr<CLQBDPropBag> rubber = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    const uint8_t band = 2;
    rubber->SetByte("style", &band);
    const uint8_t frame = 5;
    // The border and the sizing frame share this bag, with style 5. The rubber band is the same
    // dragger painter given a bag with style 2.
    bag->SetByte("style", &frame);

    CLQBackgroundPainterDefault background;
    CLQBackgroundPainterDefaultProgress progress;
    progress.SetPercent(40);
    CLQBorderPainterDefault border;
    CLQDraggerPainterDefault dragger;
    CLQFocuserPainterDefault focuser;
    CLQSeparatorPainterDefault separator;
    CLQSeparatorPainterDefaultMoney money;
    CLQRulerPainterDefault ruler;
    const struct
    {
        const char* name;
        IGPPainter* painter;
        IBDPropBag* params;
    } kCases[] = {
        {"background", &background, nullptr},
        {"progress", &progress, nullptr},
        {"border", &border, bag.Get()},
        {"sizing frame", &dragger, bag.Get()},
        {"rubber band", &dragger, rubber.Get()},
        {"focuser", &focuser, nullptr},
        {"separator", &separator, nullptr},
        {"money", &money, nullptr},
        {"ruler", &ruler, nullptr},
    };
    const CGPRect rect(20, 20, 60, 50);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WidgetStateRecord state;
        // One context serves all three draws of a case, so their inputs are the same as long as
        // the painter does not change them.
        PainterContext context{0, nullptr, &state, nullptr, c.params};
        SpySurface direct;
        c.painter->Draw(&direct, &rect, &context);
        SpySurface withHandier;
        withHandier.offersHandier = true;
        c.painter->Draw(&withHandier, &rect, &context);

        IGPSurfaceBuffer buffer;
        c.painter->Draw(&buffer, &rect, &context);
        SpySurface replayed;
        buffer.Replay(&replayed, nullptr);
        // Without this check a painter that drew nothing would pass the two comparisons below.
        EXPECT_FALSE(direct.calls.empty());
        EXPECT_EQ(Cleaned(replayed.calls), Cleaned(direct.calls));
        // Compared as recorded, so even the addresses in the lines have to agree.
        EXPECT_EQ(withHandier.calls, direct.calls);
    }
}

} // namespace
