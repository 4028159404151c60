/*
 * Turns an item record into the fields and widget states of the item card, and the edited fields
 * back into a record. SetData fills Pola and m_widok and keeps the record in m_rec; Pokaz follows
 * it and adds the pylon position and the extra pages. The change handlers edit Pola and announce
 * it through OnZmiana, then Zatwierdz checks the fields, merges them into m_rec with GetData and
 * has the module check the result. Barcodes are changed in the database while the card is open,
 * but notes, groups and packaging links have their own store methods that take the item's id.
 */
#include "goods/card/kartapoztow.h"

#include "core/settings/stationvars.h"
#include "core/log/debugut.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/card/sets/komplety.h"
#include "goods/dictionaries/stawkivat.h"
#include "goods/poztowslownik.h"

#include <QtGlobal>

namespace vask::goods {

namespace {

// Item kinds. TypPozTow is compared with them by equality, so a record has one kind and not a
// combination.
constexpr int kPaliwo = 1, kArtykul = 2, kPPN = 4, kUsluga = 8, kKomplet = 16, kOpakowanie = 32, kSurowiec = 64,
              kZlozony = 128;
// Option bits the card owns; the others keep what was read.
constexpr qint32 kBityKarty = 1 | 2 | 4 | 8 | 16 | 64 | 256 | 2048 | 4096;

const QString kSekcja = QStringLiteral("dlgEdPozTow");

// Failures the card goes on after.
void logKarty(const QString &text)
{
    WriteLogDays(QStringLiteral("KartaPozTow.log"), text, 30);
}

QString tekstCzyUsunac()
{
    return TekstKarty(QStringLiteral("sPTETxtCzyChceszUsunacKodWiodacy"), QStringLiteral("Czy chcesz usunać kod wiodący ?"));
}

} // namespace

// Works without a language manager too: the caller's default text is then returned as it is.
QString TekstKarty(const QString &key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(kSekcja, key, def);
    return def;
}

// Whatever cannot be read keeps the default of TUstawieniaKarty. Without a registry only the user
// and the document access date are filled, and vars may be null.
TUstawieniaKarty CzytajUstawieniaKarty(const TStationVars *vars)
{
    TUstawieniaKarty u;
    u.UzytkownikID = UzytkownikDesc().ID;
    if (vars && vars->OgraniczenieDostepuDoDokumentow)
        u.DostepDoDokumentowOdDaty = vars->DostepDoDokumentowOdDaty;
    TRegAccess *g = GlobalRegAccess();
    if (!g)
        return u;
    u.Premiowane = g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("Premiowane"), false);
    u.VeloxPunkty2ObliczanieWgMnoznik =
        g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2ObliczanieWgMnoznik"), false);
    u.Opakowania = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania"), false);
    u.OpakowaniaJednorazowe = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("OpakowaniaJednorazowe"), false);
    // Both switches must be on before the card shows the price lock.
    u.CentralaCennik = g->ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), false)
        && g->ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Cennik"), false);
    u.Myjnia = g->ReadBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), false);
    u.DomyslnaWartoscBonu = Currency::fromInt(g->ReadInteger(QStringLiteral("Myjnia"), QStringLiteral("domyslnaWartoscBonu"), 10));
    u.KopiujNazwaSkrDoNazwa = g->ReadBool(QStringLiteral("AdmPozTow"), QStringLiteral("KopiujNazwaSkrDoNazwa"), false);
    return u;
}

// RozchTyp is a position in this list and OtworzRozchody passes on the number beside the text, so
// position 2 ("FV") asks for document type 1. Reordering the list changes what a position selects.
const QList<QPair<QString, qint32>> &TypyRozchodow()
{
    static const QList<QPair<QString, qint32>> typy{
        {QStringLiteral("Wszystkie"), 0}, {QStringLiteral("Paragon"), 12}, {QStringLiteral("FV"), 1},
        {QStringLiteral("FV Korekta"), 10}, {QStringLiteral("WZ"), 3}, {QStringLiteral("WZ Korekta"), 29},
        {QStringLiteral("RW"), 4}};
    return typy;
}

// The order is part of the stored data: the record holds position + 1, with 0 for no unit.
// "Kilogram" at position 1 is saved as 2, so new units can only go at the end.
const QStringList &JednostkiPrzelicznika()
{
    static const QStringList j{QStringLiteral("Litr"), QStringLiteral("Kilogram"), QStringLiteral("Szt. w opakowaniu"),
                               QStringLiteral("Metr"), QStringLiteral("Metr2"), QStringLiteral("Metr3"),
                               QStringLiteral("100gr")};
    return j;
}

// An unknown kind gives an empty text, which leaves the card's heading with nothing after the
// colon.
QString TekstTypuPozTow(int typ)
{
    switch (typ) {
    case kPaliwo: return QStringLiteral("Paliwo");
    case kArtykul: return QStringLiteral("Artykuł");
    case kPPN: return QStringLiteral("PPN");
    case kUsluga: return QStringLiteral("Usługa");
    case kKomplet: return QStringLiteral("Komplet");
    case kOpakowanie: return QStringLiteral("Opakowanie");
    case kSurowiec: return QStringLiteral("Surowiec");
    case kZlozony: return QStringLiteral("Towar Złożony");
    default: return QString();
    }
}

// Registers the card as the module's editor once its own fields are set. The destructor calls the
// module again, so the module has to outlive the card.
TKartaPozTow::TKartaPozTow(QSqlDatabase session, TModulPozTow &modul, const TUstawieniaKarty &ustawienia,
                           const Clock &clock)
    : m_db(session), m_modul(modul), m_ust(ustawienia), m_clock(clock), m_dm(session)
{
    m_dm.DostepDoDokumentowOdDaty = m_ust.DostepDoDokumentowOdDaty;
    // Creating the card: the history periods (not before the access limit),
    // the pages of the other libraries.
    const QDate dzis = m_clock.now().date();
    // Thirty days back, unless the access limit is later. On 31 March the period starts on 1
    // March; with a limit of 15 March it starts on 15 March.
    QDate od = dzis.addDays(-30);
    if (m_dm.DostepDoDokumentowOdDaty && m_dm.DostepDoDokumentowOdDaty->date() > od)
        od = m_dm.DostepDoDokumentowOdDaty->date();
    if (m_dm.DostepDoDokumentowOdDaty)
        m_minData = m_dm.DostepDoDokumentowOdDaty->date();
    PrzychOd = RozchOd = od;
    PrzychDo = RozchDo = dzis;
    // The factory may be empty, and the page pointer then stays unset. That is why Pokaz, GetData
    // and Anuluj test the pointer before they use it.
    if (const FabrykaStronyKarty &f = goods::StronaKompletu())
        m_stronaKompletu = f(m_db);
    if (const FabrykaStronyKarty &f = goods::StronaTowaruZlozonego())
        m_stronaZlozonego = f(m_db);
    m_modul.SetEditor(this);
}

