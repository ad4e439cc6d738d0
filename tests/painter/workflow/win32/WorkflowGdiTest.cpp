/*
 * Draws a workflow graph of fifteen edges onto a GDI surface in memory and checks the picture. The
 * graph is built first and then drawn; the checks after that need the rectangle stored on each
 * node, and one pixel inside the start node is compared with its expected colour. Last, the
 * surface is saved as a PNG.
 */
#include <gtest/gtest.h>

#include "BD/IBDWorkflow.h"
#include "GP/PainterContext.h"
#include "painter/workflow/CLQWorkflowPainterDefault.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "tests/painter/workflow/WorkflowGraphKit.h"

namespace {

// Twelve nodes in columns with branches, a back edge, a self loop and labels that turn
// with their lines, drawn by GDI for a person to look at.
TEST(WorkflowGdiTest, TwelveNodeWorkflowForAPerson)
{
    WorkflowGraphKit kit;
    const struct
    {
        const char* from;
        const char* to;
        const char* label;
    } edges[] = {
        {"start", "check", "begin"}, {"check", "approve", "ok"},   {"check", "reject", "no"},
        {"check", "ask", "unclear"}, {"ask", "wait", ""},          {"wait", "check", "answered"},
        {"approve", "pay", "pay"},   {"pay", "ship", ""},          {"ship", "done", "sent"},
        {"reject", "notify", ""},    {"notify", "done", "closed"}, {"wait", "wait", "again"},
        {"start", "audit", "later"}, {"audit", "done", "skip"},    {"done", "archive", "store"},
    };
    for (const auto& edge : edges)
        kit.workflow->SetTransText(kit.Edge(edge.from, edge.to), edge.label);
    kit.workflow->SetNodeKindParam(kit.Node("start"), 1, 0x7FFFFFFF);
    kit.workflow->SetNodeKindParam(kit.Node("reject"), 2, 0);
    // The edge list names twelve different nodes, so a mistyped name would show up here as an
    // extra one.
    ASSERT_EQ(kit.nodes.size(), 12u);

    GdiMemorySurface surface(980, 460);
    surface.Fill(0x00FFFFFF);
    CLQWorkflowPainterDefault painter;
    painter.SetLayoutMode(2);
    painter.SetMargins(4, 4, 4, 4);
    painter.SetHorzAlign(7);
    painter.SetVertAlign(7);
    const CGPRect rect(0, 0, 980, 460);
    PainterContext context{0, nullptr, nullptr, kit.workflow.Get(), nullptr};
    painter.Draw(&surface.Front(), &rect, &context);

    // Every node was placed, and the first node is filled in its colour (kind 1).
    for (const auto& [name, node] : kit.nodes)
        EXPECT_NE(kit.workflow->GetNodeProps(node)->GetString("lqwf_rect"), nullptr) << name;
    const CGPRect start = kit.Rect("start");
    int32_t width = 0;
    int32_t height = 0;
    painter.MeasureDiagram(&surface.Front(), kit.workflow.Get(), &width, &height);
    // A diagram larger than the surface would make the centring offsets below negative.
    ASSERT_LE(width, 980);
    ASSERT_LE(height, 460);
    // The node's rectangle is relative to the diagram, so the centring offset is added. With a
    // width of 700 that is (980 - 700) / 2 = 140, and 147 after 4 + 3.
    const int x = (980 - width) / 2 + 4 + 3 + (start.left + start.right) / 2;
    const int y = (460 - height) / 2 + 4 + 3 + start.top + 8;
    EXPECT_EQ(surface.Pixel(x, y) & 0xFFFFFF, 0x008000u);
    EXPECT_TRUE(surface.SavePng("painter_workflow"));
}

} // namespace
