#pragma once

// The correction engine of issued sales documents: invoices (1), delivery
// notes (3), internal issues (4) and debit notes (38). It loads a document in
// its latest state (the document or its newest correction) into
// vtPozKorekty, works out the value difference of the corrected positions
// and splits it over the document's payment forms, and runs the interactive
// correction: the correction window and the recipient through a view, the
// payment-form dialog for the difference, the payment terminal, then the
// writer.
//
// The engine runs on its session inside the caller's transaction. Refusals
// are message boxes through the prompt and answer false; database failures
// raise db::DbException, misuse EKorektaRozch. Every step is logged to
// "KorDokRozch.log".

#include "corrections/korektynaglowka.h"
#include "corrections/korrozchtypes.h"
#include "db/records/odadokrozch.h"
#include "invoicing/dmkorektarozch.h"
#include "seams/warehouse/dmbarmagazyn.h"

#include <QHash>
#include <QObject>
#include <QPair>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class Clock;
class TRegAccess;
class TTemplatePrinter;
}

namespace vask::db {
class SqlQuery;
struct TRecPozTow;
}

namespace vask::purchases {
class TdmDokPrzych;
}

namespace vask::devices {
class TPaymentConfirmationPrintout;
}

namespace vask::sales {
struct TPozycjaPodliczenia;
}

namespace vask::cash {
class TdmWalutaObca;
class TFEdFormyPlat;
}

namespace vask::corrections {

using invoicing::EKorektaRozch;
using invoicing::TFormaPlKorekty;
using invoicing::TPozKorekty;

// The correction kind of a document kind: 1 -> 10, 3 -> 29, 4 -> 30,
// 38 -> 39; 0 for a kind that has none.
int RodzajKorekty(int TypDok);

// The value difference of the rows in złoty, after less before; each unit
// price after its discount and each value rounded to hundredths, half away
// from zero.
Currency RoznicaWartosci(const QList<TPozKorekty> &pozycje);
// The difference D over the document's forms (their amounts, of the total
// 'razem'): each form but the last its share rounded to hundredths, the last
// the rest. With a total of 0 the last form takes all of D.
QList<TFormaPlKorekty> RozdzielKwote(Currency D, const QList<TFormaPlKorekty> &formy, Currency razem);
// True when every row's IloscPo is 0, and for no rows at all.
bool SkorygowanyDoZera(const QList<TPozKorekty> &pozycje);

// Display texts: "12,50 %" or "12,50 zł/jm" by the discount kind, "12,50 zł",
// "14 dni".
QString TekstRabatuKorekty(Currency wartosc, Currency rodzaj);
QString TekstKwotyKorekty(Currency kwota);
QString TekstTerminuKorekty(qint32 dni);

// What the interactive correction shows; the forms give the program's one,
// tests script it.
class IWidokKorektyRozch
{
public:
    virtual ~IWidokKorektyRozch() = default;
    // "Korekta dokumentu rozchodu" over the rows; true when confirmed.
    virtual bool KorektaPozycji(QList<TPozKorekty> &pozycje, const db::TRecNaglDokRozch &naglowek,
                                TKorRozchTypes typy) = 0;
    // "Odbiorca korekty"; true with the name when confirmed.
    virtual bool OdbiorcaKorekty(QString &odbiorca) = 0;
    virtual void PokazCzekaj() {}
    virtual void UkryjCzekaj() {}
};

struct TKorektaRozchSrodowisko
{
    const Clock *Zegar = nullptr;                 // the system's when null
    std::shared_ptr<IWidokKorektyRozch> Widok;    // none: ShowForm refuses
    QObject *Rodzic = nullptr;                    // of the payment-form dialog
    // The currency records of a receipt and of a payout of currency with the
    // difference; the database record by default.
    std::function<std::unique_ptr<cash::TdmWalutaObca>()> Waluta;