TKartaPozTow::~TKartaPozTow()
{
    // Another card may have registered itself in the meantime; clearing the editor without this
    // test would detach that one.
    if (m_modul.Editor() == this)
        m_modul.SetEditor(nullptr);
}

// The common notification point of the handlers. OnZmiana may be unset, and then changes pass
// without notice.
void TKartaPozTow::zmiana()
{
    if (OnZmiana)
        OnZmiana();
}

void TKartaPozTow::blad(const QString &text) const
{
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

// Only an explicit Yes counts as agreement; any other result of the prompt is taken as a refusal.
bool TKartaPozTow::pytanie(const QString &text, const QString &caption) const
{
    return prompt().message(nullptr, Prompt::Question, caption, text, Prompt::Yes | Prompt::No)
        == Prompt::Yes;
}

// Searches the rates loaded by SetData. An unknown id gives 0, which matches none of the symbols
// that Zatwierdz accepts.
int TKartaPozTow::symbolVAT(qint32 vatId) const
{
    for (const TVatPozycja &v : m_vat)
        if (v.ID == vatId)
            return v.Symbol;
    return 0;
}

// The first rate with the symbol wins. 0 means that there is none, and GetData tests for it before
// it replaces the chosen rate.
qint32 TKartaPozTow::vatOSymbolu(int symbol) const
{
    for (const TVatPozycja &v : m_vat)
        if (v.Symbol == symbol)
            return v.ID;
    return 0;
}

QString TKartaPozTow::NazwaJednostki(qint32 id) const
{
    for (const TSlownikPozycja &j : m_jedZak)
        if (j.ID == id)
            return j.Nazwa;
    return {};
}

QString TKartaPozTow::NazwaDzialu() const
{
    // The cast lets this getter stay const although quDzial is called on a non-const module. The
    // name is asked for by the current DzialID, so it follows UstawDzial without a copy in Pola.
    return const_cast<TdmEdPozTow &>(m_dm).quDzial(Pola.DzialID);
}

QString TKartaPozTow::NazwaGrupy() const
{
    return const_cast<TdmEdPozTow &>(m_dm).quGrupy(Pola.GrupaID);
}

// Builds everything in the locals p and w and assigns them to Pola and m_widok near the end. Later
// steps override earlier ones (16 corrects 2, 15 corrects 12), so the order of the numbered steps
// matters.
void TKartaPozTow::SetData(const db::TRecPozTow &rec, bool aNowy, bool aCanEdit)
{
    m_rec = rec;
    m_nowy = aNowy;
    m_canEdit = aCanEdit;
    m_zakonczone = false;
    m_przychActive = m_rozchActive = false;
    // 0 stands for an item that has no id yet, the same convention as in the calls to RecIdKodow.
    m_modul.EdytowanaPozTowID = aNowy ? 0 : rec.ID;
    const int typ = rec.TypPozTow;
    const bool edycja = MoznaEdytowac();
    const quint8 rodzaj = m_modul.Ustawienia().RodzajStacji;
    TWidokKarty w;
    TPolaKarty p;

    // 1
    w.TylkoZamknij = !aCanEdit && !aNowy;
    w.JedSprzEnabled = aNowy;
    w.ListaAsoVisible = aNowy;
    // 2
    p.NazwaSkr = rec.NazwaSkr.text();
    p.Nazwa = rec.Nazwa.text();
    p.Indeks = rec.IndTow.text();
    p.SWW = rec.SWW.text();
    p.KodWiodacy = rec.KodKresk.text();
    p.KodEksportu = rec.Kod.text();
    p.Komunikat = rec.Komunikat;
    // The record holds the amount times 10000, so 50000 is shown as 5. GetData multiplies it back.
    p.MaksRabat = rec.MaksRabatKwota.dividedBy(Currency::fromInt(10000));
    p.SplitPayment = rec.SplitPayment == 1;
    // 3
    w.DoladowanieEnabled = typ == kUsluga && m_modul.DoladowaniaTelPrzezTerminal;
    w.LicznikiEnabled = typ == kPaliwo;
    w.BlokadaCenyVisible = m_ust.CentralaCennik;
    p.BlokadaCeny = (rec.Opcje & 1024) != 0;
    p.OdwrotneObciazenie = (rec.Opcje & 4096) != 0;
    // 4
    if (typ == kArtykul || typ == kPPN || typ == kUsluga) {
        // GetData saves DecNum only where this flag is set and writes 0 otherwise.
        w.PrecyzjaVisible = true;
        p.DecNum = rec.DecNum > 0 ? rec.DecNum : 0;
        // The precision of an existing item is open only while CzyNaMag denies it. For a new item
        // the short circuit skips that call.
        w.PrecyzjaEnabled = aNowy || !m_dm.CzyNaMag(rec.ID);
    }
    // 5
    m_jedSprz = m_dm.quJedSprz();
    m_jedZak = m_dm.quJedZak();
    p.JedSprzID = rec.JednSprzedID;
    // A new item without a unit gets the one named SZTUKA, whatever its case or surrounding
    // blanks, or else the first in the list. With an empty list the unit stays 0. An existing item
    // is not given a default.
    if (aNowy && p.JedSprzID == 0) {
        for (const TSlownikPozycja &j : std::as_const(m_jedSprz))
            if (j.Nazwa.trimmed().compare(QLatin1String("SZTUKA"), Qt::CaseInsensitive) == 0) {
                p.JedSprzID = j.ID;
                break;
            }
        if (p.JedSprzID == 0 && !m_jedSprz.isEmpty())
            p.JedSprzID = m_jedSprz.first().ID;
    }
    // The list depends on the sales unit, so it is read only after the default above has been
    // settled.
    m_zaleznosci = m_dm.quZaleznosc(p.JedSprzID);
    p.ZalID = rec.RelJedZJedSpID;
    // A record without a purchase unit is treated as bought in its sales unit.
    p.JedZakID = rec.JednZakupuID != 0 ? rec.JednZakupuID : p.JedSprzID;
    // 6
    m_vat = m_dm.quVAT();
    p.VATID = rec.VATID;
    // A missing rate is filled by symbol: 128 for packaging, which Zatwierdz requires of that
    // kind, and 1 for the rest. If no rate has the symbol, the id stays 0.
    if (p.VATID == 0)
        p.VATID = vatOSymbolu(typ == kOpakowanie ? 128 : 1);
    // 8
    p.DzialID = rec.DzialId;
    p.GrupaID = rec.GrupaId;
    p.GrWgWlasciciela = rec.GrWgWlasciciela;
    // 9, 10
    w.Naglowek = QStringLiteral("Typ pozycji towarowej") + QStringLiteral(" : ") + TekstTypuPozTow(typ);
    if (rec.CentralaID > 0)
        w.CID = QStringLiteral("CID: ") + QString::number(rec.CentralaID);
    w.IDTekst = QStringLiteral("ID: ") + QString::number(rec.ID);
    // 11
    w.KonwerterVisible = typ == kArtykul || typ == kPPN;
    // 12
    m_pozMag = m_dm.quPozMag(rec.ID);
    // Fuel is shown with two decimals whatever its DecNum says. For the other kinds a negative
    // precision counts as 0.
    w.StanDecimals = typ == kPaliwo ? 2 : (rec.DecNum > 0 ? rec.DecNum : 0);
    p.StanMin = rec.StanMin;
    p.StanMax = rec.StanMax;
    {
        // An item without an id has no stock to ask for and shows 0.
        const Currency stan = rec.ID > 0 ? db::StanMagGlob(m_db, rec.ID) : Currency();
        p.StanAkt = IloscDoPokazania(stan, typ);
    }
    p.Zamowiono = rec.IloscZamowiona;
    // The markup is kept in hundredths of a per cent.
    p.Marza = Currency::fromHundredths(rec.Marza);
    // The base price travels in the record's Obrot field. ObrotZCenyBazowej in GetData converts it
    // back, so the two functions have to stay inverse.
    p.CenaBazowa = CenaBazowaZObrotu(rec.Obrot);
    // 13
    w.StronaPrzychodyVisible = typ != kUsluga && typ != kZlozony;
    w.StronaStanyVisible = typ != kSurowiec;
    w.StronaRozchodyVisible = typ != kSurowiec;
    w.StronaZlozonyVisible = typ == kZlozony;
    w.StronaZlozonyEnabled = typ == kZlozony && edycja;
    // 14
    w.WinietaVisible = m_ust.Myjnia;
    // 15
    w.StronaKompletyVisible = typ == kKomplet;
    w.StronaKompletyEnabled = typ == kKomplet && edycja;
    // For a set the stock comes from the sets module and replaces the value worked out in step 12.
    // A negative result is shown as 0 with the field disabled.
    if (typ == kKomplet) {
        goods::TdataModuleKomplety komplety(m_db, m_modul.Ustawienia().TerminalID);
        const Currency stan = komplety.GetStanMag(rec.ID);
        if (stan < Currency()) {
            p.StanAkt = Currency();
            w.StanAktEnabled = false;
        } else {
            p.StanAkt = stan;
        }
    }
    // 16
    if (rodzaj == 0) {
        w.ZaleznoscEnabled = false;
        w.EdytujKodVisible = false;
        w.IndeksEnabled = false;
    } else {
        // Overrides step 2, where a new item had the list switched on: only station kind 0 offers
        // it.
        w.ListaAsoVisible = false;
    }
    w.UsunKodWiodacyVisible = rodzaj != 0;
    // 17
    p.PodTyp = TPodTyp::Brak;
    // The subtype is kept as read, because Zatwierdz compares the choice with it. Pola.PodTyp
    // cannot serve for that, since it stays Brak for kinds whose subtype is not taken over below.
    m_podTypOdczyt = rec.SubTypPozTow;
    w.PrasaEnabled = typ == kArtykul;
    if (w.PrasaEnabled && (rec.SubTypPozTow & 2))
        p.PodTyp = TPodTyp::Prasa;
    w.TowarNPEnabled = typ == kUsluga || typ == kArtykul || typ == kOpakowanie;
    if (w.TowarNPEnabled) {
        p.IloscDniWaznosci = rec.IloscDniWaznosci;
        // Tested after the Prasa bit and therefore stronger: an article whose record holds 6, with
        // both bits set, is shown as TowarNP.
        if (rec.SubTypPozTow & 4)
            p.PodTyp = TPodTyp::TowarNP;
    }
    // Packaging may show TowarNP, but its subtype is not open to change here.
    w.PodTypEnabled = (typ == kUsluga || typ == kArtykul) && edycja;
    w.DniEnabled = p.PodTyp == TPodTyp::Prasa;
    // 18
    p.UTAID = rec.UTA_PozTowID;
    p.UTANazwa = m_dm.squUTAPozTow(rec.UTA_PozTowID);
    p.DKVID = rec.DKV_PozTowID;
    p.DKVNazwa = m_dm.squUTAPozTow(rec.DKV_PozTowID);
    // 19
    p.IndeksSpot = rec.IndeksSpot;
    // Turns the stored 1 to 7 into list positions 0 to 6. A stored 0 becomes -1, no choice, and an
    // 8 gives position 7, past the end, which the next step also turns into -1.
    p.PrzelCenyTyp = rec.PrzeliczCenyTypJedn - 1;
    if (p.PrzelCenyTyp >= JednostkiPrzelicznika().size())
        p.PrzelCenyTyp = -1;
    p.PrzelCenyIlosc = rec.PrzeliczCenyIloscWopak;
    // 20
    w.MnoznikVisible = m_ust.VeloxPunkty2ObliczanieWgMnoznik;
    p.MnoznikPKT = rec.MnoznikPKT;
    // 21
    p.Cecha1 = rec.Cecha1;
    p.Cecha1Nazwa = m_dm.NazwaCechy(rec.Cecha1);
    p.Cecha2 = rec.Cecha2;
    p.Cecha2Nazwa = m_dm.NazwaCechy(rec.Cecha2);
    p.NaWage = rec.NaWage == 1;
    p.DoKuchni = rec.DoKuchni == 1;
    p.OtwartaCena = rec.OtwartaCena == 1;
    w.OtwartaCenaVisible = typ == kUsluga || typ == kArtykul || typ == kPPN;
    p.BonWartosc = rec.BonWartosc;
    p.Uwagi = rec.ID > 0 ? m_dm.Uwagi(rec.ID) : QString();
    p.Premiowany = rec.Premiowany == 1;
    // 22
    w.PremiowaneVisible = m_ust.Premiowane;
    // 23
    w.OpakowanieVisible = m_ust.Opakowania && (typ == kArtykul || typ == kPPN);
    if (!w.OpakowanieVisible)
        w.WysokoscMniejsza = 20;
    // 24
    w.JednorazoweRowVisible = m_ust.OpakowaniaJednorazowe && (typ == kArtykul || typ == kUsluga || typ == kZlozony);
    w.OpcjaJednorazoweVisible = m_ust.OpakowaniaJednorazowe;
    w.OpcjaJednorazoweEnabled = typ == kArtykul || typ == kUsluga;
    p.Jednorazowe = (rec.Opcje & 2048) != 0;
    if (rec.ID > 0) {
        // The remainder test isolates option bit 2048 in SQL: 2049 % 4096 is 2049 and matches,
        // while 4097 % 4096 is 1 and does not. coalesce makes a null option word count as no
        // options.
        db::SqlQuery q(m_db, QStringLiteral(
            "select d.komponentid, t.nazwa, t.typpoztow, coalesce(t.opcje, 0) % 4096 >= 2048 as jednorazowe from defpoztow d "
            "join poztow t on t.id = d.komponentid where d.poztowid = :id order by d.id"));
        q.bind(QStringLiteral(":id"), rec.ID);
        q.run();
        // Rows come in id order and the first of each sort is kept. The packaging shown is thus
        // the link that zapiszLinkOpakowania will later find and replace.
        while (q.next()) {
            if (q.integer(QStringLiteral("typpoztow")) == kOpakowanie && p.OpakowanieId == 0) {
                p.OpakowanieId = qint32(q.integer(QStringLiteral("komponentid")));
                p.OpakowanieNazwa = q.text(QStringLiteral("nazwa"));
            } else if (q.value(QStringLiteral("jednorazowe")).toBool() && p.JednorazoweId == 0) {
                p.JednorazoweId = qint32(q.integer(QStringLiteral("komponentid")));
                p.JednorazoweNazwa = q.text(QStringLiteral("nazwa"));
            }
        }
    }
    // 25
    w.GTUEnabled = edycja;
    // A new item starts with no group ticked. For an existing one only a stored 1 counts as
    // ticked.
    if (!aNowy && rec.ID > 0) {
        TGTU gtu(m_db);
        gtu.PozTowID = rec.ID;
        gtu.ReadGTU();
        for (int i = 0; i < LiczbaGrupGTU; ++i)
            p.GTU[size_t(i)] = gtu.GTU[size_t(i)] == 1;
    }
    // 26
    m_opcje = rec.Opcje;
    // The fields hold single bits, while m_opcje keeps the whole word. GetData needs it to carry
    // over the bits outside kBityKarty, such as 1024, which the card only shows.
    p.Pelnoletnosc = rec.Opcje & 1;
    p.Ulubione = rec.Opcje & 2;
    p.WymuszonyWybor = rec.Opcje & 4;
    p.Grafika = rec.Opcje & 8;
    p.Konwertowany = rec.Opcje & 16;
    p.Doladowanie = rec.Opcje & 64;
    p.Liczniki = rec.Opcje & 256;
    // 27
    w.NazwaFocus = aNowy && edycja;

    // Creating the card, step 7: the name takes what the column holds, at
    // most the record's 255 characters.
    {
        qint32 dl = -1;
        try {
            dl = m_dm.GetDataLength(QStringLiteral("PozTow"), QStringLiteral("Nazwa"));
        } catch (const db::DbException &e) {
            // Not knowing the width only keeps the name at the shorter 59.
            dl = -1;
            logKarty(QStringLiteral("Szerokość kolumny PozTow.Nazwa nieznana: ") + e.error().message);
        }
        // The long limit needs a column wider than 300: 400 allows 255 characters, exactly 300
        // still 59, and so does the -1 of a failed lookup.
        w.NazwaMaxLength = dl > 300 ? 255 : 59;
    }
    w.Caption = TekstKarty(QStringLiteral("sPTETxtEdycjaKartoteki"), QStringLiteral("Edycja kartoteki: ")) + p.Nazwa;
    // Assigned before RefreshBarCode, which already notifies; a listener called from there has to
    // find the new fields and not those of the previous item.
    Pola = p;
    m_widok = w;
    // 7
    RefreshBarCode();
    zmiana();
}

// Has to run after SetData: it works from m_rec, and czytajPylon writes into Pola and m_widok,
// which SetData replaces as a whole.
void TKartaPozTow::Pokaz()
{
    czytajPylon();
    const bool tylkoOdczyt = !MoznaEdytowac();
    if (m_stronaKompletu && m_rec.TypPozTow == kKomplet)
        m_stronaKompletu->Pokaz(m_rec, tylkoOdczyt);
    if (m_stronaZlozonego && m_rec.TypPozTow == kZlozony)
        m_stronaZlozonego->Pokaz(m_rec, tylkoOdczyt);
    zmiana();
}

// A registry set in m_dserv has precedence. Otherwise one is created on first use and kept for
// reading and saving alike. The result can be null, so both callers test it.
TRegAccess *TKartaPozTow::dserv()
{
    if (m_dserv)
        return m_dserv;
    if (!m_dservOwned)
        m_dservOwned = CreateLocalReg(QStringLiteral("DSERV"));
    return m_dservOwned.get();
}

void TKartaPozTow::czytajPylon()
{
    // Reset before any early return or exception, so that the field stays disabled and zapiszPylon
    // has no stale position to release.
    m_pozPylTmp = 0;
    m_widok.PylonEnabled = false;
    if (m_rec.TypPozTow != kPaliwo)
        return;
    try {
        TRegAccess *reg = dserv();
        if (!reg || !reg->KeyExists(QStringLiteral("Pylon")))
            return;
        // The last matching position wins.
        for (int i = 1; i <= 9; ++i)
            if (reg->ReadInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_%1").arg(i), 0) == m_rec.ID && m_rec.ID > 0)
                m_pozPylTmp = i;
        // Enabled even when no position holds the item, so that one can be given to it; the field
        // is then empty.
        m_widok.PylonEnabled = true;
        Pola.Pylon = m_pozPylTmp > 0 ? QString::number(m_pozPylTmp) : QString();
    } catch (const std::exception &e) {
        // The pylon never stops the card: the field just stays disabled.
        logKarty(QStringLiteral("Pozycja pylonu nie odczytana: ") + QString::fromUtf8(e.what()));
    }
}

void TKartaPozTow::zapiszPylon()
{
    try {
        TRegAccess *reg = dserv();
        if (!reg || !reg->KeyExists(QStringLiteral("Pylon")))
            return;
        const QString pole = Pola.Pylon.trimmed();
        // Only the first character counts, so "3" and "35" both mean position 3. An empty field
        // gives a null character, which is outside the range below.
        const QChar c = pole.isEmpty() ? QChar() : pole.at(0);
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            const int poz = c.digitValue();
            reg->WriteInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_%1").arg(poz), m_rec.ID);
            // Moving from position 2 to 5 writes the id to Poz_5 and then -1 to Poz_2. With an
            // unchanged position this step must be skipped, or it would wipe the entry just
            // written.
            if (poz != m_pozPylTmp && m_pozPylTmp != 0)
                reg->WriteInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_%1").arg(m_pozPylTmp), -1);
        } else if (m_pozPylTmp != 0 && pole == QLatin1String("0")) {
            // Only "0" gives the position up. An empty field or other text leaves the stored
            // position as it is.
            reg->WriteInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_%1").arg(m_pozPylTmp), -1);
        }
    } catch (const std::exception &e) {
        // The item itself is saved; only the pylon position is lost, as when reading.
        logKarty(QStringLiteral("Pozycja pylonu nie zapisana: ") + QString::fromUtf8(e.what()));
    }
}

void TKartaPozTow::RefreshBarCode()
{
    // The codes of a new item are kept under the id that RecIdKodow gives for 0. Adding, editing
    // and cancelling use the same argument and so reach the same rows.
    m_kody = m_dm.quKodKresk(m_modul.RecIdKodow(m_nowy ? 0 : m_rec.ID));
    zmiana();
}

void TKartaPozTow::odswiezZaleznosci()
{
    m_zaleznosci = m_dm.quZaleznosc(Pola.JedSprzID);
}

void TKartaPozTow::ZmianaNazwy(const QString &nazwa)
{
    // Cut to the length that GetData stores, so the caption does not show characters that saving
    // would drop.
    Pola.Nazwa = nazwa.left(255);
    m_widok.Caption = TekstKarty(QStringLiteral("sPTETxtEdycjaKartoteki"), QStringLiteral("Edycja kartoteki: ")) + Pola.Nazwa;
    zmiana();
}

void TKartaPozTow::ZmianaNazwySkr(const QString &nazwa)
{
    Pola.NazwaSkr = nazwa;
    // With copying on, each change of the short name overwrites the full name, including one typed
    // by hand. Nothing is copied the other way.
    if (m_ust.KopiujNazwaSkrDoNazwa)
        ZmianaNazwy(nazwa);
    zmiana();
}

// The dependencies are those of one sales unit, so a new unit reloads them, drops the chosen one
// and sets the purchase unit back to the sales unit. JedSprzID has to be set first, because
// odswiezZaleznosci reads it.
void TKartaPozTow::ZmianaJedSprz(qint32 id)
{
    Pola.JedSprzID = id;
    odswiezZaleznosci();
    Pola.ZalID = 0;
    Pola.JedZakID = id;
    zmiana();
}

// The purchase unit comes from the chosen dependency. With id 0, or an id missing from the list,
// it falls back to the sales unit.
void TKartaPozTow::ZmianaZaleznosci(qint32 id)
{
    Pola.ZalID = id;
    Pola.JedZakID = Pola.JedSprzID;
    for (const TSlownikPozycja &z : std::as_const(m_zaleznosci))
        if (z.ID == id && id != 0)
            Pola.JedZakID = z.JedZakID;
    zmiana();
}

void TKartaPozTow::ZmianaPodTypu(TPodTyp podTyp)
{
    Pola.PodTyp = podTyp;
    // The number of days is open only for Prasa. Its value stays in Pola when the subtype changes,
    // so switching back shows it again.
    m_widok.DniEnabled = podTyp == TPodTyp::Prasa;
    zmiana();
}

void TKartaPozTow::UstawDzial(qint32 dzialId)
{
    // The group is dropped only when the department really changes; choosing the same one again
    // keeps it. UstawGrupe sets both together and needs no such test.
    if (dzialId != Pola.DzialID) {
        Pola.DzialID = dzialId;
        Pola.GrupaID = 0;
    }
    zmiana();
}

void TKartaPozTow::UstawGrupe(qint32 dzialId, qint32 grupaId)
{
    Pola.DzialID = dzialId;
    Pola.GrupaID = grupaId;
    zmiana();
}

// The abbreviation must match exactly. An unknown one clears the sales unit and, through
// ZmianaJedSprz, the dependency and the purchase unit as well.
void TKartaPozTow::WybierzJednostkeSprzedazy(const QString &skrot)
{
    for (const TSlownikPozycja &j : std::as_const(m_jedSprz))
        if (j.NazwaSkr == skrot) {
            ZmianaJedSprz(j.ID);
            return;
        }
    ZmianaJedSprz(0);
}

QString TKartaPozTow::JednSprzedSkr()
{
    for (const TSlownikPozycja &j : std::as_const(m_jedSprz))
        if (j.ID == Pola.JedSprzID)
            return j.NazwaSkr;
    return {};
}

// ---- barcodes ------------------------------------------------------------

bool TKartaPozTow::wprowadzKod(QString &kod, qint32 &ilosc)
{
    // Stays true unless the dialog reports otherwise. When this method returns false, because the
    // dialog is missing or cancelled or a check refused the code, the callers store nothing.
    bool valid = true;
    if (!Dialogi.PodajKodKreskowy || !Dialogi.PodajKodKreskowy(kod, ilosc, valid))
        return false;
    // A malformed code is questioned and not refused, and only while checking is switched on: the
    // user may still keep it.
    if (m_modul.SprawdzajKodEAN && !valid) {
        const QString text = TekstKarty(QStringLiteral("sPTETxtEANNiepoprawny"),
                                        QStringLiteral("Wpisany kod EAN: %s  nie jest poprawny. Czy zapisać ten kod ?"))
                                 .replace(QLatin1String("%s"), kod);
        if (!pytanie(text))
            return false;
    }
    // Station kind 0 has one more condition, which the user cannot override here: the module must
    // accept the code against its list.
    if (m_modul.Ustawienia().RodzajStacji == 0 && !m_modul.SprawdzKodNaLiscieAso(kod))
        return false;
    return true;
}

void TKartaPozTow::DodajKod()
{
    QString kod;
    qint32 ilosc = 1;
    if (!wprowadzKod(kod, ilosc))
        return;
    // Goes to the module at once and does not wait for the card to be confirmed; the refresh then
    // reads the list again.
    m_modul.DodajKodKreskowy(m_nowy ? 0 : m_rec.ID, kod, ilosc);
    RefreshBarCode();
}

void TKartaPozTow::EdytujKod(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_kody.size())
        return;
    // A copy of the row as it was before the dialog, which edits kod and ilosc. The comparisons
    // below need the old values.
    const TKodKreskPozycja row = m_kody.at(wiersz);
    QString kod = row.KodKresk;
    qint32 ilosc = row.Ilosc;
    if (!wprowadzKod(kod, ilosc))
        return;
    if (kod == row.KodKresk && ilosc == row.Ilosc)
        return;
    // An unchanged code is not looked up, since it would find its own row and be refused as a
    // duplicate when only the quantity was edited. The search covers the whole table, not just
    // this item's codes.
    if (kod != row.KodKresk) {
        db::SqlQuery q(m_db, QStringLiteral("select 1 from kodkreskowy where kodkresk = :k limit 1"));
        q.bind(QStringLiteral(":k"), kod);
        q.run();
        if (q.next()) {
            blad(TekstKarty(QStringLiteral("sPTETxtEANZdublowany"),
                            QStringLiteral("Podany kod kreskowy już istnieje w systemie! Nie można go ponownie przypisać.")));
            return;
        }
    }
    // The owner is written again with the code, using the same table number 2 and record id by
    // which Anuluj finds the codes of a new item.
    db::SqlQuery u(m_db, QStringLiteral("update kodkreskowy set tableid = 2, recid = :r, kodkresk = :k, ilosc = :i, "
                                        "dodid = 0 where id = :id"));
    u.bind(QStringLiteral(":r"), m_modul.RecIdKodow(m_nowy ? 0 : m_rec.ID))
        .bind(QStringLiteral(":k"), kod)
        .bind(QStringLiteral(":i"), ilosc)
        .bind(QStringLiteral(":id"), row.ID);
    u.run();
    RefreshBarCode();
}

