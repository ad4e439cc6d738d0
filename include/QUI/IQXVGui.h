/*
 * Declares the table of calls through which separately built libraries make controls, windows and
 * popups and reach the shared platform, resource and painter objects. Control making runs through
 * one call: a named creator packs its extra arguments into a value list, and CreateControlByKind
 * runs the creator of that kind. The controls come back as plain IQuiControl pointers, and the
 * seat operations put them in place, wrap them and look them up. The platform and the resource
 * manager are shared by the whole process, so setting one affects all users of the toolkit. Whole
 * trees can also be read from a stream or written to one.
 */
#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QXV/IQXVObjectCaller.h"

// Declarations are enough here because the operations only pass these types by pointer. A caller
// that calls into one of them, or converts it to its base class, must include that class's own
// header first.
class CExTexterParsing;
class CLimnerGraphFactory;
class CQuiActivity;
class CQuiAlertControl;
class CQuiAlertWindow;
class CQuiControlBag;
class CQuiOverlayManager;
class CQuiPopupper;
class CQuiRadioChooser;
class CQuiRichTableRange;
class CQuiSelectionChooser;
class ICOByteStream;
class ICOPlatform;
class IGPAnimatorFactory;
class IGPPopupSetting;
class IGPResource;
class IGPShapeLimnerImpl;
class IGPStyleFactory;
class IQXVGuiPlugin;
class IQuiControlReusage;

