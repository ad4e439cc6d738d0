/*
 * Makes the toolkit's controls and helper objects and works on the controls that sit in widget
 * seats. The control creators with fixed signatures pack their extra arguments into a value list
 * and go through CreateControlByKind, which finds the creator in the kind registry and then names
 * the control; Call reaches the same method from a method name. The seat methods first turn the
 * public seat into its implementation or its control and give null, zero or no effect when there
 * is none. Objects made here with a plain new come back null when memory runs out.
 */
#include "gui/toolkit/object/CQXVGuiImpl.h"

#include <new>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPPopupSetting.h"
#include "PAT/IPATFactory.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/controls/organisers/CQuiControlReusageMulti.h"
#include "gui/controls/organisers/CQuiControlReusageOne.h"
#include "gui/controls/organisers/CQuiOverlayManager.h"
#include "gui/controls/table/CQuiRichTableRange.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "gui/graph/editor/widget/CGraphCoreAdapter.h"
#include "gui/graph/limner/IGPShapeLimnerImpl.h"
#include "gui/graph/shapes/CLimnerGraphFactory.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/toolkit/ToolkitAnimatorFactory.h"
#include "gui/toolkit/ToolkitPainterProvider.h"
#include "gui/toolkit/ToolkitStyleFactory.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiControlBag.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/popuppers/CQuiAlert.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"
#include "gui/toolkit/serialize/CQuiSerializeToolkit.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [toolkit object]
// One per process, made by the first GetQXVGuiPtr (or any export) and freed by
// FreeQXVGuiPtr. The platform lives in the library's holder, where SetResource also puts
// the resource manager (without a reference; the toolkit object holds the counted one, and
// FreeQXVGuiPtr clears the holder's pointer when it lets the manager go). The factories and
// the painter provider are the library's own process-wide ones.
//
// note [toolkit calls]
// A call by name looks the method name up among the creator names; the last argument
// (taken off the list) is the control's name. The result value takes the new control, or no
// object when none was made, and keeps the only reference to it: the control belongs to
// whoever holds the value. Every call answers 0.

namespace {

// The extra arguments of a creator, packed as values of their kinds.
class CreatorArguments
{
public:
    // The list is made up front, so a chain of Add calls fills it in call order. That order is the
    // contract with the creator, which receives the values by position and without names.
    CreatorArguments() : m_list(MakeRef<CLQValueList>()) {}

    // The C++ type of the argument picks the overload and with it the kind of the value: a bool, a
    // signed byte, an unsigned byte and an int give four different kinds. Changing a parameter's
    // type in a Create method therefore changes what its creator receives.
    CreatorArguments& Add(bool value)
    {
        // The lambda holds its own copy of the value and passes the address of that copy, which is
        // good only while the setter runs.
        return Add(kValueBool, [value](IBDValue* v) { v->SetBool(&value); });
    }
    CreatorArguments& Add(int8_t value)
    {
        return Add(kValueChar, [value](IBDValue* v) { v->SetChar(&value); });
    }
    CreatorArguments& Add(uint8_t value)
    {
        return Add(kValueByte, [value](IBDValue* v) { v->SetByte(&value); });
    }
    CreatorArguments& Add(int32_t value)
    {
        return Add(kValueInt, [value](IBDValue* v) { v->SetInt(&value); });
    }
    // A null object is still added as a value of the object kind, so the arguments after it keep
    // their positions.
    CreatorArguments& Add(IQXVObject* value)
    {
        return Add(kValueObject, [value](IBDValue* v) { v->SetObject(value); });
    }
    // The pointer is borrowed from this object. In the Create methods the temporary lives to the
    // end of the full expression, so the list outlasts the call to CreateControlByKind and is let
    // go right after it. Storing the result of List() in a variable and using it in a later
    // statement would leave it dangling.
    IBDValueList* List() { return m_list.Get(); }

private:
    // Shared tail of the public overloads: makes a value of the given kind, lets the setter fill
    // it, then appends it. Returning the object itself is what allows the calls to be chained.
    template <typename Setter> CreatorArguments& Add(int16_t kind, Setter set)
    {
        // Adopt takes over the reference the new value starts with, so the local one is dropped
        // when the method returns, whether or not the value reached the list.
        auto value = RefPtr<IBDValue>::Adopt(new (std::nothrow) CLQValue(CLQValue::Flag::Clear, kind));
        // With no value or no list the argument is left out and the chain goes on, so callers need
        // no check between calls.
        if (value && m_list) {
            set(value.Get());
            m_list->AddTail(value.Get());
        }
        return *this;
    }