// The row is deleted at once and without a question, and Anuluj does not restore it. The leading
// code in Pola is left alone even if it was this one.
void TKartaPozTow::UsunKod(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_kody.size())
        return;
    db::SqlQuery d(m_db, QStringLiteral("delete from kodkreskowy where id = :id"));
    d.bind(QStringLiteral(":id"), m_kody.at(wiersz).ID);
    d.run();
    RefreshBarCode();
}

void TKartaPozTow::UstawKodWiodacyZWiersza(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_kody.size())
        return;
    const QString kod = m_kody.at(wiersz).KodKresk;
    if (kod == Pola.KodWiodacy)
        return;
    // Where there is no leading code to replace, or the item is new, the change stays on the card
    // until it is saved and needs neither a question nor a decision number.
    if (Pola.KodWiodacy.isEmpty() || m_nowy) {
        Pola.KodWiodacy = kod;
        zmiana();
        return;
    }
    if (!pytanie(QStringLiteral("Czy chcesz zmienić kod wiodący ?")))
        return;
    QString nrDecyzji;
    // Station kind 0 needs a decision number before the code is replaced; a missing or cancelled
    // dialog stops the change.
    if (m_modul.Ustawienia().RodzajStacji == 0
        && (!Dialogi.PodajNrDecyzji || !Dialogi.PodajNrDecyzji(&nrDecyzji)))
        return;
    // The module works on a record built from the card as it stands, unsaved edits included. Only
    // the leading code is taken back, in the form the module left in the record.
    db::TRecPozTow rec = GetData();
    m_modul.UstawKodWiodacy(rec, kod, nrDecyzji);
    Pola.KodWiodacy = rec.KodKresk.text();
    zmiana();
}

