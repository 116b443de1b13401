#pragma once
#include "framework/Geometry.h"

// What the skinned buttons ask of the windows that own them. An owner implements the parts it
// needs and hands itself to its buttons; the buttons never know the owner's class.

class CSkinButton;

// Tracks a button's popup menu (a drop-down push button's left press, a right click on a play
// or repeat button) at a point on the screen.
class ISkinMenuOwner {
public:
    virtual void TrackSkinButtonMenu(CSkinButton* button, UINT menuId, CPoint screen) = 0;

protected:
    ~ISkinMenuOwner() = default;
};

// The Play button's owner plays at every left press on it.
class ISkinPlayOwner {
public:
    virtual void OnSkinPlay(CSkinButton* button) = 0;

protected:
    ~ISkinPlayOwner() = default;
};

// A toggle button was switched by a left press: on is its new position.
class ISkinToggleOwner {
public:
    virtual void OnSkinToggle(CSkinButton* button, BOOL on) = 0;

protected:
    ~ISkinToggleOwner() = default;
};
