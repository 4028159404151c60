/*
 * Runs a stock correction from the first position to the printed documents. Positions come from
 * the article chooser, a scanned code or a reader's file, and gather in m_pozycje as pairs of
 * present and wanted quantity. ZatwierdzKorekte checks them and passes on to Zatwierdz, where
 * zapisz locks the articles and writes receipts and issues in one transaction; printing follows
 * only after the commit. m_stan tells which dialog is open and so decides where a scanned code
 * goes. Without a window, messages go to the log and the questions about prices and confirmation
 * are taken as agreed.
 */
#include "warehouse/stockmoves/modkorstmag.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/util/codepages.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odapoztow.h"
#include "db/records/odavat.h"
#include "db/session/checktime4documents.h"
#include "db/session/doclookups.h"
#include "db/session/mainodac.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "fuel/dmkorekty.h"
#include "fuel/zapisdokmag.h"
#include "sales/wartzak.h"
#include "tills/ekasa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QLoggingCategory>

#include <stdexcept>

namespace vask::warehouse {

Q_LOGGING_CATEGORY(lcStockMoves, "vask.warehouse.stockmoves")

const QString TModKorStMag::kZajeteBlokady =
    QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego użytkownika. Proszę chwilę "
                   "poczekać i potwierdzić.");

namespace {

constexpr qint32 kTabelaArtykulow = 2;
constexpr int kOpcjaBlokadaCenySprz = 1024;

[[noreturn]] void bladKorekty(const QString &text)
{
    // The text travels as UTF-8, which Zatwierdz relies on when it turns what() back into a
    // QString.
    throw std::runtime_error(text.toStdString());
}

// Reads one row by its ID; without a row it returns false and leaves the record as the caller had
// it. The column list and the table name are pasted into the SQL, so they must be constants of the
// program, while the ID is bound.
template <class R>
bool czytajWiersz(const QSqlDatabase &db, const db::TableDesc<R> &opis, const QString &tabela, qint32 id, R &rekord)
{
    db::SqlQuery q(db, QStringLiteral("select %1 from %2 where id = :id").arg(opis.selectList(), tabela));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return false;
    opis.readRow(q, rekord);
    return true;
}

} // namespace

// Złoty to whole hundredths, rounded half up: 12.345 gives 1234.5 and so 1235. The product is
// formed in 128 bits, so the multiplication by 100 cannot overflow before the division.
qint32 GroszeZ(Currency zl)
{
    return qint32(RoundHalfUpRatio(__int128(zl.raw()) * 100, Currency::kScale));
}

int TKorPozycje::IndexLp(qint32 Lp) const
{
    for (int i = 0; i < m_poz.size(); ++i)
        if (m_poz.at(i).Rec.Lp == Lp)
            return i;
    return -1;
}

int TKorPozycje::IndexTowaru(qint32 PozTowID) const
{
    for (int i = 0; i < m_poz.size(); ++i)
        if (m_poz.at(i).Rec.PozTowID == PozTowID)
            return i;
    return -1;
}

int TKorPozycje::IleWystapien(qint32 PozTowID) const
{
    int n = 0;
    for (const TKorPoz &p : m_poz)
        n += p.Rec.PozTowID == PozTowID ? 1 : 0;
    return n;
}

// Keeps the list ordered by Lp, which the binary search itself depends on. A new Lp 3 goes between
// 2 and 4; an Lp already present is placed after its equals.
void TKorPozycje::Wstaw(const TKorPoz &p)
{
    auto it = std::upper_bound(m_poz.begin(), m_poz.end(), p.Rec.Lp,
                               [](qint32 lp, const TKorPoz &x) { return lp < x.Rec.Lp; });
    m_poz.insert(it, p);
}

TModKorStMag::TModKorStMag(TKorStMagSrodowisko srodowisko) : m_srodowisko(std::move(srodowisko))
{
    // A valid session from the environment wins, then the main one; with neither, the object holds
    // an invalid database and the first query fails.
    m_db = m_srodowisko.Sesja.isValid() ? m_srodowisko.Sesja
                                        : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
}

TModKorStMag::~TModKorStMag() = default;

