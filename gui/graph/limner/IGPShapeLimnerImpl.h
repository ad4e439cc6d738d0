#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GP/IGPShapeLimner.h"
#include "GP/IGPShapeLimnerObserver.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The shape limner: the recorded commands in call order, replayed scaled into a rectangle
// and measured; see note [limner replay] in the .cpp. Limners include each other through
// kind-24 commands; a visit counter per limner keeps self-inclusion and rings finite, and
// the owner resets the counters after each replay or measure. A limner that includes
// itself holds a reference to itself until Clear. Starts with one reference.
class IGPShapeLimnerImpl final : public CLQRefCountImpl<IGPShapeLimnerImpl, CLQObjectImpl<IGPShapeLimner>>,
                                 public IGPShapeLimnerObserver
{
public:
    // The attachment name a limner of this implementation answers with kAttachmentTag.
    static constexpr const char* kAttachmentName = "636167";
    static constexpr uintptr_t kAttachmentTag = 266734;
    static constexpr int8_t kDefaultMaxVisits = 8;

    IGPShapeLimnerImpl() = default;
    IGPShapeLimnerImpl(const IGPShapeLimnerImpl&) = delete;
    IGPShapeLimnerImpl& operator=(const IGPShapeLimnerImpl&) = delete;

    // IQXVObject
    bool IsKindOf(const char* kind) override;
    // kAttachmentName answers the tag kAttachmentTag (not an object); other names null.
    IQXVObject* GetAttachment(const char* name) override;

    // IGPShapeLimner
    void SelectPen(const CGPPen* pen) override;
    void RevertPen() override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Dot(int32_t x, int32_t y, int32_t radius, uint32_t color) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const CGPPen* pen) override;
    void DrawRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                       const CGPPen* pen) override;
    void DrawEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, const CGPPen* pen) override;
    void DrawImage(int32_t x, int32_t y, IGPBitmap* image) override;
    void DrawVector(int32_t x, int32_t y, IGPVector* vector) override;
    void IncludeLimner(int32_t x, int32_t y, IGPShapeLimner* limner) override;
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) override;
    void FillRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                       uint32_t color) override;
    void FillEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) override;
    void FillGradientRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color1,
                          uint32_t color2, uint16_t flag) override;
    void FillGradientRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                               uint32_t color1, uint32_t color2, uint16_t flag) override;
    void FillGradientEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color1,
                             uint32_t color2, uint16_t flag) override;
    void AddInert17() override;
    void AddInert18() override;
    void AddInert19(uint32_t value) override;
    void AddInert20(uint32_t value) override;
    void AddInert21(uint32_t value1, uint32_t value2) override;
    void SetMaxDepth(int32_t depth) override;
    void SetMargins(int8_t horizontal, int8_t vertical) override;
    void Clear() override;

    // IGPShapeLimnerObserver: a change of this limner, or of one it includes, goes on to
    // its observers (once per notice, so rings end).
    void OnLimnerChanged(IGPShapeLimner* limner) override;
    // Observers are told of each change (borrowed: an observer removes itself before it
    // goes). The limners that include this one are added by IncludeLimner; adding one twice
    // keeps one entry.
    void AddObserver(IGPShapeLimnerObserver* observer);
    void RemoveObserver(IGPShapeLimnerObserver* observer);

    // Draws the list into origin at the scales; see note [limner replay]. The surface and
    // rectangle are borrowed; null draws nothing.
    void Replay(IGPSurface* surface, const CGPRect* origin, float scaleX, float scaleY);
    // The size of the recorded drawing with the margins; left unwritten once the visits
    // are spent (callers preset 0).
    void GetExtent(int32_t* width, int32_t* height);
    // Sets the visit counters of this limner and of every limner it reaches back to 0.
    void ResetVisits();

    int8_t GetVisits() const { return m_visits; }
    int8_t GetMaxVisits() const { return m_maxVisits; }
    int GetCommandCount() const { return static_cast<int>(m_commands.size()); }
    // The entries of the observer list, newest first.
    const std::vector<IGPShapeLimnerObserver*>& GetObservers() const { return m_observers; }

private:
    friend CLQRefCountImpl;

    // One recorded call, kept small: a replay streams through every command, so the
    // rarer fields (second corner size, second colour, pen, object) sit in a detail entry
    // of their own. Coordinates sit in rect (x and y in left and top).
    static constexpr uint32_t kNoDetail = UINT32_MAX;
    struct Command
    {
        uint16_t kind = 0;
        uint16_t flag = 0;
        int32_t first = 0; // dot radius, corner width or the first inert value
        CGPRect rect;
        uint32_t color1 = 0;
        uint32_t detail = kNoDetail; // index into m_details
    };
    // The object holds a reference for kinds 22 to 24.
    struct CommandDetail
    {
        int32_t second = 0;
        uint32_t color2 = 0;
        CGPPen pen;
        IQXVObject* object = nullptr;
    };

    // A limner entered by a replay: the next command and the origin it draws at.
    struct ReplayFrame
    {
        IGPShapeLimnerImpl* limner;
        size_t next;
        CGPRect origin;
    };
    struct ReplayTarget;

    // A limner being measured: the next command, its box so far (left, top, right, bottom)
    // and where the limner that includes it placed it.
    struct MeasureFrame
    {
        IGPShapeLimnerImpl* limner;
        size_t next;
        int64_t box[4];
        int64_t x;
        int64_t y;
    };

    ~IGPShapeLimnerImpl() override;

    // Count a visit; false when the limner is not to be drawn or measured now.
    bool EnterForReplay();
    bool EnterForMeasure();

    void Append(const Command& command);
    void AppendAndNotify(const Command& command);
    // Appends the command with its detail entry.
    void AppendWithDetail(Command command, const CommandDetail& detail);
    void NoteMappedCoordinates(const Command& command);
    bool IsPlainAt(const CGPRect& origin) const;
    const CommandDetail* DetailOf(const Command& command) const;
    void ClearCommands();
    template <bool kPlain>
    void DrawCommand(ReplayTarget& target, const Command& command, const CGPRect& origin) const;
    void DrawFigureWithDetail(ReplayTarget& target, const Command& command, const CGPRect& origin) const;
    void MeasureCommand(const Command& command, int64_t box[4]) const;

    CLQRefCount m_count{1};
    int8_t m_hmargin = 0;
    int8_t m_vmargin = 0;
    int8_t m_maxVisits = kDefaultMaxVisits;
    int8_t m_visits = 0;
    bool m_notifying = false;       // an observer notice is passing through this limner
    bool m_walking = false;         // a replay or measure started here is under way
    bool m_wideCoordinates = false; // some command maps a coordinate past 2^24 in magnitude
    std::vector<Command> m_commands;
    std::vector<CommandDetail> m_details;
    // The limner of every inclusion command, in order; borrowed: the commands hold them.
    std::vector<IGPShapeLimnerImpl*> m_included;
    // The observer parts of the limners that include this one; not counted: each of them
    // holds this limner until it lets it go and leaves the list.
    std::vector<IGPShapeLimnerObserver*> m_observers;
    // The walks' stacks, empty between walks and kept for their room.
    std::vector<ReplayFrame> m_replayFrames;
    std::vector<MeasureFrame> m_measureFrames;
    std::vector<IGPShapeLimnerImpl*> m_resetPending;
};

// The limner behind the object when it is one of this implementation; null otherwise.
IGPShapeLimnerImpl* ShapeLimnerImplOf(IQXVObject* object);
