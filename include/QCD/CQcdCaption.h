#pragma once

#include "QCD/QcdClass.h"

class IQXVGui;
class IQuiControl;
class IQuiFrame;
class IQuiTabPages;
class IQuiWindow;

// Caption command ids: the window a caption belongs to handles a click on a button with
// one of them (1, 2 and 15 close it with the id as the close code).
inline constexpr int kQcdCommandMinimise = 11;
inline constexpr int kQcdCommandMaximise = 13;
inline constexpr int kQcdCommandRestore = 14;
inline constexpr int kQcdCommandClose = 15;
inline constexpr int kQcdCommandRunning = 19;

// The string lookups every dialog text goes through, and the window frame and caption
// factories. No state: every operation is static. Texts answered belong to the resource
// manager's string cache or are the key passed in; never null when a key is given. Every
// factory answers the new control with the reference the toolkit gave it, or null for a
// null toolkit object. The user-interface thread only.
class QXV_QCD_CLASS CQcdCaption
{
public:
    CQcdCaption() = default;
    CQcdCaption(const CQcdCaption&) = default;
    // The exported assignments copy nothing: there is nothing to copy.
    CQcdCaption& operator=(const CQcdCaption&);
    CQcdCaption& operator=(CQcdCaption&&);

    // "common_dialog.txt".
    static const char* LoadQcdString(const char* key);
    static const char* LoadUrlString(const char* file, const char* key);
    // "main.txt".
    static const char* LoadStringW(const char* key);
    static const char* LoadStringW(const char* folder, const char* key);
    // "folder/file" first; its answer stands unless that file exists without a value for
    // the key, when the bare file is asked. A path too long to format counts as a missing
    // file. Answers the key when the final answer is empty.
    static const char* LoadStringW(const char* folder, const char* file, const char* key);

    // The window's frame in its main sash; null for a null window or toolkit object.
    static IQuiFrame* CreateFrame(IQXVGui* gui, IQuiWindow* window);
    // Icon, title and close button over the caption brush.
    static IQuiControl* CreateCaption(IQXVGui* gui, const char* title);
    // Logo, the title control and the caption buttons of the layout.
    static IQuiControl* CreateCaption(IQXVGui* gui, IQuiControl* title, char layout, char running);
    static IQuiControl* CreateButtons(IQXVGui* gui, char layout, char running);
    static IQuiControl* CreateButtonMin(IQXVGui* gui);
    static IQuiControl* CreateButtonMax(IQXVGui* gui);
    static IQuiControl* CreateButtonClose(IQXVGui* gui);
    static IQuiControl* CreateButtonRunning(IQXVGui* gui, const char* suffix, unsigned char index);
    static IQuiTabPages* CreateTabCaption(IQXVGui* gui, IQuiControl* title, IQuiControl* side, bool running);
    static IQuiTabPages* CreateTabCaption(IQXVGui* gui, const char* title, IQuiControl* side, bool running);
    // The text arguments are not used: the caller fills the title through *titleStatic.
    static IQuiControl* CreateTitle1(IQXVGui* gui, const char* text, IQuiControl** titleStatic);
    static IQuiControl* CreateTitle2(IQXVGui* gui, const char* text);
};