void TModKorStMag::Uruchom()
{
    m_pozycje.Wyczysc();
    m_licznikLp = 0;
    TypTransakcjiRozch = QStringLiteral("MN");
    TypTransakcjiPrzych = QStringLiteral("MP");
    RodzajRozch = QStringLiteral("D");
    RodzajPrzych = QStringLiteral("L");
    // m_stan is 1 while no dialog is open, 2 while the article chooser is shown and 3 during the
    // entry of quantity and prices.
    m_stan = 1;
    if (m_srodowisko.PNZerowaCenaZakupu)
        m_pnZerowa = *m_srodowisko.PNZerowaCenaZakupu;
    else if (TRegAccess *g = GlobalRegAccess())
        m_pnZerowa = g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("PNZerowaCenaZakupu"), true);
}

void TModKorStMag::Zamknij()
{
    m_pozycje.Wyczysc();
    // From here on informacja writes to the log, and the methods that need a window return at
    // once.
    m_ui = nullptr;
}

qint32 TModKorStMag::wlascicielBlokad() const
{
    // The shift by kBlokadaStanowiska is part of the owner's number, so locking and unlocking must
    // both take it from here; a lock released under another number would not be found as one's
    // own.
    return (m_srodowisko.TerminalID ? m_srodowisko.TerminalID : WorkstationNumber()) + fuel::kBlokadaStanowiska;
}

void TModKorStMag::informacja(const QString &text, const QString &caption)
{
    if (m_ui)
        m_ui->Informacja(text, caption);
    else
        qCInfo(lcStockMoves).noquote() << caption << text;
}

// Gives the last purchase price CZ and the quantity JSJZ it was paid for. Callers divide by JSJZ,
// so a missing, zero or negative one becomes 1, and an article without a usable history comes out
// with price 0.
void TModKorStMag::cenyZakupu(qint32 PozTowID, Currency &CZ, Currency &JSJZ)
{
    CZ = Currency();
    JSJZ = Currency::fromInt(1);
    try {
        Currency CS, CZJS, Marza;
        sales::TdmWartZak(m_db).GetLastCZCSMarza(PozTowID, CZ, CS, CZJS, JSJZ, Marza);
    } catch (const std::exception &e) {
        // A missing history is no reason to refuse the position.
        qCWarning(lcStockMoves).noquote() << "ostatnia cena zakupu" << PozTowID << e.what();
        // The failed call may have filled some of the results already, so both are set back.
        CZ = Currency();
        JSJZ = Currency::fromInt(1);
    }
    if (JSJZ <= Currency())
        JSJZ = Currency::fromInt(1);
}

// Builds a position from the article's record, its VAT rate, the present stock and the last
// purchase price, without adding it to the list. An unknown article throws; a missing VAT row is
// tolerated and leaves the rate's defaults.
TKorPoz TModKorStMag::NowaPozycja(qint32 PozTowID, Currency MaByc)
{
    db::TRecPozTow t;
    if (!czytajWiersz(m_db, db::TPozTowDAccess::Desc(), QStringLiteral("poztow"), PozTowID, t))
        bladKorekty(QStringLiteral("Brak artykułu o identyfikatorze %1.").arg(PozTowID));
    db::TRecVAT vat;
    czytajWiersz(m_db, db::TVATDAccess::Desc(), QStringLiteral("vat"), t.VATID, vat);
    Currency CZ, JSJZ;
    cenyZakupu(PozTowID, CZ, JSJZ);
    TKorPoz p;
    p.Rec.PozTowID = PozTowID;
    p.Rec.Nazwa = QString(t.Nazwa);
    p.Rec.DecNum = t.DecNum;
    p.Rec.Jest = db::StanMagGlob(m_db, PozTowID);
    p.Rec.MaByc = MaByc;
    // The scale of both amounts cancels out, leaving hundredths for one unit: 25.00 paid for 10
    // units gives 250.
    p.Rec.CenaZakPN = qint32(RoundHalfUpRatio(__int128(CZ.raw()) * 100, JSJZ.raw()));
    p.Rec.CenaSprzPN = t.CenaSprzedazy;
    p.Rec.WlascicielID = t.WlascicielID;
    p.VATSymbol = vat.Symbol;
    p.VATProcent = Currency::fromRatio(__int128(vat.Wartosc) * Currency::kScale, 100); // hundredths of a percent
    p.BlokadaCenySprz = (t.Opcje & kOpcjaBlokadaCenySprz) != 0;
    // Only a receipt has a purchase value: 3 units at 250 hundredths make 7.50. The value depends
    // on MaByc, so DodajPozycje works it out again once the quantity has been typed.
    if (p.Przychod())
        p.ZakupNetto = RoundDecRatio(4, __int128((p.Rec.MaByc - p.Rec.Jest).raw()) * p.Rec.CenaZakPN,
                                     __int128(100) * Currency::kScale);
    return p;
}