void TKartaPozTow::UsunKodWiodacy()
{
    if (!pytanie(tekstCzyUsunac()))
        return;
    if (!pytanie(TekstKarty(QStringLiteral("sPTETxtCzyNaPewnoChceszUsunacKodWiodacy"),
                            QStringLiteral("Czy na pewno chcesz usunąć kod wiodący ?"))))
        return;
    // Cleared on the card only; GetData carries the empty code into the record when the card is
    // confirmed.
    Pola.KodWiodacy.clear();
    zmiana();
}

void TKartaPozTow::ListaAsortymentowa()
{
    m_modul.PobierzZListyAso();
    m_widok.NazwaFocus = true;
    zmiana();
}

// ---- packaging -----------------------------------------------------------

void TKartaPozTow::WybierzOpakowanie()
{
    if (!Dialogi.WybierzPozTow)
        return;
    TParametryWybPozTow p;
    p.Artykuly = p.PPN = false;
    p.Opakowania = true;
    p.AllowPozTowStanGlobZero = true;
    qint32 id = 0;
    QString nazwa;
    if (!Dialogi.WybierzPozTow(p, Pola.OpakowanieId, &id, &nazwa))
        return;
    // Only the fields change here. The link row in defpoztow is written by ZapiszOpakowanieId,
    // which takes the item's id.
    Pola.OpakowanieId = id;
    Pola.OpakowanieNazwa = nazwa;
    zmiana();
}

