#pragma once

// The vehicles of fleet customers (AUTO): the list with its filters, removal
// and code searches, the editor's checks and its one-transaction save with
// the identifiers, the limits and the customer card, and the invoicing groups.

#include "core/util/currency.h"
#include "db/records/odaauto.h"
#include "db/sql/transaction.h"
#include "fleet/flota.h"
#include "fleet/identyfikatory.h"

#include "core/ui/prompt.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::discounts::limits {
class TfrmLimityEd;
}

namespace vask::fleet {

struct TAutoWiersz
{
    qint32 ID = 0;
    QString NrRej, NrInw, Marka, Kontrahent;
    QString NrInwPelny;
};

// The list "Pojazdy".
class TdmAuto
{
public:
    TdmAuto(QSqlDatabase db, TUstawieniaFloty u) : m_db(std::move(db)), m_u(std::move(u)) {}

    bool PoNrInw = false;                 // "Numeru inwentarzowego"
    std::optional<qint32> Kontrahent;     // "Wybrany:" with its customer (0 before any choice)
    std::optional<qint32> Dzial;
    bool Aktywne = true;

    void Odczytaj();
    const QList<TAutoWiersz> &Wiersze() const { return m_wiersze; }
    int Wiersz(qint32 id) const;
    int Szukaj(const QString &tekst) const;
    QString PrzyciskUsun() const { return Aktywne ? QStringLiteral("&Usuń") : QStringLiteral("&Przywróć"); }

    qint32 NoweID() { return NoweIDFloty(m_db, TabelaFloty::Auto); }

    PromptParent okno;
    // "&Usuń" (no question) or "&Przywróć" (asked); errors are shown.
    bool UsunPrzywroc(int wiersz);
    // "Szukaj kodu": the row to move to, -1 when nothing moves.
    int SzukajKodu(const QString &kod);
    // A scanned code in the list.
    int Zeskanowany(const QString &kod);

    const TUstawieniaFloty &Ustawienia() const { return m_u; }

private:
    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    QList<TAutoWiersz> m_wiersze;
};

// The vehicle editor without its window. Nowy/Edycja/Pokaz open it, Zatwierdz
// saves; the form keeps the fields in Auto and the frames in Identyfikatory
// and the limits' logic.
class TdmAutoEdycja
{
public:
    enum Tryb { Nowy, Edycja, Pokaz };
    TdmAutoEdycja(QSqlDatabase db, TUstawieniaFloty u, discounts::limits::TfrmLimityEd &limity);
    ~TdmAutoEdycja();

    // Reads the vehicle and binds both frames to it; for Edycja the row is
    // locked (FOR UPDATE NOWAIT) and a DbException of a busy row reaches the
    // caller before anything shows.
    void Otworz(Tryb tryb, qint32 autoId, qint32 kontrahId = 0, qint32 dzialId = 0);
    Tryb tryb() const { return m_tryb; }

    db::TRecAuto Auto{};
    qint32 GrupaFaktID = 0;
    QString GrupaNazwa;
    std::optional<Currency> Norma;  // offered only with the BO switch
    QString KodKreskowy;            // "Kod kreskowy"
    // The one-card box is a tri-state in the form: none means no value.
    std::optional<bool> JednaKarta;
    bool PinZablokowany() const { return PinZCentrali(m_pinZapisany); }

    TdmIdentyfikatory Identyfikatory;

    // The field a failing check points at.
    enum Pole { Brak, NrRej, Kontrahent, Dzial, NrInw, JednaKartaPole, KodKreskowyPole, Pin };
    Pole PoleBledu = Brak;
    PromptParent okno;

    // "&Zatwierdź": checks, then the save in one transaction; false leaves
    // everything as typed (the frames' pending changes too).
    bool Zatwierdz();
    // Whenever the editor closes: an open transaction is rolled back.
    void Zamknij();

    // The customer chosen in the editor: its default vehicle limits offered.
    void UstawKontrahenta(qint32 id, bool zapytaj);
    // A scan while the editor is active: into "Kod kreskowy" when it has the
    // focus, else a new identifier.
    void Zeskanowany(const QString &kod, bool focusNaKodzie);

private:
    bool sprawdz();
    void zapiszKarte();

    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    discounts::limits::TfrmLimityEd &m_limity;
    Tryb m_tryb = Pokaz;
    QString m_pinZapisany;
    std::optional<db::Transaction> m_tx;
};

// The invoicing groups of vehicles (GRUPYFAKTAUTO).
struct TGrupaFaktAuto
{
    qint32 ID = 0;
    QString Nazwa, Opis;
};

class TdmAutoGrupyFakt
{
public:
    explicit TdmAutoGrupyFakt(QSqlDatabase db) : m_db(std::move(db)) {}
    void Odczytaj();
    const QList<TGrupaFaktAuto> &Wiersze() const { return m_wiersze; }
    int Wiersz(qint32 id) const;
    PromptParent okno;
    // Writes the row at once; a new one (ID 0) gets its key back.
    qint32 Zapisz(TGrupaFaktAuto g);
    // Refused with a warning while any vehicle has the group.
    bool Usun(int wiersz);

private:
    QSqlDatabase m_db;
    QList<TGrupaFaktAuto> m_wiersze;
};

} // namespace vask::fleet