// Lets the user change the prices and the purchase value on a copy, which is taken over only on
// OK. False means the dialog was cancelled and the position is unchanged; what that means for the
// position is left to the caller.
bool TModKorStMag::pytanieOCeny(TKorPoz &p, bool wymusCeneSprzedazy)
{
    if (!m_ui)
        return true;
    TKorStMagCenyDane d;
    d.PozTowID = p.Rec.PozTowID;
    d.Nazwa = p.Rec.Nazwa;
    d.DecNum = p.Rec.DecNum;
    d.Ilosc = p.Rec.MaByc - p.Rec.Jest;
    d.CenaZakPN = p.Rec.CenaZakPN;
    d.CenaSprzPN = p.Rec.CenaSprzPN;
    d.ZakupNetto = p.ZakupNetto;
    d.ZerowaCenaZakupu = m_pnZerowa;
    d.WymusCeneSprzedazy = wymusCeneSprzedazy;
    d.EdycjaCenySprzedazy = !p.BlokadaCenySprz;
    if (!m_ui->EdytujCeny(d))
        return false;
    p.Rec.CenaZakPN = d.CenaZakPN;
    p.Rec.CenaSprzPN = d.CenaSprzPN;
    p.ZakupNetto = d.ZakupNetto;
    return true;
}

void TModKorStMag::DodajPozycje(qint32 PozTowID)
{
    if (!m_ui)
        return;
    m_stan = 2;
    bool edytuj = false;
    qint32 wybrany = m_ui->WybierzArtykul(PozTowID, edytuj);
    // The chooser comes back on the last article until it returns 0, so many articles can be
    // entered in one go. m_stan has to follow each step, otherwise a code scanned meanwhile would
    // be sent to the wrong dialog.
    while (wybrany != 0) {
        m_stan = 1;
        const int jest = m_pozycje.IndexTowaru(wybrany);
        if (jest >= 0) {
            // An article already listed is never added twice here; it is edited on request,
            // otherwise the chooser simply opens again.
            if (edytuj) {
                m_ui->ZaznaczPozycje(jest);
                EdytujPozycje(jest);
                m_ui->Odswiez();
                m_ui->ZaznaczPozycje(m_pozycje.IndexTowaru(wybrany));
            }
        } else {
            TKorPoz p = NowaPozycja(wybrany, Currency());
            m_stan = 3;
            Currency maByc = p.Rec.MaByc;
            // A quantity equal to the stock is no correction, so nothing is added.
            if (m_ui->EdytujIlosc(p, maByc) && maByc != p.Rec.Jest) {
                p.Rec.MaByc = maByc;
                bool zostaje = true;
                if (p.Przychod()) {
                    p.ZakupNetto = RoundDecRatio(4, __int128((p.Rec.MaByc - p.Rec.Jest).raw()) * p.Rec.CenaZakPN,
                                                 __int128(100) * Currency::kScale);
                    zostaje = pytanieOCeny(p);
                }
                // Cancelling the prices drops the new position altogether, unlike in
                // EdytujPozycje, where the typed quantity stays.
                if (zostaje) {
                    Dodaj(p);
                    m_ui->Odswiez();
                }
            }
        }
        m_stan = 2;
        wybrany = m_ui->WybierzArtykul(wybrany, edytuj);
    }
    m_stan = 1;
}

void TModKorStMag::EdytujPozycje(int index)
{
    if (!m_ui || index < 0 || index >= m_pozycje.Count())
        return;
    m_stan = 3;
    TKorPoz &p = m_pozycje.At(index);
    Currency maByc = p.Rec.MaByc;
    if (m_ui->EdytujIlosc(p, maByc)) {
        p.Rec.MaByc = maByc;
        if (p.Rec.UstawCeny || p.Przychod())
            pytanieOCeny(p);
    }
    m_stan = 1;
}

void TModKorStMag::UsunPozycje(int index)
{
    if (index >= 0 && index < m_pozycje.Count())
        m_pozycje.Usun(index);
}

void TModKorStMag::WpiszPrzyczyne()
{
    if (!m_ui)
        return;
    QString t = Uwagi;
    if (m_ui->WpiszPrzyczyne(t))
        Uwagi = t.trimmed();
}

