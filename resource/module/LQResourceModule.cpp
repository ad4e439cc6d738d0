/*
 * Reaches the current manager's robots and creates files of a given size through the platform file
 * system.
 */
#include "resource/module/LQResourceModule.h"

#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "GP/IGPResource.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"

CLQInterpretRobot* GetResourceRobot(const char* kind)
{
    IGPResource* manager = GetGPResource();
    return manager != nullptr ? manager->GetRobot(kind) : nullptr;
}

bool CreateFileWithSize(const char* path, int64_t size)
{
    ICOFileSystem* files = GetPlatformFileSystem();
    if (files == nullptr || path == nullptr)
        return false;
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(files->OpenFile(path, "wb", COFileLife::Kept));
    if (!file || !file->IsOpen())
        return false;
    // One byte written at the end sets the length: size 100 seeks to 99. Sizes of 1 or less skip
    // the seek and write one byte.
    if (size > 1)
        file->Seek(size - 1);
    const uint8_t zero = 0;
    const bool written = file->Write(&zero, 1, 1) == 1;
    file->Close(nullptr, COCloseAction::Keep);
    return written;
}
