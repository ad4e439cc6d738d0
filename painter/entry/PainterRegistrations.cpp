/*
 * Registers the library's painters under their type names by constructing namespace-scope objects,
 * and computes the degree factor on the way. Each row pairs a name with a function that makes the
 * painter, so nothing is built until a maker is called. Within one source file such objects are
 * constructed from top to bottom, which puts the factor between the two tables. Moving a
 * definition therefore changes the load order.
 */
#include <cmath>
#include <new>

#include "gui/painting/lookup/PainterRegistration.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"
#include "painter/entry/PainterLibrary.h"
#include "painter/entry/PainterMakers.h"
#include "painter/painters/CLQCompositePainterDefault.h"
#include "painter/painters/CLQDropperPainterDefault.h"
#include "painter/painters/CLQFlashPainterDefault.h"
#include "painter/painters/CLQGridPainterDefault.h"
#include "painter/painters/CLQGridPainterForm.h"
#include "painter/painters/CLQHeaderPainterDefault.h"
#include "painter/painters/CLQShowPainterMoney.h"

// The painter library's own registry, filled while the library loads: the objects below
// run in the order they are defined. The library is linked whole (also into its tests),
// since nothing refers to them by name.

CLQMadePainter* MakeLibraryExTablePainter(uintptr_t)
{
    // The shared template constructs with an empty argument list, while this class is given an
    // explicit null owner, hence a maker of its own. A failed allocation still gives null.
    return new (std::nothrow) CLQExTablePainterDefault(nullptr);
}

namespace {

// Zero until the setter below has run. Code that runs earlier in the load and divides by it would
// not get a usable angle.
double g_degreesToRadians = 0.0;

// Sets the factor when it is constructed, between the registrations around it.
struct DegreesToRadiansSetter
{
    // acos(0) is pi / 2, so dividing by 90 gives pi / 180, about 0.0174533. Dividing an angle in
    // radians by it gives degrees: 0.785398 becomes about 45.
    DegreesToRadiansSetter() { g_degreesToRadians = std::acos(0.0) / 90.0; }
};

// Rows are constructed in array order, so "background" comes first and "extable" last. The maker's
// signature must stay the same for all rows, which is why the makers accept an index they ignore.
const PainterRegistration g_libraryRegistrations[] = {
    {"background", nullptr, &MakeLibraryPainter<CLQBackgroundPainterDefault>},
    {"border", nullptr, &MakeLibraryPainter<CLQBorderPainterDefault>},
    {"static", nullptr, &MakeLibraryPainter<CLQStaticPainterDefault>},
    {"edit", nullptr, &MakeLibraryPainter<CLQEditPainterDefault>},
    {"image", nullptr, &MakeLibraryPainter<CLQImagePainterDefault>},
    {"header", nullptr, &MakeLibraryPainter<CLQHeaderPainterDefault>},
    {"flash", nullptr, &MakeLibraryPainter<CLQFlashPainterDefault>},
    {"link", nullptr, &MakeLibraryPainter<CLQLinkPainterDefault>},
    {"grid", nullptr, &MakeLibraryPainter<CLQGridPainterDefault>},
    {"separator", nullptr, &MakeLibraryPainter<CLQSeparatorPainterDefault>},
    {"dragger", nullptr, &MakeLibraryPainter<CLQDraggerPainterDefault>},
    {"dropper", nullptr, &MakeLibraryPainter<CLQDropperPainterDefault>},
    {"menu", nullptr, &MakeLibraryPainter<CLQMenuPainterDefault>},
    {"page", nullptr, &MakeLibraryPainter<CLQPagePainterDefault>},
    {"calendar", nullptr, &MakeLibraryPainter<CLQCalendarPainterDefault>},
    {"ruler", nullptr, &MakeLibraryPainter<CLQRulerPainterDefault>},
    {"extable", nullptr, &MakeLibraryExTablePainter},
};

// Exists for its constructor's side effect alone. It must stay between the two tables to keep the
// load order that PainterLibrary.h promises.
const DegreesToRadiansSetter g_degreesToRadiansSetter;

// A second table rather than more rows in the first, because a single array could not let the
// setter run between "extable" and "composite".
const PainterRegistration g_libraryLateRegistrations[] = {
    {"composite", nullptr, &MakeLibraryPainter<CLQCompositePainterDefault>},
    {"grid.form", nullptr, &MakeLibraryPainter<CLQGridPainterForm>},
    {"show_money", nullptr, &MakeLibraryPainter<CLQShowPainterMoney>},
};

} // namespace

double GetPainterDegreesToRadians()
{
    return g_degreesToRadians;
}