bool TModKorStMag::SprawdzNrDecyzji()
{
    if (!NrDecyzji.isEmpty())
        return true;
    informacja(QStringLiteral("Nie podano numeru decyzji/protokołu na podstawie której wykonano korektę!"));
    return false;
}

bool TModKorStMag::BrakCenyZakupu() const
{
    // Issues are passed over, as the purchase price matters only for stock coming in.
    for (int i = 0; i < m_pozycje.Count(); ++i)
        if (m_pozycje.At(i).Przychod() && m_pozycje.At(i).Rec.CenaZakPN == 0)
            return true;
    return false;
}

// True when the code was used. Only codes of articles count, and what happens depends on m_stan:
// with no dialog open the chooser starts on the article, in the open chooser the selection moves
// to it, and during the entry of quantity or prices the code is refused.
bool TModKorStMag::OdczytanoKod(const QString &kod)
{
    if (m_ui && !m_ui->FormaAktywna())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("select tableid, recid from kodkreskowy where kodkresk = :k limit 1"));
    q.bind(QStringLiteral(":k"), kod.left(20)).run();
    if (!q.next() || q.value(QStringLiteral("tableid")).toInt() != kTabelaArtykulow)
        return false;
    const qint32 towar = q.value(QStringLiteral("recid")).toInt();
    if (m_stan == 1) {
        DodajPozycje(towar);
        return true;
    }
    if (m_stan != 2)
        return false;
    if (m_ui)
        m_ui->UstawWybor(towar);
    return true;
}

// Totals are gathered by VAT symbol and rate together, so two symbols with the same percentage
// stay apart. Receipts and issues are rounded differently, which is why they have maps of their
// own.
TSumyKorekty TModKorStMag::PodsumujPozycje() const
{
    struct Przych
    {
        Currency Netto, VAT, BruttoSprz, VATSprz;
    };
    QMap<std::pair<qint16, qint64>, Przych> przych;
    QMap<std::pair<qint16, qint64>, Currency> rozch;
    for (int i = 0; i < m_pozycje.Count(); ++i) {
        const TKorPoz &p = m_pozycje.At(i);
        const auto klucz = std::make_pair(p.VATSymbol, p.VATProcent.raw());
        const __int128 stawka = p.VATProcent.raw();
        if (p.Przychod()) {
            const Currency d = p.Rec.MaByc - p.Rec.Jest;
            Przych &s = przych[klucz];
            s.Netto = s.Netto + p.ZakupNetto;
            // VAT on top of the net value, rounded for each position: 10.00 at 23% gives 2.30. The
            // net value is cut to two decimals first, while the net total keeps its four.
            s.VAT = s.VAT + RoundDecRatio(2, __int128(RoundCurrDec(2, p.ZakupNetto).raw()) * stawka,
                                          __int128(100) * Currency::kScale * Currency::kScale);
            const Currency g = RoundDecRatio(2, __int128(d.raw()) * p.Rec.CenaSprzPN, __int128(100) * Currency::kScale);
            s.BruttoSprz = s.BruttoSprz + g;
            // VAT contained in a gross value, rate / (100 + rate): 123.00 at 23% holds 23.00.
            s.VATSprz = s.VATSprz + RoundDecRatio(2, __int128(g.raw()) * stawka,
                                                  Currency::kScale * (__int128(100) * Currency::kScale + stawka));
        } else if (p.Rozchod()) {
            rozch[klucz] = rozch[klucz] + RoundDecRatio(2, __int128((p.Rec.Jest - p.Rec.MaByc).raw()) * p.Rec.CenaSprzPN,
                                                        __int128(100) * Currency::kScale);
        }
    }
    TSumyKorekty w;
    for (const Przych &s : przych) {
        w.ZakupNetto = w.ZakupNetto + s.Netto;
        w.ZakupVAT = w.ZakupVAT + s.VAT;
        w.SprzPrzychBrutto = w.SprzPrzychBrutto + s.BruttoSprz;
        w.SprzPrzychVAT = w.SprzPrzychVAT + s.VATSprz;
    }
    for (auto it = rozch.cbegin(); it != rozch.cend(); ++it) {
        const __int128 stawka = it.key().second;
        w.SprzRozchBrutto = w.SprzRozchBrutto + it.value();
        // Once from the rate's summed gross value.
        w.SprzRozchVAT = w.SprzRozchVAT + RoundDecRatio(2, __int128(it.value().raw()) * stawka,
                                                        Currency::kScale * (__int128(100) * Currency::kScale + stawka));
    }
    return w;
}

