// The test picture library: the pictures of the icon library
// ("Biblioteki\Grafika\Emblara<step>.dll", one library per scale step) and of
// the toolbar and menu icon library ("Biblioteki\Grafika\Tabrelo.dll") that
// the tests and the classes under test show, put into the resource store by
// number. A picture is a square of its number's own colour framed in black,
// 16 pixels at 100 % and scaled with the step, so a test can tell by the
// colour which picture was drawn and by the size which library it came from.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/gui/ResourceStore.h"

namespace kad::test {

// Picture numbers of the icon library.
namespace picture {
constexpr int kDateButtons = 1;   // the buttons of the date, month and time fields
constexpr int kCalendar = 5;      // the calendar button; the search window's magnifier
constexpr int kOk = 9;
constexpr int kWide = 12;         // drawn 32 x 20, wider than high
constexpr int kReport = 15;       // the report field's button
constexpr int kCancel = 24;
constexpr int kPopUpClose = 26;   // closes a field's pop-up; the month chooser's first button
constexpr int kPageNext = 29, kPagePrevious = 30, kPageLast = 31, kPageFirst = 32;
constexpr int kMail = 34;         // the mail and downloads wait window
constexpr int kStretched = 35;    // always drawn stretched
constexpr int kSorted = 41, kSortable = 42;
constexpr int kHelp = 49;
constexpr int kList = 58;         // the list button
constexpr int kPopUpOpen = 117;   // opens a field's pop-up
constexpr int kMenuSearch = 128, kMenuSearchNext = 129;               // the menu's search section, idle
constexpr int kSearchBoxButton = 133;                                   // the button in the menu's search box
constexpr int kMenuSearchFocused = 154, kMenuSearchNextFocused = 155;  // and with the focus in the search box
constexpr int kWait = 157;        // the wait and progress windows' icon
}  // namespace picture

constexpr int kScaleSteps[] = {75, 100, 125, 150, 200, 250, 300, 400};

inline std::string iconLibrary(int step) {
    char name[64];
    std::snprintf(name, sizeof name, "Biblioteki\\Grafika\\Emblara%03d.dll", step);
    return name;
}
inline const char* menuIconLibrary() { return "Biblioteki\\Grafika\\Tabrelo.dll"; }

// A picture of w x h in a colour of the number's own, framed in black.
inline Image squarePicture(int w, int h, int id) {
    Image img;
    img.width = w;
    img.height = h;
    const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(id * 53 % 256) << 16) |
                            (static_cast<uint32_t>(id * 97 % 256) << 8) | 0x40u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.argb.push_back(x == 0 || y == 0 || x == w - 1 || y == h - 1 ? 0xFF000000u : colour);
    return img;
}

// Puts the picture `draw(side at that step, id)` into the icon library of every step.
inline void addIconPictures(std::initializer_list<int> ids, const std::function<Image(int side, int id)>& draw,
                            int side = 16) {
    for (int step : kScaleSteps)
        for (int id : ids) ResourceStore::addBitmap(iconLibrary(step), id, draw(side * step / 100, id));
}

// Squares of `side` pixels at 100 % in the icon library of every step.
inline void addIconPictures(std::initializer_list<int> ids, int side = 16) {
    addIconPictures(ids, [](int s, int id) { return squarePicture(s, s, id); }, side);
}

// Every picture of the icon library above, the wide one 32 x 20.
inline void addAllIconPictures() {
    using namespace picture;
    addIconPictures({kDateButtons, kCalendar, kOk, kReport, kCancel, kPopUpClose, kPageNext, kPagePrevious, kPageLast,
                     kPageFirst, kMail, kStretched, kSorted, kSortable, kHelp, kList, kPopUpOpen, kMenuSearch,
                     kMenuSearchNext, kSearchBoxButton, kMenuSearchFocused, kMenuSearchNextFocused, kWait});
    for (int step : kScaleSteps)
        ResourceStore::addBitmap(iconLibrary(step), kWide, squarePicture(32 * step / 100, 20 * step / 100, kWide));
}

// Squares of 16 pixels in the toolbar and menu icon library (one library, not scaled).
inline void addMenuPictures(std::initializer_list<int> ids) {
    for (int id : ids) ResourceStore::addBitmap(menuIconLibrary(), id, squarePicture(16, 16, id));
}

}  // namespace kad::test
