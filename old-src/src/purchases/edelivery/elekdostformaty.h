#pragma once

// The delivery files as text: the six formats a supplier's delivery note or
// the portable collector comes in, parsed into positions without a database.
// The engine (dmelekdost.h) matches each position to an article afterwards.
//
// Numbers: XML, EDI and key-and-value numbers and the semicolon and collector
// numbers alike are decimal texts whose first full stop counts as the decimal
// comma; held with four decimals. Text that is no number reads as 0 (a
// collector quantity that is no number stops the file at that line).
// Dates: full stops count as hyphens, "yyyy-MM-dd"; one that does not read
// leaves the header date invalid (the old programs' 0).

#include "core/util/currency.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vask::purchases {

// The supplier's document as the file gives it.
struct TNaglowekPlikuDostawy
{
    QDate DataWyst;
    QString NrDokumentu;
    QDate DataPlatnosci;
    QString FormaPlatnosci;
    QString DostawcaNIP;
    QString DostawcaNazwa;
    QString DostawcaMiasto;
    QString DostawcaKodPocztowy;
    QString DostawcaUlica;
    bool operator==(const TNaglowekPlikuDostawy &) const = default;
};

// One position as a reader hands it over: 'Nr' is the number before it (the
// engine's row gets Nr + 1).
struct TPozycjaPliku
{
    int Nr = 0;
    QString Nazwa;
    QString KodKreskowy;
    QString JednZak;
    Currency Ilosc;
    Currency CenaZakNetto;
    Currency CenaSprzBrutto;
    bool Kolektor = false;
    bool CenaZakJestNetto = true;
    bool IndTowJakoKodKreskowy = false;
    bool operator==(const TPozycjaPliku &) const = default;
};

struct TOdczytPliku
{
    TNaglowekPlikuDostawy Naglowek;
    QList<TPozycjaPliku> Pozycje;
};

// A file that begins like XML and is not well-formed, or carries a DTD (never
// processed): the reader's words with the line.
class EElekDostXml : public std::runtime_error
{
public:
    EElekDostXml(const QString &message, qint64 line);
    qint64 Line() const { return m_line; }

private:
    qint64 m_line;
};

enum class TRodzajXML { Brak, Dokument, Edi };
enum class TFormatTekstowy { Brak, SrednikKrotki, SrednikDlugi, KluczWartosc, Kolektor };

// The file's text: UTF-8 or UTF-16 after a byte-order mark, else Windows-1250.
QString TekstPliku(const QByteArray &bytes);
// The lines of a text (CR LF, LF or CR ends; a last line end adds no line).
QStringList WierszeTekstu(const QString &text);

// The XML formats. False without touching 'wynik' when the file is no XML
// (no line, or the first line does not begin with "<"); raises EElekDostXml
// when it is XML and not well-formed. 'rodzaj' tells which kind was found
// (Brak: well-formed, but no delivery in it).
bool WczytajPlikXML(const QByteArray &bytes, TOdczytPliku &wynik, TRodzajXML *rodzaj = nullptr);

// The line format chosen by the first line.
TFormatTekstowy WczytajPlikTekstowyRodzaj(const QString &pierwszyWiersz);
// Reads 'wiersze' in the format chosen by their first line.
TOdczytPliku WczytajPlikTekstowy(const QStringList &wiersze, bool pominCeneSprzedazyBrutto);

// The whole choice of a delivery file: the XML formats, and when they give no
// position the line formats on the file's lines (left in 'wiersze'). True in
// 'zXml' when the positions came from XML. Raises EElekDostXml as the XML
// reader does.
TOdczytPliku WczytajDostawe(const QByteArray &bytes, bool pominCeneSprzedazyBrutto, QStringList *wiersze = nullptr,
                            bool *zXml = nullptr);

// The readers of the line formats.
TOdczytPliku WczytajPlikCSV(const QStringList &wiersze, bool indTowJakoKodKreskowy, bool pominCeneSprzedazyBrutto);
TOdczytPliku WczytajPlikKluczWartosc(const QStringList &wiersze);
TOdczytPliku WczytajPlikKolektora(const QStringList &wiersze);

// Upper case as the delivery files are compared: the Polish letters by the
// Windows-1250 table, a-z to A-Z, every other character as it is.
QString WielkieLiteryPL(const QString &text);

// A number of the files (see above); 0 when the text is none.
Currency LiczbaZPliku(const QString &text);
// A date of the files; invalid when it does not read.
QDate DataZPliku(const QString &text);

} // namespace vask::purchases
