#pragma once

// The handheld reader's two files, without a database: upload.txt, the goods
// the program sends (name, barcode, price, quantity, each cut or padded to
// its width, "," between), and the counts that come back in download.txt or
// in a file chosen through "Dane z pliku" (fixed columns: name, barcode,
// quantity, price, one separator character between them that is never
// looked at).

#include "core/util/currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask::warehouse {

// The field widths of section Czytnik, each 0..255.
struct TSzerokosciCzytnika
{
    int Nazwa = 16;
    int EAN = 13;
    int Cena = 5;
    int Ilosc = 5;
};

// One upload.txt line (without its line end): 16 + 1 + 13 + 1 + 5 + 1 + 5 =
// 42 characters with the default widths.
QString LiniaDoCzytnika(const TSzerokosciCzytnika &w, const QString &nazwa, const QString &ean, const QString &cena,
                        const QString &ilosc);
// The lines as the reader's loader takes them: Windows-1250, CR LF after each.
QByteArray PlikDoCzytnika(const QStringList &linie);

// A book quantity as upload.txt writes it: the shortest decimal text with a
// comma ("12", "2,5"); empty for a goods item without batches.
QString IloscDoCzytnika(const std::optional<Currency> &ilosc);

// One line read back. Pola counts the fields the line reaches (0 for a line
// that is empty once its trailing blanks are gone); the texts are as the
// rules leave them, before they are taken as numbers.
struct TLiniaCzytnika
{
    int Pola = 0;
    QString Nazwa, EAN, Ilosc, Cena;
};

// 'zPliku': a file chosen through "Dane z pliku" (a point in the quantity or
// price is its decimal comma), else download.txt (a point in the price is
// dropped: "12.99" is 1299 hundredths).
TLiniaCzytnika CzytajLinie(const QString &linia, const TSzerokosciCzytnika &w, bool zPliku);

// A number as the workstation writes it (decimal comma, blanks around it
// allowed); nullopt for any other text, the empty one included.
std::optional<Currency> LiczbaCzytnika(const QString &tekst);

// The lines of a chosen file: by its byte-order mark (UTF-8, UTF-16), else
// Windows-1250; CR LF, LF or CR between them.
QStringList LinieZPliku(const QByteArray &dane);

} // namespace vask::warehouse
