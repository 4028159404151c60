/*
 * Checks the data against the barcode kind, has zint draw it into memory and copies the pixels
 * into a QImage. The switch sets the symbology and options that the encoding call then reads, and
 * refuses data of the wrong length or with wrong characters before zint sees it. A refusal or a
 * zint error ends in a null image with the reason in 'error', which must not be null.
 */
#include "print/report/barcode.h"

#include <zint.h>

#include <memory>

namespace vask::report {

namespace {
// Lets unique_ptr free the symbol, and the bitmap zint keeps in it, on every return path.
struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// Accepts ASCII digits only, so digits of other scripts are refused, and so is an empty string.
bool digitsOnly(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}
} // namespace

QImage renderBarcode(BarcodeKind kind, const QString &data, QString *error)
{
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s) {
        *error = QStringLiteral("brak pamięci na kod kreskowy");
        return {};
    }
    switch (kind) {
    case BarcodeKind::Ean8:
    case BarcodeKind::Ean13: {
        const bool eight = kind == BarcodeKind::Ean8;
        const qsizetype n = data.size();
        if (!digitsOnly(data) || (eight ? (n != 7 && n != 8) : (n != 12 && n != 13))) {
            *error = QStringLiteral("kod %1 wymaga %2 cyfr: \"%3\"")
                         .arg(eight ? QStringLiteral("EAN-8") : QStringLiteral("EAN-13"))
                         .arg(eight ? QStringLiteral("7 lub 8") : QStringLiteral("12 lub 13"), data);
            return {};
        }
        // With its check digit the data is checked; without, zint adds it.
        s->symbology = (n == 8 || n == 13) ? BARCODE_EANX_CHK : BARCODE_EANX;
        break;
    }
    case BarcodeKind::Code39:
        s->symbology = BARCODE_CODE39;
        break;
    case BarcodeKind::Code128:
        s->symbology = BARCODE_CODE128;
        // Tells zint that the input is UTF-8, which is what toUtf8 below supplies.
        s->input_mode = UNICODE_MODE;
        break;
    case BarcodeKind::Qr:
        s->symbology = BARCODE_QRCODE;
        s->input_mode = UNICODE_MODE;
        break;
    case BarcodeKind::Itf:
        // This code encodes digits in pairs, so "1234" passes and "123" is refused.
        if (!digitsOnly(data) || data.size() % 2 != 0) {
            *error = QStringLiteral("kod przeplatany 2 z 5 wymaga parzystej liczby cyfr: \"%1\"").arg(data);
            return {};
        }
        s->symbology = BARCODE_C25INTER;
        s->show_hrt = 0;
        break;
    case BarcodeKind::None:
        *error = QStringLiteral("brak rodzaju kodu kreskowego");
        return {};
    }
    s->output_options |= BARCODE_QUIET_ZONES;
    s->scale = 1;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                              int(bytes.size()), 0);
    // Codes below ZINT_ERROR are warnings: the symbol was still drawn and is used.
    if (rc >= ZINT_ERROR || !s->bitmap) {
        *error = QStringLiteral("kod kreskowy \"%1\": %2").arg(data, QString::fromLatin1(s->errtxt));
        return {};
    }
    // The bitmap holds three bytes a pixel with no gap between rows, so p runs on from row to row,
    // while each QImage row is addressed through scanLine. The copy lets the image outlive the
    // symbol.
    QImage image(s->bitmap_width, s->bitmap_height, QImage::Format_RGB32);
    const unsigned char *p = s->bitmap;
    for (int y = 0; y < s->bitmap_height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < s->bitmap_width; ++x, p += 3)
            line[x] = qRgb(p[0], p[1], p[2]);
    }
    return image;
}

} // namespace vask::report
