#pragma once

// The points engine of the second generation: the only writer of the card
// ledger VXLPKT2KARTY in the office. Earning rows keep in PUNKTY what is left
// to spend (spent first in first out), each card has one account-state row
// (OPERACJA 7) with its balance, numbers and flags (8 blocked, 32 discount at
// the till). Points are whole numbers.

#include "core/util/currency.h"
#include "db/records/odavxlpkt.h"
#include "db/session/dbmultisession.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::loyalty {

enum TVxlPkt2Operacja : qint32 {
    op2None = 0,
    op2Dodaj = 1,             // earned or added
    op2DodajZKor = 2,         // given back by a correction
    op2DodajZInnejK = 3,      // received from another card
    op2OdejmijNaNagrode = 4,  // spent on an award
    op2OdejmijNaInnaK = 5,    // moved to another card
    op2OdejmijKorekta = 6,    // taken back by a correction or by hand
    opAktStanKonta = 7,       // the account state
    opZdejijPktZMagazynu = 8, // taken off the batches only
    opKorektaCentrala = 9,    // head-office correction, an earning row
};

// spStacja: a stand-alone station; spStacjaPolaczonaZCentrala: a station the
// head office administers (the head office keeps the batches); spCentrala:
// working on the head office's tables (the exchange only).
enum TAP2SposobPracy { spStacja = 0, spStacjaPolaczonaZCentrala = 1, spCentrala = 2 };

enum TTypWielkoscNagr { wnSzt = 0, wnPLN = 1, KuponRabatowy = 2, BonPaliwowy = 3 };

inline constexpr qint32 kFlgZablokowana = 8;
inline constexpr qint32 kFlgRabatNaTT = 32;

struct TRecPunktyOperacja
{
    QString NrKarty;
    qint32 NadanePkt = 0;
    qint32 iloscPkt = 0;
    qint32 vaskNrTrans = 0; // carried, never stored
    qint32 NagrodaPozTowID = 0;
    QString NrDok;
    qint32 TypDok = 0;
    qint32 aPrimaryPktID = 0;
    qint32 StacjaID = 0;
    qint32 UzytkownikID = 0;
    qint32 FlgStatus = 0;
};
TRecPunktyOperacja EmptyTRecPunktyOperacja();

struct TVxlPkt2Info
{
    QString KodKresk;
    QString Kod_EMB;
    qint32 StanKonta = 0;
    bool KartaAktywna = false;
    bool RabatNaTT = false;
};

// One row of the award view, with the texts its columns show.
struct TNagrodaWidok
{
    qint32 VXLPKT2NAGRODYID = 0;
    qint32 NAGRODAPOZTOWID = 0;
    QString Nazwa;
    qint32 WARTOSCPKT = 0;
    qint32 TYPWIELKOSCNAGR = 0;
    Currency WIELKOSCNAGR{};
    QString KODNAGRODY;
    QString TypText;      // "Kupon rabatowy", "Bon paliwowy" or empty
    QString WielkoscText; // "2  [ szt. l. m. ]", "10  [ PLN ]" ...
};

// The program-wide state, read from the global settings on first need and
// again only when forced.
struct TVxlPkt2Stan
{
    bool VeloxPunkty2 = false;
    bool CentAdmin = false; // Sprzedaz\VeloxPunkty2CentAdmin
    TAP2SposobPracy SposobPracy = spStacja;
    bool Tervik = false;
    bool Kolvan = false;
};
// Reads it from 'reg' (writes VeloxPunkty2CentAdmin false when missing) and
// makes it the program's.
TVxlPkt2Stan OdczytajStanVxlPkt2(TRegAccess &reg);
// The program's state: read from GlobalRegAccess() the first time (or with
// 'wymus'); all off without one.
TVxlPkt2Stan StanVxlPkt2(bool wymus = false);
// Sets it as it stands (the start after reading it, tests).
void UstawStanVxlPkt2(const TVxlPkt2Stan &stan);

class TVxlPkt2dm : public TDBMultiSession
{
public:
    explicit TVxlPkt2dm(MultiSessionEnvironment env = {});
    ~TVxlPkt2dm() override;

    TAP2SposobPracy SposobPracy() const { return m_sposobPracy; }
    // Also chooses the sessions PolaczDoDB opens.
    void SetSposobPracy(TAP2SposobPracy sposob);
    bool PolaczDoLocalDB = true;
    bool PolaczDoCentralaDB = false;
    // Borrows the main session as the local one.
    bool LocalZMainOdac = false;
    qint32 StacjaID() const { return m_stacjaID; }

    virtual qint32 PobierzSumePunktow(const QSqlDatabase &session, const QString &karta);
    virtual qint32 PobierzPunktyZRekordu(const QSqlDatabase &session, const QString &karta);
    virtual bool PolaczDoDB();
    virtual bool Punkty_Operacja(TVxlPkt2Operacja Operacja, const QString &NrKarty, qint32 NadanePkt, qint32 iloscPkt,
                                 qint32 vaskNrTrans, qint32 NagrodaPozTowID, const QString &NrDok, qint32 TypDok,
                                 qint32 aPrimaryPktID);
    // Operations 1 to 3 and 7 let database errors through; 4, 5, 6 and 8
    // answer false with nothing of theirs kept.
    bool Punkty_OperacjaEx(TVxlPkt2Operacja Operacja, const TRecPunktyOperacja &Dane);
    virtual qint32 Punkty_StanKonta(const QString &NrKarty);
    // A negative balance reads "Brak połączenia z Centralą !".
    virtual QString Punkty_StanKontaStr(const QString &NrKarty);
    // Never raises: the correction it belongs to goes on.
    virtual bool KorygujPunktyPoKorekcieDokRozchDoZera(qint32 vaskNrTrans);

