/*
 * Gives do-nothing implementations of the toolkit object, the extended control operations, and the
 * word box, rich box and text controls, so that a double overrides just what its test reads.
 * Setters drop their arguments; apart from Release, a method with a result answers null, zero or
 * false. The classes add no fields, so a getter does not reflect an earlier setter.
 * QuiControlXStubOf sits between the plain control stub and the three control stubs, which add
 * their own interface's operations. Each method is marked override, so a signature that drifts
 * from the interface stops the build instead of leaving a double nobody calls.
 */
#pragma once

#include <cstdint>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiWordbox.h"
#include "common/object/CLQObjectImpl.h"
#include "resource/support/QuiStubs.h"

// Neutral answers of every operation of the toolkit object and of the word box, for doubles
// that override what a test looks at.

// Not counted, as the toolkit object is not.
class QXVGuiStub : public IQXVGui
{
public:
    // Taking and dropping references changes nothing here, so the test that creates the double
    // decides how long it lives and must keep it alive for as long as code under test may use it.
    void AddRef() override {}
    // The constant 1 says that a reference remains, so a caller that acts on a count of zero never
    // does so for this object, however often it releases.
    int Release() override { return 1; }
    // Null also for a property that SetPropertyText or SetProperty was given before, since neither
    // stores anything.
    IBDValue* GetProperty(const char*) override { return {}; }
    void SetPropertyText(const char*, const char*) override {}
    int SetProperty(const char*, IQXVObject*, uintptr_t, uintptr_t) override { return {}; }
    // The result argument is left unwritten, and the answer is 0 whatever operation is named. A
    // caller that reads the result afterwards finds what it put there itself, so a test of a named
    // operation has to override this.
    int Call(const char*, IBDValueList*, IBDValue*, IQXVObject*, uintptr_t) override { return {}; }
    void Notify(const char*, uint32_t, int64_t) override {}
    ICOPlatform* GetPlatform() override { return {}; }
    // Nothing is remembered: GetPlatform still answers null after this call, and the null answer
    // tells nothing about a former platform.
    ICOPlatform* SetPlatform(ICOPlatform*) override { return {}; }
    IGPResource* GetResource() override { return {}; }
    // The resource is neither kept nor counted, so passing one in does not extend its life and
    // GetResource goes on answering null.
    void SetResource(IGPResource*) override {}
    void ReservedA(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void ReservedB(uint32_t) override {}
    // From here on the creators answer null and allocate nothing. Code under test that uses a
    // created object without checking it needs a double that overrides that creator, as
    // HtmlTestGui does for the ones it supports.
    CQuiActivity* CreateActivity(IGPWindow*) override { return {}; }
    IQuiWindow* CreateWindowObject(IQXVGuiPlugin*) override { return {}; }
    CQuiControlBag* CreateControlBag() override { return {}; }
    CQuiPopupper* CreatePopupper(bool, IQuiControl*) override { return {}; }
    // The kind comes first and the name second, both as plain text, so swapped arguments would
    // still compile; an override has to keep this order.
    IQuiControl* CreateControlByKind(const char*, const char*, IBDValueList*) override { return {}; }
    IQXVObject* CreatePluginControl(const char*, const char*, const char*, uintptr_t) override { return {}; }
    // The two CreateAnchoret overloads are separate virtual functions. A derived double that
    // overrides one hides the other for calls made through the derived type, while calls through
    // IQXVGui still reach both.
    IQuiControl* CreateAnchoret(uint8_t) override { return {}; }
    IQuiControl* CreateAnchoret(const char*, uint8_t) override { return {}; }
    IQuiControl* CreatePicture(const char*) override { return {}; }
    // The declared result is the general control, not the word box interface, so an override may
    // answer any control; code that needs the text operations has to convert the pointer.
    IQuiControl* CreateWordbox(const char*, bool) override { return {}; }
    IQuiControl* CreateStatic(const char*, int8_t, IQXVObject*) override { return {}; }
    IQuiControl* CreateEdit(const char*, IQXVObject*) override { return {}; }
    IQuiControl* CreateShape(const char*) override { return {}; }
    IQuiControl* CreateSeparator(const char*) override { return {}; }
    IQuiControl* CreateSection(const char*, uint8_t) override { return {}; }
    IQuiControl* CreateSitter(const char*) override { return {}; }
    IQuiControl* CreateSitterIn(const char*) override { return {}; }
    IQuiControl* CreateMouser(const char*) override { return {}; }
    IQuiControl* CreateClicker(const char*) override { return {}; }
    IQuiControl* CreateSelector(const char*, bool, bool) override { return {}; }
    IQuiControl* CreateDragger(const char*, int8_t) override { return {}; }
    IQuiControl* CreateDropper(const char*) override { return {}; }
    IQuiControl* CreateScroller(const char*) override { return {}; }
    IQuiControl* CreateFlash(const char*) override { return {}; }
    IQuiControl* CreateAnimator(const char*) override { return {}; }
    IQuiControl* CreatePopup(const char*) override { return {}; }
    IQuiControl* CreateDropdown(const char*, bool) override { return {}; }
    IQuiControl* CreateChanger(const char*) override { return {}; }
    IQuiControl* CreateEmerger(const char*) override { return {}; }
    IQuiControl* CreateFocuser(const char*) override { return {}; }
    IQuiControl* CreatePositioner(const char*) override { return {}; }
    IQuiControl* CreatePositionerFixed(const char*) override { return {}; }
    IQuiControl* CreateInset(const char*) override { return {}; }
    IQuiControl* CreateBox(const char*, int8_t) override { return {}; }
    IQuiControl* CreateForm(const char*) override { return {}; }
    IQuiControl* CreatePanel(const char*) override { return {}; }
    IQuiControl* CreateFlip(const char*, bool, bool) override { return {}; }
    IQuiControl* CreateLayer(const char*, bool) override { return {}; }
    // The two numbers and the flag are dropped, so a test that cares about them has to record them
    // in its own override; HtmlTestGui keeps only the name.
    IQuiControl* CreateTable(const char*, int32_t, int32_t, bool) override { return {}; }
    IQuiControl* CreateScrollFrame(const char*, int8_t) override { return {}; }
    IQuiControl* CreatePages(const char*) override { return {}; }
    IQuiControl* CreateLink(const char*) override { return {}; }
    IQuiControl* CreateViewport(const char*) override { return {}; }
    IQuiControl* CreatePicturePile(const char*) override { return {}; }
    IQuiControl* CreateFore(const char*) override { return {}; }
    IQuiControl* CreateLayout(const char*) override { return {}; }
    IQuiControl* CreateBackground(const char*) override { return {}; }
    IQuiControl* CreateBorder(const char*) override { return {}; }
    IQuiControl* CreateCover(const char*) override { return {}; }
    IQuiControl* CreateShadow(const char*) override { return {}; }
    IQuiControl* CreateBoard(const char*, bool) override { return {}; }
    IQuiControl* CreateTransparence(const char*) override { return {}; }
    IQuiControl* CreateGray(const char*) override { return {}; }
    IQuiControl* CreateMagician(const char*) override { return {}; }
    IQuiControl* CreateTooltip(const char*) override { return {}; }
    IQuiControl* CreateFold(const char*) override { return {}; }
    IQuiControl* CreateStyleSheet(const char*, bool) override { return {}; }
    IQuiControl* CreateCursorSupply(const char*) override { return {}; }
    IQuiControl* CreateStateSupply(const char*) override { return {}; }
    IQuiControl* CreateHyperLink(const char*) override { return {}; }
    IQuiControl* CreateEmptyTip(const char*) override { return {}; }
    IQuiControl* CreateButton(const char*) override { return {}; }
    IQuiControl* CreateActionButton(const char*) override { return {}; }
    IQuiControl* CreateActionShower(const char*) override { return {}; }
    IQuiControl* CreateCheck(const char*, bool, bool) override { return {}; }
    IQuiControl* CreateRadio(const char*) override { return {}; }
    IQuiControl* CreateRadioGroup(const char*) override { return {}; }
    IQuiControl* CreateBullet(const char*) override { return {}; }
    IQuiControl* CreateBulletList(const char*, bool) override { return {}; }
    IQuiControl* CreateCombo(const char*, bool) override { return {}; }
    IQuiControl* CreateSplitter(const char*, int8_t) override { return {}; }
    IQuiControl* CreateGroup(const char*, bool) override { return {}; }
    IQuiControl* CreateModular(const char*) override { return {}; }
    IQuiControl* CreateSlider(const char*, int8_t) override { return {}; }
    IQuiControl* CreateScrollArrow(const char*, int8_t) override { return {}; }
    IQuiControl* CreateScrollSlider(const char*, int8_t) override { return {}; }
    IQuiControl* CreateScrollBar(const char*, int8_t) override { return {}; }
    IQuiControl* CreateOpenshut(const char*, int8_t) override { return {}; }
    IQuiControl* CreateRuler(const char*, int8_t) override { return {}; }
    IQuiControl* CreateSpin(const char*, bool) override { return {}; }
    IQuiControl* CreateProgress(const char*) override { return {}; }
    IQuiControl* CreateMenu(const char*) override { return {}; }
    IQuiControl* CreateStateBundle(const char*, int8_t) override { return {}; }
    IQuiControl* CreateFrame(const char*) override { return {}; }
    IQuiControl* CreateSash(const char*) override { return {}; }
    IQuiControl* CreatePaper(const char*) override { return {}; }
    IQuiControl* CreateList(const char*, bool, bool) override { return {}; }
    IQuiControl* CreateTree(const char*) override { return {}; }
    IQuiControl* CreateTreeList(const char*, bool, bool) override { return {}; }
    IQuiControl* CreateTabPages(const char*, bool) override { return {}; }
    IQuiControl* CreateTaskPanel(const char*) override { return {}; }
    IQuiControl* CreateOutBar(const char*) override { return {}; }
    IQuiControl* CreateTotes(const char*) override { return {}; }
    IQuiControl* CreateToolbar(const char*, bool) override { return {}; }
    IQuiControl* CreateCalendar(const char*) override { return {}; }
    IQuiControl* CreateYearMonth(const char*, bool) override { return {}; }
    IQuiControl* CreateDate(const char*, bool) override { return {}; }
    IQuiControl* CreateTime(const char*, bool) override { return {}; }
    IQuiControl* CreateMoney(const char*, uint8_t) override { return {}; }
    IQuiControl* CreateMediaPlayer(const char*) override { return {}; }
    IQuiControl* CreateDoodle(const char*) override { return {}; }
    IQuiControl* CreateAddin(const char*, bool) override { return {}; }
    IQuiControl* CreateMultiSeater(const char*) override { return {}; }
    IQuiControl* CreateDemander(const char*) override { return {}; }
    IQuiControl* CreateSupplier(const char*) override { return {}; }
    IQuiControl* CreateSupplyRoom(const char*) override { return {}; }
    IQuiControl* CreateNameSpace(const char*) override { return {}; }
    // The name has to stay spelled as in the interface, since override matches on it; changing it
    // here alone would not compile.
    IQuiControl* CreateRefrence(const char*, bool) override { return {}; }
    IQuiControl* CreateOverlay(const char*, IQXVObject*) override { return {}; }
    IQuiControl* CreateAutonomy(const char*) override { return {}; }
    IQuiControl* CreateRichBox(const char*) override { return {}; }
    IQuiControl* CreateGraphPlotter(const char*) override { return {}; }
    IQuiControl* CreateRichStatic(const char*, IQXVObject*) override { return {}; }
    IQuiControl* CreateRichEdit(const char*, IQXVObject*) override { return {}; }
    IQuiControl* CreateRichTable(const char*) override { return {}; }
    IQuiControl* CreateChart(const char*) override { return {}; }
    IQuiControl* CreateGantt(const char*) override { return {}; }
    IQuiControl* CreateCustom(const char*) override { return {}; }
    IGPShapeLimnerImpl* CreateShapeLimner() override { return {}; }
    CLimnerGraphFactory* CreateLimnerGraphFactory(uintptr_t) override { return {}; }
    // The object is not held, so registering one neither prolongs its life nor makes it available
    // through another method of this class.
    void RegisterGraphObject(const char*, IQXVObject*) override {}
    CQuiRadioChooser* CreateRadioChooser() override { return {}; }
    CQuiSelectionChooser* CreateSelectionChooser(uintptr_t) override { return {}; }
    IQuiControlReusage* CreateControlReusage(uint8_t, uint8_t) override { return {}; }
    CQuiRichTableRange* CreateRichTableRange() override { return {}; }
    CExTexterParsing* CreateTexterParsing(uintptr_t, uintptr_t) override { return {}; }
    // This and the next three getters answer null, so code that draws, styles or animates through
    // them needs a double that supplies the object.
    IGPAnimatorFactory* GetAnimatorFactory() override { return {}; }
    IGPStyleFactory* GetStyleFactory() override { return {}; }
    CQuiOverlayManager* GetOverlayManager() override { return {}; }
    IGPPainterProvider* GetPainterProvider() override { return {}; }
    // GetPainterProvider does not answer what is set here; a double that needs the pair to agree
    // has to override both and keep the pointer.
    void SetPainterProvider(IGPPainterProvider*) override {}
    // Null is the answer for any seat, so a loop that follows the previous or next seat until null
    // ends after its first step instead of running on.
    IGPWidgetSeat* GetPrevSeat(IGPWidgetSeat*) override { return {}; }
    IGPWidgetSeat* GetNextSeat(IGPWidgetSeat*) override { return {}; }
    IQuiControl* GetSeatControl(IGPWidgetSeat*) override { return {}; }
    // The seat is never read or changed, so any pointer value can stand for one, even a number
    // that points at no object.
    void SetSeatControl(IGPWidgetSeat*, IQuiControl*) override {}
    // No wrapping takes place and neither control is kept. Null comes back rather than one of the
    // two controls, so a caller cannot go on with the result as if it were the wrapped one.
    IQuiControl* WrapSeatControl(IGPWidgetSeat*, IQuiControl*, IQuiControl*) override { return {}; }
    void PlaceControl(IGPWidgetSeat*, IQuiControl*, IQuiControl*) override {}
    int32_t UnwrapSeat(IGPWidgetSeat*) override { return {}; }
    // The lookups by path, name, number and kind all miss, whatever the seat holds. A test of the
    // found case overrides the one lookup that its code uses.
    IQuiControl* SeatFindControlByPath(IGPWidgetSeat*, const char*, bool) override { return {}; }
    IQuiControl* SeatFindControl(IGPWidgetSeat*, const char*, const char*, bool) override { return {}; }
    IQuiControl* SeatFindControlById(IGPWidgetSeat*, int32_t, uint32_t) override { return {}; }
    IQuiControl* SeatGetChildByName(IGPWidgetSeat*, const char*) override { return {}; }
    IQuiControl* SeatGetChildById(IGPWidgetSeat*, int32_t) override { return {}; }
    IGPWidgetSeat* SeatFindSeatOfKind(IGPWidgetSeat*, int32_t) override { return {}; }
    // Zero is answered without touching the popup setting, so fields that a caller expects to be
    // filled in keep their earlier values.
    int32_t SetPopupAnchor(IGPPopupSetting*, IQuiControl*, uint8_t) override { return {}; }
    CQuiAlertControl* CreateAlertControl(IQuiControl*, IQuiControl*, uintptr_t) override { return {}; }
    CQuiAlertWindow* CreateAlertWindow(uintptr_t, IQuiControl*, uintptr_t, bool) override { return {}; }
    // The stream is not read, so its position stays where it was and the answer is null for any
    // content.
    IQXVObject* LoadGuiObject(ICOByteStream*, IQXVObject*) override { return {}; }
    // Zero comes back although no byte is written to the stream. A test of saving must look at the
    // stream of a double that writes, not at this number.
    int32_t SaveGuiObject(IQXVObject*, ICOByteStream*) override { return {}; }
    int32_t SaveGuiObjectAgain(IQXVObject*, ICOByteStream*) override { return {}; }
};

// The extended control's operations, for the word box and rich box stubs.
template <typename Interface> class QuiControlXStubOf : public QuiControlStubOf<Interface>
{
public:
    // These operations have to exist in Interface: override is checked when the template is
    // instantiated, so naming an interface without them fails to compile.
    void SetHorzHint(uintptr_t) override {}
    void SetVertHint(uintptr_t) override {}
    void SetHints(uintptr_t, uintptr_t) override {}
    void SetMargins(int8_t, int8_t, int8_t, int8_t) override {}
    void SetMarginsHV(int8_t, int8_t) override {}
    // The getter answers an int8_t while the setter takes an int32_t, so an override that stores
    // the value has to narrow it. Here the answer is 0, even after a set.
    int8_t GetHorzVisiblePercent() override { return {}; }
    void SetHorzVisiblePercent(int32_t) override {}
    int8_t GetVertVisiblePercent() override { return {}; }
    void SetVertVisiblePercent(int32_t) override {}
    // Zero is answered whatever SetVisibility was given, so code that branches on visibility takes
    // its zero branch until a double overrides this.
    uint8_t GetVisibility() override { return {}; }
    void SetVisibility(uint8_t) override {}
    // This flag and the three options below read as false even right after being set to true; code
    // that sets one and checks it again sees no change.
    bool GetListed() override { return {}; }
    void SetListed(bool) override {}
    bool GetOptionA() override { return {}; }
    void SetOptionA(bool) override {}
    bool GetOptionB() override { return {}; }
    void SetOptionB(bool) override {}
    bool GetOptionC() override { return {}; }
    void SetOptionC(bool) override {}
    void ReservedF() override {}
    void Redraw() override {}
    void SetHoverTracking(bool) override {}
};

// Adds the word box's own three operations to the extended control's; HtmlTestWordbox builds on it
// and replaces the two for text.
class QuiWordboxStub : public QuiControlXStubOf<IQuiWordbox>
{
public:
    // The text is a null pointer, not an empty string. A double whose text gets read, compared or
    // copied into a std::string has to answer a real string, as HtmlTestWordbox does from its
    // field.
    const char* GetText() override { return {}; }
    void SetText(const char*) override {}
    CGPFont* GetFont() override { return {}; }
};

// A rich box that stays empty: adding answers no seat, and looking up a seat finds none.
// HtmlRichBoxStub overrides only SetSeatOption, because the items of the HTML doubles arrive
// through Call instead of AddItem.
class QuiRichBoxStub : public QuiControlXStubOf<IQuiRichBox>
{
public:
    CQuiSelectionChooser* GetChooser() override { return {}; }
    int32_t SetChooser(CQuiSelectionChooser*) override { return {}; }
    // The control is not kept or counted, and the null seat gives the caller nothing to mark or
    // remove later. A double that records items has to override each insertion method that its
    // test goes through.
    IGPWidgetSeat* AddItem(IQuiControl*, bool) override { return {}; }
    IGPWidgetSeat* AddItemFront(IQuiControl*, bool) override { return {}; }
    IGPWidgetSeat* InsertItem(IGPWidgetSeat*, IQuiControl*, bool) override { return {}; }
    IQuiControl* GetSeatControl(IGPWidgetSeat*) override { return {}; }
    // Null is answered whether or not the seat had a control, so a caller cannot get the replaced
    // one back from here.
    IQXVObject* ReplaceSeatControl(IGPWidgetSeat*, IQuiControl*) override { return {}; }
    int32_t TieSeat(IGPWidgetSeat*, IQuiControl*) override { return {}; }
    IQuiControl* GetTiedControl(IGPWidgetSeat*, bool) override { return {}; }
    // Null for any index, 0 included, so a walk by index that stops at the first null seat sees an
    // empty box.
    IGPWidgetSeat* GetSeatAt(int32_t) override { return {}; }
    void RemoveItemSeat(IGPWidgetSeat*) override {}
    void RemoveAllItems() override {}
    uint8_t GetDirection() override { return {}; }
    void SetDirection(uint8_t) override {}
    CSeatsArrangeSetting* GetArrangeSetting() override { return {}; }
    int8_t GetItemPercent(bool) override { return {}; }
    void SetItemPercent(bool, uint8_t) override {}
    void SetShowModeRange(uint8_t, IGPWidgetSeat*, IGPWidgetSeat*) override {}
    void SetShowModeRangeByIndex(uint8_t, int32_t, int32_t) override {}
    int16_t GetHorzInterval() override { return {}; }
    void SetHorzInterval(int16_t) override {}
    int16_t GetVertInterval() override { return {}; }
    void SetVertInterval(int16_t) override {}
    // Neither output is written. A caller has to give both variables a value before the call, or
    // it reads them uninitialised.
    void GetWrap(uint8_t*, int32_t*) override {}
    void SetWrap(uint8_t, int32_t) override {}
    void SetWrapOptions(bool, bool) override {}
    void SetIntervals(int16_t, int16_t) override {}
    // Dropped here; HtmlRichBoxStub overrides it to mark the item of that seat as a line end.
    void SetSeatOption(IGPWidgetSeat*, bool) override {}
    uint8_t GetEllipsisByte(bool) override { return {}; }
    void SetEllipsisByte(bool, uint8_t) override {}
    IGPWidgetSeat* GetEllipsisSeat(bool) override { return {}; }
    // Stays null after SetEllipsisControl, which does not hold the control that it is given.
    IQuiControl* GetEllipsisControl(bool) override { return {}; }
    void SetEllipsisControl(bool, IQuiControl*) override {}
};

// SetPasswordChar is left to the double.
class QuiTextBaseStub : public QuiControlXStubOf<IQuiTextBase>
{
public:
    // Null, so code that paints text through the manager needs a double that answers one.
    IGPPainterManager* GetPainterManager() override { return {}; }
    uint8_t GetAlign(bool) override { return {}; }
    void SetAlign(bool, int32_t) override {}
    // The answer is 0 and the flag behind the pointer is left as it was, so the caller's own
    // initial value decides what it reads there.
    uint16_t GetLineGap(bool*) override { return {}; }
    void SetLineGap(uint16_t, bool) override {}
    uint32_t GetHighlight() override { return {}; }
    void SetHighlight(uint32_t) override {}
    const char* GetHighlightText() override { return {}; }
    void SetHighlightText(const char*) override {}
    bool GetTextFlag(int32_t) override { return {}; }
    void SetTextFlag(int32_t, bool) override {}
    // The buffer is left untouched and the answer is null, so neither the buffer nor the result
    // holds encoded text.
    const char* EncodeText(char*, uint32_t, int32_t, const char*) override { return {}; }
    // Unlike the word box's SetText, this one returns a number, so the two cannot share one
    // override. The text is dropped and 0 is answered.
    int32_t SetText(const char*) override { return {}; }
    // No file is opened, so a test that runs through saving or loading leaves the disk alone and
    // needs no file to be present.
    void SaveTextFile(const char*, int32_t, const char*) override {}
    void LoadTextFile(const char*) override {}
    bool IsMultiLine() override { return {}; }
    void SetMultiLine(bool) override {}
    bool GetTexterFlag() override { return {}; }
    void SetTexterFlag(bool) override {}
    int32_t GetParagraphInfo() override { return {}; }
    // The value is lost: GetParagraphValue and GetParagraphValueAt both go on answering 0.
    int32_t SetParagraphValue(int32_t) override { return {}; }
    int32_t GetParagraphValue() override { return {}; }
    int32_t GetParagraphValueAt(int32_t) override { return {}; }
    // Only the image form is answered in this class; HtmlEditStub supplies the character form and
    // notes the text that it was given.
    int32_t SetPasswordImage(IGPImage*) override { return {}; }
    void ClearPassword() override {}
    // Null both before and after SetFontStyle and ResetFont, so code that measures with the font
    // needs a double that has one.
    CGPFont* GetFont() override { return {}; }
    int32_t SetFontStyle(IGPFontStyle*) override { return {}; }
    int32_t ResetFont() override { return {}; }
};