void TModKorStMag::UstawRodzaj(int rodzaj)
{
    const QList<fuel::TRodzajKorekty> &r = fuel::RodzajeKorekty();
    // A number outside the list falls back to the last kind, which is why ZatwierdzKorekte has to
    // refuse a negative one, meaning nothing chosen, before it calls this.
    const int i = rodzaj >= 0 && rodzaj < r.size() ? rodzaj : int(r.size()) - 1;
    RodzajRozch = r.at(i).ZnakRozchodu;
    RodzajPrzych = r.at(i).ZnakPrzychodu;
}

// The checks run from the cheapest to the question put to the user, and the first that fails stops
// the saving with the positions kept. The signs of the chosen kind are set before the question, so
// they remain set even when the answer is no.
bool TModKorStMag::ZatwierdzKorekte(int rodzaj)
{
    if (m_pozycje.IsEmpty()) {
        informacja(QStringLiteral("Nie wprowadzono żadnych pozycji korekty!"));
        return false;
    }
    if (!m_pnZerowa && BrakCenyZakupu()) {
        informacja(QStringLiteral("Cena zakupu nie może być zerowa!"));
        return false;
    }
    if (rodzaj < 0) {
        informacja(QStringLiteral("Nie podano informacji o rodzaju korekty! Proszę zaznaczyć jedno z pól wyboru."));
        return false;
    }
    const QDateTime teraz = (m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock()).now();
    const bool czasOk = m_srodowisko.CzasDokumentow ? m_srodowisko.CzasDokumentow(teraz)
                                                    : CheckTime4Documents(teraz, m_db, GlobalRegAccess());
    if (!czasOk) {
        informacja(QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
        return false;
    }
    if (!SprawdzNrDecyzji())
        return false;
    UstawRodzaj(rodzaj);
    if (m_ui && !m_ui->Pytanie(QStringLiteral("Czy chcesz zatwierdzić wprowadzone korekty?"), QStringLiteral("Pytanie")))
        return false;
    return Zatwierdz(false);
}

void TModKorStMag::OdczytPliku()
{
    if (!m_ui)
        return;
    const QString plik = m_ui->WybierzPlik(QStringLiteral("Źródło danych"));
    if (!plik.isEmpty())
        OdczytPliku(plik);
}

namespace {

// The rejected lines beside the chosen file: written to "~name" first, the
// original kept as "name.bak", then "~name" takes the chosen file's place.
// Each step is a rename, so no step leaves the counted data half written.
bool zapiszOdrzucone(const QString &plik, const QStringList &linie, QString &blad)
{
    const QFileInfo fi(plik);
    // The tilde takes the place of the first character: dane.txt is written as ~ane.txt.
    const QString odrzucone = fi.dir().filePath(QLatin1Char('~') + fi.fileName().mid(1));
    QSaveFile f(odrzucone);
    if (!f.open(QIODevice::WriteOnly)) {
        blad = f.errorString();
        return false;
    }
    for (const QString &l : linie)
        f.write(encodeCodePage(l, CodePage::Windows1250) + "\r\n");
    if (!f.commit()) {
        blad = f.errorString();
        return false;
    }
    const QString kopia = plik + QStringLiteral(".bak");
    // QFile::rename does not overwrite, so an older copy has to go first. For the same reason the
    // chosen file must be moved away before the rejected lines can take its name.
    QFile::remove(kopia);
    if (!QFile::rename(plik, kopia) || !QFile::rename(odrzucone, plik)) {
        blad = QStringLiteral("nie można zamienić pliku %1").arg(plik);
        return false;
    }
    return true;
}

} // namespace

void TModKorStMag::OdczytPliku(const QString &plik)
{
    const TUstawieniaCzytnika u =
        m_srodowisko.UstawieniaCzytnika ? *m_srodowisko.UstawieniaCzytnika : TUstawieniaCzytnika::Wczytaj();
    if (m_ui)
        m_ui->PokazCzekaj(true);
    // The destructor hides the waiting sign and refreshes the list on every way out, early returns
    // and exceptions included.
    struct Czekaj
    {
        IKorStMagUI *ui;
        ~Czekaj()
        {
            if (ui) {
                ui->PokazCzekaj(false);
                ui->Odswiez();
            }
        }
    } czekaj{m_ui};
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        informacja(QStringLiteral("Nie można odnaleźć wskazanego pliku danych!"));
        return;
    }
    const TPlikCzytnika dane = CzytajPlikCzytnika(f.readAll(), u);
    // Closed before the loop because zapiszOdrzucone may rename this very file.
    f.close();
    QStringList odrzucone;
    // The left join leaves typpoztow null when the code belongs to something else or its article
    // is gone, and such a line is rejected below.
    db::SqlQuery kod(m_db, QStringLiteral("select k.tableid, k.recid, t.typpoztow, t.pozmagid from kodkreskowy k "
                                          "left join poztow t on t.id = k.recid and k.tableid = 2 "
                                          "where k.kodkresk = :k order by k.id limit 1"));
    for (const TLiniaPlikuKorekty &l : dane.Linie) {
        kod.bind(QStringLiteral(":k"), l.KodKresk).run();
        const bool znany = kod.next() && kod.value(QStringLiteral("tableid")).toInt() == kTabelaArtykulow
                           && !kod.value(QStringLiteral("typpoztow")).isNull();
        const int typ = znany ? kod.value(QStringLiteral("typpoztow")).toInt() : 0;
        // Articles of kinds 1 and 8 are turned away like unknown codes; the line's original text
        // is kept for the file of rejects.
        if (!znany || typ == 1 || typ == 8) {
            odrzucone << l.Tekst;
            continue;
        }
        const qint32 towar = kod.value(QStringLiteral("recid")).toInt();
        // A null pozmagid reads as 0 too, so both mean an article without a batch. Such a position
        // gets UstawCeny and has its prices asked for even when it is not a receipt.
        const bool bezPartii = kod.value(QStringLiteral("pozmagid")).toInt() == 0;
        if (const int i = m_pozycje.IndexTowaru(towar); i >= 0) {
            m_pozycje.At(i).Rec.MaByc = m_pozycje.At(i).Rec.MaByc + l.Ilosc;
            continue;
        }
        TKorPoz p = NowaPozycja(towar, l.Ilosc);
        p.Rec.UstawCeny = bezPartii;
        p.Rec.CenaZakPN = 0;
        p.ZakupNetto = Currency();
        if (p.Przychod()) {
            Currency CZ, JSJZ;
            cenyZakupu(towar, CZ, JSJZ);
            // The price in the file counts only when the purchase history gives none.
            if (CZ == Currency())
                CZ = l.Cena;
            // Worked out from CZ and JSJZ rather than from the rounded unit price: 10.00 for 3
            // units gives a price of 333, but 30 units are worth 100.00 and not 99.90.
            p.ZakupNetto = RoundDecRatio(4, __int128((p.Rec.MaByc - p.Rec.Jest).raw()) * CZ.raw(),
                                         __int128(JSJZ.raw()) * Currency::kScale);
            if (CZ != Currency() && JSJZ != Currency())
                p.Rec.CenaZakPN = qint32(RoundHalfUpRatio(__int128(CZ.raw()) * 100, JSJZ.raw()));
        }
        if (p.Rec.UstawCeny)
            pytanieOCeny(p); // the position stays whatever the answer
        Dodaj(p);
    }
    if (dane.BlednaLinia > 0 && m_ui
        && m_ui->Pytanie(QStringLiteral("Błąd odczytu zbioru danych! Czy usunąć wprowadzone dane?"),
                         QStringLiteral("Pytanie")))
        m_pozycje.Wyczysc();
    if (!odrzucone.isEmpty()) {
        QString blad;
        if (!zapiszOdrzucone(plik, odrzucone, blad))
            qCWarning(lcStockMoves).noquote() << "plik odrzuconych" << plik << blad;
        informacja(QStringLiteral("Podczas przetwarzania danych część z nich okazała się błędna! Dane te zostały "
                                  "zapisane do pliku o nazwie ")
                   + plik);
    }
    // Done only after the last line, since a later line may still add to an article: with a stock
    // of 7, counts of 7 and then 2 look settled after the first line but end at 9.
    m_pozycje.UsunGdy([](const TKorPoz &p) { return p.Rec.MaByc == p.Rec.Jest; });
}

