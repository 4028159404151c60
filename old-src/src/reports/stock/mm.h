#pragma once

// The inter-warehouse transfer printout 41 ("MM.IMA" with "MM.TOK"): the
// document's number, date and both warehouses; per position the goods item,
// the quantity the transfer created in the target batch, its sales unit, the
// unit price and value net and gross; the net and gross totals. Read through
// the record layer, a private access per table. The templates are built in;
// a station's own copies win.

#include "db/records/odadokprzych.h"
#include "db/records/odamagzbior.h"
#include "db/records/odamiary.h"
#include "db/records/odamm.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"

#include <memory>

namespace vask {
class TTemplateFactory;
}

namespace vask::db {
class TOraDBManager;
}

namespace vask::reports {

inline constexpr quint16 WydrukMM = 41;

// The common fields' sources (the program's when unset).
ZrodlaPolWspolnych &MMPola();

class TMMSource : public TPrintSource
{
public:
    TMMSource(quint16 templateID, TTemplatePrinter *printer);
    ~TMMSource() override;

    // The record is the document's 32-bit ID.
    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    bool Nastepny(int blok);
    QString TekstPola(int nr);

    // The sales units per purchase unit the current position's price was
    // divided by; 1 for the same unit, or when the relation is missing or 0.
    qint32 Wielkosc() const { return m_wielkosc.Wielkosc; }
    qint64 CenaNetto() const { return m_cenaNetto; }

private:
    void wczytaj();
    void zwolnij();
    QString magazyn(const db::TRecMagazyny &m) const;

    qint32 m_id = 0;
    int m_lp = 1;
    bool m_jestNaglowek = false, m_jestPozycja = false;
    db::TOraDBManager *m_manager = nullptr;
    db::TNaglMMDAccess *m_naglowki = nullptr;
    db::TPozMMDAccess *m_pozycje = nullptr;
    db::TMagazynyDAccess *m_magazyny = nullptr;
    db::TPozMagDAccess *m_partie = nullptr;
    db::TPozDokPrzychDAccess *m_przychody = nullptr;
    db::TMiaryDAccess *m_miary = nullptr;
    db::TMiaryZalDAccess *m_zaleznosci = nullptr;
    db::TPozTowDAccess *m_towary = nullptr;
    db::TRecNaglMM m_naglowek{};
    db::TRecPozMM m_pozycja{};
    db::TRecMagazyny m_zrodlowy{}, m_docelowy{};
    db::TRecPozDokPrzych m_przychod{};
    db::TRecPozMag m_partiaZrodlowa{}, m_partiaDocelowa{};
    db::TRecMiary m_jedZakupu{}, m_jedSprzedazy{};
    db::TRecMiaryZal m_wielkosc{};
    db::TRecPozTow m_towar{};
    std::unique_ptr<PolaWspolne> m_pola;
    qint64 m_cenaNetto = 0, m_sumaNetto = 0, m_sumaBrutto = 0;
};

// Template 41 as a row of the template factory, its layout built in.
void DodajWzorzecMM(TTemplateFactory &factory);

} // namespace vask::reports