    RefPtr<IBDValueList> m_list;
};

// Accepts null so that callers can feed it the result of SeatImplOf unchecked; null then means
// either no seat or a seat without an owner. The cast is unchecked and relies on the owner of a
// seat being an IGPWidgetImpl.
IGPWidgetImpl* OwnerLayoutOf(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr ? static_cast<IGPWidgetImpl*>(seat->GetOwner()) : nullptr;
}

// Matches the function type the doodle expects for its factory maker. Going through IPATFactory
// fixes which base the returned IQXVObject pointer belongs to.
IQXVObject* MakeDoodleShapeFactory(uint32_t initialCount)
{
    return static_cast<IPATFactory*>(new (std::nothrow) CLimnerGraphFactory(initialCount));
}

} // namespace

// Plotter and doodle widgets made from here on edit their graphs with the graph editor, and
// doodles draw its limner shapes.
CQXVGuiImpl::CQXVGuiImpl() : m_overlayManager(new (std::nothrow) CQuiOverlayManager())
{
    // Both hooks are process-wide settings that hold plain functions, not this object, so they may
    // stay in place after it is destroyed. They must be set before the first plotter or doodle
    // needs a graph, which is why the constructor does it.
    GetDataViewMakers().makeGraphCore = &MakeGraphCoreAdapter;
    CLQDoodle::SetShapeFactoryMaker(&MakeDoodleShapeFactory);
}

// Clears the library's pointer only if it still names this object's manager; one set by somebody
// else since then is left alone. The body runs before the members are destroyed, so the pointer is
// gone before m_resource drops its reference.
CQXVGuiImpl::~CQXVGuiImpl()
{
    if (m_resource && GetGPResource() == m_resource.Get())
        ::SetGPResource(nullptr);
}

// Example: the arguments true, false, "files" with the creator name of the "list" kind. "files" is
// taken off as the control's name, and the creator gets the list true, false. The last argument is
// removed even when the method name is unknown.
int CQXVGuiImpl::Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*, uintptr_t)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    const char* kind = registry != nullptr ? registry->FindKindOfCreator(name) : nullptr;
    // Held until the method returns because controlName may point into this value's string.
    // Letting it go earlier could leave the name dangling while the control is being created.
    auto last = RefPtr<IBDValue>::Adopt(arguments != nullptr ? arguments->RemoveTail() : nullptr);
    // A missing last argument, or one that gives no string, makes the name empty; the creation
    // still goes ahead.
    const char* controlName = last && last->GetString() != nullptr ? last->GetString() : "";
    IQuiControl* control = kind != nullptr ? CreateControlByKind(kind, controlName, arguments) : nullptr;
    if (result != nullptr) {
        // The type is set even when no control was made, so the caller finds an object value
        // holding null and not the value's former content.
        result->SetType(kValueObject);
        result->SetObject(control);
    }
    // This gives back the reference that came from the creator. When the caller passed no result
    // value nothing else has taken hold of the control here, so a call without a result does not
    // leak it.
    if (control != nullptr)
        control->Release(); // the value's reference is now the only one
    return 0;
}

ICOPlatform* CQXVGuiImpl::GetPlatform()
{
    // The leading :: is needed: without it the name would mean this method, which would then call
    // itself without end.
    return ::GetPlatform();
}

ICOPlatform* CQXVGuiImpl::SetPlatform(ICOPlatform* platform)
{
    ::SetPlatform(platform);
    // Reads the holder again, so the answer is the platform now in force and not the one that was
    // replaced.
    return ::GetPlatform();
}

// The library's pointer is switched first and the counted reference second. In the other order the
// old manager could be released while the library still pointed at it. Setting the same manager
// again leaves the counted reference untouched; null clears both.
void CQXVGuiImpl::SetResource(IGPResource* resource)
{
    ::SetGPResource(resource);
    if (resource != m_resource.Get())
        m_resource = resource;
}

// An activity needs its window, so a null window gives null and no object is made.
CQuiActivity* CQXVGuiImpl::CreateActivity(IGPWindow* window)
{
    return window != nullptr ? new (std::nothrow) CQuiActivity(nullptr, window) : nullptr;
}

IQuiWindow* CQXVGuiImpl::CreateWindowObject(IQXVGuiPlugin* plugin)
{
    return new (std::nothrow) CQuiWindowImpl(false, plugin);
}

CQuiControlBag* CQXVGuiImpl::CreateControlBag()
{
    return new (std::nothrow) CQuiControlBag();
}

CQuiPopupper* CQXVGuiImpl::CreatePopupper(bool sashMode, IQuiControl* body)
{
    return new (std::nothrow) CQuiPopupper(sashMode, body, 1);
}