// Finds the store by going through the rows in ID order. A row of typ 4 sets the result, and the
// search ends once typ 2 and typ 4 have both been met: stores 1 (typ 2), 3 (typ 4) and 5 (typ 4)
// give 3. Without any typ 4 the result is 1.
qint32 TModKorStMag::magazynSklepu()
{
    qint32 wynik = 1;
    bool typ2 = false, typ4 = false;
    db::SqlQuery q(m_db, QStringLiteral("select id, typ from magazyny order by id"));
    q.run();
    while (q.next() && !(typ2 && typ4)) {
        const int typ = q.value(QStringLiteral("typ")).toInt();
        if (typ == 4) {
            wynik = q.value(QStringLiteral("id")).toInt();
            typ4 = true;
        }
        typ2 = typ2 || typ == 2;
    }
    return wynik;
}

void TModKorStMag::zablokujArtykuly(const QList<qint32> &towary)
{
    db::TOraDBManager *m = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    if (!m)
        bladKorekty(QStringLiteral("Brak dostępu do blokad rekordów."));
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    // The callback runs when an article is held by someone else. With a window the message itself
    // makes the pause; without one, the wait of 100 ms keeps the attempts from running in a tight
    // loop.
    fuel::TZapisDokMag::ZablokujTowary(m_db, *m, towary, wlascicielBlokad(), [&] {
        informacja(kZajeteBlokady);
        if (!m_ui)
            zegar.waitMs(100);
    });
}