    // The writer's neighbours; each empty one is the program's.
    TRegAccess *Globalne = nullptr;               // FORCOM\Plugged, Siec\StacjaKonf\Bar
    std::optional<qint32> UzytkownikID;           // the logged-in user
    // The stock-return document (kind 19) on the engine's session.
    std::function<std::unique_ptr<purchases::TdmDokPrzych>(const QSqlDatabase &)> DokPrzych;
    warehouse::TBarMagazynFactory BarMagazyn;     // composite goods; none: the null module
    // Loyalty points of the sale taken back after a correction to zero.
    std::function<void(qint32 NrTrans)> PunktyDoZera;
    // The fleet customer's queued limit change, in the correction's transaction.
    std::function<void(const QSqlDatabase &, qint32 KontrahID, Currency Kwota, const QString &Opis)> LimitFloty;
    TTemplatePrinter *DrukarkaSzablonow = nullptr;
    QString DrukarkaDokumentow;                   // empty: the sale printer
};

class TdmKorektaRozchEngine : public invoicing::TdmKorektaRozch
{
public:
    TdmKorektaRozchEngine(int aWlasc, const QSqlDatabase &session, TKorektaRozchSrodowisko env = {});
    ~TdmKorektaRozchEngine() override;

    void SetSession(const QSqlDatabase &aOraSession) override;
    QSqlDatabase GetSession() const override;

    // Loads the document. With ShowForm it runs the interactive correction
    // and answers true when the correction was handed to the writer.
    bool KorygujDok(qint32 DokID, bool ShowForm) override;
    // Writes the correction in one transaction, the caller's when one is
    // open (nothing is committed then), else its own; prints it after with
    // DrukujDokument. A failure is logged, its own transaction rolled back,
    // and raised.
    void ZapiszKorekte(bool DrukujDokument) override;

    // The whole document taken back: every quantity to zero, written as a
    // correction, or as a cancellation that marks the document cancelled.
    // Refusals and a declined question answer false and write nothing.
    bool KorygujDokDoZera(qint32 DokID);
    bool AnulujDok(qint32 DokID);
    // The question, the refund and the write on the loaded document.
    virtual bool WykonajKorekteDoZera();
    void ZerujIlosci();

    // Corrections of header data only: each opens its dialog for the latest
    // state of the document and writes a correction that repeats its
    // positions; true when one was written.
    bool KorektaKontrahenta(qint32 DokID);
    bool KorektaPojazdu(qint32 DokID);
    bool KorektaPrzyczyny(qint32 DokID);
    bool KorektaSplitPayment(qint32 DokID);
    // FKorFpl filled by the caller for the document of gross aKwota and VAT
    // aKwotaVat; it is shown here and freed.
    bool KorektaFormaPL(qint32 DokID, std::unique_ptr<cash::TFEdFormyPlat> FKorFpl, Currency aKwota,
                        Currency aKwotaVat);
    // Their writers on the latest state aDokID: inside the caller's
    // transaction a failure rolls back to their own savepoint, otherwise they
    // commit their own. Failures raise.
    void ZapiszKorektaKontrahenta(qint32 aDokID, const TKorektaKontrahentaDane &dane);
    void ZapiszKorektaPojazdu(qint32 aDokID, const QString &aNrRej, const QString &aPrzyczyna, const QString &AosobaOdb);
    void ZapiszKorektaPrzyczyny(qint32 aDokID, const QString &aPrzyczyna, const QString &AosobaOdb);
    void ZapiszKorektaSplitPayment(qint32 aDokID, const QString &aPrzyczyna, const QString &AosobaOdb,
                                   bool ASplitPayment);
    void ZapiszKorektaFormaPL(qint32 aDokID, const QString &aPrzyczyna, const QString &AosobaOdb, qint32 NaKarteID,
                              qint32 TerminPl, qint32 FormaPlID, Currency NaKarte, Currency Kwota, Currency KwotaVAT);
    // Updates the customer card of k.ID (0 does nothing); answers the ID.
    qint32 ZapiszKontrahenta(const TDaneKontrahentaKor &k);

