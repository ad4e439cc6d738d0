#include <new>

#include "gui/painting/lookup/PainterRegistration.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQFocuserPainterDefault.h"
#include "gui/painting/painters/CLQPlaceholderPainter.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"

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

constexpr char kCalendarClass[] = "CLQCalendarPainterDefault";
constexpr char kEditClass[] = "CLQEditPainterDefault";
constexpr char kImageClass[] = "CLQImagePainterDefault";
constexpr char kTreeClass[] = "CLQTreePainterDefault";
constexpr char kMenuClass[] = "CLQMenuPainterDefault";
constexpr char kCoverClass[] = "CLQCoverPainterDefault";
constexpr char kShadowClass[] = "CLQShadowPainterDefault";
constexpr char kLinkClass[] = "CLQLinkPainterDefault";
constexpr char kPageClass[] = "CLQPagePainterDefault";
constexpr char kStaticClass[] = "CLQStaticPainterDefault";
constexpr char kExTableClass[] = "CLQExTablePainterDefault";

// One object per row, constructed in array order.
const PainterRegistration g_registrations[] = {
    {kBackground, nullptr, &Make<CLQBackgroundPainterDefaultProgress>},
    {kDragger, nullptr, &Make<CLQDraggerPainterDefault>},
    {kFocuser, nullptr, &Make<CLQFocuserPainterDefault>},
    {kCalendar, nullptr, &MakePlaceholder<kCalendar, kCalendarClass>},
    {kEdit, nullptr, &MakePlaceholder<kEdit, kEditClass>},
    {kBorder, nullptr, &Make<CLQBorderPainterDefault>},
    {kBackground, nullptr, &Make<CLQBackgroundPainterDefault>},
    {kImage, nullptr, &MakePlaceholder<kImage, kImageClass>},
    {kTree, nullptr, &MakePlaceholder<kTree, kTreeClass>},
    {kMenu, nullptr, &MakePlaceholder<kMenu, kMenuClass>},
    {kCover, nullptr, &MakePlaceholder<kCover, kCoverClass>},
    {kShadow, nullptr, &MakePlaceholder<kShadow, kShadowClass>},
    {kLink, nullptr, &MakePlaceholder<kLink, kLinkClass>},
    {kPage, nullptr, &MakePlaceholder<kPage, kPageClass>},
    {kSeparator, nullptr, &Make<CLQSeparatorPainterDefault>},
    {kStatic, nullptr, &MakePlaceholder<kStatic, kStaticClass>},
    {kExTable, nullptr, &MakePlaceholder<kExTable, kExTableClass>},
    {kRuler, nullptr, &Make<CLQRulerPainterDefault>},
};

} // namespace