// The toolkit object: one per process, reached through GetQXVGuiPtr. Applications, form
// readers and the other libraries hand it the platform and the resource manager, make
// controls by kind name, creator or call by name, and work on seats through controls. Not
// counted: AddRef and Release do nothing. The user-interface thread only. The order of the
// operations is part of the contract between separately built libraries.
class IQXVGui : public IQXVObjectCaller
{
public:
    // Once SetPlatform has taken a platform the answer stays the same, since later platforms are
    // not taken over.
    virtual ICOPlatform* GetPlatform() = 0;
    // The first platform set stays; answers the platform in force.
    virtual ICOPlatform* SetPlatform(ICOPlatform* platform) = 0;
    // Borrowed.
    virtual IGPResource* GetResource() = 0;
    // Kept with a reference (the previous one released when it differs).
    virtual void SetResource(IGPResource* resource) = 0;
    // Holds a place in the virtual table. Removing it would move the later operations up by one
    // slot, and a library built against the old order would then call the wrong ones.
    virtual void ReservedA(uint32_t a, uint32_t b, uint32_t c, uint32_t d) = 0;
    // The parameter list matters as much as the slot: in a 32-bit Windows build the called method
    // removes its arguments from the stack, 16 bytes for the four of ReservedA and 4 bytes here.
    // Another count would unbalance the stack of callers built earlier.
    virtual void ReservedB(uint32_t a) = 0;
    virtual CQuiActivity* CreateActivity(IGPWindow* window) = 0;
    // CQuiWindowBase gets its window object here and holds one reference to it. The answer can be
    // null, and that base class then has no window, so its GetQuiWindow answers null too.
    virtual IQuiWindow* CreateWindowObject(IQXVGuiPlugin* plugin) = 0;
    virtual CQuiControlBag* CreateControlBag() = 0;
    // Unlike the toolkit object, a popupper is counted, and the release that reaches 0 deletes it.
    // An application that overrides OnPrepare constructs its own derived class instead, because
    // this call has no way to name one.
    virtual CQuiPopupper* CreatePopupper(bool sashMode, IQuiControl* body) = 0;
    // The kind's creator run with the arguments (which may be null), the new control named;
    // null for an unknown kind.
    virtual IQuiControl* CreateControlByKind(const char* kind, const char* name, IBDValueList* arguments) = 0;
    // The result is typed only as IQXVObject, so a caller that needs a control has to obtain that
    // interface from it before using the seat operations.
    virtual IQXVObject* CreatePluginControl(const char* folder, const char* pluginName, const char* partName,
                                            uintptr_t argument) = 0;
    // The creators: each makes one kind through CreateControlByKind with its arguments
    // packed into a value list. CreatePositionerFixed is the second "positioner" creator,
    // which passes a fixed true.
    virtual IQuiControl* CreateAnchoret(uint8_t endStyle) = 0;
    // The Windows C++ compiler groups overloads of one virtual name together in the table. A
    // further CreateAnchoret overload, even one declared at the end of the class, would therefore
    // land beside these two and shift the slots after them.
    virtual IQuiControl* CreateAnchoret(const char* name, uint8_t anchoretType) = 0;
    virtual IQuiControl* CreatePicture(const char* name) = 0;
    // A pointer converts silently to bool, so an object passed here by mistake, as CreateEdit
    // takes one, compiles and arrives as true.
    virtual IQuiControl* CreateWordbox(const char* name, bool flag) = 0;
    // The option is a signed byte, so a larger value is cut on the way in: 200 arrives as -56.
    // Like the other creators that go through CreateControlByKind, this one answers null when its
    // kind is unknown.
    virtual IQuiControl* CreateStatic(const char* name, int8_t option, IQXVObject* object) = 0;
    virtual IQuiControl* CreateEdit(const char* name, IQXVObject* object) = 0;
    virtual IQuiControl* CreateShape(const char* name) = 0;
    virtual IQuiControl* CreateSeparator(const char* name) = 0;
    // The option is unsigned here but signed in CreateBox and several others: 255 stays 255 in
    // this call and becomes -1 in those.
    virtual IQuiControl* CreateSection(const char* name, uint8_t option) = 0;
    virtual IQuiControl* CreateSitter(const char* name) = 0;
    virtual IQuiControl* CreateSitterIn(const char* name) = 0;
    virtual IQuiControl* CreateMouser(const char* name) = 0;
    virtual IQuiControl* CreateClicker(const char* name) = 0;
    // Both flags have the same type, so swapping them compiles without a warning. The same holds
    // for the other creators with two flags.
    virtual IQuiControl* CreateSelector(const char* name, bool flag1, bool flag2) = 0;
    virtual IQuiControl* CreateDragger(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateDropper(const char* name) = 0;
    virtual IQuiControl* CreateScroller(const char* name) = 0;
    virtual IQuiControl* CreateFlash(const char* name) = 0;
    virtual IQuiControl* CreateAnimator(const char* name) = 0;
    virtual IQuiControl* CreatePopup(const char* name) = 0;
    virtual IQuiControl* CreateDropdown(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateChanger(const char* name) = 0;
    virtual IQuiControl* CreateEmerger(const char* name) = 0;
    virtual IQuiControl* CreateFocuser(const char* name) = 0;
    virtual IQuiControl* CreatePositioner(const char* name) = 0;
    virtual IQuiControl* CreatePositionerFixed(const char* name) = 0;
    virtual IQuiControl* CreateInset(const char* name) = 0;
    virtual IQuiControl* CreateBox(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateForm(const char* name) = 0;
    virtual IQuiControl* CreatePanel(const char* name) = 0;
    virtual IQuiControl* CreateFlip(const char* name, bool flag1, bool flag2) = 0;
    virtual IQuiControl* CreateLayer(const char* name, bool flag) = 0;
    // The name travels beside the value list, not in it: for CreateTable("t", 3, 4, true) the list
    // carries 3, 4 and true, while "t" is the name argument of CreateControlByKind. The two
    // numbers share a type, so an exchanged pair goes unnoticed by the compiler.
    virtual IQuiControl* CreateTable(const char* name, int32_t value1, int32_t value2, bool flag) = 0;
    virtual IQuiControl* CreateScrollFrame(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreatePages(const char* name) = 0;
    virtual IQuiControl* CreateLink(const char* name) = 0;
    virtual IQuiControl* CreateViewport(const char* name) = 0;
    virtual IQuiControl* CreatePicturePile(const char* name) = 0;
    virtual IQuiControl* CreateFore(const char* name) = 0;
    virtual IQuiControl* CreateLayout(const char* name) = 0;
    virtual IQuiControl* CreateBackground(const char* name) = 0;
    virtual IQuiControl* CreateBorder(const char* name) = 0;
    virtual IQuiControl* CreateCover(const char* name) = 0;
    virtual IQuiControl* CreateShadow(const char* name) = 0;
    virtual IQuiControl* CreateBoard(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateTransparence(const char* name) = 0;
    virtual IQuiControl* CreateGray(const char* name) = 0;
    virtual IQuiControl* CreateMagician(const char* name) = 0;
    virtual IQuiControl* CreateTooltip(const char* name) = 0;
    virtual IQuiControl* CreateFold(const char* name) = 0;
    virtual IQuiControl* CreateStyleSheet(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateCursorSupply(const char* name) = 0;
    virtual IQuiControl* CreateStateSupply(const char* name) = 0;
    virtual IQuiControl* CreateHyperLink(const char* name) = 0;
    virtual IQuiControl* CreateEmptyTip(const char* name) = 0;
    virtual IQuiControl* CreateButton(const char* name) = 0;
    virtual IQuiControl* CreateActionButton(const char* name) = 0;
    virtual IQuiControl* CreateActionShower(const char* name) = 0;
    virtual IQuiControl* CreateCheck(const char* name, bool flag1, bool flag2) = 0;
    virtual IQuiControl* CreateRadio(const char* name) = 0;
    virtual IQuiControl* CreateRadioGroup(const char* name) = 0;
    virtual IQuiControl* CreateBullet(const char* name) = 0;
    virtual IQuiControl* CreateBulletList(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateCombo(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateSplitter(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateGroup(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateModular(const char* name) = 0;
    virtual IQuiControl* CreateSlider(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateScrollArrow(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateScrollSlider(const char* name, int8_t option) = 0;
    // CQcdScrollbar skins a bar through IQuiScrollBar, so the caller must get that interface from
    // the control first. Its decorating calls ignore null, so a missing bar needs no separate
    // check before them.
    virtual IQuiControl* CreateScrollBar(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateOpenshut(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateRuler(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateSpin(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateProgress(const char* name) = 0;
    virtual IQuiControl* CreateMenu(const char* name) = 0;
    virtual IQuiControl* CreateStateBundle(const char* name, int8_t option) = 0;
    virtual IQuiControl* CreateFrame(const char* name) = 0;
    virtual IQuiControl* CreateSash(const char* name) = 0;
    virtual IQuiControl* CreatePaper(const char* name) = 0;
    virtual IQuiControl* CreateList(const char* name, bool flag1, bool flag2) = 0;
    virtual IQuiControl* CreateTree(const char* name) = 0;
    virtual IQuiControl* CreateTreeList(const char* name, bool flag1, bool flag2) = 0;
    // CQcdTabPages::DecorateTabPages wants the IQuiTabPages interface, not the plain control
    // answered here.
    virtual IQuiControl* CreateTabPages(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateTaskPanel(const char* name) = 0;
    virtual IQuiControl* CreateOutBar(const char* name) = 0;
    virtual IQuiControl* CreateTotes(const char* name) = 0;
    virtual IQuiControl* CreateToolbar(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateCalendar(const char* name) = 0;
    virtual IQuiControl* CreateYearMonth(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateDate(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateTime(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateMoney(const char* name, uint8_t option) = 0;
    virtual IQuiControl* CreateMediaPlayer(const char* name) = 0;
    virtual IQuiControl* CreateDoodle(const char* name) = 0;
    virtual IQuiControl* CreateAddin(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateMultiSeater(const char* name) = 0;
    virtual IQuiControl* CreateDemander(const char* name) = 0;
    virtual IQuiControl* CreateSupplier(const char* name) = 0;
    virtual IQuiControl* CreateSupplyRoom(const char* name) = 0;
    virtual IQuiControl* CreateNameSpace(const char* name) = 0;
    virtual IQuiControl* CreateRefrence(const char* name, bool flag) = 0;
    virtual IQuiControl* CreateOverlay(const char* name, IQXVObject* object) = 0;
    virtual IQuiControl* CreateAutonomy(const char* name) = 0;
    virtual IQuiControl* CreateRichBox(const char* name) = 0;
    virtual IQuiControl* CreateGraphPlotter(const char* name) = 0;
    // The second parameter is the object, not an option as in CreateStatic: a literal 0 in this
    // place compiles and means a null object.
    virtual IQuiControl* CreateRichStatic(const char* name, IQXVObject* object) = 0;
    virtual IQuiControl* CreateRichEdit(const char* name, IQXVObject* object) = 0;
    virtual IQuiControl* CreateRichTable(const char* name) = 0;
    virtual IQuiControl* CreateChart(const char* name) = 0;
    virtual IQuiControl* CreateGantt(const char* name) = 0;
    virtual IQuiControl* CreateCustom(const char* name) = 0;
    virtual IGPShapeLimnerImpl* CreateShapeLimner() = 0;
    // The argument is as wide as a pointer. In a 64-bit build, a pointer passed through a 32-bit
    // integer on its way here would lose its upper half.
    virtual CLimnerGraphFactory* CreateLimnerGraphFactory(uintptr_t argument) = 0;
    virtual void RegisterGraphObject(const char* name, IQXVObject* object) = 0;
    virtual CQuiRadioChooser* CreateRadioChooser() = 0;
    virtual CQuiSelectionChooser* CreateSelectionChooser(uintptr_t argument) = 0;
    // Both sizes are single bytes, so 255 is the largest that can be asked for: 256 arrives as 0
    // and 300 as 44.
    virtual IQuiControlReusage* CreateControlReusage(uint8_t count, uint8_t recentListSize) = 0;
    virtual CQuiRichTableRange* CreateRichTableRange() = 0;
    virtual CExTexterParsing* CreateTexterParsing(uintptr_t a, uintptr_t b) = 0;
    virtual IGPAnimatorFactory* GetAnimatorFactory() = 0;
    virtual IGPStyleFactory* GetStyleFactory() = 0;
    virtual CQuiOverlayManager* GetOverlayManager() = 0;
    virtual IGPPainterProvider* GetPainterProvider() = 0;
    virtual void SetPainterProvider(IGPPainterProvider* provider) = 0;
    // Sibling seats, without climbing.
    virtual IGPWidgetSeat* GetPrevSeat(IGPWidgetSeat* seat) = 0;
    // Because the step does not climb, a loop over this call visits only seats under the same
    // parent. Walking a whole tree takes separate steps down and up.
    virtual IGPWidgetSeat* GetNextSeat(IGPWidgetSeat* seat) = 0;
    virtual IQuiControl* GetSeatControl(IGPWidgetSeat* seat) = 0;
    virtual void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // The container comes last here but second in PlaceControl. Both controls have the same
    // pointer type, so the compiler accepts them in the wrong order.
    virtual IQuiControl* WrapSeatControl(IGPWidgetSeat* seat, IQuiControl* wrapper,
                                         IQuiControl* container) = 0;
    // The container comes before the control that goes into the seat, the reverse of what a reader
    // used to WrapSeatControl would expect.
    virtual void PlaceControl(IGPWidgetSeat* seat, IQuiControl* container, IQuiControl* control) = 0;
    virtual int32_t UnwrapSeat(IGPWidgetSeat* seat) = 0;
    virtual IQuiControl* SeatFindControlByPath(IGPWidgetSeat* seat, const char* path, bool numeric) = 0;
    // The name comes before the path, while SeatFindControlByPath takes the path in that position.
    // Both are plain texts, so a call changed from one operation to the other needs its arguments
    // checked by hand.
    virtual IQuiControl* SeatFindControl(IGPWidgetSeat* seat, const char* name, const char* path,
                                         bool includeSelf) = 0;
    // The flag is a 32-bit number, not a bool: true arrives as 1, and other values pass through
    // unchanged.
    virtual IQuiControl* SeatFindControlById(IGPWidgetSeat* seat, int32_t id, uint32_t flag) = 0;
    virtual IQuiControl* SeatGetChildByName(IGPWidgetSeat* seat, const char* name) = 0;
    virtual IQuiControl* SeatGetChildById(IGPWidgetSeat* seat, int32_t id) = 0;
    virtual IGPWidgetSeat* SeatFindSeatOfKind(IGPWidgetSeat* seat, int32_t kind) = 0;
    // For a popupper, the setting to pass is the one its GetPopupSetting answers.
    virtual int32_t SetPopupAnchor(IGPPopupSetting* setting, IQuiControl* anchor, uint8_t side) = 0;
    virtual CQuiAlertControl* CreateAlertControl(IQuiControl* control, IQuiControl* second,
                                                 uintptr_t argument) = 0;
    // The order differs from CreateAlertControl: a number comes first and the control second. A
    // pointer does not convert to uintptr_t by itself, so mixing up the two is a compile error.
    virtual CQuiAlertWindow* CreateAlertWindow(uintptr_t a, IQuiControl* control, uintptr_t b, bool flag) = 0;
    // Reads a tree of controls and seats from the stream (left open: the caller closes it);
    // with a target, the root node fills the target. The root with one reference for the
    // caller (the target itself when one was given), or null: nothing readable, or a root
    // that makes no object.
    virtual IQXVObject* LoadGuiObject(ICOByteStream* stream, IQXVObject* target) = 0;
    // Writes the tree rooted at the object: 1 written, 0 not (a null object or stream, a
    // stream that refused bytes). Two consecutive slots with the same behaviour.
    virtual int32_t SaveGuiObject(IQXVObject* object, ICOByteStream* stream) = 0;
    // This is the last slot declared here. A new operation with a new name belongs after it, so
    // that the earlier slots keep their positions for libraries already built.
    virtual int32_t SaveGuiObjectAgain(IQXVObject* object, ICOByteStream* stream) = 0;

protected:
    // Protected, so code that holds the toolkit through this interface cannot delete it. This
    // matters because the object is shared by the process and its Release frees nothing.
    ~IQXVGui() = default;
};
