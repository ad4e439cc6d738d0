#pragma once

#include <string>
#include <vector>

#include "GP/ForwardGP.h"

// Shapes, paths and point lists as text, for comparing what a surface received.
//
// A shape prints its kind, a colon and what a surface reads of it: "3:(0,0,10,10)" for a
// rectangle kind, "2:(0,0,8,6) corner 3x2", "8:(0,0,20,20) from 4.71239 to 0",
// "4:[(1,2) (3,4)] setting 1", "5:[(0,0) (9,0) (4,7)]", "10:{...}" with the path's
// segments, "12:2 of <first> and <second>"; "null" for none. A path segment prints its
// command, a colon and its points, and {start,end} when it carries extra values; a path
// prints its segments between braces, separated by "; ".
std::string PointsText(const CGPPoint* points, int count);
std::string PointsText(const CGPPointArray& points);
std::string ShapeText(const CGPShape* shape);
std::string PathText(const CGPPath* path);
std::vector<std::string> SegmentTexts(const CGPPath& path);