// Common path of the named control creators. Gives null if the registry, the kind, its creator or
// the creator's result is missing. Otherwise the caller receives the control with the reference
// the creator made, and must release it. The argument list is only lent to the creator; it may be
// null, which is how kinds without extra arguments are called.
IQuiControl* CQXVGuiImpl::CreateControlByKind(const char* kind, const char* name, IBDValueList* arguments)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    CQuiConfiger* configer = registry != nullptr ? registry->FindConfiger(kind) : nullptr;
    QuiCreator creator = configer != nullptr ? configer->GetCreator() : nullptr;
    IQuiControl* control = creator != nullptr ? creator(arguments) : nullptr;
    if (control == nullptr)
        return nullptr;
    // The name is set after creation, so a creator cannot see it; code that depends on the name
    // has to run later.
    control->SetName(name);
    // Only a control backed by a CQuiControl can record its kind. For others the step is skipped
    // and the control is still returned.
    if (CQuiControl* outer = OuterFromInterface(control))
        outer->SetKindName(kind);
    return control;
}

// Bypasses the kind registry: the platform loads the plugin, with this object passed along, and
// the plugin makes the part. No name or kind is set here. A missing platform, plugin or part ends
// in null.
IQXVObject* CQXVGuiImpl::CreatePluginControl(const char* folder, const char* pluginName, const char* partName,
                                             uintptr_t argument)
{
    ICOPlatform* platform = GetPlatform();
    IQXVGuiPlugin* plugin = platform != nullptr ? platform->LoadGuiPlugin(this, folder, pluginName) : nullptr;
    return plugin != nullptr ? plugin->CreateControl(partName, argument) : nullptr;
}

// The 7 stands where the other overload puts its anchoretType, and the end style follows as a
// second argument. The control gets an empty name.
IQuiControl* CQXVGuiImpl::CreateAnchoret(uint8_t endStyle)
{
    // The braces make the 7 a byte. A bare 7 is an int and would be packed as an int value, a
    // different kind from the one the other overload sends.
    return CreateControlByKind("anchoret", "", CreatorArguments().Add(uint8_t{7}).Add(endStyle).List());
}

IQuiControl* CQXVGuiImpl::CreateAnchoret(const char* name, uint8_t anchoretType)
{
    return CreateControlByKind("anchoret", name, CreatorArguments().Add(anchoretType).List());
}

