#include "core/ui/guiutils.h"

#include "qtprint.h"

#include <gtest/gtest.h>

using namespace vask;

TEST(HtmlColor, ReadsPairsAsRedGreenBlue)
{
    const struct { const char *text; TColor color; } rows[] = {
        {"#1379F5", 0xF57913}, {"1379F5", 0xF57913}, {"  #1379f5 ", 0xF57913},
        {"#zz79F5", 0xF57900}, {"#13", 0x13}, {"#1", 0x1}, {"", 0}, {"##FF0000", 0xFF},
        {"#FFFFFF", 0xFFFFFF},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(HtmlColorToColor(QString::fromLatin1(r.text)), r.color);
    }
    EXPECT_EQ(toQColor(0xF57913), QColor(0x13, 0x79, 0xF5));
}

TEST(Palette, HoldsTheProgramColours)
{
    const TVxlPalette &p = VxlPalette();
    EXPECT_EQ(p.confirmButton.background, HtmlColorToColor("#28B463"));
    EXPECT_EQ(p.confirmButton.text, 0xFFFFFFu);
    EXPECT_EQ(p.greyButton.text, HtmlColorToColor("#4B4B4B"));
    EXPECT_EQ(p.accent[0], 0xF57913u);
    EXPECT_EQ(p.accent[9], HtmlColorToColor("#8AD919"));
    EXPECT_EQ(p.tile[11], HtmlColorToColor("#0E56A8"));
    EXPECT_EQ(p.single[1], HtmlColorToColor("#3F8A00"));
    EXPECT_EQ(p.warning.background, HtmlColorToColor("#E53935"));
}

TEST(DpiPercent, RoundsToNearestAndDoesNotWrapAboveOneByte)
{
    const struct { int dpi; int percent; } rows[] = {
        {96, 100}, {120, 125}, {144, 150}, {168, 175}, {192, 200}, {240, 250}, {288, 300}, {100, 104},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.dpi);
        EXPECT_EQ(DpiPercent(r.dpi), r.percent);
    }
}

TEST(ResizePng, BlendsBilinearlyFromTheFourNeighbours)
{
    QImage src(2, 2, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(0, 0, 0));
    src.setPixel(1, 0, qRgb(100, 0, 0));
    src.setPixel(0, 1, qRgb(0, 200, 0));
    src.setPixel(1, 1, qRgb(100, 200, 40));
    QImage img = src;
    ResizePng(img, 4, 4);
    ASSERT_EQ(img.size(), QSize(4, 4));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    // Scale 4 / (2 - 1) = 4: column x reads source x / 4.
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 0), qRgb(50, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(25, 0, 0));
    EXPECT_EQ(img.pixel(0, 2), qRgb(0, 100, 0));
    EXPECT_EQ(img.pixel(2, 2), qRgb(50, 100, 10));
    // 0.75 * 0.25 * 40 = 7.5 rounds to the even 8; 0.25 * 0.75 * 40 = 7.5 as well.
    EXPECT_EQ(qBlue(img.pixel(3, 1)), 8);
}

TEST(ResizePng, KeepsAlphaAndLeavesPaletteAndGreyImagesAlone)
{
    QImage rgba(2, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(10, 10, 10, 0));
    rgba.setPixel(1, 0, qRgba(10, 10, 10, 255));
    ResizePng(rgba, 2, 2);
    ASSERT_EQ(rgba.size(), QSize(2, 2));
    EXPECT_EQ(qAlpha(rgba.pixel(1, 0)), 128);  // 0.5 * 255 = 127.5, to the even 128

    QImage grey(3, 3, QImage::Format_Grayscale8);
    grey.fill(7);
    ResizePng(grey, 6, 6);
    EXPECT_EQ(grey.size(), QSize(3, 3));
    QImage indexed(3, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3)});
    indexed.fill(0);
    ResizePng(indexed, 6, 6);
    EXPECT_EQ(indexed.size(), QSize(3, 3));
}

TEST(ResizePng, OnePixelSourceIsStretchedWithoutDividingByZero)
{
    const QSize sources[] = {{1, 1}, {1, 3}, {3, 1}};
    for (const QSize &size : sources) {
        SCOPED_TRACE(size.width() * 10 + size.height());
        QImage img(size, QImage::Format_RGB32);
        img.fill(qRgb(9, 99, 199));
        ResizePng(img, 5, 4);
        ASSERT_EQ(img.size(), QSize(5, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(img.pixel(x, y), qRgb(9, 99, 199));
    }
    QImage img(2, 2, QImage::Format_RGB32);
    ResizePng(img, 0, 3);
    EXPECT_EQ(img.size(), QSize(2, 2));
}