void TKartaPozTow::WybierzJednorazowe()
{
    if (!Dialogi.WybierzPozTow)
        return;
    TParametryWybPozTow p;
    p.Artykuly = p.PPN = false;
    p.Jednorazowe = true;
    p.AllowPozTowStanGlobZero = true;
    qint32 id = 0;
    QString nazwa;
    if (!Dialogi.WybierzPozTow(p, Pola.JednorazoweId, &id, &nazwa))
        return;
    // An item cannot be its own disposable packaging, and such a choice is dropped without a
    // message. The second condition keeps id 0 from matching a new item.
    if (id == m_rec.ID && id != 0)
        return;
    Pola.JednorazoweId = id;
    Pola.JednorazoweNazwa = nazwa;
    // An item that has a disposable packaging is not one itself.
    Pola.Jednorazowe = false;
    zmiana();
}

void TKartaPozTow::UstawOpcjeJednorazowe(bool on)
{
    // The counterpart of WybierzJednorazowe: there choosing a packaging clears the option, here
    // setting the option clears the packaging.
    if (on) {
        Pola.Jednorazowe = true;
        WyczyscJednorazowe();
        zmiana();
        return;
    }
    Pola.Jednorazowe = false;
    // Only an item with an id can already be a component of others, so a new one just loses the
    // option.
    if (m_rec.ID > 0) {
        db::SqlQuery q(m_db, QStringLiteral("select 1 from defpoztow where komponentid = :id limit 1"));
        q.bind(QStringLiteral(":id"), m_rec.ID);
        q.run();
        if (q.next()) {
            const QString text = QStringLiteral("Opakowanie jednorazowe jest przypisane do towarów. Czy chcesz usunąć "
                                                "opakowanie jednorazowe ")
                + Pola.Nazwa
                + QStringLiteral(" ze wszystkich towarów, do których jest przypisane?");
            // No is the default answer, because Yes removes links that belong to other items.
            if (prompt().messageWithDefault(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                                            Prompt::Yes | Prompt::No, Prompt::No)
                == Prompt::Yes) {
                // Deleted and committed straight away, so cancelling the card afterwards does not
                // bring the links back.
                db::Transaction t = db::Transaction::begin(m_db);
                db::SqlQuery d(m_db, QStringLiteral("delete from defpoztow where komponentid = :id"));
                d.bind(QStringLiteral(":id"), m_rec.ID);
                d.run();
                t.commitOrThrow();
            } else {
                // A refusal sets the option again, since the remaining links still use this item
                // as a disposable packaging.
                Pola.Jednorazowe = true;
            }
        }
    }
    zmiana();
}

