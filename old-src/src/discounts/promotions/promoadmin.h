#pragma once

// The station's own promotions: rows of RABATY with KontrahTyp 0, a goods item
// (Typ 2) or a goods group (Typ 3) as target, an optional barcode in
// KODKRESKOWY (TABLEID 113, RECID the promotion). The browser's and the
// dialog's logic without their windows.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::discounts {

inline constexpr int kTableKodPromocji = 113;
inline constexpr int kPromocjaNaPozTow = 2;
inline constexpr int kPromocjaNaGrupe = 3;
inline constexpr int kWszystkieDni = 127; // Monday 1 ... Sunday 64

// What the dialog edits: the discount and the threshold as the user reads them
// (5 for 5 %, 1.5 for 1,50 zł/jm), not as RABATY stores them.
struct TPromoWartosci
{
    QDateTime DataOd, DataDo;
    bool AllDay = true;
    QTime GodzOd{0, 0}, GodzDo{0, 0};
    int Dni = kWszystkieDni;
    int TypPozTow = kPromocjaNaPozTow;
    qint32 PozTowID = 0;
    QString PozTowNazwaTmp;
    qint32 PozTowGrupaID = 0;
    QString PozTowGrupaNazwaTmp;
    Currency Rabat;
    int RabatTyp = 1; // 0 "zł/jm", 1 "%"
    Currency RabatOd;
    int RabatOdTyp = 0;
    QString NazwaPromocji; // up to 20 characters
    QString KodKreskowy;   // up to 20 characters
    bool RabatWyzwalanyKK = false;

    bool operator==(const TPromoWartosci &) const = default;
};

// The "Promocja" dialog without its window.
class TFPromoEdit
{
public:
    enum Pole { Brak, Wybor, Rabat, KodKreskowy };
    enum Wynik { Zapisz, Zostan, BezZmian };

    // Remembers what was given, so OK without a change writes nothing.
    void Ustaw(const TPromoWartosci &w);
    TPromoWartosci Wartosci;
    qint64 RabatID = 0;

    // Hours read as 0 while the whole day is ticked; a group has no threshold.
    QTime GodzOd() const { return Wartosci.AllDay ? QTime(0, 0) : Wartosci.GodzOd; }
    QTime GodzDo() const { return Wartosci.AllDay ? QTime(0, 0) : Wartosci.GodzDo; }
    qint32 CelID() const;
    QString CelNazwa() const;
    // "Pozycja towarowa" or "Grupa towarowa"; the group clears the threshold.
    void SetTypPozTow(int typ);
    // Decimals of the threshold after an item is picked.
    static int MiejscaProgu(int typPozTowTowaru, int rabatOdTyp);

    // The checks of OK in their order; a failure is shown and 'fokus' tells
    // where the focus goes.
    Wynik bOKClick(const QSqlDatabase &db, Pole *fokus = nullptr) const;

private:
    TPromoWartosci efektywne(const TPromoWartosci &w) const;
    TPromoWartosci m_dane;
};

// A promotion as listed, RabatWartosc as stored (hundredths).
struct TPromocja
{
    qint64 ID = 0;
    int Typ = kPromocjaNaPozTow;
    qint32 PozTowID = 0;
    bool RabatProcentowy = false;
    Currency RabatWartosc;
    QDateTime DataOd, DataDo;
    int Dni = 0;
    QTime GodzOd, GodzDo;
    Currency RabatOd;
    int RabatOdTyp = 0;
    int Opcje = 0;
    QString RabatNazwa;
    qint64 CentralaID = 0;
    QString Nazwa;  // of the item or the group
    QString Indeks; // the item's index or the group's number

    QString TypTekst() const;
    QString RabatTekst() const;
    QString GodzinyTekst() const;
    QString DniTekst() const;
    QString ProgTekst() const;
    QString KKTekst() const;
};

// A row of the goods list; Cena as a price in złoty, Stan as the grid shows it.
struct TPromoTowar
{
    qint32 ID = 0;
    QString Nazwa, IndTow, SWW, StanTekst, VatTekst;
    Currency Cena;
    int TypPozTow = 0;
    int Opcje = 0;
    int VatSymbol = 0;
};

// The "Promocje" browser without its window.
class TFPromoAdmin
{
public:
    enum KolejnoscTowarow { TowNazwa, TowIndeks, TowCena, TowVat };
    enum KolejnoscPromocji { PrDataOd, PrDataDo, PrProg, PrNazwa };

    TFPromoAdmin(QSqlDatabase db, TRegAccess *global, const Clock &clock = systemClock());

    // The steps of opening: expired promotions, orphan barcodes, the setting.
    void Otworz();
    // The expired promotions, described; asks and deletes them on Yes.
    void UsunPrzeterminowane();
    void UsunOsieroconeKody();

    bool PromocjeTylkoDlaKontrahBezRabatu() const { return m_tylkoBezRabatu; }
    void SetPromocjeTylkoDlaKontrahBezRabatu(bool on);

    // The tree's selection: (0, 0) the root, (d, 0) a department, (d, g) a group.
    void UstawDrzewo(qint32 dzialId, qint32 grupaId, const QString &grupaTekst = {});
    void SetKolejnoscTowarow(KolejnoscTowarow k);
    void OdswiezTowary();
    const QList<TPromoTowar> &Towary() const { return m_towary; }
    int BiezacyTowar() const { return m_biezacyTowar; }
    void SetBiezacyTowar(int index);

    bool DlaAsortymentu = true;
    bool Wszystkie = false;
    bool DlaGrup = true;
    void SetKolejnoscPromocji(KolejnoscPromocji k);
    KolejnoscPromocji Kolejnosc() const { return m_kolejnoscPromocji; }
    // The search column's text of a row and the shortest search text.
    QString TekstSzukania(const TPromocja &p) const;
    int MinDlugoscSzukania() const;
    void OdswiezPromocje();
    const QList<TPromocja> &Promocje() const { return m_promocje; }
    int BiezacaPromocja() const { return m_biezacaPromocja; }
    void SetBiezacaPromocja(int index) { m_biezacaPromocja = index; }
    bool ZnajdzPromocje(qint64 id);

    // The dialog; the window shows it, tests script it. True for OK.
    std::function<bool(TFPromoEdit &)> edytujPromocje;

    void acNowyExecute();
    void acEdytujExecute();
    void acUsunExecute();

    // The promotion's barcode: updated, deleted when 'kod' is empty, or inserted.
    void ZapiszKodKreskowyPromocji(const QString &kod, qint64 id);
    // The promotion's barcode, empty when it has none.
    QString KodKreskowyPromocji(qint64 id) const;

private:
    void zapisz(const TFPromoEdit &d, qint64 id, const QDateTime &staraOd, const QDateTime &staraDo,
                const QString &celTekst);

    QSqlDatabase m_db;
    TRegAccess *m_global;
    const Clock &m_clock;
    bool m_tylkoBezRabatu = false;
    qint32 m_dzialId = 0, m_grupaId = 0;
    QString m_grupaTekst;
    KolejnoscTowarow m_kolejnoscTowarow = TowNazwa;
    KolejnoscPromocji m_kolejnoscPromocji = PrDataOd;
    QList<TPromoTowar> m_towary;
    int m_biezacyTowar = -1;
    QList<TPromocja> m_promocje;
    int m_biezacaPromocja = -1;
};

} // namespace vask::discounts
