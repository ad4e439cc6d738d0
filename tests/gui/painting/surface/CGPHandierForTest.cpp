#include "gui/painting/surface/CGPHandierFor.h"

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The same conveniences reach the surface whether it offers its handier or not; only the
// surface's own handier records.
TEST(CGPHandierForTest, MakesTheSameSurfaceCallsWithOrWithoutAHandier)
{
    for (bool offers : {true, false}) {
        SCOPED_TRACE(offers ? "offers a handier" : "offers none");
        SpySurface spy;
        spy.offersHandier = offers;
        {
            CGPHandierFor handier(spy);
            handier->FillRect(CGPRect(1, 2, 3, 4), 0xFF0000FF);
            handier->DrawLine(0, 0, 5, 5, 0xFF00FF00);
            handier->BeginRecording();
        }
        Calls expected{"FillRect 1,2,3,4,brush(1,0,FF0000FF,FFFFFFFF)",
                       "DrawLine 0,0,5,5,pen(1,1,0,FF00FF00)"};
        if (offers)
            expected.push_back("Handier.BeginRecording");
        EXPECT_EQ(spy.calls, expected);
    }
}

} // namespace
