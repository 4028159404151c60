/*
 * Runs the set page on a working copy of the set's rows, kept under the negated workstation
 * number. Pokaz makes the copy, and Dodaj, Zmien and Usun change it and then go through odswiez,
 * which rereads the list and the total. Zapisz turns the copy into the stored rows; Zakoncz drops
 * what is left of it.
 */
#include "goods/card/sets/kompletkarty.h"

#include "core/util/rounding.h"
#include "goods/card/dmedpoztow.h"
#include "goods/poztowslownik.h"

namespace vask::goods {

TKompletKarty::TKompletKarty(QSqlDatabase session, qint32 terminalId, QObject *parent)
    : QObject(parent), m_db(session), m_terminal(terminalId), m_komplety(session, terminalId)
{
}

void TKompletKarty::Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt)
{
    m_tylkoOdczyt = tylkoOdczyt;
    // Shown again while the copy is being edited: the edits stay.
    if (m_aktywna && rec.ID == m_id && rec.TypPozTow == TypPozTow::Komplet) {
        emit Zmieniono();
        return;
    }
    m_aktywna = rec.TypPozTow == TypPozTow::Komplet;
    m_id = rec.ID;
    if (!m_aktywna) {
        m_komplety.ZamknijKomplety();
        return;
    }
    m_komplety.Edytuj(rec.ID);
    m_komplety.OtworzKomplety(-m_terminal);
    m_suma = m_komplety.GetCenaKompletu(rec.ID);
    const Currency stan = m_komplety.GetStanMag(rec.ID);
    // GetStanMag answers -1 when no component counts towards stock, so a negative number means
    // "not computable" while 0 is a real result.
    m_stanWlaczony = stan >= Currency();
    m_stan = stan;
    emit Zmieniono();
}

TDaneSkladnika TKompletKarty::DaneNowego(qint32 pozTowId, const QString &nazwa)
{
    TdmEdPozTow dm(m_db);
    TDaneSkladnika d;
    d.PozTowID = pozTowId;
    d.Nazwa = nazwa;
    d.CenaJednostkowa = dm.GetCenaSprzedazy(pozTowId);
    // The new component is not in the total yet, so the whole total is the price of the rest.
    d.CenaKompletuBezTegoProduktu = m_suma;
    d.Ilosc = Currency::fromInt(1);
    d.WymusCene = true;
    d.DecNum = dm.GetDecNum(pozTowId);
    return d;
}

TDaneSkladnika TKompletKarty::DaneWiersza(int row) const
{
    const goods::TKomponentKompletu &k = Lista().at(row);
    TDaneSkladnika d;
    d.PozTowID = k.KomponentID;
    d.Nazwa = k.Nazwa;
    d.CenaJednostkowa = k.CenaSprz;
    // This row is already in the total and has to come out: a set of 50.00 with a row worth 12.00
    // leaves 38.00.
    d.CenaKompletuBezTegoProduktu = m_suma - k.wSumie;
    d.Ilosc = k.Ilosc;
    d.WymusCene = k.WymusCene;
    d.DecNum = k.DecNum;
    return d;
}

void TKompletKarty::Dodaj(qint32 komponentId, Currency ilosc, Currency cena, bool wymusCene)
{
    m_komplety.DodajDoKompletu(-m_terminal, komponentId, ilosc, cena, wymusCene);
    odswiez();
}

void TKompletKarty::Zmien(int row, Currency ilosc, Currency cena, bool wymusCene)
{
    m_komplety.ZmienWKompletach(Lista().at(row).ID, ilosc, cena, wymusCene);
    odswiez();
}

void TKompletKarty::Usun(int row)
{
    m_komplety.usunZKompletu(Lista().at(row).ID);
    odswiez();
}

void TKompletKarty::odswiez()
{
    m_komplety.OtworzKomplety(-m_terminal);
    // From the first edit on, the total comes from the copy; the set's own rows stay unchanged
    // until Zapisz.
    m_suma = m_komplety.GetCenaKompletu(-m_terminal);
    // An item row kept under the workstation's number follows the total.
    TdmEdPozTow(m_db).ZmienWPozTow(-m_terminal, QStringLiteral("CenaSprzedazy"), CenaSprzedazy());
    emit Zmieniono();
}

qint32 TKompletKarty::CenaSprzedazy() const
{
    // 12.34 gives 1234; 0.125 gives 12.5 and so 12, while 0.135 gives 13.5 and so 14.
    return qint32(CurrToIntHalfEven(m_suma.multipliedBy(Currency::fromInt(100))));
}

void TKompletKarty::UzupelnijRekord(db::TRecPozTow &rec) const
{
    if (m_aktywna)
        rec.CenaSprzedazy = CenaSprzedazy();
}

void TKompletKarty::Zapisz(QSqlDatabase session, qint32 pozTowId)
{
    // A second store on the caller's session, with the same workstation number, finds the same
    // copy and moves it within that session's transaction.
    if (m_aktywna)
        goods::TdataModuleKomplety(session, m_terminal).Zatwierdz(pozTowId);
}

void TKompletKarty::Zakoncz()
{
    if (!m_aktywna)
        return;
    m_komplety.ZamknijKomplety();
    m_komplety.Anuluj();
    m_aktywna = false;
}

} // namespace vask::goods
