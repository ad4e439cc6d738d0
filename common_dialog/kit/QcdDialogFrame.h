#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"

class IQXVGui;
class IQuiControl;
class IQuiFrame;
class IQuiWindow;
class IQuiWindowEvent;
struct tagQuiCreateParam;

// The modal frame the library's dialogs share. Null arguments do nothing or answer null.

// The dialog's window hears the dialog's window events and runs as a modal dialog window.
void QcdMakeModal(IQuiWindow* window, IQuiWindowEvent* events);
// The window's decorated frame (CQcdCaption::CreateFrame) around the body; a window whose
// parent is a popup sash gives it the dialog's size, and the window takes that size too.
RefPtr<IQuiFrame> QcdBuildDialogFrame(IQXVGui* gui, IQuiWindow* window, int32_t width, int32_t height,
                                      IQuiControl* body);
// The window's icon is "main.ico", its path resolved into the caller's buffer, which the
// record then names.
void QcdSetDialogIcon(IQXVGui* gui, tagQuiCreateParam& record, char* iconPath);
