#include <new>

#include "gui/painting/lookup/PainterRegistration.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQCoverPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/painters/CLQFocuserPainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQShadowPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/painters/CLQTreePainterDefault.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"

// The toolkit's default painters, registered while the library loads, in this order; the
// second "background" replaces the progress painter's factory in place, so that one is
// reached only through the progress control. The library is linked whole (also into its
// tests), since nothing refers to these objects by name.

namespace {

template <typename Painter> CLQMadePainter* Make(uintptr_t)
{
    return new (std::nothrow) Painter();
}

// The grid widget asks for its painter with its colour part as the index.
CLQMadePainter* MakeExTablePainter(uintptr_t index)
{
    return new (std::nothrow) CLQExTablePainterDefault(reinterpret_cast<IGPExTableColors*>(index));
}

constexpr char kBackground[] = "background";
constexpr char kDragger[] = "dragger";
constexpr char kFocuser[] = "focuser";
constexpr char kCalendar[] = "calendar";
constexpr char kEdit[] = "edit";
constexpr char kBorder[] = "border";
constexpr char kImage[] = "image";
constexpr char kTree[] = "tree";
constexpr char kMenu[] = "menu";
constexpr char kCover[] = "cover";
constexpr char kShadow[] = "shadow";
constexpr char kLink[] = "link";
constexpr char kPage[] = "page";
constexpr char kSeparator[] = "separator";
constexpr char kStatic[] = "static";
constexpr char kExTable[] = "extable";
constexpr char kRuler[] = "ruler";

// One object per row, constructed in array order.
const PainterRegistration g_registrations[] = {
    {kBackground, nullptr, &Make<CLQBackgroundPainterDefaultProgress>},
    {kDragger, nullptr, &Make<CLQDraggerPainterDefault>},
    {kFocuser, nullptr, &Make<CLQFocuserPainterDefault>},
    {kCalendar, nullptr, &Make<CLQCalendarPainterDefault>},
    {kEdit, nullptr, &Make<CLQEditPainterDefault>},
    {kBorder, nullptr, &Make<CLQBorderPainterDefault>},
    {kBackground, nullptr, &Make<CLQBackgroundPainterDefault>},
    {kImage, nullptr, &Make<CLQImagePainterDefault>},
    {kTree, nullptr, &Make<CLQTreePainterDefault>},
    {kMenu, nullptr, &Make<CLQMenuPainterDefault>},
    {kCover, nullptr, &Make<CLQCoverPainterDefault>},
    {kShadow, nullptr, &Make<CLQShadowPainterDefault>},
    {kLink, nullptr, &Make<CLQLinkPainterDefault>},
    {kPage, nullptr, &Make<CLQPagePainterDefault>},
    {kSeparator, nullptr, &Make<CLQSeparatorPainterDefault>},
    {kStatic, nullptr, &Make<CLQStaticPainterDefault>},
    {kExTable, nullptr, &MakeExTablePainter},
    {kRuler, nullptr, &Make<CLQRulerPainterDefault>},
};

} // namespace
