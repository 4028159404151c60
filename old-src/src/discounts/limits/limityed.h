#pragma once

#include "core/util/currency.h"
#include "core/util/uzytkownikdesc.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::discounts::limits {

// Amount of a period when only the single visit is limited.
inline constexpr Currency kTylkoWizyta = Currency::fromInt(9999999999999LL);

// The scope of a limit: all goods, a kind, a goods group or one item.
class TfrmZakresArt
{
public:
    enum Wybor { Wszystko, TypArtykulu, GrupaArtykulow, Artykul };

    void SetZakres(qint64 aTypPozTow, qint64 aGrupa, qint64 aPozTow);
    void GetZakres(qint64 &aTypPozTow, qint64 &aGrupa, qint64 &aPozTow) const;
    void SetWybor(Wybor w) { if (m_enabled) m_wybor = w; }
    Wybor wybor() const { return m_wybor; }
    // 0: nothing chosen; otherwise 1, 2 or 8.
    void SetTyp(qint64 typ) { m_typ = typ; }
    void SetGrupa(qint64 grupa) { if (grupa != 0) m_grupa = grupa; }
    void SetPozTow(qint64 pozTow) { m_pozTow = pozTow; }
    qint64 TypPozTow() const { return m_typ; }
    qint64 GrupaID() const { return m_wybor == GrupaArtykulow ? m_grupa : 0; }
    qint64 PozTowID() const { return m_wybor == Artykul ? m_pozTow : 0; }
    // The group and item behind their boxes, whichever choice is active.
    qint64 GrupaPamietana() const { return m_grupa; }
    qint64 PozTowPamietany() const { return m_pozTow; }
    bool Enabled() const { return m_enabled; }
    // A quantity limit always covers one item.
    void SetIlosciowy();
    void SetWartosciowy() { m_enabled = true; }
    // Shows why the scope is not complete.
    bool Valid() const;
    // The name by ID; sixteen dashes for an unknown one.
    static QString NazwaPozTow(const QSqlDatabase &db, qint64 id);
    static QString NazwaGrupy(const QSqlDatabase &db, qint64 id);

private:
    Wybor m_wybor = Wszystko;
    qint64 m_typ = 0, m_grupa = 0, m_pozTow = 0;
    bool m_enabled = true;
};

// The one-off limit dialog without its window.
class TfLimityEdJedn
{
public:
    void SetIl_War(const QString &w);
    QString Il_War() const { return m_ilWar; }
    void SetStanPocz(Currency c) { m_pocz = c; m_pozos = c; }
    Currency StanPocz() const { return m_pocz; }
    void SetStanPozos(Currency c) { m_pozos = c; }
    Currency StanPozos() const { return m_pozos; }
    bool PozosVisible = true;
    TfrmZakresArt Zakres;
    // "Zatwierdź": true when the dialog may close with OK.
    bool Zatwierdz();

private:
    QString m_ilWar = QStringLiteral("W");
    Currency m_pocz, m_pozos;
};

// The renewable limit dialog without its window.
class TfLimityEdOdn
{
public:
    void SetIl_War(const QString &w);
    QString Il_War() const { return m_ilWar; }
    // Raising an amount raises the longer periods below it.
    void SetJednorazowy(Currency c);
    void SetDzienny(Currency c);
    void SetTygodniowy(Currency c);
    void SetMiesieczny(Currency c);
    Currency Jednorazowy() const { return m_wizyty; }
    Currency Dzienny() const { return m_tylkoWizyty ? kTylkoWizyta : m_dzienny; }
    Currency Tygodniowy() const { return m_tylkoWizyty ? kTylkoWizyta : m_tyg; }
    Currency Miesieczny() const { return m_tylkoWizyty ? kTylkoWizyta : m_mies; }
    // What the period edits hold, whatever the box says.
    Currency WartoscDzienny() const { return m_dzienny; }
    Currency WartoscTygodniowy() const { return m_tyg; }
    Currency WartoscMiesieczny() const { return m_mies; }
    void SetTylkoWizyty(bool on) { m_tylkoWizyty = on; }
    bool TylkoWizyty() const { return m_tylkoWizyty; }
    TfrmZakresArt Zakres;
    bool Zatwierdz();

private:
    bool period(Currency c, Currency &edit);
    QString m_ilWar = QStringLiteral("W");
    Currency m_wizyty, m_dzienny, m_tyg, m_mies;
    bool m_tylkoWizyty = false;
};

