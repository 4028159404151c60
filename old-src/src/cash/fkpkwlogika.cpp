/*
 * Moves a cash document between its header record and the dialog state S, and decides whether the
 * dialog may close. The constructor fills S from the header; Zatwierdz copies S back with
 * PrzepiszDoNaglowka, has the context check the document and may then charge a card through the
 * terminal. Contractor data from the database reaches S by WczytajKontrah, for a picked contractor
 * or for one found from a fleet card, whose details stay in the context's KartaFloty. The free
 * functions at the end hold rules for positions and currency rates.
 */
#include "cash/fkpkwlogika.h"

#include "seams/cash/dmkpkw.h"
#include "cash/dmkpkwengine.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/records/dataczas.h"
#include "db/session/checktime4documents.h"
#include "db/sql/sqlquery.h"

namespace vask::cash {

namespace {

const QString kDokumentyDlg = QStringLiteral("Dokumenty");

// Without a registry the default is returned, so callers need no null test.
bool czytajBool(TRegAccess *r, const QString &s, const QString &n, bool def)
{
    return r ? r->ReadBool(s, n, def) : def;
}

} // namespace

TfKPKWLogika::TfKPKWLogika(TcKPKW &ctx, TeKPKW &doc, bool edycja) : m_ctx(ctx), m_doc(doc)
{
    TKPKWSrodowisko &e = ctx.Srodowisko();
    TRegAccess *g = e.Globalne ? e.Globalne : GlobalRegAccess();
    S.PrzyciskFloty = czytajBool(g, QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), false);
    const bool domyslnieKarta = czytajBool(g, kDokumentyDlg, QStringLiteral("KPDomyslnieKarta"), false);
    S.Edycja = edycja;
    S.NrDok = doc.Rec->NrDok.text();
    S.Data = db::DataToDateTime(doc.Rec->Data).date();
    S.KP = doc.Rec->TypDok == TypDokKP;
    if (S.KP) {
        S.Tytul = QStringLiteral("Dokument KP");
        S.TytulPanelu = QStringLiteral("Pozycje dokumentu KP");
        // The setting ticks the card box in an editable KP only; a viewed one gets its tick from
        // the letter "Z" below.
        S.KartaZaznaczona = edycja && domyslnieKarta;
        S.KartaWidoczna = true;
    } else {
        S.Tytul = QStringLiteral("Dokument KW");
        S.TytulPanelu = QStringLiteral("Pozycje dokumentu KW");
        S.CashBack = czytajBool(g, QStringLiteral("Sprzedaz"), QStringLiteral("CashBack"), false);
        S.KartaWidoczna = false;
    }
    const QString litera = doc.Rec->RodzajTransakcji;
    S.Rodzaj = RodzajLitery(litera);
    // S.CashBack is read for a KW alone, so a letter "C" on a KP, or on a KW with the setting off,
    // is shown as RodzajInkaso.
    if (S.Rodzaj == RodzajCashback && !S.CashBack)
        S.Rodzaj = RodzajInkaso;
    S.ZaplaconoKarta = litera == QLatin1String("Z");
    // Must follow the KP branch, which would otherwise overwrite this tick with the setting.
    if (S.ZaplaconoKarta)
        S.KartaZaznaczona = true;
    // Editing a document with a contractor ID, or with no name yet, reloads the contractor from
    // the database. A viewed document, or one with a typed-in name and ID 0, shows the copy kept
    // in its header.
    if ((doc.Rec->KontrahID != 0 || doc.Rec->KontrahNazwa.isEmpty()) && edycja) {
        S.ZBazy = true;
        S.KontrahID = doc.Rec->KontrahID;
        WczytajKontrah(S.KontrahID);
    } else {
        S.ZBazy = false;
        S.KontrahID = doc.Rec->KontrahID;
        S.Nazwa = doc.Rec->KontrahNazwa.text();
        S.KodPoczt = doc.Rec->KodPoczt.text();
        S.Miejscowosc = doc.Rec->Miejscowosc.text();
        S.UlicaNr = doc.Rec->UlicaNr.text();
        S.NIP = doc.Rec->NIP.text();
        S.REGON = doc.Rec->REGON.text();
        S.Odbiorca = doc.Rec->Odbiorca;
    }
}