    // The written correction (IDKor) in template 42, a debit-note correction
    // in 138, with the sales-document print record; a print failure is
    // shown ("Błąd wydruku dokumentu numer <code>").
    void Drukuj();
    // Whether a position of the document draws on a stock batch.
    bool CzyZdjetoZMagazynu(qint32 DokID) const;
    // Whether the row of that corrected position changes its price or discount.
    bool CzyZmianaCeny(qint32 PozID) const;
    // The fuel of a sale line given back: Ilosc in hundredths of a litre
    // (positive when less was sold), Cena in złoty.
    void ZwrocTankowanie(qint32 PozTrSprzID, Currency Ilosc, Currency Cena);
    // The batches of a booked return document aligned with the current sale prices.
    void PrzecenPrzyjetyTowar(qint32 NaglDokPrzychID);
    // The delivery notes behind the corrected invoice corrected at its changed prices.
    void GenerujWZKor();

    // Inside a transaction the positions of a correction go to the database
    // in one statement a batch of rows, and the delivery notes behind an
    // invoice are corrected all together (a few statements for every note,
    // their numbers drawn as a block) wherever nothing of theirs needs the
    // one-by-one writer; false writes one position and one note after
    // another. Both leave the same rows.
    bool ZapisZbiorczy = true;

    Currency ObliczRozniceWartosci() const { return RoznicaWartosci(vtPozKorekty); }
    void RozdzielKwoteNaFormyPl(Currency D);
    bool CzySkorygowanyDoZera() const { return SkorygowanyDoZera(vtPozKorekty); }

    int Wlasciciel() const { return FWlasciciel; }
    // The loaded document's header and its own payment forms.
    const db::TRecNaglDokRozch &Naglowek() const { return m_nagl; }
    const QList<TFormaPlKorekty> &FormyDokumentu() const { return m_formyDok; }
    bool WZGotowka() const { return (m_nagl.StanDokumentu & 0x1000000) != 0; }
    // The payment form's name (FormPlat), empty when there is none.
    QString NazwaFormyPl(qint32 FormaPlID) const;

    devices::TPaymentConfirmationPrintout &PayTermTrData() { return *m_payTerm; }
    cash::TdmWalutaObca &WalutaPrzych() { return *FWalutaPrzych; }
    cash::TdmWalutaObca &WalutaRozch() { return *FWalutaRozch; }

