#pragma once

// The order export file, the part of the electronic delivery engine that the
// documents below purchases use (the engine itself derives from it). One text line per
// position, items joined by the separator of Zamowienia\eksport, the content
// of each of the twelve column slots chosen by a setting (ExPole...: a field
// number 1 to 12; any other value leaves the slot out). With the defaults a
// line is a long semicolon delivery line that a receiving station reads back.
//
// A prepared line holds the twelve fields in field-number order, each
// followed by the separator: name, supplier code, quantity, barcode, net
// purchase price, VAT, SWW, unit, article index, gross sale price, station
// (not used: the setting DoCentrali\StacjaID is taken), head-office article ID.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

// One record of an exported data set (a purchase order's lines), by the
// columns the fields are taken from; numbers are written as the data set
// shows them (general format, decimal comma).
struct TPozycjaEksportu
{
    QString NazwaPozTow;  // 1
    QString KodDost;      // 2
    Currency ilosc;       // 3
    QString EAN;          // 4
    Currency CenaPoz;     // 5
    Currency VAT;         // 6, percent
    QString SWW;          // 7
    QString NazwaJed;     // 8
    QString IndTow;       // 9
    qint32 CentralaID = 0; // 12
};

class TElekDostEksport
{
public:
    // 'global': the global settings (the program's when null).
    explicit TElekDostEksport(TRegAccess *global = nullptr, const QDateTime &now = QDateTime::currentDateTime());

    // Writes the defaults once (marked by ZapisKonfiguracji) and gives the
    // export folder (mapped onto this machine, made when missing, with a
    // trailing slash; empty when not set) and the separator.
    void Zamowienia_OdczytajKonfiguracje(QString &ExportPath, QString &Separator);
    // Appends one export line per prepared line to S; false when a line's
    // barcode (field 4, when a slot uses it) is empty; the line is still
    // written, with a blank there.
    bool ElektronicznaDostawa_Export(const QStringList &LineSourceData, QStringList &S, QString &ExportPath);
    // The same for the records of a data set (field 10 is always "0").
    bool ElektronicznaDostawa_Export(const QList<TPozycjaEksportu> &oqSourceData, QStringList &S, QString &ExportPath);
    // Appends one prepared line: the twelve fields, each followed by
    // Separator; quantity "0.000", prices "0.00", VAT in general format,
    // all with a decimal comma; field 2 empty.
    static void Zamowienie_PrzygotujPozycje(QStringList &PozTowItems, const QString &Nazwa, const QString &KodKreskowy,
                                            const QString &JednZak, Currency Ilosc, Currency CenaZakNetto,
                                            Currency CenaSprzBrutto, const QString &SWW, Currency VAT,
                                            const QString &IndTowaru, qint32 DoCentraliStacjaID, qint32 CentralaID,
                                            const QString &Separator);
    // The file name without extension from the pattern ExNazwaPliku. Every
    // character a file name may not hold (a folder separator among them)
    // becomes "-", so the name never leads out of the folder it is saved in:
    // ZAM/5/2024 gives "..._Nr_ZAM-5-2024_...".
    QString Zamowienia_PrzygotujNazwePliku(const QString &NrDok, const QString &Data, const QString &StacjaID);
    // Writes the lines as the file is read at the other end: Windows-1250,
    // each line ended by CR LF; the file is replaced only once wholly
    // written. False with the reason in 'error'.
    static bool ZapiszPlikEksportu(const QString &path, const QStringList &lines, QString *error = nullptr);
    // A number in the general format of the files: no trailing zeros, a
    // decimal comma ("2,5", "24").
    static QString LiczbaOgolna(Currency c);
    // A global integer setting when the value exists, else 0.
    int GetValIfExist(const QString &Path, const QString &Ident);

private:
    TRegAccess *reg() const;
    bool eksport(int count, const std::function<QString(int row, int field)> &pole, QStringList &S, QString &ExportPath);
    TRegAccess *m_global;
    QDateTime m_now;
};

} // namespace vask::purchases
