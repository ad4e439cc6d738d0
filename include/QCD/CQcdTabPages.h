#pragma once

#include "QCD/QcdClass.h"

class CGPEdge;
class IGPPainter;
class IQXVGui;
class IQuiControl;
class IQuiTabPages;

// Tab items, tab-page painters and the tab strip decoration. No state; a null toolkit
// object answers null or does nothing. The user-interface thread only.
class QXV_QCD_CLASS CQcdTabPages
{
public:
    CQcdTabPages() = default;
    CQcdTabPages(const CQcdTabPages&) = default;
    CQcdTabPages& operator=(const CQcdTabPages&);
    CQcdTabPages& operator=(CQcdTabPages&&);

    // Without insets the item keeps 5, 2, 3, 1 around its content; without a painter it
    // gets a tab-page painter of kind 4, variant 1.
    static IQuiControl* CreateTabItem(IQuiControl* content, IQXVGui* gui, IGPPainter* painter,
                                      const char* image, const CGPEdge* insets);
    static IQuiControl* CreateTabItem(IQXVGui* gui, const char* text, IGPPainter* painter, const char* image,
                                      const CGPEdge* insets);
    // The painter library's tab-page background of the kind and variant over the standard
    // gradient set; null while that library is not reachable.
    static IGPPainter* CreateTabPagePainter(IQXVGui* gui, int kind, char variant);
    static void DecorateTabPages(IQXVGui* gui, IQuiTabPages* pages);
};