// ---- history -------------------------------------------------------------

void TKartaPozTow::OtworzPrzychody()
{
    m_przychActive = true;
    // The end is midnight after the last day: PrzychDo of 31 March is passed as 1 April 00:00, so
    // the whole of 31 March is covered.
    m_przych = m_dm.Przychody(m_rec.ID, QDateTime(PrzychOd, QTime(0, 0)), QDateTime(PrzychDo.addDays(1), QTime(0, 0)));
    zmiana();
}

void TKartaPozTow::OtworzRozchody()
{
    m_rozchActive = true;
    // A position outside the list, such as -1 for no selection, falls back to 0, the value of
    // "Wszystkie". Position 4 ("WZ") gives 3.
    const int typ = RozchTyp >= 0 && RozchTyp < TypyRozchodow().size() ? TypyRozchodow().at(RozchTyp).second : 0;
    // Every value other than 1 and 2 sorts by date, newest first.
    const TRozchodySortowanie s = RozchSortowanie == 1 ? TRozchodySortowanie::rsCenaSprzedazyDesc
        : RozchSortowanie == 2                         ? TRozchodySortowanie::rsTypDok
                                                       : TRozchodySortowanie::rsDataDesc;
    m_rozch = m_dm.Rozchody(m_rec.ID, RozchOd, RozchDo, typ, s);
    zmiana();
}

