/*
 * Implements IQXVGui, through which callers make controls, windows, popuppers and alerts and work
 * on widget seats. Call reaches the creators by name, next to the typed methods. The object's own
 * state is small, a resource and an overlay manager; seats, streams and popup settings come in as
 * arguments. ToolkitObject.cpp makes the object on first use and deletes it, whatever references
 * callers believe they hold, so a pointer to it is good only until FreeToolkitObject.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "common/object/RefPtr.h"
#include "gui/controls/organisers/CQuiOverlayManager.h"

// The toolkit object. Not counted: it lives from the first GetQXVGuiPtr to FreeQXVGuiPtr.
// See note [toolkit object] in CQXVGuiImpl.cpp.
class CQXVGuiImpl final : public IQXVGui
{
public:
    // Makes the overlay manager, which lives as long as the object.
    CQXVGuiImpl();
    // A copy would be a second toolkit object that GetToolkitObject does not know and
    // FreeToolkitObject would not free.
    CQXVGuiImpl(const CQXVGuiImpl&) = delete;
    CQXVGuiImpl& operator=(const CQXVGuiImpl&) = delete;
    // Public, unlike the destructors of counted classes such as CQuiAlertControl, because no
    // Release deletes this object: FreeToolkitObject does so with a plain delete, through a
    // CQXVGuiImpl pointer.
    ~CQXVGuiImpl();

    // IQXVObjectCaller
    void AddRef() override {}
    // The 0 is constant and does not tell that the object has gone. A counting pointer may call
    // this pair, but cannot keep the object alive.
    int Release() override { return 0; }
    // Answers null for any name, even one just passed to SetPropertyText or SetProperty, as both
    // drop their values.
    IBDValue* GetProperty(const char*) override { return nullptr; }
    void SetPropertyText(const char*, const char*) override {}
    int SetProperty(const char*, IQXVObject*, uintptr_t, uintptr_t) override { return 0; }
    // A creator name with the control's name as the last argument; see note [toolkit calls].
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;
    void Notify(const char*, uint32_t, int64_t) override {}

    // IQXVGui
    ICOPlatform* GetPlatform() override;
    // The class has no field for the platform, so whatever GetPlatform and SetPlatform share lies
    // outside this object.
    ICOPlatform* SetPlatform(ICOPlatform* platform) override;
    // Lends the pointer that m_resource holds, null while it holds none. A caller that keeps it
    // past a later SetResource needs a reference of its own.
    IGPResource* GetResource() override { return m_resource.Get(); }
    void SetResource(IGPResource* resource) override;
    void ReservedA(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void ReservedB(uint32_t) override {}
    CQuiActivity* CreateActivity(IGPWindow* window) override;
    IQuiWindow* CreateWindowObject(IQXVGuiPlugin* plugin) override;
    CQuiControlBag* CreateControlBag() override;
    CQuiPopupper* CreatePopupper(bool sashMode, IQuiControl* body) override;
    // Kind and name are both plain strings, so swapped arguments still compile. Kinds registered
    // by hand go with the registry in FreeToolkitObject and have to be registered again for a new
    // object.
    IQuiControl* CreateControlByKind(const char* kind, const char* name, IBDValueList* arguments) override;
    // The result is an IQXVObject, not an IQuiControl as from the named creators, so a caller that
    // wants a control has to convert it first.
    IQXVObject* CreatePluginControl(const char* folder, const char* pluginName, const char* partName,
                                    uintptr_t argument) override;
    // The argument count picks the overload: CreateAnchoret(2) passes an end style,
    // CreateAnchoret("a", 2) a name and a type.
    IQuiControl* CreateAnchoret(uint8_t endStyle) override;
    IQuiControl* CreateAnchoret(const char* name, uint8_t anchoretType) override;
    IQuiControl* CreatePicture(const char* name) override;
    IQuiControl* CreateWordbox(const char* name, bool flag) override;
    // The option is signed here and in the other int8_t creators, so 200 arrives as -56.
    // CreateSection and CreateMoney take uint8_t and keep 200.
    IQuiControl* CreateStatic(const char* name, int8_t option, IQXVObject* object) override;
    IQuiControl* CreateEdit(const char* name, IQXVObject* object) override;
    IQuiControl* CreateShape(const char* name) override;
    IQuiControl* CreateSeparator(const char* name) override;
    IQuiControl* CreateSection(const char* name, uint8_t option) override;
    IQuiControl* CreateSitter(const char* name) override;
    IQuiControl* CreateSitterIn(const char* name) override;
    IQuiControl* CreateMouser(const char* name) override;
    IQuiControl* CreateClicker(const char* name) override;
    // Two flags side by side, as in CreateFlip, CreateCheck, CreateList and CreateTreeList: the
    // compiler does not notice when they are swapped, and turns a pointer or number given for one
    // into a bool.
    IQuiControl* CreateSelector(const char* name, bool flag1, bool flag2) override;
    IQuiControl* CreateDragger(const char* name, int8_t option) override;
    IQuiControl* CreateDropper(const char* name) override;
    IQuiControl* CreateScroller(const char* name) override;
    IQuiControl* CreateFlash(const char* name) override;
    IQuiControl* CreateAnimator(const char* name) override;
    IQuiControl* CreatePopup(const char* name) override;
    IQuiControl* CreateDropdown(const char* name, bool flag) override;
    IQuiControl* CreateChanger(const char* name) override;
    IQuiControl* CreateEmerger(const char* name) override;
    IQuiControl* CreateFocuser(const char* name) override;
    IQuiControl* CreatePositioner(const char* name) override;
    IQuiControl* CreatePositionerFixed(const char* name) override;
    IQuiControl* CreateInset(const char* name) override;
    IQuiControl* CreateBox(const char* name, int8_t option) override;
    IQuiControl* CreateForm(const char* name) override;
    IQuiControl* CreatePanel(const char* name) override;
    IQuiControl* CreateFlip(const char* name, bool flag1, bool flag2) override;
    IQuiControl* CreateLayer(const char* name, bool flag) override;
    IQuiControl* CreateTable(const char* name, int32_t value1, int32_t value2, bool flag) override;
    IQuiControl* CreateScrollFrame(const char* name, int8_t option) override;
    IQuiControl* CreatePages(const char* name) override;
    IQuiControl* CreateLink(const char* name) override;
    IQuiControl* CreateViewport(const char* name) override;
    IQuiControl* CreatePicturePile(const char* name) override;
    IQuiControl* CreateFore(const char* name) override;
    IQuiControl* CreateLayout(const char* name) override;
    IQuiControl* CreateBackground(const char* name) override;
    IQuiControl* CreateBorder(const char* name) override;
    IQuiControl* CreateCover(const char* name) override;
    IQuiControl* CreateShadow(const char* name) override;
    IQuiControl* CreateBoard(const char* name, bool flag) override;
    IQuiControl* CreateTransparence(const char* name) override;
    IQuiControl* CreateGray(const char* name) override;
    IQuiControl* CreateMagician(const char* name) override;
    IQuiControl* CreateTooltip(const char* name) override;
    IQuiControl* CreateFold(const char* name) override;
    IQuiControl* CreateStyleSheet(const char* name, bool flag) override;
    IQuiControl* CreateCursorSupply(const char* name) override;
    IQuiControl* CreateStateSupply(const char* name) override;
    IQuiControl* CreateHyperLink(const char* name) override;
    IQuiControl* CreateEmptyTip(const char* name) override;
    IQuiControl* CreateButton(const char* name) override;
    IQuiControl* CreateActionButton(const char* name) override;
    IQuiControl* CreateActionShower(const char* name) override;
    IQuiControl* CreateCheck(const char* name, bool flag1, bool flag2) override;
    IQuiControl* CreateRadio(const char* name) override;
    IQuiControl* CreateRadioGroup(const char* name) override;
    IQuiControl* CreateBullet(const char* name) override;
    IQuiControl* CreateBulletList(const char* name, bool flag) override;
    IQuiControl* CreateCombo(const char* name, bool flag) override;
    IQuiControl* CreateSplitter(const char* name, int8_t option) override;
    IQuiControl* CreateGroup(const char* name, bool flag) override;
    IQuiControl* CreateModular(const char* name) override;
    IQuiControl* CreateSlider(const char* name, int8_t option) override;
    IQuiControl* CreateScrollArrow(const char* name, int8_t option) override;
    IQuiControl* CreateScrollSlider(const char* name, int8_t option) override;
    IQuiControl* CreateScrollBar(const char* name, int8_t option) override;
    IQuiControl* CreateOpenshut(const char* name, int8_t option) override;
    IQuiControl* CreateRuler(const char* name, int8_t option) override;
    IQuiControl* CreateSpin(const char* name, bool flag) override;
    IQuiControl* CreateProgress(const char* name) override;
    IQuiControl* CreateMenu(const char* name) override;
    IQuiControl* CreateStateBundle(const char* name, int8_t option) override;
    IQuiControl* CreateFrame(const char* name) override;
    IQuiControl* CreateSash(const char* name) override;
    IQuiControl* CreatePaper(const char* name) override;
    IQuiControl* CreateList(const char* name, bool flag1, bool flag2) override;
    IQuiControl* CreateTree(const char* name) override;
    IQuiControl* CreateTreeList(const char* name, bool flag1, bool flag2) override;
    IQuiControl* CreateTabPages(const char* name, bool flag) override;
    IQuiControl* CreateTaskPanel(const char* name) override;
    IQuiControl* CreateOutBar(const char* name) override;
    IQuiControl* CreateTotes(const char* name) override;
    IQuiControl* CreateToolbar(const char* name, bool flag) override;
    IQuiControl* CreateCalendar(const char* name) override;
    IQuiControl* CreateYearMonth(const char* name, bool flag) override;
    IQuiControl* CreateDate(const char* name, bool flag) override;
    IQuiControl* CreateTime(const char* name, bool flag) override;
    IQuiControl* CreateMoney(const char* name, uint8_t option) override;
    IQuiControl* CreateMediaPlayer(const char* name) override;
    IQuiControl* CreateDoodle(const char* name) override;
    IQuiControl* CreateAddin(const char* name, bool flag) override;
    IQuiControl* CreateMultiSeater(const char* name) override;
    IQuiControl* CreateDemander(const char* name) override;
    IQuiControl* CreateSupplier(const char* name) override;
    IQuiControl* CreateSupplyRoom(const char* name) override;
    IQuiControl* CreateNameSpace(const char* name) override;
    // The spelling has to stay as in IQXVGui, or override finds no method to override and the
    // build fails.
    IQuiControl* CreateRefrence(const char* name, bool flag) override;
    IQuiControl* CreateOverlay(const char* name, IQXVObject* object) override;
    IQuiControl* CreateAutonomy(const char* name) override;
    IQuiControl* CreateRichBox(const char* name) override;
    IQuiControl* CreateGraphPlotter(const char* name) override;
    IQuiControl* CreateRichStatic(const char* name, IQXVObject* object) override;
    IQuiControl* CreateRichEdit(const char* name, IQXVObject* object) override;
    IQuiControl* CreateRichTable(const char* name) override;
    IQuiControl* CreateChart(const char* name) override;
    IQuiControl* CreateGantt(const char* name) override;
    IQuiControl* CreateCustom(const char* name) override;
    IGPShapeLimnerImpl* CreateShapeLimner() override;
    CLimnerGraphFactory* CreateLimnerGraphFactory(uintptr_t argument) override;
    void RegisterGraphObject(const char* name, IQXVObject* object) override;
    CQuiRadioChooser* CreateRadioChooser() override;
    CQuiSelectionChooser* CreateSelectionChooser(uintptr_t argument) override;
    // Both numbers are single bytes, so 255 is the largest that arrives unchanged: 256 becomes 0
    // and 300 becomes 44.
    IQuiControlReusage* CreateControlReusage(uint8_t count, uint8_t recentListSize) override;
    CQuiRichTableRange* CreateRichTableRange() override;
    CExTexterParsing* CreateTexterParsing(uintptr_t a, uintptr_t b) override;
    IGPAnimatorFactory* GetAnimatorFactory() override;
    IGPStyleFactory* GetStyleFactory() override;
    // Borrowed: the manager goes with this object, so the pointer must not be kept past
    // FreeToolkitObject.
    CQuiOverlayManager* GetOverlayManager() override;
    IGPPainterProvider* GetPainterProvider() override;
    void SetPainterProvider(IGPPainterProvider* provider) override;
    // The seat methods take the seat as their first argument, as the object has no field for a
    // current one.
    IGPWidgetSeat* GetPrevSeat(IGPWidgetSeat* seat) override;
    IGPWidgetSeat* GetNextSeat(IGPWidgetSeat* seat) override;
    IQuiControl* GetSeatControl(IGPWidgetSeat* seat) override;
    void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override;
    // Wrapper and container are both IQuiControl pointers, and PlaceControl takes the container
    // before the control; only the order tells them apart.
    IQuiControl* WrapSeatControl(IGPWidgetSeat* seat, IQuiControl* wrapper, IQuiControl* container) override;
    void PlaceControl(IGPWidgetSeat* seat, IQuiControl* container, IQuiControl* control) override;
    int32_t UnwrapSeat(IGPWidgetSeat* seat) override;
    IQuiControl* SeatFindControlByPath(IGPWidgetSeat* seat, const char* path, bool numeric) override;
    IQuiControl* SeatFindControl(IGPWidgetSeat* seat, const char* name, const char* path,
                                 bool includeSelf) override;
    IQuiControl* SeatFindControlById(IGPWidgetSeat* seat, int32_t id, uint32_t flag) override;
    IQuiControl* SeatGetChildByName(IGPWidgetSeat* seat, const char* name) override;
    IQuiControl* SeatGetChildById(IGPWidgetSeat* seat, int32_t id) override;
    // Answers a seat, not a control as the other searches do; GetSeatControl takes it from there.
    IGPWidgetSeat* SeatFindSeatOfKind(IGPWidgetSeat* seat, int32_t kind) override;
    int32_t SetPopupAnchor(IGPPopupSetting* setting, IQuiControl* anchor, uint8_t side) override;
    // A CQuiAlertControl starts with a count of 1. A Show that succeeds makes it 2, so the maker
    // can release its own reference and the alert lives until Close gives the other back. Show
    // answers 0 even when the seat already has an alert and nothing new is shown.
    CQuiAlertControl* CreateAlertControl(IQuiControl* control, IQuiControl* second,
                                         uintptr_t argument) override;
    // Show of a CQuiAlertWindow takes no reference to the alert, unlike that of CQuiAlertControl,
    // so the caller has to hold on to it for as long as it may want to call Close.
    CQuiAlertWindow* CreateAlertWindow(uintptr_t a, IQuiControl* control, uintptr_t b, bool flag) override;
    // Loading takes the stream first and the object second; both save methods take them the other
    // way round.
    IQXVObject* LoadGuiObject(ICOByteStream* stream, IQXVObject* target) override;
    int32_t SaveGuiObject(IQXVObject* object, ICOByteStream* stream) override;
    int32_t SaveGuiObjectAgain(IQXVObject* object, ICOByteStream* stream) override;

private:
    // Members are destroyed in reverse order of declaration, so the resource is still held while
    // the overlay manager is torn down.
    RefPtr<IGPResource> m_resource;
    std::unique_ptr<CQuiOverlayManager> m_overlayManager;
};
