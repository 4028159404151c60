#pragma once

// The non-stop stocktaking: the store of its headers, expected quantities
// and counts, and the hook that lets stock movements correct the expected
// quantity of a batch until its goods item is counted for the first time.

#include "core/log/stacktrace.h"
#include "core/util/currency.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace vask {
class TVxlQuery;
}

namespace vask::warehouse {

class ERem : public Exception
{
public:
    explicit ERem(const QString &text) : Exception(text), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

class TRemLista;

class TRem : public QObject
{
    Q_OBJECT

public:
    // 'uzytkownikID' and 'workstationID' give the logged-in user and this
    // workstation's number (0 when empty).
    explicit TRem(const QSqlDatabase &session, std::function<qint32()> uzytkownikID = {},
                  std::function<qint32()> workstationID = {});
    ~TRem() override;

    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const { return m_db; }

    // Opens a stocktaking of the group (0 all); ERem when an open one covers
    // it already. Inside a caller's transaction it joins it, so that the start
    // and the snapshot are one.
    void StartRemanent(qint32 GrupaTowarowaID);
    // The expected quantity of every covered batch still in stock; batches
    // that already have one (a movement between start and snapshot) are left.
    void ZapiszStany(qint32 NaglID);
    void StopRemanent(qint32 NaglID);

    // True when an open stocktaking covers the group already.
    bool CzyMoznaRozpoczacRemanent(qint32 GrupaId);
    qint32 GetNaglIDOtwartyRemanentByGrupaID(qint32 GrupaId);
    qint32 GetNaglIDOtwartyRemanentByPozTowID(qint32 PozTowID);
    qint32 GetNaglIDOtwartyRemanentByEAN(const QString &EAN);
    qint32 GetPozTowIDByEAN(const QString &EAN);

    // A stock movement of the batch (negative for a sale); NaglID 0: the open
    // stocktaking covering it. Runs under its own savepoint; ERem on failure.
    void ModIloscOczekiwana(qint32 PozMagID, Currency Ilosc, qint32 NaglID);
    bool CzyPoliczony(qint32 PozMagID);

    // A count entry; prices of 0 are the newest batch's. Nothing without an
    // open stocktaking or for goods other than articles and PPN.
    void AddIloscPoliczonaByPozTowID(qint32 PozTowID, qint32 TypPozTow, const QString &PozTowNazwa, Currency Ilosc,
                                     Currency CenaZak, Currency CenaSprz, const QString &Strefa, qint32 NaglID);
    void AddIloscPoliczonaByEAN(const QString &EAN, Currency Ilosc, Currency CenaZak, Currency CenaSprz,
                                const QString &Strefa, qint32 NaglID);
    void ModIloscPoliczonaByID(qint32 ID, Currency Ilosc, Currency CenaZakupu, Currency CenaSprzedazy,
                               const QString &Strefa, qint32 WorkStationID, qint32 UzytkownikID);

    qint32 GetGrupaTowaruFromRemanent(qint32 RemanentID);
    bool CzyRemanentOtwartyDoEdycji(qint32 RemanentID);
    qint32 GetIloscOtwartyRemanent();
    // One column of the stocktaking's header by its name (any case); an
    // empty variant when the header does not exist. ERem for a name that is
    // no column of it.
    QVariant GetDataFromRemanent(qint32 RemanentID, const QString &FieldName);

    // The waiting room: reader files before their counts go into a stocktaking.
    // A header of state 0 with the user; answers its ID.
    qint32 AddNaglToPoczekalnia(const QString &Nazwa);
    // A line of the item with the barcode (vask::Exception when none).
    void AddPozToPoczekalnia(qint32 PoczekalniaNaglID, const QString &EAN, Currency Ilosc);
    // A count entry of the line in the open stocktaking of its item, at the
    // newest batch's prices, and the line marked with that stocktaking; both
    // or neither. Answers the entry's ID; ERem without an open stocktaking.
    qint32 PoczekalniaPozDoRemanentu(qint32 PoczekalniaPozID, qint32 PozTowID, const QString &PozTowNazwa,
                                     Currency Ilosc);
    // The file's name; empty when there is no such file.
    QString GetStrefaNazwaFromRemanentPlik(qint32 RemanentPlikID);

    // The count sheet's state. The sort and filter modes pick fixed
    // fragments of the sheet's statement; texts are always bound.
    qint32 ArkuszSpisowy_GrupaID() const { return m_grupaID; }
    void SetArkuszSpisowy_GrupaID(qint32 value) { m_grupaID = value; }
    qint32 ArkuszSpisowy_RemanentID() const { return m_remanentID; }
    void SetArkuszSpisowy_RemanentID(qint32 value) { m_remanentID = value; }
    QString ArkuszSpisowy_SzukajTxt() const { return m_szukaj; }
    void SetArkuszSpisowy_SzukajTxt(const QString &value) { m_szukaj = value; }
    // 1 to 13 (any other value sorts as 1, by name).
    int ArkuszSpisowy_SortMode() const { return m_sortMode; }
    void SetArkuszSpisowy_SortMode(int value) { m_sortMode = value; }
    bool ArkuszSpisowy_SortAsc() const { return m_sortAsc; }
    void SetArkuszSpisowy_SortAsc(bool value) { m_sortAsc = value; }
    // 0 to 8; 0, 8 and any other value filter nothing.
    int ArkuszSpisowy_FilterMode() const { return m_filterMode; }
    void SetArkuszSpisowy_FilterMode(int value) { m_filterMode = value; }
    // The condition the filter mode stands for; empty for none.
    QString ArkuszSpisowy_FilterTxt() const;
    // A group name (compared trimmed, without regard to case); empty: all.
    QString ArkuszSpisowy_FilterGrupy() const { return m_filtrGrupy; }
    void SetArkuszSpisowy_FilterGrupy(const QString &value) { m_filtrGrupy = value; }
    bool ArkuszSpisowy_Otwarty() const { return m_otwarty; }
    void SetArkuszSpisowy_Otwarty(bool value) { m_otwarty = value; }

