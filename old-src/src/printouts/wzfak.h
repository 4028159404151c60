#pragma once

// The list of an invoice's delivery notes with their positions: template 46
// (WZFAK.IMA / WZFAK.TOK) for the printer and 180 (WZCSV.IMA / WZCSV.TOK) as a
// semicolon-separated file. Block 1 walks the notes (each correction right
// after its note), block 2 the positions of the current note. Both
// templates are built in; a station's own copies in the template folder win.
// The caller hands a sales::TDokRozchShortRec (the invoice's ID and table
// set).

#include "core/util/currency.h"
#include "print/printsource.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

class TdmListaWZ;
struct TPozWZ;

inline constexpr quint16 WydrukWZFak = 46;
inline constexpr quint16 WydrukWZCSV = 180;

class TPrintSourceWZFak : public TPrintSource
{
public:
    TPrintSourceWZFak(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceWZFak() override;

    // False without a record or when the invoice is not found.
    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    // The text of field 'n' as it stands (in 180 quoted for the CSV).
    QString WartoscPola(int n) const;

private:
    QString tekstPola(int n) const;
    void tekstyFaktury();
    const TPozWZ *pozycja() const;
    void zacznijWZ();

    qint32 m_dokID = 0;
    qint16 m_wlasciciel = 0;
    std::unique_ptr<TdmListaWZ> m_dm;
    QHash<qint32, QList<TPozWZ>> m_pozycje;
    QHash<int, QString> m_faktura;   // the invoice's fields
    qsizetype m_wz = 0;      // the current note
    qsizetype m_poz = 0;     // the current position of that note
    int m_licznik = 1;       // the notes' counter
    int m_znacznik = 0;      // 1 once a note begins
    Currency m_brutto;
    Currency m_vat;
    Currency m_ilosc;
};

// A field of the CSV as RFC 4180 writes it: quoted, with its quotes doubled,
// when it holds a ";", a quote or a line break, or begins or ends with a
// blank (which the tidying of the file would drop otherwise); else as it is.
QString PoleCSV(const QString &text);

// Adds 46 and 180 to the factory's built-in table.
void DodajWzorceWZFak(TTemplateFactory &factory);

// The session and the clock (today's date) of the printout; the main session
// and the system's clock when not set. Tests.
void SetWZFakSession(const QSqlDatabase &db);
void SetWZFakClock(const Clock *clock);

} // namespace vask::printouts