QString TfKPKWLogika::LiteraRodzaju(int rodzaj)
{
    // "Z" is not among the letters because it comes from the card tick, not from a choice. Index 3
    // gives "X"; 7 or -1 gives "I".
    static const char *litery[] = {"K", "I", "P", "X", "C"};
    return QString::fromLatin1(rodzaj >= 0 && rodzaj < 5 ? litery[rodzaj] : "I");
}

// Not an exact inverse of LiteraRodzaju: "X" and "Z" both give RodzajNaleznosc, and an empty or
// unknown letter gives RodzajInkaso.
int TfKPKWLogika::RodzajLitery(const QString &litera)
{
    if (litera == QLatin1String("K"))
        return RodzajKaucja;
    if (litera == QLatin1String("P"))
        return RodzajProwizja;
    if (litera == QLatin1String("X") || litera == QLatin1String("Z"))
        return RodzajNaleznosc;
    if (litera == QLatin1String("C"))
        return RodzajCashback;
    return RodzajInkaso;
}

void TfKPKWLogika::PrzepiszDoNaglowka()
{
    db::TRecNaglDokKasa &r = *m_doc.Rec;
    r.KontrahNazwa = S.Nazwa;
    r.KodPoczt = S.KodPoczt;
    r.Miejscowosc = S.Miejscowosc;
    r.UlicaNr = S.UlicaNr;
    r.NIP = S.NIP;
    r.REGON = S.REGON;
    r.Odbiorca = S.Odbiorca;
    // A typed-in contractor is stored with ID 0; together with a non-empty name, this is how the
    // constructor recognises that mode later.
    r.KontrahID = S.ZBazy ? S.KontrahID : 0;
    QString litera = LiteraRodzaju(S.Rodzaj);
    if (!S.KP) {
        // The flag is cleared as well as set, since the header may still carry it from an earlier
        // kind.
        if (litera == QLatin1String("I"))
            r.StanDok |= StanDokWplataUtargu;
        else
            r.StanDok &= ~StanDokWplataUtargu;
    } else if (S.KartaZaznaczona) {
        // The card tick replaces the chosen letter: RodzajProwizja with the tick is stored as "Z",
        // not "P".
        litera = QStringLiteral("Z");
    }
    r.RodzajTransakcji = litera;
}

