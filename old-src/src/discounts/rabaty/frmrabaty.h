#pragma once

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>

namespace vask::discounts {

// The types of discount definitions this editor keeps in RABATY.
inline constexpr int kRabatNaPozTow = 2;   // one goods item, its ID in PozTowID
inline constexpr int kRabatNaGrupe = 3;    // a goods group, its ID in PozTowID
inline constexpr int kRabatNaTyp = 102;    // a kind of goods (1, 2, 4, 8) in PozTowID

// Captions of the frame and of the definition dialog, texts by key of
// "FrameRabaty" and "dlgEditRabat" with their Polish defaults.
struct TekstyFrameRabaty
{
    QString GrupyTowarowe = QStringLiteral("Rabaty na grupy towarowe");
    QString PozycjeTowarowe = QStringLiteral("Rabaty na pozycje towarowe");
    QString TypyTowarowe = QStringLiteral("Rabaty na typy pozycji towarowych");
    QString TxtPaliwa = QStringLiteral("Paliwa");
    QString TxtArtykuly = QStringLiteral("Artykuły");
    QString TxtUslugi = QStringLiteral("Usługi");
    QString TxtPPN = QStringLiteral("PPN");
    QString Txtzl = QStringLiteral("zł");
    QString Txtjm = QStringLiteral("jm");
    QString Txtproc = QStringLiteral("%");
    QString Txtzljm = QStringLiteral("zł/jm");
    QString Txtod = QStringLiteral("od");
    QString Txtalbo = QStringLiteral("albo");
    QString BrColDaneoRabacie = QStringLiteral("Dane o rabacie");
};

struct TekstyEditRabat
{
    QString Rabaty = QStringLiteral("Rabaty");
    QString CheckBoxRabatStaly = QStringLiteral("Rabat &stały");
    QString LabStalyWartosc = QStringLiteral("Wartość");
    QString RadioTypRabatu = QStringLiteral("Typ rabatu");
    QString RadioItemProc = QStringLiteral("Procentowy");
    QString RadioItemZlJM = QStringLiteral("zł/jm");
    QString CheckBoxRabatZmienny = QStringLiteral("Rabat z&mienny");
    QString WartPrzyr = QStringLiteral("Wartość\nprzyrostowa rabatu");
    QString WartMaksWart = QStringLiteral("Maksymalna\nwartość rabatu");
    QString RadioRabatOd = QStringLiteral("Rabat naliczany od obrotów związanych z ");
    QString RadioItemIlosc = QStringLiteral("ilością sprzedaży");
    QString RadioItemWartosc = QStringLiteral("wartością sprzedaży");
    QString LabMinObroty = QStringLiteral("Minimalna wartość obrotów, od której naliczany jest rabat");
    QString LabPzyrostObrotow = QStringLiteral("Wartość przyrostu obrotów powodująca zmianę rabatu");
    QString CheckBoxSumujStalyZmienny = QStringLiteral("Sumuj rabat stały &i rabat zmienny");
    QString TypItemPaliwa = QStringLiteral("Paliwa");
    QString TypItemArtykuly = QStringLiteral("Artykuły");
    QString TypItemPPN = QStringLiteral("PPN");
    QString TypItemUslugi = QStringLiteral("Usługi");
};

TekstyFrameRabaty &FrameRabatyTeksty();
TekstyEditRabat &EditRabatTeksty();
// Reads both sections; the frame calls it when it is made.
void WczytajTekstyRabaty();

// The values of one definition as the dialog edits them: amounts as the user
// reads them (12.5 for 12.5 %), not as they are stored.
struct TRabatWartosci
{
    int ItemTyp = kRabatNaGrupe;
    qint64 ItemID = 0;
    bool SumowacRabaty = false;
    bool RabatStalyON = true;
    Currency RabatStalyWartosc;
    bool RabatStalyProc = true;
    bool RabatZmiennyON = false;
    Currency RabatZmiennyWartosc;
    bool RabatZmiennyProc = true;
    Currency RabatZmiennyMax;
    bool ObrotyIlosc = false;
    Currency ObrotyStart;
    Currency ObrotyDelta;
    int ObrotyOkres = 0;

    bool operator==(const TRabatWartosci &) const = default;
};

// The "Rabaty" dialog without its window: what it was given, what is edited,
// and the checks of "Zatwierdź".
class TfEditRabat
{
public:
    enum Pole { Brak, Cel, StalyWartosc, ObrotyDelta, ZmiennyWartosc, ZmiennyMax };

