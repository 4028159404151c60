/*
 * Colour, image and DPI helpers for the forms. HTML colour texts become TColor numbers with red in
 * the low byte, and the shared palette is built from such texts through the same conversion.
 * ResizePng scales a picture by blending the four source pixels around each target point.
 * CurrentFormColors is the one piece of state here that can be changed, and forms overwrite it.
 */
#include "core/ui/guiutils.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace vask {

TCurrentFormColors CurrentFormColors;

TColor HtmlColorToColor(const QString &text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char('#'));
    // A missing or unreadable pair gives 0, and a lone digit is read as it stands: "#FFF" becomes
    // 0xFF + 0x0F * 256 = 0x0FFF, as the three-digit short form is not expanded.
    auto part = [&](int from) -> TColor {
        bool ok = false;
        const uint v = s.mid(from, 2).toUInt(&ok, 16);
        return ok ? TColor(v) : 0;
    };
    return part(0) + part(2) * 256 + part(4) * 65536;
}

void ResizePng(QImage &image, int newWidth, int newHeight)
{
    if (image.isNull() || newWidth < 1 || newHeight < 1)
        return;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8:
        return;  // palette and grey-scale images keep their size
    default:
        break;
    }
    const bool alpha = image.hasAlphaChannel();
    // Both formats hold 32 bits a pixel, which lets the loops below read and write scan lines as
    // QRgb.
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage dst(newWidth, newHeight, src.format());

    const int w = src.width();
    const int h = src.height();
    // A one-pixel side has no neighbour to blend with: that side is repeated.
    const double sx = w > 1 ? double(newWidth) / (w - 1) : 0;
    // Dividing by h - 1 keeps the lower neighbour inside the image: from 4 rows to 6, sy is 2, so
    // the last row y = 5 gives py = 2.5 and blends rows 2 and 3.
    const double sy = h > 1 ? double(newHeight) / (h - 1) : 0;
    for (int y = 0; y < newHeight; ++y) {
        const double py = sy > 0 ? y / sy : 0;
        const int y0 = int(py);
        const int y1 = h > 1 ? y0 + 1 : y0;
        const float fy = float(py - y0);
        const QRgb *row0 = reinterpret_cast<const QRgb *>(src.constScanLine(y0));
        const QRgb *row1 = reinterpret_cast<const QRgb *>(src.constScanLine(y1));
        QRgb *out = reinterpret_cast<QRgb *>(dst.scanLine(y));
        for (int x = 0; x < newWidth; ++x) {
            const double px = sx > 0 ? x / sx : 0;
            const int x0 = int(px);
            const int x1 = w > 1 ? x0 + 1 : x0;
            const float fx = float(px - x0);
            // The four weights add up to 1, so plain areas keep their colour. With fx = 0.5 and fy
            // = 0 the two upper pixels count half each and the lower ones not at all.
            const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
            auto blend = [&](int (*channel)(QRgb)) {
                const float v = channel(row0[x0]) * w00 + channel(row0[x1]) * w10
                    + channel(row1[x0]) * w01 + channel(row1[x1]) * w11;
                return std::clamp(int(std::nearbyint(v)), 0, 255);
            };
            const int a = alpha ? blend(qAlpha) : 255;
            out[x] = qRgba(blend(qRed), blend(qGreen), blend(qBlue), a);
        }
    }
    // Goes back to the format the caller's image had, as the blending was done in a 32-bit one.
    image = dst.convertToFormat(image.format());
}

int DpiPercent(int dpi)
{
    return int(std::lround(dpi * 100.0 / 96.0));
}

int GetSystemDpiPercent()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 100;
    // The denser axis decides, and the DPI is rounded to a whole number before it is turned into a
    // percentage.
    const int dpi = int(std::lround(std::max(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY())));
    return DpiPercent(dpi);
}

const TVxlPalette &VxlPalette()
{
    // Built on the first call and kept; C++ makes this initialisation run once even with several
    // threads.
    static const TVxlPalette palette = [] {
        auto c = [](const char *html) { return HtmlColorToColor(QString::fromLatin1(html)); };
        TVxlPalette p{};
        p.confirmButton = {c("#28B463"), c("#FFFFFF")};
        p.closeButton = {c("#E53935"), c("#FFFFFF")};
        p.neutralButton = {c("#4C4D45"), c("#FFFFFF")};
        p.greyButton = {c("#B4B4B4"), c("#4B4B4B")};
        const char *accents[] = {"#1379F5", "#2B9900", "#CC0000", "#000000", "#4A4A4A",
                                 "#FFFFFF", "#2EB8DE", "#956BC0", "#FF8329", "#8AD919"};
        // The count is written out here and in the size of TVxlPalette::accent, so a new accent
        // needs both changed together with the list.
        for (int i = 0; i < 10; ++i)
            p.accent[i] = c(accents[i]);
        p.single[0] = c("#7B7054");
        p.single[1] = c("#3F8A00");
        const char *tiles[] = {"#4C4D45", "#818084", "#969696", "#DEE1E8", "#4EC4FF", "#18B2FF",
                               "#9BDC7A", "#FFD966", "#FFD046", "#41E817", "#1ADF18", "#0E56A8"};
        for (int i = 0; i < 12; ++i)
            p.tile[i] = c(tiles[i]);
        p.warning = {c("#E53935"), c("#FFFFFF")};
        return p;
    }();
    return palette;
}

} // namespace vask