void TKartaPozTow::PokazPrzych(int wiersz)
{
    // The row comes from outside and may be -1 or refer to a longer list loaded before; it is then
    // ignored.
    if (wiersz >= 0 && wiersz < m_przych.size())
        m_dm.PokazPrzych(m_przych.at(wiersz));
}

void TKartaPozTow::PokazRozchod(int wiersz)
{
    if (wiersz >= 0 && wiersz < m_rozch.size())
        m_dm.PokazRozchod(m_rozch.at(wiersz));
}

// ---- confirming and the record --------------------------------------------

bool TKartaPozTow::Zatwierdz()
{
    // 1
    const bool bylaPrasa = m_podTypOdczyt & 2;
    const bool byloNP = m_podTypOdczyt & 4;
    if ((Pola.PodTyp == TPodTyp::Brak && (bylaPrasa || byloNP)) || (Pola.PodTyp == TPodTyp::TowarNP && bylaPrasa)
        || (Pola.PodTyp == TPodTyp::Prasa && byloNP)) {
        if (prompt().message(nullptr, Prompt::Warning, QString(),
                             QStringLiteral("Czy chcesz zmienić podtyp pozycji towarowej ?"),
                             Prompt::Yes | Prompt::No)
            != Prompt::Yes)
            return false;
    }
    // 2
    if (Pola.OdwrotneObciazenie) {
        const int s = symbolVAT(Pola.VATID);
        // Reverse charge goes only with these three symbols. A rate missing from the list has
        // symbol 0 and is refused too.
        if (s != 128 && s != 32 && s != 256) {
            prompt().message(nullptr, Prompt::Warning, QString(),
                             QStringLiteral("Odwrotne obciążenie może być zaznaczone tylko dla stawki VAT nie podlega F i G !!!"),
                             Prompt::Ok);
            return false;
        }
    }
    // 3
    zapiszPylon();
    // 4
    GetData(m_rec);
    // 5
    const int s = symbolVAT(m_rec.VATID);
    // The symbol is taken from the merged record because GetData may have moved a TowarNP item to
    // a rate with symbol 128. The first condition therefore fails only when the list has no such
    // rate.
    if ((Pola.PodTyp == TPodTyp::TowarNP && s != 128) || (m_rec.TypPozTow == kOpakowanie && s != 128))
        return false;
    // 6
    if (!m_modul.SprawdzPozycje(m_rec))
        return false;
    // The check works on m_rec, so the index is read back for the card to show what the record now
    // holds.
    Pola.Indeks = m_rec.IndTow.text();
    zmiana();
    return true;
}

// Builds the record as it would be saved, in a copy, and leaves m_rec alone. The rate is put back
// because the other overload may replace it for TowarNP.
db::TRecPozTow TKartaPozTow::GetData()
{
    db::TRecPozTow rec = m_rec;
    const qint32 vat = Pola.VATID;
    GetData(rec);
    Pola.VATID = vat; // asking for the values changes nothing on the card
    return rec;
}

// Overwrites only the fields the card handles, so r has to arrive with the rest filled in, as
// m_rec or a copy of it. The subtype is settled first because it may change the rate copied
// further down, and the extra pages come last so that their values prevail.
void TKartaPozTow::GetData(db::TRecPozTow &r)
{
    const int typ = r.TypPozTow;
    switch (Pola.PodTyp) {
    case TPodTyp::Prasa:
        r.SubTypPozTow = 2;
        break;
    case TPodTyp::TowarNP:
        r.SubTypPozTow = 4;
        // TowarNP goes with symbol 128, so the rate is switched to the first one that has it. If
        // there is none the rate stays, and Zatwierdz then refuses the card.
        if (symbolVAT(Pola.VATID) != 128)
            if (const qint32 np = vatOSymbolu(128))
                Pola.VATID = np;
        break;
    case TPodTyp::Brak:
        r.SubTypPozTow = 0;
        break;
    }
    // Comes after the switch and prevails over it: with symbol 128 any kind except packaging is
    // saved with subtype 4, even if Prasa or nothing was chosen.
    if (symbolVAT(Pola.VATID) == 128 && typ != kOpakowanie)
        r.SubTypPozTow = 4;
    r.SplitPayment = Pola.SplitPayment ? 1 : 0;
    // Each text at most what its column stores.
    r.Nazwa = Pola.Nazwa.trimmed().left(255);
    // Trimmed before it is cut, so that leading blanks do not use up the width.
    r.IndTow = Pola.Indeks.trimmed().left(25);
    r.NazwaSkr = Pola.NazwaSkr.trimmed().left(30);
    r.KodKresk = Pola.KodWiodacy.trimmed().left(20);
    r.SWW = Pola.SWW.trimmed().left(15);
    r.Kod = Pola.KodEksportu.trimmed().left(20);
    r.JednZakupuID = Pola.JedZakID;
    r.JednSprzedID = Pola.JedSprzID;
    r.RelJedZJedSpID = Pola.ZalID;
    // The inverse of the reading in SetData: 12.5 per cent is stored as 1250.
    r.Marza = qint32(Pola.Marza.toHundredths());
    r.VATID = Pola.VATID;
    r.DzialId = Pola.DzialID;
    r.GrupaId = Pola.GrupaID;
    r.GrWgWlasciciela = Pola.GrWgWlasciciela;
    r.StanMax = Pola.StanMax;
    r.StanMin = Pola.StanMin;
    r.UzytkownikId = m_ust.UzytkownikID;
    r.Obrot = qint32(ObrotZCenyBazowej(Pola.CenaBazowa));
    // Reduced to a flag taken from the record that was read: an owner of 7 is saved as 1, none as
    // 0.
    r.WlascicielID = m_rec.WlascicielID != 0 ? 1 : 0;
    r.Cecha1 = Pola.Cecha1;
    r.Cecha2 = Pola.Cecha2;
    // Held within 0 to 3, so 5 is saved as 3. Kinds that do not show a precision get 0.
    r.DecNum = m_widok.PrecyzjaVisible ? qBound(0, Pola.DecNum, 3) : 0;
    r.Premiowany = Pola.Premiowany ? 1 : 0;
    // A phone top-up is sold at an open price.
    if (Pola.Doladowanie)
        Pola.OtwartaCena = true;
    r.OtwartaCena = Pola.OtwartaCena ? 1 : 0;
    r.NaWage = Pola.NaWage ? 1 : 0;
    r.DoKuchni = Pola.DoKuchni ? 1 : 0;
    r.BonWartosc = Pola.BonWartosc;
    r.Komunikat = Pola.Komunikat.left(250);
    r.IloscDniWaznosci = Pola.IloscDniWaznosci;
    r.UTA_PozTowID = Pola.UTAID;
    r.DKV_PozTowID = Pola.DKVID;
    r.IndeksSpot = Pola.IndeksSpot.left(50);
    r.MnoznikPKT = Pola.MnoznikPKT;
    // The sign is dropped: -2.5 is saved as 2.5.
    r.PrzeliczCenyIloscWopak = Pola.PrzelCenyIlosc < Currency() ? -Pola.PrzelCenyIlosc : Pola.PrzelCenyIlosc;
    // The list position goes back to the stored number: 2 becomes 3, and -1, no choice, becomes 0.
    r.PrzeliczCenyTypJedn = Pola.PrzelCenyTyp >= 0 ? Pola.PrzelCenyTyp + 1 : 0;
    // Kept as the amount × 10000, as the family's programs read it.
    r.MaksRabatKwota = Pola.MaksRabat.multipliedBy(Currency::fromInt(10000));
    // Clears the card's own bits and sets them again from the fields. If 1025 was read and
    // Pelnoletnosc is now off with no other option set, 1024 remains.
    qint32 opcje = m_opcje & ~kBityKarty;
    opcje |= (Pola.Pelnoletnosc ? 1 : 0) | (Pola.Ulubione ? 2 : 0) | (Pola.WymuszonyWybor ? 4 : 0)
        | (Pola.Grafika ? 8 : 0) | (Pola.Konwertowany ? 16 : 0) | (Pola.Doladowanie ? 64 : 0)
        | (Pola.Liczniki ? 256 : 0) | (Pola.Jednorazowe ? 2048 : 0) | (Pola.OdwrotneObciazenie ? 4096 : 0);
    r.Opcje = opcje;
    // The pages of the other libraries write what they own (the set price).
    if (m_stronaKompletu && typ == kKomplet)
        m_stronaKompletu->UzupelnijRekord(r);
    if (m_stronaZlozonego && typ == kZlozony)
        m_stronaZlozonego->UzupelnijRekord(r);
}