    // Remembers the values given, so an unchanged confirm is refused.
    void Ustaw(const TRabatWartosci &w) { Wartosci = w; m_dane = w; }
    const TRabatWartosci &Dane() const { return m_dane; }
    TRabatWartosci Wartosci;

    bool CanEditItemID = true;
    bool CanEditRabatStaly = true;
    bool CanEditRabatZmienny = true;
    bool CanEditObrotyIlosc = true;

    // The two "Typ rabatu" choices move together.
    void SetRabatProc(bool proc) { Wartosci.RabatStalyProc = Wartosci.RabatZmiennyProc = proc; }

    // True when the dialog may close with OK; every failing check is shown and
    // 'fokus' gets the edit of the last one.
    bool Zatwierdz(Pole *fokus = nullptr) const;

private:
    TRabatWartosci m_dane;
};

// One row of a list as read from RABATY, amounts as stored (hundredths).
struct TRabatDef
{
    qint64 ID = 0;
    qint64 PozTowID = 0;
    int Typ = 0;
    qint64 KontrahID = 0;
    int KontrahTyp = 1;
    bool SumowacRabaty = false, RabatStalyOn = false, RabatProcentowy = false, RabatZmiennyOn = false,
         RabatZmiennyProcentowy = false, ObrotyIloscOn = false;
    Currency RabatWartosc, RabatZmiennyWartosc, RabatWartoscMax, ObrotyStart, ObrotyDelta;
    int ObrotyOkres = 0;
    QString Nazwa; // of the group or item
    QString RabDesc;
};

// The description of a row: target, fixed part, how the parts combine, and
// the variable part with its turnover start and step (",0.##").
QString OpisRabatu(const TRabatDef &r);

// A customer's discount definitions of the three types (the frame without its
// window). Without cached updates every save and delete is written at once.
class TfrmRabaty
{
public:
    enum Lista { Grupy, PozTow, Typy };

    explicit TfrmRabaty(QSqlDatabase db = {});

    int KontrahID() const { return m_kontrahId; }
    void SetKontrahID(int id);
    int KontrahTyp() const { return m_kontrahTyp; }
    void SetKontrahTyp(int typ);
    bool CachedUpdates() const { return m_cached; }
    void SetCachedUpdates(bool on);
    void OpenDataSources();
    void CloseDataSources();
    bool Active() const { return m_open; }
    // Writes the pending cached changes in one transaction (the caller's when one runs).
    void Zapisz();

    const QList<TRabatDef> &Wiersze(Lista l) const { return m_rows[l]; }
    int Current(Lista l) const { return m_current[l]; }
    void SetCurrent(Lista l, int index) { m_current[l] = index; }
    static int TypListy(Lista l);

    // The dialog; the frame's window shows it, tests script it. True for OK.
    std::function<bool(TfEditRabat &)> edytujRabat;

    void acNowyRabatGrupa() { Nowy(Grupy); }
    void acEditRabatGrupa() { Edytuj(Grupy); }
    void acUsunRabatGrupa() { Usun(Grupy); }
    void acNowyRabatPozTow() { Nowy(PozTow); }
    void acEditRabatPozTow() { Edytuj(PozTow); }
    void acUsunRabatPozTow() { Usun(PozTow); }
    void acNowyRabatTyp() { Nowy(Typy); }
    void acEditRabatTyp() { Edytuj(Typy); }
    void acUsunRabatTyp() { Usun(Typy); }

    void Nowy(Lista l);
    void Edytuj(Lista l);
    // A double click: edits the current row, or starts a new one in an empty list.
    void Dwuklik(Lista l);
    void Usun(Lista l);
    // Saves one definition into the list's row of its target (a new row when
    // there is none); a write error is shown and the list shows what is stored.
    bool ZapiszRabat(Lista l, const TRabatWartosci &w);
    void Odswiez(Lista l);

private:
    void otworz(Lista l);
    void zapiszWiersz(TRabatDef &r);
    void usunWiersz(qint64 id);

    QSqlDatabase m_db;
    int m_kontrahId = 0;
    int m_kontrahTyp = 1;
    bool m_cached = false;
    bool m_open = false;
    std::array<QList<TRabatDef>, 3> m_rows;
    std::array<int, 3> m_current{-1, -1, -1};
    // Cached changes: rows to write (by list and index) and IDs to delete.
    std::array<QList<bool>, 3> m_dirty;
    QList<qint64> m_deleted;
};

} // namespace vask::discounts
