#pragma once

// Invoices and invoice corrections of the period: each invoice as its
// warehouse issue followed by "DokumentSp_oddział"; each correction as the
// section with the before and after state of every position, followed, for
// a quantity correction (state bit 2048), by the correction of the issue.

#include "exports/sectioned/sagedoksp.h"

namespace vask {
class TRegAccess;
}

namespace vask::exports::sectioned {

class TSageFV : public TSageDokSp
{
public:
    explicit TSageFV(const TSageSrodowisko &env);
    void Zapisz() override;

    // The purchase value of sale line PTRID; its batches become purchase-cost
    // lines of position Lp. The head-office variant prices otherwise.
    virtual Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                      const QString &JM, qint32 PTRID);

protected:
    struct TNaglowek
    {
        qint32 NDRID = 0;
        int DotyczyTypDok = 0;
        QString NrDok, NrDokPrev;
        QDateTime Data, DataSprzedazy;
        qint32 KontrahID = 0;
        int TerminPl = 0;
        qint32 StanDokumentu = 0;
        int FormaPlTyp = 0;
        QString FormaPlNazwa;
    };
    static TNaglowek CzytajNaglowek(const db::SqlQuery &q);
    // A row of the document query, read whole before any is aggregated so
    // that the batches of all their sale lines are read in one statement.
    struct TLinia
    {
        TNaglowek n{};
        TWierszSp w{};
        qint32 pdrid = 0;
        TStanPoz przed{}; // corrections: the corrected line
        qint32 ptrKor = 0;
    };
    // The purchase value behind an invoice line issued for WZ documents: its
    // sale lines, but none whose WZ was corrected in quantity by 'data'.
    Currency KosztWZ(qint32 ndrid, qint32 pdrid, const QDateTime &data, int Lp, const QString &Towar, int TypPozTow,
                     int VATSymbol, int VATProc, const QString &JM);

    struct TRodzaj
    {
        QString typ, seria, seriaFV, charakter, rejestr, dekret;
    };
    static TRodzaj CzytajRodzaj(TRegAccess &r, const char *k, const char *fv);
    TRodzaj m_fv, m_fvwz;

private:
    void ZapiszDokument(const TNaglowek &n);
};

class TSageFVK : public TSageFV
{
public:
    explicit TSageFVK(const TSageSrodowisko &env);
    void Zapisz() override;

    // The batches of the corrected sale line as the before state.
    Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                              const QString &JM, qint32 PTRID) override;

private:
    void ZapiszDokument(const TNaglowek &n);
    TRodzaj m_kor, m_korwz;
};

} // namespace vask::exports::sectioned
