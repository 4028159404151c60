#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace vask {

// A colour as the family's programs store it: red in the low byte, then green
// and blue (0x00BBGGRR).
using TColor = quint32;

inline QColor toQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// "#1379F5" (or without "#") as a colour: 0xF57913. Pairs that are missing or
// not hexadecimal count as 0.
TColor HtmlColorToColor(const QString &text);

// Resizes an RGB or RGBA image in place, bilinearly; images of other kinds
// (palette, grey scale) and sizes below 1 are left as they are. A source one
// pixel wide or high is stretched from that one column or row.
void ResizePng(QImage &image, int newWidth, int newHeight);

// The system's DPI as a percentage of 96, rounded (120 DPI gives 125). Screens
// above 244 DPI give more than 255 (288 DPI gives 300).
int GetSystemDpiPercent();
int DpiPercent(int dpi);

// The colours that forms use for their buttons and panels.
struct TColorPair
{
    TColor background;
    TColor text;
};

struct TVxlPalette
{
    TColorPair confirmButton;
    TColorPair closeButton;
    TColorPair neutralButton;
    TColorPair greyButton;
    TColor accent[10];
    TColor single[2];
    TColor tile[12];
    TColorPair warning;
};

// Set once when the program starts and never changed.
const TVxlPalette &VxlPalette();

// The colours of the form that is colouring itself; each such form sets them
// first (the waiting window sets background #B4B4B4 and text #000000).
struct TCurrentFormColors
{
    TColor background = 0;
    TColor second = 0;
    TColor text = 0;
};
extern TCurrentFormColors CurrentFormColors;

} // namespace vask
