#pragma once

class CQXVWindowImpl;

// The window's OLE drop target: registered when the window asks for it once its Win32
// window exists, revoked when that window goes. False when nothing was registered (the
// window then keeps its registration pending).
bool RegisterWindowDropTarget(CQXVWindowImpl& window);
void RevokeWindowDropTarget(CQXVWindowImpl& window);