    // Reopens the count sheet with the current sort, filters and search;
    // false with the query's error when it fails. Announces the reopening
    // so that the controls showing the sheet wait for it.
    bool ArkuszSpisowySortujSzukaj();
    // The sheet's statement for a state: the sort column and the filter
    // are fixed fragments, the group and search texts bound values.
    static QString SqlArkuszaSpisowego(qint32 grupaID, int sortMode, bool sortAsc, int filterMode,
                                       bool filtrGrupy, bool szukaj);
    // The search text as the sheet binds it: "%" + blanks turned into "%" + "%".
    static QString WzorzecSzukania(const QString &tekst);

    // The datasets the screens show, made on first use on this module's
    // session. oqRemanent: every stocktaking with a running LP, newest first;
    // its STAN reads "Otwarty"/"Zamknięty" and an empty GRUPANAZWA
    // "Wszystkie grupy" on screen. oqGrupa: active groups by name.
    // oqRemPlikNagl: the waiting-room files, new first, newest first; STAN
    // "Nowy"/"Użyty" on screen and editable. oqRemPlikPozByNaglID: the lines
    // of the file bound to :NAGLID. oqRemStanPoliczonyEwid: the count sheet.
    TRemLista *oqRemanent();
    TVxlQuery *oqGrupa();
    TRemLista *oqRemPlikNagl();
    TVxlQuery *oqRemPlikPozByNaglID();
    TVxlQuery *oqRemStanPoliczonyEwid();
    // Opens the file's lines.
    bool OtworzRemPlikPozByNaglID(qint32 NaglID);

    // The balance of a stocktaking, each list ordered by name. oqBilansKompletny:
    // every active article and PPN with STANEWID, POLICZONASUMA (empty when
    // never counted), ROZNICA (counted - expected, 0 when never counted), the
    // average count prices and their balances to 2 decimals.
    // oqBilansPrzychodow: the lines of the surplus receipt made at closing,
    // in sale units. oqBilansRozchodow: one row per batch each line of the
    // shortage issue took from, quantities and values negative.
    TVxlQuery *oqBilansKompletny();
    TVxlQuery *oqBilansPrzychodow();
    TVxlQuery *oqBilansRozchodow();
    // Opens the three for the stocktaking; false when one fails.
    bool OtworzBilanse(qint32 RemNaglID);

signals:
    // True before the sheet is reopened, false once it is.
    void ArkuszSpisowyBlokada(bool zablokowany);

private:
    qint32 jeden(const QString &sql, const QVariantMap &binds);
    // Purchase and sale price per sale unit of the item's newest batch.
    QPair<Currency, Currency> cenyNajnowszejPartii(qint32 PozTowID);

    qint32 uzytkownik() const { return m_uzytkownikID ? m_uzytkownikID() : 0; }
    qint32 stanowisko() const { return m_workstationID ? m_workstationID() : 0; }
    // A count entry as the waiting room and the counts write it; its ID.
    qint32 wstawPoliczony(qint32 NaglID, qint32 PozTowID, const QString &PozTowNazwa, Currency Ilosc,
                          Currency CenaZak, Currency CenaSprz, const QString &Strefa);
    TVxlQuery *zbior(std::unique_ptr<TVxlQuery> &zbior, const QString &sql);
    TRemLista *lista(std::unique_ptr<TRemLista> &lista, int rodzaj, const QString &sql);

    QSqlDatabase m_db;
    std::function<qint32()> m_uzytkownikID;
    std::function<qint32()> m_workstationID;

    qint32 m_grupaID = 0;
    qint32 m_remanentID = 0;
    QString m_szukaj;
    int m_sortMode = 1;
    bool m_sortAsc = true;
    int m_filterMode = 0;
    QString m_filtrGrupy;
    bool m_otwarty = false;

    std::unique_ptr<TRemLista> m_oqRemanent;
    std::unique_ptr<TVxlQuery> m_oqGrupa;
    std::unique_ptr<TRemLista> m_oqRemPlikNagl;
    std::unique_ptr<TVxlQuery> m_oqRemPlikPoz;
    std::unique_ptr<TVxlQuery> m_oqArkusz;
    std::unique_ptr<TVxlQuery> m_oqBilansKompletny;
    std::unique_ptr<TVxlQuery> m_oqBilansPrzychodow;
    std::unique_ptr<TVxlQuery> m_oqBilansRozchodow;
};

// The hook as the engines call it: a module on the main session for each call.
void ModIloscOczekiwanaRemProgramu(qint32 PozMagID, qint32 NaglID, Currency Ilosc);

} // namespace vask::warehouse
