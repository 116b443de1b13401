#pragma once
// What the control gallery (tools/skin_gallery.cpp) and its test agree on: where it puts the
// kit's unattached controls in its window.
//
//   skin_gallery.exe                 shows the window until it is closed
//   skin_gallery.exe --save FILE     saves a picture of the window's client area (a 24-bit
//                                    .bmp) and ends: 0 saved, 1 not

#define SKIN_GALLERY_TITLE "KYZL control gallery"

const int kGalleryWidth = 440;   // client area
const int kGalleryHeight = 264;
const unsigned long kGalleryBackground = 0x00F5F0EC;  // RGB(236, 240, 245), the panels' band

// A report list whose own scroll bars are hidden, with a skinned vertical bar on its right and
// a skinned horizontal bar below it.
const int kGalleryListX = 16, kGalleryListY = 16, kGalleryListW = 300, kGalleryListH = 200;
const int kGalleryBarThickness = 12;

// Two shaped two-state buttons (44 x 44, round), the first switched on.
const int kGalleryButtonX = 360;
const int kGalleryButtonOnY = 40;
const int kGalleryButtonOffY = 130;
const int kGalleryButtonSide = 44;
