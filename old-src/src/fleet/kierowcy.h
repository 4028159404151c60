#pragma once

// The drivers (at a workshop the mechanics) of fleet customers (BOKIEROWCA):
// the list with its filters and code searches, and the editor's checks and
// one-transaction save with the identifiers and limits.

#include "db/records/odabo.h"
#include "db/sql/transaction.h"
#include "fleet/flota.h"
#include "fleet/identyfikatory.h"

#include "core/ui/prompt.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::discounts::limits {
class TfrmLimityEd;
}

namespace vask::fleet {

struct TKierowcaWiersz
{
    qint32 ID = 0;
    QString Nazwisko, Imie, NrEwid, Kontrahent;
    bool VIP = false;
    qint32 KontrahID = 0;
};

class TdmKierowca
{
public:
    TdmKierowca(QSqlDatabase db, TUstawieniaFloty u) : m_db(std::move(db)), m_u(std::move(u)) {}

    bool PoNrEwid = false;
    std::optional<qint32> Kontrahent;
    std::optional<qint32> Dzial;
    bool Aktywne = true;

    // "Serwisanci" at a workshop station.
    QString Tytul() const;
    // The VIP column is shown only under the VIP condition.
    bool KolumnaVIP() const { return m_u.WarunekVIP(); }

    void Odczytaj();
    const QList<TKierowcaWiersz> &Wiersze() const { return m_wiersze; }
    int Wiersz(qint32 id) const;
    int Szukaj(const QString &tekst) const;
    QString PrzyciskUsun() const { return Aktywne ? QStringLiteral("&Usuń") : QStringLiteral("&Przywróć"); }
    qint32 NoweID() { return NoweIDFloty(m_db, TabelaFloty::BOKierowca); }

    PromptParent okno;
    bool UsunPrzywroc(int wiersz);
    int SzukajKodu(const QString &kod);
    int Zeskanowany(const QString &kod);

    const TUstawieniaFloty &Ustawienia() const { return m_u; }

private:
    // Whether VIP drivers are left out of the list and of the searches.
    bool bezVIP() const { return m_u.VIP && !m_u.PrawoVIP; }

    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    QList<TKierowcaWiersz> m_wiersze;
};

class TdmKierowcaEdycja
{
public:
    enum Tryb { Nowy, Edycja, Pokaz };
    TdmKierowcaEdycja(QSqlDatabase db, TUstawieniaFloty u, discounts::limits::TfrmLimityEd &limity);
    ~TdmKierowcaEdycja();

    void Otworz(Tryb tryb, qint32 kierowcaId, qint32 kontrahId = 0, qint32 dzialId = 0);
    Tryb tryb() const { return m_tryb; }

    db::TRecBOKierowcy Kierowca{};
    bool VIP = false;
    std::optional<bool> JednaKarta;
    // The VIP box: shown under the VIP condition, read-only for a VIP driver.
    bool VIPWidoczny() const { return m_tryb != Pokaz && m_u.WarunekVIP(); }
    bool VIPTylkoDoOdczytu() const { return m_vipZapisany; }
    bool PinZablokowany() const { return PinZCentrali(m_pinZapisany); }

    TdmIdentyfikatory Identyfikatory;

    enum Pole { Brak, Kontrahent, Dzial, NrEwid, Imie, Nazwisko, JednaKartaPole, Pin };
    Pole PoleBledu = Brak;
    PromptParent okno;

    bool Zatwierdz();
    // The closing question of every mode but the view; false keeps it open.
    bool MoznaZamknac();
    void Zamknij();
    void UstawKontrahenta(qint32 id, bool zapytaj);
    void Zeskanowany(const QString &kod);

private:
    bool sprawdz();

    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    discounts::limits::TfrmLimityEd &m_limity;
    Tryb m_tryb = Pokaz;
    QString m_pinZapisany;
    bool m_vipZapisany = false;
    std::optional<db::Transaction> m_tx;
};

} // namespace vask::fleet