// Kinds without extras get a null list, not an empty one, so their creators must accept null. The
// other one-line creators that pass nullptr rely on the same rule.
IQuiControl* CQXVGuiImpl::CreatePicture(const char* name)
{
    return CreateControlByKind("picture", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateWordbox(const char* name, bool flag)
{
    return CreateControlByKind("wordbox", name, CreatorArguments().Add(flag).List());
}

// The option comes first, as a signed byte, and the object second. A null object still fills the
// second place.
IQuiControl* CQXVGuiImpl::CreateStatic(const char* name, int8_t option, IQXVObject* object)
{
    return CreateControlByKind("static", name, CreatorArguments().Add(option).Add(object).List());
}

IQuiControl* CQXVGuiImpl::CreateEdit(const char* name, IQXVObject* object)
{
    return CreateControlByKind("edit", name, CreatorArguments().Add(object).List());
}

IQuiControl* CQXVGuiImpl::CreateShape(const char* name)
{
    return CreateControlByKind("shape", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateSeparator(const char* name)
{
    return CreateControlByKind("separator", name, nullptr);
}

// The option is unsigned here and so travels as a byte value, while creators with an int8_t
// option, such as CreateBox, send a char value.
IQuiControl* CQXVGuiImpl::CreateSection(const char* name, uint8_t option)
{
    return CreateControlByKind("section", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateSitter(const char* name)
{
    return CreateControlByKind("sitter", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateSitterIn(const char* name)
{
    return CreateControlByKind("sitter_in", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateMouser(const char* name)
{
    return CreateControlByKind("mouser", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateClicker(const char* name)
{
    return CreateControlByKind("clicker", name, nullptr);
}

// Both flags travel as bool values, told apart only by their order: flag1, then flag2. Swapping
// them compiles without a warning.
IQuiControl* CQXVGuiImpl::CreateSelector(const char* name, bool flag1, bool flag2)
{
    return CreateControlByKind("selector", name, CreatorArguments().Add(flag1).Add(flag2).List());
}

IQuiControl* CQXVGuiImpl::CreateDragger(const char* name, int8_t option)
{
    return CreateControlByKind("dragger", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateDropper(const char* name)
{
    return CreateControlByKind("dropper", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateScroller(const char* name)
{
    return CreateControlByKind("scroller", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateFlash(const char* name)
{
    return CreateControlByKind("flash", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateAnimator(const char* name)
{
    return CreateControlByKind("animator", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreatePopup(const char* name)
{
    return CreateControlByKind("popup", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateDropdown(const char* name, bool flag)
{
    return CreateControlByKind("dropdown", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateChanger(const char* name)
{
    return CreateControlByKind("changer", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateEmerger(const char* name)
{
    return CreateControlByKind("emerger", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateFocuser(const char* name)
{
    return CreateControlByKind("focuser", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreatePositioner(const char* name)
{
    return CreateControlByKind("positioner", name, nullptr);
}

// Makes the same kind as CreatePositioner; only the single true argument tells the creator to make
// the other variant. Both therefore carry the kind name "positioner".
IQuiControl* CQXVGuiImpl::CreatePositionerFixed(const char* name)
{
    return CreateControlByKind("positioner", name, CreatorArguments().Add(true).List());
}

IQuiControl* CQXVGuiImpl::CreateInset(const char* name)
{
    return CreateControlByKind("inset", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateBox(const char* name, int8_t option)
{
    return CreateControlByKind("box", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateForm(const char* name)
{
    return CreateControlByKind("form", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreatePanel(const char* name)
{
    return CreateControlByKind("panel", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateFlip(const char* name, bool flag1, bool flag2)
{
    return CreateControlByKind("flip", name, CreatorArguments().Add(flag1).Add(flag2).List());
}

IQuiControl* CQXVGuiImpl::CreateLayer(const char* name, bool flag)
{
    return CreateControlByKind("layer", name, CreatorArguments().Add(flag).List());
}

// Three arguments in fixed order: two int values, then the flag as a bool value.
IQuiControl* CQXVGuiImpl::CreateTable(const char* name, int32_t value1, int32_t value2, bool flag)
{
    return CreateControlByKind("table", name, CreatorArguments().Add(value1).Add(value2).Add(flag).List());
}

// The kind is "scroll", not the method's own name. The string is what the registry is asked for
// and what the control later reports as its kind, so the two names must not be assumed to match.
IQuiControl* CQXVGuiImpl::CreateScrollFrame(const char* name, int8_t option)
{
    return CreateControlByKind("scroll", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreatePages(const char* name)
{
    return CreateControlByKind("pages", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateLink(const char* name)
{
    return CreateControlByKind("link", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateViewport(const char* name)
{
    return CreateControlByKind("viewport", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreatePicturePile(const char* name)
{
    return CreateControlByKind("picture_pile", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateFore(const char* name)
{
    return CreateControlByKind("fore", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateLayout(const char* name)
{
    return CreateControlByKind("layout", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateBackground(const char* name)
{
    return CreateControlByKind("background", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateBorder(const char* name)
{
    return CreateControlByKind("border", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateCover(const char* name)
{
    return CreateControlByKind("cover", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateShadow(const char* name)
{
    return CreateControlByKind("shadow", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateBoard(const char* name, bool flag)
{
    return CreateControlByKind("board", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateTransparence(const char* name)
{
    return CreateControlByKind("transparence", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateGray(const char* name)
{
    return CreateControlByKind("gray", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateMagician(const char* name)
{
    return CreateControlByKind("magician", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateTooltip(const char* name)
{
    return CreateControlByKind("tooltip", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateFold(const char* name)
{
    return CreateControlByKind("fold", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateStyleSheet(const char* name, bool flag)
{
    return CreateControlByKind("style_sheet", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateCursorSupply(const char* name)
{
    return CreateControlByKind("cursor_supply", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateStateSupply(const char* name)
{
    return CreateControlByKind("state_supply", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateHyperLink(const char* name)
{
    return CreateControlByKind("hyper_link", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateEmptyTip(const char* name)
{
    return CreateControlByKind("empty_tip", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateButton(const char* name)
{
    return CreateControlByKind("button", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateActionButton(const char* name)
{
    return CreateControlByKind("action_button", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateActionShower(const char* name)
{
    return CreateControlByKind("action_shower", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateCheck(const char* name, bool flag1, bool flag2)
{
    return CreateControlByKind("check", name, CreatorArguments().Add(flag1).Add(flag2).List());
}

IQuiControl* CQXVGuiImpl::CreateRadio(const char* name)
{
    return CreateControlByKind("radio", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateRadioGroup(const char* name)
{
    return CreateControlByKind("radio_group", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateBullet(const char* name)
{
    return CreateControlByKind("bullet", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateBulletList(const char* name, bool flag)
{
    return CreateControlByKind("bullet_list", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateCombo(const char* name, bool flag)
{
    return CreateControlByKind("combo", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateSplitter(const char* name, int8_t option)
{
    return CreateControlByKind("splitter", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateGroup(const char* name, bool flag)
{
    return CreateControlByKind("group", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateModular(const char* name)
{
    return CreateControlByKind("modular", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateSlider(const char* name, int8_t option)
{
    return CreateControlByKind("slider", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateScrollArrow(const char* name, int8_t option)
{
    return CreateControlByKind("scrollarrow", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateScrollSlider(const char* name, int8_t option)
{
    return CreateControlByKind("scrollslider", name, CreatorArguments().Add(option).List());
}

// Sends a constant true after the option. Callers of this method cannot choose it; a different
// second argument takes a direct call to CreateControlByKind.
IQuiControl* CQXVGuiImpl::CreateScrollBar(const char* name, int8_t option)
{
    return CreateControlByKind("scrollbar", name, CreatorArguments().Add(option).Add(true).List());
}

IQuiControl* CQXVGuiImpl::CreateOpenshut(const char* name, int8_t option)
{
    return CreateControlByKind("openshut", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateRuler(const char* name, int8_t option)
{
    return CreateControlByKind("ruler", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateSpin(const char* name, bool flag)
{
    return CreateControlByKind("spin", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateProgress(const char* name)
{
    return CreateControlByKind("progress", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateMenu(const char* name)
{
    return CreateControlByKind("menu", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateStateBundle(const char* name, int8_t option)
{
    return CreateControlByKind("state_bundle", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateFrame(const char* name)
{
    return CreateControlByKind("frame", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateSash(const char* name)
{
    return CreateControlByKind("sash", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreatePaper(const char* name)
{
    return CreateControlByKind("paper", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateList(const char* name, bool flag1, bool flag2)
{
    return CreateControlByKind("list", name, CreatorArguments().Add(flag1).Add(flag2).List());
}

IQuiControl* CQXVGuiImpl::CreateTree(const char* name)
{
    return CreateControlByKind("tree", name, nullptr);
}

// The kind is written as one word, "treelist", like "tabpages" and "outbar" but unlike
// "radio_group" or "task_panel". The strings follow no single pattern, so a new caller should copy
// them and not derive them from the method name.
IQuiControl* CQXVGuiImpl::CreateTreeList(const char* name, bool flag1, bool flag2)
{
    return CreateControlByKind("treelist", name, CreatorArguments().Add(flag1).Add(flag2).List());
}

IQuiControl* CQXVGuiImpl::CreateTabPages(const char* name, bool flag)
{
    return CreateControlByKind("tabpages", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateTaskPanel(const char* name)
{
    return CreateControlByKind("task_panel", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateOutBar(const char* name)
{
    return CreateControlByKind("outbar", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateTotes(const char* name)
{
    return CreateControlByKind("totes", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateToolbar(const char* name, bool flag)
{
    return CreateControlByKind("toolbar", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateCalendar(const char* name)
{
    return CreateControlByKind("calendar", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateYearMonth(const char* name, bool flag)
{
    return CreateControlByKind("yearmonth", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateDate(const char* name, bool flag)
{
    return CreateControlByKind("date", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateTime(const char* name, bool flag)
{
    return CreateControlByKind("time", name, CreatorArguments().Add(flag).List());
}

// Like CreateSection, sends its option as an unsigned byte value.
IQuiControl* CQXVGuiImpl::CreateMoney(const char* name, uint8_t option)
{
    return CreateControlByKind("money", name, CreatorArguments().Add(option).List());
}

IQuiControl* CQXVGuiImpl::CreateMediaPlayer(const char* name)
{
    return CreateControlByKind("media_player", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateDoodle(const char* name)
{
    return CreateControlByKind("doodle", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateAddin(const char* name, bool flag)
{
    return CreateControlByKind("addin", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateMultiSeater(const char* name)
{
    return CreateControlByKind("multi_seater", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateDemander(const char* name)
{
    return CreateControlByKind("demander", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateSupplier(const char* name)
{
    return CreateControlByKind("supplier", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateSupplyRoom(const char* name)
{
    return CreateControlByKind("supply_room", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateNameSpace(const char* name)
{
    return CreateControlByKind("namespace", name, nullptr);
}

// The string handed to the registry is spelled "refrence", as in the method name; a change here
// alone would look up another kind.
IQuiControl* CQXVGuiImpl::CreateRefrence(const char* name, bool flag)
{
    return CreateControlByKind("refrence", name, CreatorArguments().Add(flag).List());
}

IQuiControl* CQXVGuiImpl::CreateOverlay(const char* name, IQXVObject* object)
{
    return CreateControlByKind("overlay", name, CreatorArguments().Add(object).List());
}

IQuiControl* CQXVGuiImpl::CreateAutonomy(const char* name)
{
    return CreateControlByKind("autonomy", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateRichBox(const char* name)
{
    return CreateControlByKind("rich_box", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateGraphPlotter(const char* name)
{
    return CreateControlByKind("graph_plotter", name, nullptr);
}

// Takes the object as its only extra, as CreateRichEdit, CreateEdit and CreateOverlay do; null is
// passed on as an object value holding null.
IQuiControl* CQXVGuiImpl::CreateRichStatic(const char* name, IQXVObject* object)
{
    return CreateControlByKind("rich_static", name, CreatorArguments().Add(object).List());
}

IQuiControl* CQXVGuiImpl::CreateRichEdit(const char* name, IQXVObject* object)
{
    return CreateControlByKind("rich_edit", name, CreatorArguments().Add(object).List());
}

IQuiControl* CQXVGuiImpl::CreateRichTable(const char* name)
{
    return CreateControlByKind("rich_table", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateChart(const char* name)
{
    return CreateControlByKind("chart", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateGantt(const char* name)
{
    return CreateControlByKind("gantt", name, nullptr);
}

IQuiControl* CQXVGuiImpl::CreateCustom(const char* name)
{
    return CreateControlByKind("custom", name, nullptr);
}

IGPShapeLimnerImpl* CQXVGuiImpl::CreateShapeLimner()
{
    return new (std::nothrow) IGPShapeLimnerImpl();
}

// The argument is the count the factory starts with: the references its caller takes.
CLimnerGraphFactory* CQXVGuiImpl::CreateLimnerGraphFactory(uintptr_t argument)
{
    // The cast keeps the low 32 bits of the word. The caller has to release as many references as
    // it asked for before the factory can go.
    return new (std::nothrow) CLimnerGraphFactory(static_cast<uint32_t>(argument));
}

// Graph files name each object's factory; a null object empties the name. An object that is
// no factory is refused, so a name keeps what it held.
void CQXVGuiImpl::RegisterGraphObject(const char* name, IQXVObject* object)
{
    // The cast gives null both for a null object and for one that is no factory, so the next test
    // looks at the object too. Null object: null is registered and the name is emptied. Object
    // that is no factory: return before the table is touched.
    auto* factory = dynamic_cast<IPATFactory*>(object);
    if (object != nullptr && factory == nullptr)
        return;
    RegisterGraphFactory(name, factory);
}

CQuiRadioChooser* CQXVGuiImpl::CreateRadioChooser()
{
    return NewQuiRadioChooser();
}

// The argument is the multiple flag, a bool passed in a word.
CQuiSelectionChooser* CQXVGuiImpl::CreateSelectionChooser(uintptr_t argument)
{
    // Only the low byte counts, since the rest of a word carrying a bool may hold leftovers: 0x101
    // gives true, 0x100 gives false.
    return NewQuiSelectionChooser((argument & 0xFF) != 0);
}

// A count above 1 (read as a signed byte) makes one pool per key, of capacity 1.
IQuiControlReusage* CQXVGuiImpl::CreateControlReusage(uint8_t count, uint8_t recentListSize)
{
    // Counts 2 to 127 take this branch. 0 and 1 do not, and neither do 128 to 255, which read as
    // negative: 200 becomes -56 and gets the single pool.
    if (static_cast<int8_t>(count) > 1)
        return new (std::nothrow) CQuiControlReusageMulti(count, recentListSize, 1);
    return new (std::nothrow) CQuiControlReusageOne(recentListSize, true);
}

// An owning range object: its list goes with its last release.
CQuiRichTableRange* CQXVGuiImpl::CreateRichTableRange()
{
    return CQuiRichTableRangeImpl::NewOwning();
}

// a: the language name (a borrowed C string), b: the references the caller takes. The
// parser comes from the resource manager set on the toolkit object.
CExTexterParsing* CQXVGuiImpl::CreateTexterParsing(uintptr_t a, uintptr_t b)
{
    // The count is narrowed to an int and the first word is used as a pointer without a check, so
    // the caller must pass a real string address there.
    return new (std::nothrow) CExTexterParsing(reinterpret_cast<const char*>(a), static_cast<int>(b));
}

IGPAnimatorFactory* CQXVGuiImpl::GetAnimatorFactory()
{
    return GetToolkitAnimatorFactory();
}

IGPStyleFactory* CQXVGuiImpl::GetStyleFactory()
{
    return GetToolkitStyleFactory();
}

// The widget registry may have been freed and made again since the last call: the manager
// becomes its sink anew.
CQuiOverlayManager* CQXVGuiImpl::GetOverlayManager()
{
    // The constructor's allocation may have failed, so it is tried again here. If it fails once
    // more the result is null.
    if (!m_overlayManager)
        m_overlayManager.reset(new (std::nothrow) CQuiOverlayManager());
    // Called on every request and not only after creation, so Listen has to cope with being
    // repeated.
    if (m_overlayManager)
        m_overlayManager->Listen();
    // The manager stays owned by this object: callers get a plain pointer, must not free it, and
    // must not use it after the toolkit object is gone.
    return m_overlayManager.get();
}

IGPPainterProvider* CQXVGuiImpl::GetPainterProvider()
{
    return GetToolkitPainterProvider();
}

void CQXVGuiImpl::SetPainterProvider(IGPPainterProvider* provider)
{
    SetToolkitPainterProvider(provider);
}

// A seat knows only its owner, so the neighbour is asked of the owner layout. A null seat or one
// without an owner gives null.
IGPWidgetSeat* CQXVGuiImpl::GetPrevSeat(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    IGPWidgetImpl* owner = OwnerLayoutOf(impl);
    return owner != nullptr ? owner->GetPrevSeat(impl) : nullptr;
}

IGPWidgetSeat* CQXVGuiImpl::GetNextSeat(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    IGPWidgetImpl* owner = OwnerLayoutOf(impl);
    return owner != nullptr ? owner->GetNextSeat(impl) : nullptr;
}

IQuiControl* CQXVGuiImpl::GetSeatControl(IGPWidgetSeat* seat)
{
    return SeatControlOf(seat);
}

void CQXVGuiImpl::SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    SeatSetControl(seat, control);
}

// Puts the wrapper in the seat and moves the seat's widget into the container. What comes back is
// the control that was moved, not the wrapper, and it comes back whatever the wrapping step
// reported.
IQuiControl* CQXVGuiImpl::WrapSeatControl(IGPWidgetSeat* seat, IQuiControl* wrapper, IQuiControl* container)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    if (impl == nullptr)
        return nullptr;
    // Keeps the widget alive while it is between its old place and its new one, when the seat may
    // already have let it go.
    RefPtr<IGPWidgetImpl> moved(impl->GetWidget());
    // Not read again: it only holds the owner layout alive while the seat's content changes.
    RefPtr<IGPWidgetImpl> owner(OwnerLayoutOf(impl));
    (void)impl->WrapWidget(WidgetFromControl(wrapper), WidgetFromControl(container), moved.Get());
    // Uses the held widget because the seat may by now contain the wrapper. The local references
    // end with the return, so the caller gets none of them.
    return ControlFromWidget(moved.Get(), false);
}

// The result of the move is dropped, so a caller that must know whether it worked has to look at
// the seat or the container afterwards. A null seat does nothing.
void CQXVGuiImpl::PlaceControl(IGPWidgetSeat* seat, IQuiControl* container, IQuiControl* control)
{
    if (IGPWidgetSeatImpl* impl = SeatImplOf(seat))
        (void)impl->MoveWidgetInto(WidgetFromControl(container), WidgetFromControl(control));
}

// Replaces a seat by the children of its widget. With seats A, S, B and children x, y in S, the
// owner ends with A, x, y, B. A seat whose widget has no children, or that is empty, is simply
// removed. The answer is 0 in every case.
int32_t CQXVGuiImpl::UnwrapSeat(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    RefPtr<IGPWidgetImpl> owner(OwnerLayoutOf(impl));
    // Also covers a null seat, for which OwnerLayoutOf gives null, so impl is known to be set
    // below.
    if (!owner)
        return 0;
    // Removing the seat from its owner may drop the last reference to it; this one keeps the
    // object valid until the method is done.
    RefPtr<IGPWidgetSeatImpl> keepSeat(impl);
    auto taken = RefPtr<IGPWidgetImpl>::Adopt(impl->TakeWidget());
    // The children are gathered first and moved afterwards, so the walk never runs over a list
    // that is being changed. The counted references also keep them alive once their old parent is
    // released.
    std::vector<RefPtr<IGPWidgetImpl>> children;
    if (taken) {
        if (IQXVObjectIterator* walk = taken->NewChildIterator(1)) {
            for (walk->First(0); !walk->IsEnd(0); walk->Next())
                children.emplace_back(static_cast<IGPWidgetImpl*>(walk->GetCurrent()));
            // The iterator belongs to the caller and is freed with delete, not with a release.
            delete walk;
        }
    }
    // Moves along with each child placed, which keeps the order. Inserting always after the first
    // seat would turn x, y into y, x.
    IGPWidgetSeatImpl* after = impl;
    for (const RefPtr<IGPWidgetImpl>& child : children) {
        // A child that could not be placed is skipped, and the next one goes after the last that
        // was.
        if (IGPWidgetSeatImpl* placed = owner->InsertAfterSeat(after, child.Get(), false))
            after = placed;
    }
    // Lets the old parent go while its children are still held by the vector.
    taken.Reset();
    // Must come last, because the seat marks the place where the first child is inserted.
    owner->RemoveSeat(impl);
    return 0;
}

IQuiControl* CQXVGuiImpl::SeatFindControlByPath(IGPWidgetSeat* seat, const char* path, bool numeric)
{
    IQuiControl* control = SeatControlOf(seat);
    return control != nullptr ? control->FindControlByPath(path, numeric) : nullptr;
}

// Looks below the seat's control and, on request, at the control itself. The control itself is
// considered only with a null or empty path, since a path leads to something beneath it.
IQuiControl* CQXVGuiImpl::SeatFindControl(IGPWidgetSeat* seat, const char* name, const char* path,
                                          bool includeSelf)
{
    IQuiControl* control = SeatControlOf(seat);
    if (control == nullptr)
        return nullptr;
    // This search counts only if its result is the seat's own control. A hit further down is
    // dropped, and the search below runs again with the caller's own path and false as its last
    // argument.
    if (includeSelf && (path == nullptr || path[0] == '\0') &&
        control->FindControl(name, "", true) == control)
        return control;
    return control->FindControl(name, path, false);
}

IQuiControl* CQXVGuiImpl::SeatFindControlById(IGPWidgetSeat* seat, int32_t id, uint32_t flag)
{
    IQuiControl* control = SeatControlOf(seat);
    return control != nullptr ? control->FindControlById(id, flag) : nullptr;
}

IQuiControl* CQXVGuiImpl::SeatGetChildByName(IGPWidgetSeat* seat, const char* name)
{
    IQuiControl* control = SeatControlOf(seat);
    return control != nullptr ? control->GetChildByName(name) : nullptr;
}

IQuiControl* CQXVGuiImpl::SeatGetChildById(IGPWidgetSeat* seat, int32_t id)
{
    IQuiControl* control = SeatControlOf(seat);
    return control != nullptr ? control->GetChildById(id) : nullptr;
}

// Searches from the seat's control but returns a seat, unlike the methods above, which return
// controls. An empty seat gives null.
IGPWidgetSeat* CQXVGuiImpl::SeatFindSeatOfKind(IGPWidgetSeat* seat, int32_t kind)
{
    IQuiControl* control = SeatControlOf(seat);
    return control != nullptr ? control->FindSeatOfKind(kind) : nullptr;
}

// The answer is 0 with or without a setting, so it tells the caller nothing about success.
int32_t CQXVGuiImpl::SetPopupAnchor(IGPPopupSetting* setting, IQuiControl* anchor, uint8_t side)
{
    if (setting == nullptr)
        return 0;
    setting->SetAnchorWidget(WidgetFromControl(anchor), side);
    return 0;
}

// The argument is the duration in seconds, a signed 16-bit value.
CQuiAlertControl* CQXVGuiImpl::CreateAlertControl(IQuiControl* control, IQuiControl* second,
                                                  uintptr_t argument)
{
    // Keeps the low 16 bits and then reads them as signed: 0x1000A gives 10, 0xFFFF gives -1, and
    // 40000 gives -25536.
    const auto seconds = static_cast<int16_t>(static_cast<uint16_t>(argument));
    return new (std::nothrow) CQuiAlertControl(control, second, seconds);
}

// The first argument is the owner window the popup shows for (its pointer passed as a
// word), the second the popup setting's word.
CQuiAlertWindow* CQXVGuiImpl::CreateAlertWindow(uintptr_t window, IQuiControl* content, uintptr_t setting,
                                                bool sashMode)
{
    // The word is reinterpreted without adjustment, so the caller must convert its pointer to
    // IQuiWindow* before turning it into a word; the address of another base would be wrong. Of
    // the setting only the low 32 bits are kept.
    return new (std::nothrow) CQuiAlertWindow(reinterpret_cast<IQuiWindow*>(window), content,
                                              static_cast<uint32_t>(setting), sashMode);
}

// Passes this object to the loader along with the stream and the target; the loader's result is
// returned unchanged.
IQXVObject* CQXVGuiImpl::LoadGuiObject(ICOByteStream* stream, IQXVObject* target)
{
    return LoadGuiTree(this, stream, target);
}

// Turns the writer's success into 1 and its failure into 0, unlike UnwrapSeat and SetPopupAnchor,
// where 0 carries no meaning.
int32_t CQXVGuiImpl::SaveGuiObject(IQXVObject* object, ICOByteStream* stream)
{
    return SaveGuiTree(this, object, stream) ? 1 : 0;
}

// A second entry with the same effect: it forwards to SaveGuiObject, so a change there applies to
// both.
int32_t CQXVGuiImpl::SaveGuiObjectAgain(IQXVObject* object, ICOByteStream* stream)
{
    return SaveGuiObject(object, stream);
}
