#pragma once

// The electronic delivery engine: the order export file. One text line per
// position, items joined by the separator of Zamowienia\eksport, the content
// of each of the twelve column slots chosen by a setting (ExPole...: a field
// number 1 to 12; any other value leaves the slot out). With the defaults a
// line is a long semicolon delivery line that a receiving station reads back.
//
// A prepared line holds the twelve fields in field-number order, each
// followed by the separator: name, supplier code, quantity, barcode, net
// purchase price, VAT, SWW, unit, article index, gross sale price, station
// (not used: the setting DoCentrali\StacjaID is taken), head-office article ID.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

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
    // The file name without extension from the pattern ExNazwaPliku.
    QString Zamowienia_PrzygotujNazwePliku(const QString &NrDok, const QString &Data, const QString &StacjaID);
    // A global integer setting when the value exists, else 0.
    int GetValIfExist(const QString &Path, const QString &Ident);

private:
    TRegAccess *reg() const;
    TRegAccess *m_global;
    QDateTime m_now;
};

} // namespace vask::purchases
