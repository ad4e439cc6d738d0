#pragma once

#include "QUI/IQuiPicturePile.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/CQuiFlipBase.h"

class CLQImagePile;

// The "picture_pile" control over an image pile: the frames of a picture as pages, played
// in turn.
class CQuiPicturePile final : public CQuiFlipBase
{
public:
    // The creator "CreatePicturePile"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the pile (borrowed), which then owns the control.
    explicit CQuiPicturePile(CLQImagePile* pile);

    IQuiControl* GetInner() override { return &m_inner; }
    // Every page goes.
    void OnClearItems() override;

    // "picture_pile", then the flip base's tables.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiFlipBaseInner<IQuiPicturePile>
    {
    public:
        explicit Impl(CQuiPicturePile* outer) : CQuiFlipBaseInner(outer), m_owner(outer) {}

        IGPPainter* GetPilePainter() override;
        IGPPainterManager* GetPainterManager() override;
        void AddImages(IGPImage* image, int32_t offset) override;
        void Play() override;
        void Stop() override;

    private:
        CQuiPicturePile* m_owner;
    };

    ~CQuiPicturePile() override = default;

    CLQImagePile* Pile() const;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
