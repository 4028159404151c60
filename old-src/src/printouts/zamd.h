#pragma once

// The printout of a purchase order to a supplier (template 40, ZAMD.IMA and
// ZAMD.TOK built in; a station's own copies in the template folder win): the
// station, the supplier, the number and date, the lines by name with the
// supplier's own code of each article, the total in figures and words and
// the issuing user. The caller hands a qint32, the order's NAGLZAM.ID.

#include "print/printsource.h"
#include "printouts/zbiorwierszy.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class Clock;
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

inline constexpr quint16 WydrukZamD = 40;

// The order's header, its lines and the suppliers' codes.
class TdmPTZamD
{
public:
    explicit TdmPTZamD(const QSqlDatabase &db) : m_db(db) {}

    struct TZbior : TZbiorWierszy
    {
        QVariant Pole(const char *nazwa) const { return WartoscKolumny(Kolumny, Wiersz(), nazwa); }
    };
    // oqNaglZam: the header with its supplier (empty texts and 0 without
    // one), the value in zloty.
    TZbior NaglZam(qint32 id) const;
    // oqPozZam: the lines by the article's name; fuel in litres, the price in
    // zloty, netto the line's value to the grosz.
    TZbior PozZam(qint32 id) const;
    // oqKodDostawcy: the supplier's own code of an article, empty without one.
    QString KodDostawcyArtykulu(qint32 kontrahID, qint32 pozTowID) const;

private:
    QSqlDatabase m_db;
};

class TPrintSourceZamD : public TPrintSource
{
public:
    TPrintSourceZamD(quint16 templateID, TTemplatePrinter *printer);
    ~TPrintSourceZamD() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    QString tekstPola(int n) const;

    qint32 m_id = 0;
    int m_lp = 1;
    std::unique_ptr<TdmPTZamD> m_dm;
    TdmPTZamD::TZbior m_nagl, m_poz;
};

// Adds 40 to the factory's built-in table.
void DodajWzorzecZamD(TTemplateFactory &factory);

// The session and the clock (today's date) of the printout; the main session
// and the system's clock when not set. Tests.
void SetZamDSession(const QSqlDatabase &db);
void SetZamDClock(const Clock *clock);

} // namespace vask::printouts