void TKartaPozTow::Anuluj()
{
    // Only a new item without an id has codes that belong to no item yet. The codes of an existing
    // item are left as they are.
    if (m_nowy && m_rec.ID == 0) {
        db::Transaction t = db::Transaction::begin(m_db);
        db::SqlQuery d(m_db, QStringLiteral("delete from kodkreskowy where tableid = 2 and recid = :r"));
        d.bind(QStringLiteral(":r"), m_modul.RecIdKodow(0));
        d.run();
        t.commitOrThrow();
    }
    // Keeps the pages from being finished twice when the card is cancelled again; SetData resets
    // the flag for the next item.
    if (!m_zakonczone) {
        m_zakonczone = true;
        if (m_stronaKompletu)
            m_stronaKompletu->Zakoncz();
        if (m_stronaZlozonego)
            m_stronaZlozonego->Zakoncz();
    }
}

// ---- stores after the save --------------------------------------------------

bool TKartaPozTow::ZapiszUwagi(qint32 ID, const QString &Uwagi)
{
    const QString memo = Uwagi.trimmed().left(400);
    // Unlike the stores that raise exceptions, this one collects errors from exec and commit and
    // returns false after showing the message.
    db::Transaction t(m_db);
    db::SqlQuery u(m_db, QStringLiteral("update dodpoztow set memo = :m where id = :id"));
    u.bind(QStringLiteral(":m"), memo).bind(QStringLiteral(":id"), ID);
    bool ok = u.exec();
    db::DbError err = u.error();
    // No updated row means the item has no notes row yet, so one is inserted within the same
    // transaction.
    if (ok && u.numRowsAffected() == 0) {
        db::SqlQuery i(m_db, QStringLiteral("insert into dodpoztow (id, memo) values (:id, :m)"));
        i.bind(QStringLiteral(":id"), ID).bind(QStringLiteral(":m"), memo);
        ok = i.exec();
        err = i.error();
    }
    // A failed commit counts as a failed save as well, and its error is the one to show.
    if (ok && !t.commit()) {
        ok = false;
        err = t.error();
    }
    if (!ok) {
        t.rollback();
        // The item itself is saved; the notes are not, and the user is told.
        blad(err.message);
    }
    return ok;
}

void TKartaPozTow::ZapiszGTU(qint32 aPozTowID)
{
    // The namespace is needed: inside the class the plain name finds this one-argument member,
    // which hides the free function.
    goods::ZapiszGTU(m_db, aPozTowID, Pola.GTU);
}

// Keeps one link of the given sort for the item. An existing row is updated, a missing one
// inserted, and komponentId 0 deletes the row; with neither a component nor a row nothing happens.
void TKartaPozTow::zapiszLinkOpakowania(qint32 pozTowId, qint32 komponentId, bool zwrotne)
{
    // The link row of the relation: a returnable packaging is of kind 32, a
    // disposable one has option bit 2048.
    const QString warunek = zwrotne ? QStringLiteral("t.typpoztow = 32")
                                    : QStringLiteral("coalesce(t.opcje, 0) % 4096 >= 2048");
    db::Transaction t = db::Transaction::begin(m_db);
    // defpoztow is not asked for the sort of link; that follows from the component, hence the
    // join. With several matches the lowest id is taken.
    db::SqlQuery q(m_db, QStringLiteral("select d.id from defpoztow d join poztow t on t.id = d.komponentid "
                                        "where d.poztowid = :p and ")
                             + warunek + QStringLiteral(" order by d.id limit 1"));
    q.bind(QStringLiteral(":p"), pozTowId);
    q.run();
    const qint32 wiersz = q.next() ? qint32(q.integer(0)) : 0;
    db::SqlQuery w(m_db);
    if (komponentId != 0 && wiersz != 0) {
        // Reuses the row and so keeps its id, while quantity, price and the price flag return to
        // the values a new link gets.
        w.prepare(QStringLiteral("update defpoztow set komponentid = :k, ilosc = 1, cenasprz = 0, wymuscene = '0' "
                                 "where id = :id"));
        w.bind(QStringLiteral(":k"), komponentId).bind(QStringLiteral(":id"), wiersz);
    } else if (komponentId != 0) {
        w.prepare(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene, centralaid) "
                                 "values (0, :p, :k, 1, 0, '0', 0)"));
        w.bind(QStringLiteral(":p"), pozTowId).bind(QStringLiteral(":k"), komponentId);
    } else if (wiersz != 0) {
        w.prepare(QStringLiteral("delete from defpoztow where id = :id"));
        w.bind(QStringLiteral(":id"), wiersz);
    } else {
        // Leaves without a commit, as the transaction has only read.
        return;
    }
    w.run();
    t.commitOrThrow();
}

// An OpakowanieId of 0 removes the link. The disposable packaging is found by another condition
// and is normally a separate row.
void TKartaPozTow::ZapiszOpakowanieId(qint32 PozTowId, qint32 OpakowanieId)
{
    zapiszLinkOpakowania(PozTowId, OpakowanieId, true);
}

void TKartaPozTow::ZapiszJednorazoweId(qint32 PozTowId, qint32 JednorazoweId)
{
    zapiszLinkOpakowania(PozTowId, JednorazoweId, false);
}

} // namespace vask::goods
