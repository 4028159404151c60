#pragma once

// The purchase (receipt) document writer: the header (NAGLDOKPRZYCH), one
// position (POZDOKPRZYCH) and one new stock batch (POZMAG) per delivered
// item, the items' stock totals (POZTOW) and the correction category
// (DOC_IN_CORR_DICT). The one place where a document puts goods on stock:
// the corrections and receipt returns (kind 19), goods receipts and packaging
// returns (5), stocktaking surpluses (19). PrzyjmijDostaweZbiorczo writes the
// same rows with a few statements for all positions.
//
// Calling order: Nowy, UstawNaglowek, SetKorekta for a correction,
// DodajPozDost per item, PrzyjmijDostawe, then GetNaglowek for its ID and
// number. The writer works only inside its caller's open transaction on its
// session and never commits or rolls back; every failure is logged to
// "DokPrzych.log" and raised (EDokPrzych, db::DbException), and the caller
// rolls back. Units: prices in złoty; quantities in the item's units
// (litres for fuel, stored in hundredths of a litre).

#include "seams/purchases/dmdokprzych.h"
#include "seams/warehouse/modiloscoczekiwana.h"

#include <QSqlDatabase>

#include <memory>
#include <optional>
#include <stdexcept>

namespace vask {
class Clock;
class TRegAccess;
}

namespace vask::db {
class TStorageAccess;
}

namespace vask::sales {
class TeDostawa;
}

namespace vask::corrections {

class EDokPrzych : public std::runtime_error
{
public:
    explicit EDokPrzych(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

struct TDokPrzychSrodowisko
{
    db::TStorageAccess *Pool = nullptr;   // the record layer on the session
    TRegAccess *Globalne = nullptr;       // Dokumenty\PZDostWewnOddzielnaNumeracja
    const Clock *Zegar = nullptr;         // of the numbering; the system's when null
    std::optional<qint32> UzytkownikID;   // the logged-in user's when not given
    // The open stocktaking's expected quantities; empty: none.
    warehouse::TModIloscOczekiwanaRem ModIloscOczekiwanaRem;
};

// One delivery position as DodajPozDost collects it.
struct TPozDost
{
    qint32 PozTowID = 0, JedZakID = 0, JedSprzID = 0, VATID = 0, MagazynID = 0;
    Currency Ilosc, CenaZak, CenaSprz;
    QString EAN;
    qint32 DodID = 0;
    Currency IloscSprz;
    QDateTime DataWaznosci;
    Currency ZakupNetto, IloscPoK, IloscPoKSprz;
};

class TdmDokPrzychEngine : public purchases::TdmDokPrzych
{
public:
    TdmDokPrzychEngine(const QSqlDatabase &session, TDokPrzychSrodowisko env);
    ~TdmDokPrzychEngine() override;

    void SetSession(const QSqlDatabase &aOraSession);
    QSqlDatabase GetSession() const { return m_db; }

    void Nowy() override;
    void Otworz(qint32 DokID) override;
    // UzytkownikID is not used: the header gets the logged-in user. RazemRabat
    // in złoty, stored in hundredths.
    void UstawNaglowek(qint32 TypDok, qint32 KontrahID, qint32 StanDok, qint32 DotyczyDokID, qint32 DodID,
                       const QString &TypTrans, const QString &NrDokRef, const QString &TransDesc,
                       const QString &NrZamSAP, qint32 UzytkownikID, const QDateTime &Data, Currency RazemRabat,
                       qint32 FormaPlZaDost, const QDateTime &TerminPlZaDost, const QDateTime &DataWystDokZak,
                       const QDateTime &DataWplywuDokZak, const QString &AdresUrl) override;
    void DodajPozDost(qint32 PozTowID, qint32 JedZakID, qint32 JedSprzID, qint32 VATID, qint32 MagazynID,
                      Currency Ilosc, Currency IloscSprz, Currency CenaZak, Currency CenaSprz, const QString &EAN,
                      qint32 DodID, Currency ZakupNetto, const QDateTime &DataWaznosci) override;
    void SetKorekta(qint32 KorektaId, const QString &KorektaNazwa, const QString &KorektaKod) override;
    void NadajNumer() override;
    db::TRecNaglDokPrzych GetNaglowek() const override;
    QList<db::TRecPozDokPrzych> GetPozycje() const override;
    void PrzyjmijDostawe() override;
    void PrzyjmijDostaweZbiorczo() override;
    void CloseQuery() override;

    const QList<TPozDost> &vtPozDost() const { return m_pozDost; }
    qint32 KorektaId() const { return FKorektaId; }

    static void Log(const QString &text);

private:
    void przyjmij();
    void przyjmijZbiorczo();
    void sprawdzDane();
    void zapiszNaglowek();
    void zapiszKorekte();
    void korygujRemanent(qint16 typ, qint32 pozMagId, Currency ilosc);

    QSqlDatabase m_db;
    TDokPrzychSrodowisko m_env;
    std::unique_ptr<sales::TeDostawa, void (*)(sales::TeDostawa *)> m_dok;
    bool m_maNaglowek = false;
    QString m_url;
    QList<TPozDost> m_pozDost;
    qint32 FKorektaId = 0;
    QString FKorektaNazwa, FKorektaKod;
};

} // namespace vask::corrections
