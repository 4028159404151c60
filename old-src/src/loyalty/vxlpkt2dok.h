#pragma once

// The award issue of the second generation: the points of a card exchanged
// for goods from the shelf, fuel from a fuelling or a discount coupon. The
// goods go out on an internal issue (kind 4, state flag 4096, which the
// take-back after a correction recognises) unless the award is a coupon or a
// fuel voucher or the station issues without documents; the points, the
// document, the points of its till transaction and the issue record are
// committed together or not at all. Steps and failures go to "BOZapDok.log".

#include "core/util/currency.h"
#include "db/session/dbmultisession.h"
#include "loyalty/vxlpkt2.h"
#include "sales/dmzaptrbo.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class Clock;
class TTemplatePrinter;
} // namespace vask

namespace vask::loyalty {

using sales::EBODokRozch;

inline constexpr quint16 kWydrukWydaniaNagrody = 127;
inline constexpr qint32 kStanWydanieNagrody = 4096;

// What the module takes from outside; empty members give the program's own.
struct TVxlPkt2DokSrodowisko
{
    // The points engine's sessions and clock (stamps, the waits between
    // coupon codes).
    MultiSessionEnvironment Sesje;
    // Makes the points engine (empty: UtworzVxlPkt2dm).
    std::function<std::unique_ptr<TVxlPkt2dm>(MultiSessionEnvironment)> UtworzSilnik;
    // The fuelling writer and the sales-document engines it and the module make.
    sales::TZapTrBOSrodowisko ZapTrBO;
    // The logged-in user of the issue record (empty: UzytkownikDesc).
    std::function<qint32()> Uzytkownik;
    // The award issue printout (null: the program's template printer; with
    // none nothing is printed) and its printer (empty: the report printer).
    TTemplatePrinter *Drukarka = nullptr;
    QString NazwaDrukarki;
};

class TVxlPkt2Dok
{
public:
    explicit TVxlPkt2Dok(TVxlPkt2DokSrodowisko srodowisko = {});
    ~TVxlPkt2Dok();
    TVxlPkt2Dok(const TVxlPkt2Dok &) = delete;
    TVxlPkt2Dok &operator=(const TVxlPkt2Dok &) = delete;

    TVxlPkt2dm &APkt2() const { return *m_pkt2; }
    QSqlDatabase OraSession() const { return m_session; }
    void SetOraSession(const QSqlDatabase &session) { m_session = session; }

    // The sales document written, 1 when the issue needed none; 1 is also a
    // real document's key, so ask ZapisanyDokument for what was written.
    qint32 ZapisanyDokID = 0;
    qint32 ZapisanaNagrodaDokID = 0;
    // The sales document of the last issue; empty when it went without one
    // or failed.
    std::optional<qint32> ZapisanyDokument() const;
    // A coupon stored by the next issue without a document, inside its
    // transaction: a code taken meanwhile rolls the whole issue back. The
    // request is used up by that issue; its key is ZapisanyKuponID.
    void KuponDoWydania(const QString &aKod, Currency aKwota);
    qint32 ZapisanyKuponID = 0;
    bool WrukujWydanieNagrody = true;
    bool SupportForComON() const { return m_forcom; }

    // An award from the shelf: CenaPkt the points of one unit, WartoscPkt the
    // points taken off the card. True when both the document (or 1) and the
    // issue record were written; any failure rolls the whole issue back and
    // raises EBODokRozch with its message.
    bool WydanieNagrody(qint32 NagrodaPozTowID, TTypWielkoscNagr TypWielkosciNagr, Currency IloscSZT, qint32 CenaPkt,
                        qint32 WartoscPkt, const QString &KartaKodKresk, const QString &OdbierajaceNagrode);
    // Fuel of the waiting fuelling TankID (dispenser IDDisp, hose IdWaz) as
    // an award, always on a sales document; IloscSZT in litres.
    bool WydanieNagrodyTank(qint32 TankID, qint32 IDDisp, qint32 IdWaz, qint32 NagrodaPozTowID, Currency IloscSZT,
                            qint32 CenaPkt, qint32 WartoscPkt, const QString &KartaKodKresk,
                            const QString &OdbierajaceNagrode);
    // The issue record on the module's session, under a savepoint of the
    // caller's transaction; its key, 0 when it could not be written.
    qint32 ZapiszDokWydaniaNagrody(const QString &Odbiorca, const QString &NrKarty, qint32 Punkty, qint32 Ilosc,
                                   const QString &NazwaNagrody, qint32 NagrodaID);

    // Prefix (3 characters), the card's last 5 characters and the last 6
    // digits of the Unix time: 14 characters. A code that is taken is built
    // again 100 ms later, 6 codes in all; when all six are taken it raises
    // EBODokRozch rather than hand out a code that is in use.
    QString GenerujKodKuponuRabatowego(const QString &NrKarty);
    // Stores a coupon of that code and amount (amount left = amount) and
    // returns its key; a code that is taken meanwhile raises EBODokRozch and
    // leaves the caller's transaction usable.
    qint32 GenerujKuponRabatowy(const QString &aKod, Currency aKwota, qint32 RecID, qint32 TableID);

private:
    void bezDokumentu(qint32 NagrodaPozTowID, Currency IloscSZT, qint32 CenaPkt, qint32 WartoscPkt,
                      const QString &Karta, const QString &Odbiorca);
    void naDokumencie(qint32 TankID, qint32 IDDisp, qint32 IdWaz, qint32 NagrodaPozTowID, Currency IloscSZT,
                      qint32 CenaPkt, qint32 WartoscPkt, const QString &Karta, const QString &Odbiorca);
    void polaczLokalnie();
    QString nazwaTowaru(qint32 PozTowID);
    qint32 cenaSprzedazy(qint32 PozTowID);
    qint32 magazynZbiornika(qint32 IDDisp, qint32 IdWaz);
    void odejmijPunkty(const TRecPunktyOperacja &d);
    void zapiszRekord(const QString &Odbiorca, const QString &Karta, qint32 CenaPkt, qint32 Ilosc,
                      const QString &Nazwa, qint32 NagrodaID);
    void drukuj();
    // Logs the failure as "<class> - <message>" and raises EBODokRozch with it.
    [[noreturn]] void blad(const std::exception &e);
    void log(const QString &text) const;
    QDateTime teraz() const;
    const Clock &zegar() const;
    qint32 uzytkownik() const;

    TVxlPkt2DokSrodowisko m_srodowisko;
    std::unique_ptr<TVxlPkt2dm> m_pkt2;
    std::unique_ptr<sales::TdmZapTrBO> m_zapTrBO;
    QSqlDatabase m_session;
    QString m_prefiks;
    bool m_forcom = false;
    bool m_bezDokumentu = false;
    std::optional<std::pair<QString, Currency>> m_kupon;
};

// The issue record's printout, template 127 "DokwydNagrody" (built in,
// a copy in the template folder wins). The data record handed to the print.
struct TWydrukWydaniaNagrody
{
    qint32 VxlPktWydanieID = 0;
    QSqlDatabase Sesja; // invalid: the program's main session
    const Clock *Zegar = nullptr;
};
void RejestrujWydrukWydaniaNagrody();

} // namespace vask::loyalty
