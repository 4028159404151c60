#pragma once

// The fuel vouchers (VXLBONY). Other modules see a voucher's status read and
// changed; the database form below is the one keeper of the table: it makes
// vouchers with their codes, finds them, attaches them to a till's sale and
// charges it, and makes the award coupons' codes. It works on the caller's
// session and joins its transaction.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::loyalty {

namespace StatusBonu {
inline constexpr qint32 Brak = -2;       // no such voucher, or it could not be read
inline constexpr qint32 Anulowany = -1;
inline constexpr qint32 Zablokowany = 0;
inline constexpr qint32 Aktywny = 1;
inline constexpr qint32 Uzyty = 2;
inline constexpr qint32 UzytyZablokowany = 3;
} // namespace StatusBonu

// Who issued or took a voucher.
namespace AppBonu {
inline constexpr qint32 Terminal = 1;
inline constexpr qint32 Biuro = 2;
} // namespace AppBonu

enum TTypKodu { tkBon = 0, tkKodKresk = 1 };
enum TSzukajBonStatus { sbrBrak = 0, sbrBlad = 1, sbrOK = 2, sbrUzyty = 3, sbrNiewazny = 4 };

struct TSzukajBonResult
{
    TSzukajBonStatus Status = sbrBrak;
    qint32 BonId = 0;
    qint32 BonNumer = 0;
};

struct TGenerujBonResult
{
    QString Res_Kod;
    QString Res_Kresk;
    QString Res_KodStr;
    Currency Res_Kwota{};
    qint32 Res_NumerBonu = 0;
    qint32 Res_BonyID = 0;
    QString OpisTransakcjiTankomtu;
    QString NazwaNagrody;
    QDateTime Data_Od;
    QDateTime Data_Do;
};

// The award module's part in a discount coupon: its prefix setting (empty:
// "99") and the store of the coupon row, true when it was written.
struct TKuponNagrody
{
    QString Prefiks;
    std::function<bool(const QString &Kod, Currency Kwota, qint32 RecID, qint32 TableID)> Zapisz;
};

class TdmVxlBony
{
public:
    virtual ~TdmVxlBony() = default;
    virtual qint32 GetStatusBonu(qint32 BonID) = 0;
    // False when the voucher is not there; database errors raise.
    virtual bool ZmienStatusBonu(qint32 BonID, qint32 Status) = 0;
};

// Over the table on 'session'. A change is written inside the caller's open
// transaction and never commits it, so a rolled-back document leaves the
// voucher as it was. A UserID of -1 marks a module that must not touch the
// vouchers: it only searches. 'reg' the global settings (none: the
// program's, else the defaults); 'clock' none: the system's.
class TdmVxlBonyDB : public TdmVxlBony
{
public:
    explicit TdmVxlBonyDB(QSqlDatabase session, const Clock *clock = nullptr, TRegAccess *reg = nullptr);
    ~TdmVxlBonyDB() override;
    TdmVxlBonyDB(const TdmVxlBonyDB &) = delete;
    TdmVxlBonyDB &operator=(const TdmVxlBonyDB &) = delete;

    qint32 GetStatusBonu(qint32 BonID) override;
    bool ZmienStatusBonu(qint32 BonID, qint32 Status) override;

    TSzukajBonResult SzukajBon(TTypKodu Typ, const QString &KodLubKK, bool TylkoAktywneBony);
    // Claims the voucher for this application and tag: written, then read
    // back under a row lock that no other till waits for.
    TSzukajBonResult DodajBonDoTransakcji(TTypKodu Typ, const QString &KodBonuLubKK, qint32 IDBony,
                                          Currency &WartoscDodanegoBonu);
    bool ZwolnijbonyZTransakcji();
    bool ZaznaczZeBonJestUzytyIZablokowany();
    bool PrzypiszBonDoTranSprzedazy(qint32 aVaskNrTrans, Currency KwotaWplaconaBON, Currency KwotaTransakcji,
                                    qint32 TrId, qint32 NrDystrybutora);
    // Raises on a database error; the caller settles its transaction.
    TGenerujBonResult GenerujBonPaliwowyTT(Currency Kwota);
    QString GenerujKuponRabatowyDlaNagrody(const TKuponNagrody &Nagroda, const QString &NrKarty, Currency Kwota,
                                           qint32 RecID, qint32 TableID);
    static QString PodzielKodNaCzesci(const QString &aKod);

    void SetSession(QSqlDatabase session) { m_db = std::move(session); }
    QSqlDatabase Session() const { return m_db; }
    // One line of the voucher log; the code shows its last 4 characters only.
    void BonLog(qint32 BonId, const QString &aMsg, const QString &NrBonu) const;

    qint32 UserID() const { return m_userID; }
    void SetUserID(qint32 v) { m_userID = v; }
    qint32 StanowiskoID() const { return m_stanowiskoID; }
    void SetStanowiskoID(qint32 v) { m_stanowiskoID = v; }
    qint32 NazwaApp() const { return m_nazwaApp; }
    void SetNazwaApp(qint32 v);
    qint32 TagID() const { return m_tagID; }
    void SetTagID(qint32 v);
    QString NrWlasciciela() const { return m_nrWlasciciela; }
    void SetNrWlasciciela(const QString &v) { m_nrWlasciciela = v; }
    qint32 OkresWaznosciDni() const { return m_okresWaznosciDni; }
    void SetOkresWaznosciDni(qint32 v) { m_okresWaznosciDni = v; }
    // The days a search looks back beyond the month before.
    qint32 OkrezWaznosciDni() const { return m_okrezWaznosciDni; }
    Currency Wpr_KwotaBonow() const { return m_kwotaBonow; }
    QString Wpr_Listabonow();

private:
    bool zablokowany() const { return m_userID == -1; }
    QDateTime teraz() const;
    void przeliczWrzucone();

    QSqlDatabase m_db;
    const Clock *m_clock;
    qint32 m_userID = 0;
    qint32 m_stanowiskoID = 0;
    qint32 m_nazwaApp = 0;
    qint32 m_tagID = 0;
    QString m_nrWlasciciela;
    qint32 m_okresWaznosciDni = 7;
    qint32 m_okrezWaznosciDni = 7;
    Currency m_kwotaBonow{};
    QString m_listaBonow;
};

} // namespace vask::loyalty
