#include <new>

#include "gui/painting/lookup/PainterRegistration.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/painters/CLQPlaceholderPainter.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"

// The toolkit's default painters, registered while the library loads, in this order; the
// second "background" replaces the progress painter's factory in place, so that one is
// reached only through the progress control. Until a painter class is built its row makes a
// placeholder that answers the row's name. The library is linked whole (also into its
// tests), since nothing refers to these objects by name.

namespace {

template <const char* Name, const char* Class> CLQMadePainter* MakePlaceholder(uintptr_t)
{
    return new (std::nothrow) CLQPlaceholderPainter(Name, Class);
}

template <typename Painter> CLQMadePainter* MakePainter(uintptr_t)
{
    return new (std::nothrow) Painter;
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

constexpr char kBackgroundProgressClass[] = "CLQBackgroundPainterDefaultProgress";
constexpr char kDraggerClass[] = "CLQDraggerPainterDefault";
constexpr char kFocuserClass[] = "CLQFocuserPainterDefault";
constexpr char kCalendarClass[] = "CLQCalendarPainterDefault";
constexpr char kBorderClass[] = "CLQBorderPainterDefault";
constexpr char kBackgroundClass[] = "CLQBackgroundPainterDefault";
constexpr char kImageClass[] = "CLQImagePainterDefault";
constexpr char kTreeClass[] = "CLQTreePainterDefault";
constexpr char kMenuClass[] = "CLQMenuPainterDefault";
constexpr char kCoverClass[] = "CLQCoverPainterDefault";
constexpr char kShadowClass[] = "CLQShadowPainterDefault";
constexpr char kLinkClass[] = "CLQLinkPainterDefault";
constexpr char kPageClass[] = "CLQPagePainterDefault";
constexpr char kSeparatorClass[] = "CLQSeparatorPainterDefault";
constexpr char kRulerClass[] = "CLQRulerPainterDefault";

// One object per row, constructed in array order.
const PainterRegistration g_registrations[] = {
    {kBackground, nullptr, &MakePlaceholder<kBackground, kBackgroundProgressClass>},
    {kDragger, nullptr, &MakePlaceholder<kDragger, kDraggerClass>},
    {kFocuser, nullptr, &MakePlaceholder<kFocuser, kFocuserClass>},
    {kCalendar, nullptr, &MakePlaceholder<kCalendar, kCalendarClass>},
    {kEdit, nullptr, &MakePainter<CLQEditPainterDefault>},
    {kBorder, nullptr, &MakePlaceholder<kBorder, kBorderClass>},
    {kBackground, nullptr, &MakePlaceholder<kBackground, kBackgroundClass>},
    {kImage, nullptr, &MakePlaceholder<kImage, kImageClass>},
    {kTree, nullptr, &MakePlaceholder<kTree, kTreeClass>},
    {kMenu, nullptr, &MakePlaceholder<kMenu, kMenuClass>},
    {kCover, nullptr, &MakePlaceholder<kCover, kCoverClass>},
    {kShadow, nullptr, &MakePlaceholder<kShadow, kShadowClass>},
    {kLink, nullptr, &MakePlaceholder<kLink, kLinkClass>},
    {kPage, nullptr, &MakePlaceholder<kPage, kPageClass>},
    {kSeparator, nullptr, &MakePlaceholder<kSeparator, kSeparatorClass>},
    {kStatic, nullptr, &MakePainter<CLQStaticPainterDefault>},
    {kExTable, nullptr, &MakeExTablePainter},
    {kRuler, nullptr, &MakePlaceholder<kRuler, kRulerClass>},
};

} // namespace