// Turns any failure of zapisz into a message and keeps the positions, so the user can try again.
// Printing comes after the commit, so a printer's error is only reported and does not undo the
// documents.
bool TModKorStMag::Zatwierdz(bool pricedIssue)
{
    try {
        zapisz(pricedIssue);
    } catch (const std::exception &e) {
        informacja(QString::fromUtf8(e.what()), QStringLiteral("Błąd"));
        return false;
    }
    drukuj(m_wynik);
    m_pozycje.Wyczysc();
    return true;
}

void TModKorStMag::zapisz(bool pricedIssue)
{
    m_magazynSklepu = magazynSklepu();
    QList<qint32> towary;
    // The last index of each article, because its lock must hold until its final position is
    // written: for articles 7, 9, 7 the lock on 7 goes at index 2.
    QHash<qint32, int> ostatnia;
    for (int i = 0; i < m_pozycje.Count(); ++i) {
        const qint32 t = m_pozycje.At(i).Rec.PozTowID;
        if (!towary.contains(t))
            towary << t;
        ostatnia[t] = i;
    }
    const qint32 wlasciciel = wlascicielBlokad();
    db::TOraDBManager *blokady = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    // Throws when there is no lock manager, so the pointer taken above can be used without a check
    // from here on.
    zablokujArtykuly(towary);
    if (m_ui)
        m_ui->PokazCzekaj(true);
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    fuel::TDokMagOpis opis;
    opis.TypTransakcjiRozch = TypTransakcjiRozch;
    opis.TypTransakcjiPrzych = TypTransakcjiPrzych;
    opis.ZnakRozch = RodzajRozch;
    opis.ZnakPrzych = RodzajPrzych;
    opis.NrDecyzji = NrDecyzji;
    opis.OddzialMagazynID = OddzialMagazynID;
    opis.KategoriaID = KorektaID;
    opis.KategoriaNazwa = KorektaNazwa;
    opis.KategoriaKod = KorektaKod;
    opis.Uwagi = Uwagi;
    opis.UzytkownikID = m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID;
    opis.KasaID = m_srodowisko.KasaID ? m_srodowisko.KasaID() : cash::eKasaGetID();
    opis.Teraz = zegar.now();
    const TModIloscOczekiwanaRem rem = ModIloscOczekiwanaRem(m_srodowisko.Remanent);
    const auto zglos = [&](qint32 partia, Currency ilosc) {
        if (!rem)
            return;
        // The open stocktaking follows as it can; the document goes on.
        try {
            rem(partia, 0, ilosc);
        } catch (const std::exception &e) {
            qCWarning(lcStockMoves).noquote() << "remanent, partia" << partia << e.what();
        }
    };
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        fuel::TdmKorekty dm(m_db);
        // The batches are locked inside the transaction and before the document is begun, so the
        // quantities read for the issues below cannot change under it.
        fuel::TZapisDokMag::ZablokujPartie(m_db, dm, towary, zegar);
        const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
        fuel::TZapisDokMag z(m_db, dm, opis);
        z.Rozpocznij(*gen);
        for (int i = 0; i < m_pozycje.Count(); ++i) {
            const TKorPoz &p = m_pozycje.At(i);
            const db::TRecPozTow t = z.Towar(p.Rec.PozTowID);
            const bool zglaszany = t.TypPozTow == 2 || t.TypPozTow == 4;
            if (p.Przychod()) {
                const qint32 relacja = z.WielkoscRelacji(t);
                const Currency d = p.Rec.MaByc - p.Rec.Jest;
                fuel::TLiniaPrzychodu l;
                l.PozTowID = p.Rec.PozTowID;
                l.Ilosc = l.IloscSprz = l.IloscPoK = l.IloscPoKSprz = d;
                // The position's price wins when it is above zero, or even at zero when UstawCeny
                // is set. Otherwise the article's own price is brought down to one unit: 1200 with
                // a relation of 6 gives 200, and CenaZakupuTowaru below multiplies it back to
                // 1200.
                l.CenaJed = (p.Rec.UstawCeny || p.Rec.CenaZakPN > 0) ? Currency::fromInt(p.Rec.CenaZakPN)
                            : relacja > 0 ? t.CenaZakupu.dividedBy(Currency::fromInt(relacja))
                                          : t.CenaZakupu;
                l.CenaSprzed = p.Rec.CenaSprzPN;
                l.ZakupNetto = p.ZakupNetto;
                l.MagazynID = m_magazynSklepu;
                l.UstawCeny = l.UstawPozMag = p.Rec.UstawCeny;
                l.CenaZakupuTowaru = relacja > 0 ? l.CenaJed.multipliedBy(Currency::fromInt(relacja)) : l.CenaJed;
                const db::TRecPozMag b = z.Przychod(l, t);
                if (zglaszany)
                    zglos(b.ID, d);
            } else if (p.Rozchod()) {
                fuel::TLiniaRozchodu l;
                l.PozTowID = p.Rec.PozTowID;
                l.Ilosc = p.Rec.Jest - p.Rec.MaByc;
                l.Partie = dm.GetPozMag(p.Rec.PozTowID, m_magazynSklepu);
                l.Wlasciciela = t.WlascicielID != 0;
                // Only a priced issue carries the position's selling price; otherwise Cena keeps
                // the line's default.
                if (pricedIssue)
                    l.Cena = p.Rec.CenaSprzPN;
                // One issue may draw on several batches, and each is reported to the stocktaking
                // with its own negative quantity.
                for (const fuel::TPobranie &w : z.Rozchod(l, t))
                    if (zglaszany)
                        zglos(w.Partia.ID, Currency() - w.Ilosc);
            }
            // Stands outside both branches, so a position without a difference releases its
            // article as well.
            if (ostatnia.value(p.Rec.PozTowID) == i)
                blokady->UnlockRecord(kTabelaArtykulow, p.Rec.PozTowID, wlasciciel);
        }
        m_wynik = z.Zamknij(*gen);
        tx.commitOrThrow();
    } catch (...) {
        // The guard has rolled back (to its savepoint inside a caller's
        // transaction), the unlocks with it: every own lock goes again.
        fuel::TZapisDokMag::ZwolnijTowary(*blokady, towary, wlasciciel);
        if (m_ui)
            m_ui->PokazCzekaj(false);
        // Passed on so that Zatwierdz shows the text and leaves the positions in place.
        throw;
    }
    if (m_ui)
        m_ui->PokazCzekaj(false);
}

// Prints those documents that were really made, since an ID of 0 means there is none. A failed
// print is reported and the next one is still tried.
void TModKorStMag::drukuj(const fuel::TWynikZapisu &w)
{
    QList<fuel::TWydrukDokumentu> wydruki;
    if (w.PNID)
        wydruki << fuel::TWydrukDokumentu{fuel::kSzablonPN, QStringLiteral("PN"), w.PNID, 0};
    if (w.RNID)
        wydruki << fuel::TWydrukDokumentu{fuel::kSzablonRN, QStringLiteral("RN"), w.RNID, 0};
    if (w.RNWlascicielaID)
        wydruki << fuel::TWydrukDokumentu{fuel::kSzablonRN, QStringLiteral("RN"), w.RNWlascicielaID, 1};
    for (const fuel::TWydrukDokumentu &d : wydruki) {
        QString blad;
        const bool ok = m_srodowisko.Drukuj ? m_srodowisko.Drukuj(d, blad)
                                            : fuel::DrukujDokumentMagazynowy(d, m_db, blad);
        if (!ok)
            informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + blad);
    }
}

} // namespace vask::warehouse
