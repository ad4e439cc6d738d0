/*
 * Lets headers use these classes by pointer or reference without their definitions.
 */
#pragma once

class CGPRect;
class CGPPoint;
class CGPEdge;
class CGPRectList;
class CGPPointArray;
class CGPFont;
class CGPRelativePlace;
class CGPTransparence;
class CGPBrush;
class CGPPen;
