#pragma once

#include "QCD/QcdClass.h"

class IGPImage;
class IQXVGui;
class IQuiBackground;
class IQuiBorder;
class IQuiBox;
class IQuiControl;
class IQuiMenu;
class IQuiPopupper;
class IQuiShadow;

// A menu in a scrolling box with up and down arrows, shown by a popupper. The box and the
// popupper are held with a reference each; a copy takes references of its own. Made with a
// null toolkit object it holds nothing and its getters answer null. The user-interface
// thread only.
class QXV_QCD_CLASS CQcdMenuBox
{
public:
    CQcdMenuBox(IQXVGui* gui, const char* name, bool sashMode);
    CQcdMenuBox(const CQcdMenuBox& other);
    CQcdMenuBox& operator=(const CQcdMenuBox& other);
    ~CQcdMenuBox();

    // The menu's left area becomes the image's width plus 1, and the left pictures show it.
    void AddLeftImage(IGPImage* image);
    void AddScrollImage(IGPImage* up, IGPImage* down);
    // Borrowed.
    IQuiMenu* GetMenu();
    IQuiBox* GetMenuBox();
    IQuiBackground* GetMenuBackground();
    IQuiBorder* GetMenuBorder();
    IQuiShadow* GetMenuShadow();
    IQuiPopupper* GetPopupper();

private:
    IQuiControl* FindPicture(const char* name);

    IQuiControl* m_box = nullptr;       // one reference
    IQuiPopupper* m_popupper = nullptr; // one reference
};