    // The card's account state on 'session': set to or raised by 'Wartosc'.
    // In a transaction of its own, retried 50 times a second apart on a
    // database error (false after the 51st failure); inside the caller's
    // transaction an error goes to the caller.
    bool ZapiszStanKonta(const QSqlDatabase &session, const QString &NrKarty, bool Ustaw, qint32 Wartosc);
    bool DodajIloscPktDoNaglTR(qint32 NaglTRID, qint32 VxlPunkty);

    bool GetDaneOKarcie(const QString &Kod_Karty, QString &KodKresk, QString &Kod_EMB, qint32 &StanKonta,
                        bool &KartaAktywna);
    bool GetDaneOKarcie2(const QString &Kod_Karty, TVxlPkt2Info &Rec);
    bool SprawdzPrefixyKartNaPunkty(const QString &BarKode, bool SprKodKresk2);

    qint32 DefaultKontrahIDForRW();
    void SetDefaultKontrahIDForRW(qint32 id);
    QString PrefixForCards();

    bool CheckLocalConnected();
    bool CheckCentralaConnected();
    bool MoznaWydacNagrode();

    bool ZapiszNagrode(qint32 &NagrodyID, qint32 PoztowID, bool Aktywna, const QString &KodNagrody,
                       Currency WielkoscNagr, TTypWielkoscNagr TypWielkoscNagr, qint32 WartoscPKT);
    bool C_ZapiszNagrode(qint32 &NagrodyID, qint32 PoztowID, bool Aktywna, const QString &KodNagrody,
                         Currency WielkoscNagr, TTypWielkoscNagr TypWielkoscNagr, qint32 WartoscPKT);
    // The local award view (the head office's in spCentrala).
    QList<TNagrodaWidok> OpenQueryNagrodyView(bool NagrodyAktywne, bool TylkoJesliPozTowJestAktywny);
    bool CzyPoztowJestNagroda(qint32 PoztowID);
    qint32 SzukajNagrodePoKK(const QString &KodKresk);
    bool Tervik_ZapiszAktStanKonta(const QDateTime &DataOp, const QString &NrKarty, const QString &NrKarty2,
                                   const QString &Kod_EMB, qint32 TotalIloscPkt, bool Aktywna);
    qint32 IlePunktowZaNagrode(qint32, qint32) const { return 999999; }

    // The account-state row found by a scanned code: KODKRESK, KODKRESK2 (or
    // its first 12 characters) or KOD_EMB.
    std::optional<db::TRecVxlPkt2Karty> StanKontaPoKodzie(const QSqlDatabase &session, const QString &kod);

protected:
    QDateTime teraz() const;
    void czekaj(quint32 ms) const;

private:
    enum class Zapis { Ustaw, Dodaj, Przelicz };
    bool zapiszStan(const QSqlDatabase &session, const QString &karta, Zapis jak, qint32 wartosc);
    void zapiszStanRaz(const QSqlDatabase &session, const QString &karta, Zapis jak, qint32 wartosc);
    void aktualizujStan(const QString &karta, qint32 d);
    void wstawWiersz(TVxlPkt2Operacja op, const TRecPunktyOperacja &d, qint32 nadane, qint32 punkty);
    void zdejmijZPartii(const QString &karta, qint32 ilosc);
    bool zapiszNagrode(const QSqlDatabase &session, bool lokalna, qint32 &NagrodyID, qint32 PoztowID, bool Aktywna,
                       const QString &KodNagrody, Currency WielkoscNagr, TTypWielkoscNagr Typ, qint32 WartoscPKT);

    MultiSessionEnvironment m_env;
    TAP2SposobPracy m_sposobPracy = spStacja;
    qint32 m_stacjaID = 0;
};

// A connected engine in the program's mode; the caller frees it.
std::unique_ptr<TVxlPkt2dm> UtworzVxlPkt2dm(MultiSessionEnvironment env = {});
bool CzyVxlPunkty2();
bool CzyPunkty2Lokalnie();
// Fewer than 6 minutes since VxlPkt2WersjeAktualizacji\OstLaczenieZCentrala
// (true also when it cannot be read).
bool CzyDaneCentraliAktualne(TRegAccess *reg, const QDateTime &teraz);
bool KorygujPunktyPoKorekcieDoZera(qint32 vaskNrTrans);
// Yes/No under "Punkty lojalnościowe", No preselected.
bool PytaniePunkty(const QString &Tekst);
// Card numbers in these logs show their last 4 characters only.
QString UkryjNrKarty(const QString &nr);
void ZapiszLogVxlPkt2(const QString &Naglowek, const QString &Tekst);
// Several lines under one tag, written at once.
void ZapiszLogVxlPkt2(const QString &Naglowek, const QStringList &Linie);
void ZapiszLogVxlPkt(const QString &Tekst);

} // namespace vask::loyalty
