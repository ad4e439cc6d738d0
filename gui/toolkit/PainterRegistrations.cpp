#include <new>

#include "gui/painting/lookup/PainterRegistration.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQCoverPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQFocuserPainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQPlaceholderPainter.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQShadowPainterDefault.h"
#include "gui/painting/painters/CLQTreePainterDefault.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"

// The toolkit's default painters, registered while the library loads, in this order; the
// second "background" replaces the progress painter's factory in place, so that one is
// reached only through the progress control. Until a painter class is built its row makes a
// placeholder that answers the row's name. The library is linked whole (also into its
// tests), since nothing refers to these objects by name.

namespace {

template <typename Painter> CLQMadePainter* Make(uintptr_t)
{
    return new (std::nothrow) Painter();
}

template <const char* Name, const char* Class> CLQMadePainter* MakePlaceholder(uintptr_t)
{
    return new (std::nothrow) CLQPlaceholderPainter(Name, Class);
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

constexpr char kEditClass[] = "CLQEditPainterDefault";
constexpr char kStaticClass[] = "CLQStaticPainterDefault";
constexpr char kExTableClass[] = "CLQExTablePainterDefault";

// One object per row, constructed in array order.
const PainterRegistration g_registrations[] = {
    {kBackground, nullptr, &Make<CLQBackgroundPainterDefaultProgress>},
    {kDragger, nullptr, &Make<CLQDraggerPainterDefault>},
    {kFocuser, nullptr, &Make<CLQFocuserPainterDefault>},
    {kCalendar, nullptr, &CLQCalendarPainterDefault::Make},
    {kEdit, nullptr, &MakePlaceholder<kEdit, kEditClass>},
    {kBorder, nullptr, &Make<CLQBorderPainterDefault>},
    {kBackground, nullptr, &Make<CLQBackgroundPainterDefault>},
    {kImage, nullptr, &CLQImagePainterDefault::Make},
    {kTree, nullptr, &CLQTreePainterDefault::Make},
    {kMenu, nullptr, &CLQMenuPainterDefault::Make},
    {kCover, nullptr, &CLQCoverPainterDefault::Make},
    {kShadow, nullptr, &CLQShadowPainterDefault::Make},
    {kLink, nullptr, &CLQLinkPainterDefault::Make},
    {kPage, nullptr, &CLQPagePainterDefault::Make},
    {kSeparator, nullptr, &Make<CLQSeparatorPainterDefault>},
    {kStatic, nullptr, &MakePlaceholder<kStatic, kStaticClass>},
    {kExTable, nullptr, &MakePlaceholder<kExTable, kExTableClass>},
    {kRuler, nullptr, &Make<CLQRulerPainterDefault>},
};

} // namespace