    static void Log(const QString &text);

protected:
    const TKorektaRozchSrodowisko &Srodowisko() const { return m_env; }

private:
    struct TZapis;
    // The statements and modules a write uses again for every position and
    // every delivery note behind an invoice: one set for the engine and the
    // engines it starts, prepared once on the session.
    struct TWspolne;
    TWspolne &wspolne() const;
    db::SqlQuery &zapytanie(const QString &sql) const;
    void zapisz(TZapis &z);
    // The correction's header from the latest state, and a position of it,
    // as the writer stores them (the number, keys and totals come later).
    db::TRecNaglDokRozch naglowekKorekty(const db::TRecNaglDokRozch &Poprzedni, int RodzajKor, const QString &litera,
                                         qint32 Uzytkownik, TRegAccess *greg) const;
    db::TRecPozDokRozch pozycjaKorekty(const TPozKorekty &w, int lp) const;
    // A row of vtPozKorekty from a stored position of the latest state and
    // its goods (PozTransID and DotyczyPozID are the caller's).
    static TPozKorekty wierszKorekty(const db::TRecPozDokRozch &r, const db::TRecPozTow &towar, const QString &miara);
    // The batches sold on the positions 'pozycje' (by their ID): batch and
    // quantity in link order.
    QHash<qint32, QList<QPair<qint32, Currency>>> partieSprzedane(const QList<qint64> &pozycje) const;
    // Whether the row's batches are read for a markdown: its price changes
    // and it has a sale line (an invoice's position from delivery notes has
    // none and drew on no batch).
    static bool przecenaPartii(const TPozKorekty &w);
    void logNaglowka(int RodzajKor) const;
    void logPozycji(const TPozKorekty &w, qint32 id, Currency ilosc) const;
    // The texts of those lines.
    QString tekstNaglowka(int RodzajKor) const;
    QString tekstPozycji(const TPozKorekty &w, qint32 id, Currency ilosc) const;
    void zapiszPozycje(TZapis &z);
    void pozycja(TZapis &z, const TPozKorekty &w, int lp);
    void skutkiPozycji(TZapis &z, const TPozKorekty &w, qint32 id, int lp);
    // What the totals take of a stored position.
    static sales::TPozycjaPodliczenia doPodliczenia(const TPozKorekty &w, const db::TRecPozDokRozch &p);
    // The delivery notes of the corrected invoice, each with its positions
    // of the invoice (invoice position, note position), corrected as a set;
    // false, with nothing written, where one of them needs the one-by-one
    // writer.
    struct TNotaFaktury
    {
        qint32 WZID = 0;
        QList<QPair<qint32, qint32>> Pozycje;
    };
    bool generujWZKorZbiorczo(const QList<TNotaFaktury> &noty);
    // The rows of vtPozKorekty by DotyczyPozID (the first or the last of a
    // position), and the invoice's changed prices onto a note's rows through
    // the last; whether a row changes its price or discount.
    QHash<qint32, const TPozKorekty *> wierszeFaktury(bool ostatni) const;
    static bool zmianaCeny(const TPozKorekty &w);
    void przeniesCeny(const TNotaFaktury &nota, const QHash<qint32, const TPozKorekty *> &wiersze,
                      TdmKorektaRozchEngine &wz) const;
    void zwrotNaMagazyn(TZapis &z, const TPozKorekty &w);
    void przecenPartie(const TZapis &z, const TPozKorekty &w);
    // A header and the positions of a header, in the owner's tables; a
    // missing header raises EKorektaRozch.
    db::TRecNaglDokRozch CzytajNaglowek(qint32 DokID) const;
    QList<db::TRecPozDokRozch> CzytajPozycje(qint32 NaglID) const;
    void Wczytaj(qint32 DokID);
    bool Interaktywnie(qint32 DokID);
    bool FormyPlatnosci();
    // The payment-form dialog over the split of D; false on Cancel or a
    // terminal failure.
    bool OknoFormPlatnosci(Currency D, int znak, int tryb);
    // The currency receipts of the loaded document into FWalutaRozch.
    void WczytajWaluteDokumentu();
    bool FakturaZParagonow() const { return m_nagl.TypDok == 1 && m_nagl.DotyczyTypDok == 12; }
    struct TZmianaNaglowka;
    void ZapiszKorekteNaglowka(qint32 aDokID, const TZmianaNaglowka &zmiana);
    QString numerRej(qint32 DokID) const;

    int FWlasciciel = 0;
    QSqlDatabase m_db;
    TKorektaRozchSrodowisko m_env;
    db::TRecNaglDokRozch m_nagl;
    QList<TFormaPlKorekty> m_formyDok;
    std::unique_ptr<devices::TPaymentConfirmationPrintout> m_payTerm;
    std::unique_ptr<cash::TdmWalutaObca> FWalutaPrzych, FWalutaRozch;
    mutable std::shared_ptr<TWspolne> m_wspolne;
};

// Installs the engine as the invoicing's correction engine, with 'widok' for
// its interactive correction (none: the engine without windows).
void ZainstalujKorekteRozch(std::function<std::shared_ptr<IWidokKorektyRozch>(const QSqlDatabase &)> widok);

} // namespace vask::corrections