// S.KontrahID is left to the caller. The fields are emptied first, so an ID of 0, a failed query
// or a missing row leaves a blank block instead of the previous contractor's data. The query does
// not supply Odbiorca, which therefore stays empty.
void TfKPKWLogika::WczytajKontrah(qint32 id)
{
    S.Nazwa.clear();
    S.KodPoczt.clear();
    S.Miejscowosc.clear();
    S.UlicaNr.clear();
    S.NIP.clear();
    S.REGON.clear();
    S.Odbiorca.clear();
    if (id == 0)
        return;
    db::SqlQuery q(m_ctx.Srodowisko().Sesja, QStringLiteral("select nazwa, nip, regon, miejscowosc, kodpoczt, "
                                                            "ulicanumer from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return;
    S.Nazwa = q.text(0);
    S.NIP = q.text(1);
    S.REGON = q.text(2);
    S.Miejscowosc = q.text(3);
    S.KodPoczt = q.text(4);
    S.UlicaNr = q.text(5);
}

void TfKPKWLogika::WybranoKontrah(qint32 id)
{
    // Card data read earlier went with the previous contractor and must not stay with this one.
    m_ctx.WyczyscKarteFloty();
    S.KontrahID = id;
    WczytajKontrah(id);
}

// The time is taken once and a refusal comes before PrzepiszDoNaglowka, so the header is still
// unchanged then.
bool TfKPKWLogika::Potwierdz()
{
    TKPKWSrodowisko &e = m_ctx.Srodowisko();
    const Clock &zegar = e.Zegar ? *e.Zegar : systemClock();
    const QDateTime teraz = zegar.now();
    const bool czasOk = e.CzasDokumentu ? e.CzasDokumentu(teraz)
                                        : CheckTime4Documents(teraz, e.Sesja, e.Globalne ? e.Globalne : GlobalRegAccess());
    if (!czasOk) {
        prompt().message({}, Prompt::Warning, QString(),
                         QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"),
                         Prompt::Ok);
        return false;
    }
    return Zatwierdz();
}

bool TfKPKWLogika::Zatwierdz()
{
    // The check is given the document, not S, so S has to be copied first. The header keeps the
    // new values even when the check fails.
    PrzepiszDoNaglowka();
    if (!m_ctx.SprawdzDokumentKPKW(m_doc))
        return false;
    TKPKWSrodowisko &e = m_ctx.Srodowisko();
    TRegAccess *g = e.Globalne ? e.Globalne : GlobalRegAccess();
    TRegAccess *l = e.Lokalne ? e.Lokalne : LocalRegAccess();
    // The dialog's own default is off: without the setting the card KP is
    // only marked as paid by card.
    const bool przezTerminal = czytajBool(g, kDokumentyDlg, QStringLiteral("KPPrzezTerminal"), false)
                               || czytajBool(l, kDokumentyDlg, QStringLiteral("KPPrzezTerminal"), false);
    // The terminal is used just for a KP marked as paid by card, with the setting on in either
    // registry; any other document is accepted here.
    if (!(S.KartaZaznaczona && S.KP && przezTerminal && m_doc.Rec->RodzajTransakcji == QLatin1String("Z")))
        return true;
    QString blad;
    if (m_ctx.ZaplacKPTerminalem(m_doc, blad))
        return true;
    // An empty or bare "Błąd" text would tell the cashier nothing, so a fuller message takes its
    // place.
    if (blad.isEmpty() || blad == QLatin1String("Błąd"))
        blad = QStringLiteral("Błąd autoryzacji karty przez terminal!");
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
    return false;
}

void TfKPKWLogika::OdczytajKarteFloty()
{
    TKPKWSrodowisko &e = m_ctx.Srodowisko();
    if (!e.OdczytajKarteFloty)
        return;
    std::optional<devices::TOdczytKartyFloty> karta = e.OdczytajKarteFloty();
    // Without a reading, the current contractor and card data stay as they are.
    if (!karta)
        return;
    m_ctx.WyczyscKarteFloty();
    TwKPKW &okno = m_ctx.Okno();
    okno.PokazCzekaj(QStringLiteral("Sprawdzanie karty..."));
    // The number is matched against two code columns and may belong to an auto, bokierowca or
    // kontrahent row. Each branch yields a contractor ID, and the first row returned is used.
    db::SqlQuery q(e.Sesja, QStringLiteral(
        "select a.kontrahid from auto a join kodkreskowy k on k.tableid = 81 and k.recid = a.id "
        "where k.kodkresk = :kod or k.kod_emb = :kod "
        "union all select b.kontrahid from bokierowca b join kodkreskowy k on k.tableid = 80 and k.recid = b.id "
        "where k.kodkresk = :kod or k.kod_emb = :kod "
        "union all select c.id from kontrahent c join kodkreskowy k on k.tableid = 1 and k.recid = c.id "
        "where k.kodkresk = :kod or k.kod_emb = :kod"));
    q.bind(QStringLiteral(":kod"), karta->NumerKarty);
    const bool jest = q.exec() && q.next();
    // The previous contractor goes before the card is judged, so a refused card leaves the block
    // empty.
    WczytajKontrah(0);
    S.KontrahID = 0;
    // Hides the waiting window before the message shows, and zeroes the ID so that the block
    // storing the card data below is skipped.
    const auto odmowa = [&](const QString &tekst) {
        okno.UkryjCzekaj();
        prompt().message({}, Prompt::Critical, QString(), tekst, Prompt::Ok);
        S.KontrahID = 0;
    };
    if (!jest) {
        odmowa(QStringLiteral("Nie znaleziono kontrahenta !"));
    } else {
        S.KontrahID = qint32(q.integer(0));
        TdmKPKWEngine eng(e.Sesja);
        QString blad;
        if (eng.GetKontrahIDC(S.KontrahID) <= 0) {
            odmowa(QStringLiteral("Odczytana karta nie należy do kontrahenta flotowego."));
        } else if (!m_ctx.PolaczZCentrala(blad)) {
            odmowa(QStringLiteral("Brak połączenia z Centralą!"));
        } else if (!S.KP) {
            // The flags tested next are read from KartaFloty, so this call has to come first. A KP
            // skips both tests.
            m_ctx.SprawdzKarteFloty(karta->NumerKarty);
            if (!m_ctx.KartaFloty.Karta_FlotaON)
                odmowa(QStringLiteral("Kontrahent ma wyłączoną lub zablokowaną autoryzację Floty!"));
            else if (m_ctx.KartaFloty.Karta_DokKas != 1)
                odmowa(QStringLiteral("Blokada - Nie można wystawć dokumentu KW na odczytaną kartę !"));
        }
        // Evaluated after the refusals, which zero the ID, so a refused card asks for no
        // authorisation.
        if (!S.KP)
            S.WymaganaAutoryzacja = S.KontrahID > 0;
    }
    if (S.KontrahID > 0) {
        WczytajKontrah(S.KontrahID);
        m_ctx.KartaFloty.NumerKartyFlotowej = karta->NumerKarty;
        m_ctx.KartaFloty.PinKarty = karta->Pin;
        // Has to follow WczytajKontrah, which clears Odbiorca.
        S.Odbiorca = m_ctx.KartaFloty.Karta_Odbiorca;
    }
    // Reached by accepted and refused cards alike, so this local reading does not keep the PIN.
    karta->Pin.fill(QLatin1Char(' '));
    okno.UkryjCzekaj();
}

// More than a read: without Wielowalutowosc it also updates KwotaRazem in the header.
Currency TfKPKWLogika::Razem()
{
    if (m_ctx.Srodowisko().Wielowalutowosc)
        return m_ctx.SumaPozycjiWalutowych();
    m_doc.PrzeliczKwoteRazem();
    return Currency::fromHundredths(m_doc.Rec->KwotaRazem);
}

bool PozycjaKPKWPoprawna(const QString &nazwa, Currency kwota)
{
    return !nazwa.trimmed().isEmpty() && kwota > Currency();
}

int DlugoscNazwyPozycjiKPKW(quint8 rodzajStacji)
{
    return rodzajStacji == 0 ? 20 : 120;
}

// With Aktualny and Zakupu enabled and Zakupu used last, a KW starts with Zakupu but a KP with
// Aktualny, because zakupu is false for a KP.
qint32 PoczatkowyTypKursu(quint8 PrawaKursow, qint32 TypDok, qint32 OstatniTypKursu)
{
    const bool aktualny = PrawaKursow & PrawoKursu::Aktualny;
    const bool uzytkownika = PrawaKursow & PrawoKursu::Uzytkownika;
    // The purchase rate is a KW's choice only.
    const bool zakupu = (PrawaKursow & PrawoKursu::Zakupu) && TypDok == TypDokKW;
    if (OstatniTypKursu == TypKursu::Zakupu && zakupu)
        return TypKursu::Zakupu;
    if (OstatniTypKursu == TypKursu::Uzytkownika && uzytkownika)
        return TypKursu::Uzytkownika;
    if (OstatniTypKursu == TypKursu::Aktualny && aktualny)
        return TypKursu::Aktualny;
    if (aktualny)
        return TypKursu::Aktualny;
    if (zakupu)
        return TypKursu::Zakupu;
    if (uzytkownika)
        return TypKursu::Uzytkownika;
    return 0;
}

Currency KursWalutyDlaDok(qint32 TypDok, Currency KursPrzych, Currency KursRozch)
{
    return TypDok == TypDokKW ? KursRozch : KursPrzych;
}

} // namespace vask::cash
