#pragma once

// Receipts are exported as one collective receipt per day, payment form
// name and payment form type, each after its own issue; receipt corrections
// as corrections of that collective receipt: before = the day's receipts
// less the earlier corrections, after = before less this one.

#include "exports/sectioned/sagedoksp.h"

namespace vask::exports::sectioned {

class TSageParZb : public TSageDokSp
{
public:
    explicit TSageParZb(const TSageSrodowisko &env);
    void Zapisz() override;

    virtual Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                      const QString &JM, qint32 PTRID);

private:
    void ZapiszDokument(const QDateTime &data, const QString &forma, int formaTyp);

    QString TypDokPar, SeriaPar, charakterPar, rejVATPar, DekretPar;
};

class TSageParKorZb : public TSageDokSp
{
public:
    explicit TSageParKorZb(const TSageSrodowisko &env);
    void Zapisz() override;

    virtual Currency DodajKosztZakupu(int Lp, const QString &Towar, int TypPozTow, int VATSymbol, int VATProc,
                                      const QString &JM, qint32 PTRID, bool przed, bool po, bool dodajPrzed,
                                      bool dodajPo);

private:
    struct TKorekta
    {
        qint32 NDRID = 0;
        QString NrDok;
        QDateTime DataPar, Data;
        qint32 FormaPlID = 0;
        int FormaPlTyp = 0;
        QString FormaPlNazwa;
    };
    // A row into the positions and buckets: 'znak' +1 adds, -1 subtracts;
    // the sides it changes.
    void DodajWiersz(const TWierszSp &w, int znak, bool przed, bool po);
    void DodajStanPrzed(const TKorekta &k);
    // The receipts of a correction's day and payment form, and the
    // corrections of them with their moments; read once per run.
    struct TDzien
    {
        std::vector<TWierszSp> paragony;
        std::vector<std::pair<QDateTime, TWierszSp>> korekty;
        // The receipts aggregated once: every correction of the day adds
        // the same, merged in their order of first appearance.
        bool zebrane = false;
        TTabelaZbiorcza<TPozSp> poz;
        TTabelaZbiorcza<TStawkaSp> tax;
        TTabelaZbiorcza<TPozZak> zak;
    };
    void Dolacz(TDzien &d);
    TDzien &Dzien(const TKorekta &k);
    QHash<QString, TDzien> m_dni;
    void ZapiszDokument(const TKorekta &k);

    QString TypDokParKor, SeriaParKor, SeriaPar, charakterParKor, rejVATParKor, DekretParK;
};

} // namespace vask::exports::sectioned