// Captions and messages of the limits frame, texts by key of "frameLimityEd"
// with the Polish defaults until WczytajTekstyLimityEd runs.
struct TekstyLimityEd
{
    QString TabLimityOdnawialne = QStringLiteral("Limity odnawialne");
    QString TabLimityJednorazowe = QStringLiteral("Limity jednorazowe");
    QString BtnDefinicje = QStringLiteral("Definicje");
    QString BrColRodz = QStringLiteral("Rodz");
    QString BrColZakres = QStringLiteral("Zakres");
    QString BrColMiesieczny = QStringLiteral("Miesięczny");
    QString BrColTygodniowy = QStringLiteral("Tygodniowy");
    QString BrColDzienny = QStringLiteral("Dzienny");
    QString BrColJednorazowy = QStringLiteral("Jednorazowy");
    QString BrColStanPocz = QStringLiteral("Stan początkowy");
    QString BrColStanObecny = QStringLiteral("Stan obecny");
    QString TxtZastapLimity = QStringLiteral("Zastąp istniejące limity");
    QString TxtDodajDoLimitow = QStringLiteral("Dodaj do istniejących limitów");
    QString TxtGrupa = QStringLiteral("Grupa");
    QString TxtArtykul = QStringLiteral("Art");
    QString TxtWszystko = QStringLiteral("Wszystko");
    QString TxtLimitJest = QStringLiteral("Podczas zapisu limitów wykryto, że zdefiniowano więcej niż jeden limit dla tego "
                                          "samego zakresu artykułów. Proszę sprawdzić poprawność wprowadzonych danych!");
    QString TxtCzyUsunuac = QStringLiteral("Czy usunąć wybrany limit?");
    QString TxtCzyOdswiezyc = QStringLiteral("Odświeżenie danych spowowduje utratę wprowadzonych zmian! Czy chcesz kontynuować?");
    QString TxtDopisacDomyslne = QStringLiteral("Czy chcesz dopisać domyślne limity skojarzone z wybranym kontrahentem?");
};
TekstyLimityEd &LimityEdTeksty();
// The last step of the contractor card's texts.
void WczytajTekstyLimityEd();

// One row of LIMITY as the editor keeps it.
struct LimitRow
{
    std::optional<qint64> id; // none for a row not yet saved
    QString jednOdn;
    QString ilWar = QStringLiteral("W");
    std::optional<Currency> pocz, pozostaly, mies, tyg, dzienny, jednorazowy;
    qint64 kontrahId = 0, autoId = 0, kierowcaId = 0; // 0 stored as null
    qint64 typ = 0, grupa = 0, pozTow = 0;
    qint64 uzytkownikId = 0;
    QString zakres;
};

bool operator==(const LimitRow &a, const LimitRow &b);

// The limits of one owner (contractor, vehicle or driver) with the edits
// kept in memory until the host's save.
class TfrmLimityEd
{
public:
    enum Strona { Odnawialne, Jednorazowe };

    explicit TfrmLimityEd(QSqlDatabase db = {});

    void Otworz(int aKontrahID, int aAutoID, int aKierowcaID);
    bool Active() const { return m_active; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const { return m_readOnly; }
    bool ActionsEnabled() const { return !m_readOnly; }
    void SetStrona(Strona s) { m_strona = s; m_current = visible().isEmpty() ? -1 : 0; }
    Strona strona() const { return m_strona; }
    // The rows of the current page and the current one among them.
    QList<LimitRow> visible() const;
    void SetCurrent(int index) { m_current = index; }
    int Current() const { return m_current; }
    bool Modified() const { return m_rows != m_saved || !m_deleted.isEmpty(); }

    // The dialogs; the views show them, tests script them. True for OK.
    std::function<bool(TfLimityEdJedn &)> editJedn;
    std::function<bool(TfLimityEdOdn &)> editOdn;
    // The logged-in user stamped on a posted row.
    std::function<qint64()> userId = [] { return qint64(UzytkownikDesc().ID); };

    void acNewExecute();
    void acEditExecute();
    void acUsunExecute();
    // Refresh guarded by the question; false when the user kept the edits.
    bool Odswiez();

    // The chooser of predefined sets; the set chosen, none when cancelled.
    std::function<std::optional<qint64>()> wybierzZestaw;
    // The two entries of "Definicje": the chooser, then replace or add.
    void ZastapIstniejace();
    void DodajDoIstniejacych();
    // "Zastąp istniejące limity" / "Dodaj do istniejących limitów" with the chosen set.
    void ZastapLimity(qint64 limityDefnId);
    void DodajLimity(qint64 limityDefnId);
    void DodajLimityPreDef(int aKontrahID, const QString &AutoKier, bool Zapytaj);

    // Sends the edits in the host's transaction; a second limit of one scope is
    // reported with the editor's own text, other errors pass unchanged.
    void Zapisz();
    void RestoreUpdates();

    static QString LimitJestText();

private:
    void load();
    LimitRow nowy() const;
    bool edytuj(LimitRow &row, Strona strona);
    void post(LimitRow &row);
    void kopiujZestaw(qint64 limityDefnId);
    QString zakres(const LimitRow &row) const;
    int rowIndex(int visibleIndex) const;

    QSqlDatabase m_db;
    bool m_active = false;
    bool m_readOnly = false;
    int m_kontrah = 0, m_auto = 0, m_kierowca = 0;
    Strona m_strona = Odnawialne;
    int m_current = -1;
    QList<LimitRow> m_rows;     // as edited
    QList<LimitRow> m_saved;    // as read from the database
    QList<LimitRow> m_beforeSave;
    QList<qint64> m_deleted;
    QList<qint64> m_deletedBeforeSave;
};


} // namespace vask::discounts::limits
