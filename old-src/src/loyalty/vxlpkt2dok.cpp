/*
 * Carries out an exchange of loyalty points for an award and stores its trace in the station's
 * database. An issue starts by clearing the results of the previous one, then takes either the
 * path without a document or the one that builds a sales document. Both paths refresh the session,
 * open an outer transaction, call helpers that open their own transactions inside it, and print
 * only after the commit. Helpers report failure by throwing, so the single catch of each path
 * clears the keys and passes the error to one place that logs it and raises EBODokRozch.
 */
#include "loyalty/vxlpkt2dok.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odavxlpkt.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/dmdokrozch.h"

#include <utility>

namespace vask::loyalty {

namespace {

const QString kLog = QStringLiteral("BOZapDok.log");

// These two kinds never get a document, whatever the station's setting says; for the other kinds
// WydanieNagrody goes on to read the setting.
bool czyBezDokumentu(TTypWielkoscNagr typ)
{
    return typ == KuponRabatowy || typ == BonPaliwowy;
}

// The whole units of a quantity, cut towards zero.
qint32 calkowite(Currency c)
{
    // Integer division drops the fraction: 2.75 gives 2 and -2.75 gives -2.
    return qint32(c.raw() / Currency::kScale);
}

// A header column the document's table has, written directly.
void naglowek(sales::TdmDokRozch &d, const char *kolumna, const QVariant &v)
{
    const QString k = QLatin1String(kolumna);
    // A table without the column is passed over silently, so the same calls serve different table
    // layouts.
    if (d.Naglowek().hasColumn(k))
        d.Naglowek().setValue(k, v);
}

} // namespace

TVxlPkt2Dok::TVxlPkt2Dok(TVxlPkt2DokSrodowisko srodowisko) : m_srodowisko(std::move(srodowisko))
{
    // The fuelling writer gets the module's clock unless it was given its own, so the stamps of
    // one issue come from the same source.
    if (!m_srodowisko.ZapTrBO.Zegar)
        m_srodowisko.ZapTrBO.Zegar = m_srodowisko.Sesje.clock;
    m_pkt2 = m_srodowisko.UtworzSilnik ? m_srodowisko.UtworzSilnik(m_srodowisko.Sesje)
                                       : UtworzVxlPkt2dm(m_srodowisko.Sesje);
    m_session = m_pkt2->OraSessionLocal;
    // Without the global settings m_forcom keeps its default, false.
    if (m_pkt2->RegLocal.Glob)
        m_forcom = m_pkt2->RegLocal.Glob->ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false);
}

TVxlPkt2Dok::~TVxlPkt2Dok() = default;

std::optional<qint32> TVxlPkt2Dok::ZapisanyDokument() const
{
    // The flag has to be tested as well as the key, because WydanieNagrody stores 1 as a mere
    // marker.
    if (m_bezDokumentu || ZapisanyDokID <= 0)
        return std::nullopt;
    return ZapisanyDokID;
}

void TVxlPkt2Dok::KuponDoWydania(const QString &aKod, Currency aKwota)
{
    // A second request before the issue replaces the first. An issue on a document discards the
    // request without storing it.
    m_kupon.emplace(aKod, aKwota);
}

const Clock &TVxlPkt2Dok::zegar() const
{
    return m_srodowisko.Sesje.clock ? *m_srodowisko.Sesje.clock : systemClock();
}

QDateTime TVxlPkt2Dok::teraz() const
{
    return zegar().now();
}

qint32 TVxlPkt2Dok::uzytkownik() const
{
    return m_srodowisko.Uzytkownik ? m_srodowisko.Uzytkownik() : UzytkownikDesc().ID;
}

void TVxlPkt2Dok::log(const QString &text) const
{
    WriteLogMode(kLog, text, 0, 21);
}

// Callers of an issue need to catch only EBODokRozch, as every std::exception is turned into it
// here. The casts pick the most precise text: the exception's own message, then the database
// error's, then what(). It is called from the catch blocks, when the transaction object of the try
// block has already been destroyed, so the log line is written after the rollback.
void TVxlPkt2Dok::blad(const std::exception &e)
{
    const QString tekst = dynamic_cast<const EBODokRozch *>(&e) ? static_cast<const EBODokRozch &>(e).message()
                          : dynamic_cast<const db::DbException *>(&e)
                              ? static_cast<const db::DbException &>(e).error().message
                              : QString::fromUtf8(e.what());
    log(sales::KlasaBledu(e) + QStringLiteral(" - ") + tekst);
    throw EBODokRozch(tekst);
}

void TVxlPkt2Dok::polaczLokalnie()
{
    if (!m_pkt2->CheckLocalConnected())
        throw EBODokRozch(QStringLiteral("Brak połączenia z bazą danych stacji"));
    // The session is taken again after the check, so an issue runs on the engine's local session
    // even if SetOraSession had put another one in place. Queries and transactions of the issue
    // must therefore come after this call.
    m_session = m_pkt2->OraSessionLocal;
}

// Unknown goods give an empty name, which does not stop the issue.
QString TVxlPkt2Dok::nazwaTowaru(qint32 PozTowID)
{
    db::SqlQuery q(m_session, QStringLiteral("select nazwa from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowID).run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

// Takes the price of the oldest batch in store 1 that still has stock, the lower id deciding
// between equal dates. With no such batch, or a batch without a price, the price of the goods
// themselves is used, then 0. For example, an older batch at 599 with quantity 0 is passed over
// for a newer one at 619 with quantity 5. Unknown goods also give 0.
qint32 TVxlPkt2Dok::cenaSprzedazy(qint32 PozTowID)
{
    db::SqlQuery q(m_session, QStringLiteral("select coalesce((select m.cenasprzedazy from pozmag m where"
                                             " m.poztowid = t.id and m.magazynid = 1 and m.ilosc > 0"
                                             " order by m.datapowstania, m.id limit 1), t.cenasprzedazy, 0) as cena"
                                             " from poztow t where t.id = :id"));
    q.bind(QStringLiteral(":id"), PozTowID).run();
    return q.next() ? qint32(q.integer(QStringLiteral("cena"))) : 0;
}

// When several tanks are linked to the same dispenser and hose, the link with the lowest id
// decides; no link gives 0.
qint32 TVxlPkt2Dok::magazynZbiornika(qint32 IDDisp, qint32 IdWaz)
{
    db::SqlQuery q(m_session, QStringLiteral("select z.magazynid from polzbdisp p join zbiornik z on z.id = p.idzb"
                                             " where p.iddisp = :d and p.idwaz = :w order by p.id limit 1"));
    q.bind(QStringLiteral(":d"), IDDisp).bind(QStringLiteral(":w"), IdWaz).run();
    return q.next() ? qint32(q.integer(QStringLiteral("magazynid"))) : 0;
}

// Turns the engine's false into an exception, since only an exception makes the surrounding issue
// roll back.
void TVxlPkt2Dok::odejmijPunkty(const TRecPunktyOperacja &d)
{
    if (!m_pkt2->Punkty_OperacjaEx(op2OdejmijNaNagrode, d))
        throw EBODokRozch(QStringLiteral("Błąd zapisu dekrementacji punktów"));
}

// ZapiszDokWydaniaNagrody reports its failures as 0 instead of throwing; here that 0 becomes an
// exception, which undoes the points and the document as well.
void TVxlPkt2Dok::zapiszRekord(const QString &Odbiorca, const QString &Karta, qint32 CenaPkt, qint32 Ilosc,
                               const QString &Nazwa, qint32 NagrodaID)
{
    ZapisanaNagrodaDokID = ZapiszDokWydaniaNagrody(Odbiorca, Karta, CenaPkt, Ilosc, Nazwa, NagrodaID);
    // Points taken for an award without its record would be lost to the customer.
    if (ZapisanaNagrodaDokID <= 0)
        throw EBODokRozch(QStringLiteral("Błąd zapisu dokumentu wydania nagrody"));
}

bool TVxlPkt2Dok::WydanieNagrody(qint32 NagrodaPozTowID, TTypWielkoscNagr TypWielkosciNagr, Currency IloscSZT,
                                 qint32 CenaPkt, qint32 WartoscPkt, const QString &KartaKodKresk,
                                 const QString &OdbierajaceNagrode)
{
    // Cleared before anything can fail, so a failed issue never leaves the keys of an earlier one
    // behind.
    ZapisanyDokID = 0;
    ZapisanaNagrodaDokID = 0;
    ZapisanyKuponID = 0;
    m_bezDokumentu = false;
    // The kind of award is tested first and the setting is read only for the other kinds. Without
    // the global settings a document is made.
    const bool bezDok =
        czyBezDokumentu(TypWielkosciNagr)
        || (m_pkt2->RegLocal.Glob
            && m_pkt2->RegLocal.Glob->ReadBool(QStringLiteral("Sprzedaz"),
                                               QStringLiteral("VeloxPunkty2WydNagrBezDokRozch"), false));
    if (bezDok) {
        bezDokumentu(NagrodaPozTowID, IloscSZT, CenaPkt, WartoscPkt, KartaKodKresk, OdbierajaceNagrode);
        // Reached only when bezDokumentu returned normally, because on failure it throws; the
        // marker 1 thus stands for a committed issue.
        ZapisanyDokID = 1;
        m_bezDokumentu = true;
    } else {
        // A TankID of 0 makes naDokumencie take the goods from the shelf.
        naDokumencie(0, 0, 0, NagrodaPozTowID, IloscSZT, CenaPkt, WartoscPkt, KartaKodKresk, OdbierajaceNagrode);
    }
    return ZapisanyDokID > 0 && ZapisanaNagrodaDokID > 0;
}

bool TVxlPkt2Dok::WydanieNagrodyTank(qint32 TankID, qint32 IDDisp, qint32 IdWaz, qint32 NagrodaPozTowID,
                                     Currency IloscSZT, qint32 CenaPkt, qint32 WartoscPkt,
                                     const QString &KartaKodKresk, const QString &OdbierajaceNagrode)
{
    ZapisanyDokID = 0;
    ZapisanaNagrodaDokID = 0;
    ZapisanyKuponID = 0;
    m_bezDokumentu = false;
    naDokumencie(TankID, IDDisp, IdWaz, NagrodaPozTowID, IloscSZT, CenaPkt, WartoscPkt, KartaKodKresk,
                 OdbierajaceNagrode);
    // The document key is enough here, as a missing issue record has already raised an exception
    // in zapiszRekord.
    return ZapisanyDokID > 0;
}

void TVxlPkt2Dok::bezDokumentu(qint32 NagrodaPozTowID, Currency IloscSZT, qint32 CenaPkt, qint32 WartoscPkt,
                               const QString &Karta, const QString &Odbiorca)
{
    // Rounded and not cut, a half going to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const qint32 ilosc = qint32(CurrToIntHalfEven(IloscSZT));
    // The request is taken out before the try block, so a failed issue uses it up too and a later
    // customer cannot receive it.
    const auto kupon = std::exchange(m_kupon, std::nullopt);
    log(QStringLiteral("Wydanie nagrody bez dokumentu [%1] towar:%2 ilosc:%3 pkt:%4")
            .arg(UkryjNrKarty(Karta))
            .arg(NagrodaPozTowID)
            .arg(ilosc)
            .arg(WartoscPkt));
    try {
        polaczLokalnie();
        const QString nazwa = nazwaTowaru(NagrodaPozTowID);
        db::Transaction tx = db::Transaction::begin(m_session);
        TRecPunktyOperacja d;
        d.NrKarty = Karta;
        d.NagrodaPozTowID = NagrodaPozTowID;
        d.StacjaID = m_pkt2->StacjaID();
        // With Tervik set the points go off unit by unit, otherwise in one sum. Three units at 200
        // points make three operations of 200 in the first case and, with WartoscPkt 600, one of
        // 600 in the second.
        if (StanVxlPkt2().Tervik) {
            d.NadanePkt = d.iloscPkt = CenaPkt;
            for (qint32 i = 0; i < ilosc; ++i)
                odejmijPunkty(d);
        } else {
            d.NadanePkt = d.iloscPkt = WartoscPkt;
            odejmijPunkty(d);
        }
        zapiszRekord(Odbiorca, Karta, CenaPkt, ilosc, nazwa, NagrodaPozTowID);
        // Stored before the commit, so a coupon that cannot be written takes the points and the
        // issue record back with it.
        if (kupon)
            ZapisanyKuponID = GenerujKuponRabatowy(kupon->first, kupon->second, 0, 0);
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        // The keys may already have been set when a later step failed; their rows are rolled back,
        // so they must not stay visible to the caller.
        ZapisanyDokID = 0;
        ZapisanaNagrodaDokID = 0;
        ZapisanyKuponID = 0;
        blad(e);
    }
    log(QStringLiteral("Zapisano wydanie nagrody %1").arg(ZapisanaNagrodaDokID));
    // Printing comes after the commit, so a printer fault cannot undo the award.
    if (WrukujWydanieNagrody)
        drukuj();
}

void TVxlPkt2Dok::naDokumencie(qint32 TankID, qint32 IDDisp, qint32 IdWaz, qint32 NagrodaPozTowID,
                               Currency IloscSZT, qint32 CenaPkt, qint32 WartoscPkt, const QString &Karta,
                               const QString &Odbiorca)
{
    const bool paliwo = TankID > 0;
    // A coupon goes only without a document.
    m_kupon.reset();
    log(QStringLiteral("Wydanie nagrody na dokumencie [%1] towar:%2 ilosc:%3 pkt:%4 tankowanie:%5")
            .arg(UkryjNrKarty(Karta))
            .arg(NagrodaPozTowID)
            .arg(IloscSZT.toDecimalString(2))
            .arg(WartoscPkt)
            .arg(TankID));
    // Declared outside the try block so that on an exception the transaction ends first and the
    // document engine is destroyed after it.
    std::unique_ptr<sales::TdmDokRozch> dok;
    try {
        m_zapTrBO.reset();
        polaczLokalnie();
        // Built only after polaczLokalnie, because it is bound to the session that call sets.
        m_zapTrBO = std::make_unique<sales::TdmZapTrBO>(m_session, m_srodowisko.ZapTrBO);
        const QString nazwa = nazwaTowaru(NagrodaPozTowID);
        const qint32 kontrah = m_pkt2->DefaultKontrahIDForRW();
        const bool rozneRW = m_pkt2->RegLocal.Glob
                             && m_pkt2->RegLocal.Glob->ReadBool(QStringLiteral("Dokumenty"),
                                                                QStringLiteral("RozneTypyRW"), false);
        const sales::TZapTrBOSrodowisko &sr = m_srodowisko.ZapTrBO;
        dok = sr.UtworzSilnik ? sr.UtworzSilnik(m_session, sr.Silnik)
                              : std::make_unique<sales::TdmDokRozch>(m_session, sr.Silnik);
        const qint32 magazyn = paliwo ? magazynZbiornika(IDDisp, IdWaz) : dok->GetPolkaID();
        // Read before the issue writes anything, since cenaSprzedazy depends on which batches
        // still have stock.
        const qint32 cena = paliwo ? cenaSprzedazy(NagrodaPozTowID) : 0;
        dok->SetSupportForComON(m_forcom);
        db::Transaction tx = db::Transaction::begin(m_session);
        // Nowy starts the document, the setters fill it and Zapisz writes it. The key, the numbers
        // and the transaction id are read from dok only after Zapisz.
        dok->Nowy();
        dok->SetUzytkownikID(uzytkownik());
        dok->SetTypDok(4);
        // The same setting decides both the subtype and the transaction type, so the two must
        // change together: 1 with "ZN", or 0 with "Z".
        dok->SetSubTypDok(rozneRW ? 1 : 0);
        dok->SetTypTransakcji(rozneRW ? QStringLiteral("ZN") : QStringLiteral("Z"));
        if (kontrah > 0)
            dok->UstawKontrah(kontrah, false);
        dok->SetDataSprz(teraz());
        dok->SetDataWystawienia(teraz());
        dok->SetPlatnikID(0);
        dok->SetOdbiorcaDok(Odbiorca.trimmed());
        naglowek(*dok, "platnikid", 0);
        naglowek(*dok, "odsetkiprocent", 0);
        naglowek(*dok, "odbiorcadok", Odbiorca.trimmed());
        dok->SetLoyalityCardNR(Karta);
        // The flag is added to the state, so a state of 1 becomes 4097. This sets the bit
        // correctly only while the new document does not carry it yet.
        dok->SetStanDokumentu(dok->StanDokumentu() + kStanWydanieNagrody);
        qint32 pozID = 0;
        // The id returned for the fuelling's position is kept, because the archive entry below
        // needs it to find the saved transaction position.
        if (paliwo)
            pozID = dok->DodajTankowanie(TankID, Currency());
        else
            dok->DodajPozSprz(NagrodaPozTowID, NagrodaPozTowID, magazyn, IloscSZT);
        dok->Zapisz(false);
        ZapisanyDokID = dok->DokID();
        log(QStringLiteral("Zapisano dokument %1 %2").arg(ZapisanyDokID).arg(dok->NrDok()));
        if (paliwo) {
            // Both the tank and the archive are given hundredths of a litre: 35.27 litres become
            // 3527.
            const Currency setne = IloscSZT.multipliedBy(Currency::fromInt(100));
            m_zapTrBO->ZdejmijZeZbiornika(IDDisp, IdWaz, setne);
            m_zapTrBO->ZapiszDoTankArch(NagrodaPozTowID, IDDisp, IdWaz, dok->GetPozTrSprzID4Poz(pozID), cena, setne,
                                        TankID, QString());
            // The waiting fuelling is removed after its archive entry is written, all in one
            // transaction, so a later failure brings it back.
            m_zapTrBO->DeleteTankowanie(TankID);
        }
        if (!m_pkt2->DodajIloscPktDoNaglTR(dok->NaglTrID(), WartoscPkt))
            throw EBODokRozch(QStringLiteral("Błąd zapisu NaglTr"));
        // Fuel is recorded as one award whatever the litres; goods from the shelf count in whole
        // units, so 2.5 is recorded as 2.
        zapiszRekord(Odbiorca, Karta, CenaPkt, paliwo ? 1 : calkowite(IloscSZT), nazwa, NagrodaPozTowID);
        TRecPunktyOperacja d;
        d.NrKarty = Karta;
        d.NadanePkt = d.iloscPkt = WartoscPkt;
        // The points operation names the till transaction and the document, which is why it
        // follows Zapisz. WartoscPkt is taken in one operation here, with or without Tervik.
        d.vaskNrTrans = dok->NrTrans();
        d.NagrodaPozTowID = NagrodaPozTowID;
        d.NrDok = dok->NrDok();
        d.TypDok = dok->TypDok();
        d.StacjaID = m_pkt2->StacjaID();
        odejmijPunkty(d);
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        ZapisanyDokID = 0;
        ZapisanaNagrodaDokID = 0;
        // Released here as well, since blad throws and the release after the try block is then not
        // reached.
        m_zapTrBO.reset();
        blad(e);
    }
    m_zapTrBO.reset();
    if (WrukujWydanieNagrody)
        drukuj();
}

// Opens its own transaction inside the caller's and swallows any std::exception after logging it.
// A caller must check for 0, as zapiszRekord does.
qint32 TVxlPkt2Dok::ZapiszDokWydaniaNagrody(const QString &Odbiorca, const QString &NrKarty, qint32 Punkty,
                                            qint32 Ilosc, const QString &NazwaNagrody, qint32 NagrodaID)
{
    try {
        db::Transaction tx = db::Transaction::begin(m_session);
        db::TRecVxlPktWydanie w;
        const auto stan = m_pkt2->StanKontaPoKodzie(m_session, NrKarty);
        // The account's KOD_EMB is preferred to the code that was read; an unknown account or an
        // empty KOD_EMB leaves the code as given.
        w.NRKARTY = stan && !stan->KOD_EMB.isEmpty() ? stan->KOD_EMB : NrKarty;
        auto gen = db::TDokNrGen::CreateSession(m_session, m_srodowisko.Sesje.clock);
        // Writes the number straight into the record, so it has to run before bindRow.
        gen->GetDokNrOK(36, 0, w.NRDOK);
        w.DATAWYD = teraz();
        w.UZYTKOWNIKID = uzytkownik();
        w.NAGRODAID = NagrodaID;
        w.NAZWANAGRODY = NazwaNagrody;
        // Only a truly empty recipient becomes a dot; a string of blanks is stored as it is.
        w.ODBIORCADOK = Odbiorca.isEmpty() ? QStringLiteral(".") : Odbiorca;
        w.ILOSC = Ilosc;
        w.PUNKTY = Punkty;
        db::SqlQuery ins(m_session, db::VxlPktWydanieDesc().insertStatement(QStringLiteral("vxlpktwydanie")));
        db::VxlPktWydanieDesc().bindRow(ins, w);
        ins.run();
        // The row handed back by the insert is read into the same record, which brings the
        // generated key to the return below.
        if (ins.next())
            db::VxlPktWydanieDesc().readRow(ins, w);
        tx.commitOrThrow();
        return w.VXLPKTWYDANIEID;
    } catch (const std::exception &e) {
        log(sales::KlasaBledu(e) + QStringLiteral(" - ZapiszDokWydaniaNagrody - ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

QString TVxlPkt2Dok::GenerujKodKuponuRabatowego(const QString &NrKarty)
{
    if (m_prefiks.isEmpty()) {
        const QString p = m_pkt2->RegLocal.Glob ? m_pkt2->RegLocal.Glob->ReadString(
                                                      QStringLiteral("Rabaty"), QStringLiteral("KuponyRabatowePrefix"),
                                                      QStringLiteral("999"))
                                                : QStringLiteral("999");
        // Padded or cut to exactly three characters: "12" gives "120" and "12345" gives "123". It
        // is kept for the life of the object, so a changed setting works only in a new one.
        m_prefiks = p.leftJustified(3, QLatin1Char('0'), true);
    }
    // Padding first guarantees five characters below even for a short number: "123" gives "00123".
    const QString karta = NrKarty.rightJustified(10, QLatin1Char('0'));
    QString kod;
    for (int proba = 1; proba <= 6; ++proba) {
        // The first try does not wait, so six tries cost at most five waits, 500 ms.
        if (proba > 1)
            zegar().waitMs(100);
        // The local clock read as if it were UTC, as the tills read the code.
        const QDateTime t = teraz();
        const QString sekundy = QString::number(QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch());
        // With prefix 999, card 123 and 1700000123 seconds the code is 99900123000123. Six digits
        // of seconds repeat after 1,000,000 seconds, about eleven and a half days, hence the look
        // into the table.
        kod = m_prefiks + karta.right(5) + sekundy.right(6).rightJustified(6, QLatin1Char('0'));
        // This check reserves nothing: another till can still take the code before it is stored,
        // which GenerujKuponRabatowy then reports.
        db::SqlQuery q(m_session, QStringLiteral("select 1 from kuponyrabatowe where kod = :k limit 1"));
        q.bind(QStringLiteral(":k"), kod).run();
        if (!q.next())
            return kod;
    }
    log(QStringLiteral("GenerujKodKuponuRabatowego - kod %1 zajęty").arg(UkryjNrKarty(kod)));
    throw EBODokRozch(QStringLiteral("Nie można nadać unikalnego kodu kuponu rabatowego. Spróbuj ponownie."));
}

qint32 TVxlPkt2Dok::GenerujKuponRabatowy(const QString &aKod, Currency aKwota, qint32 RecID, qint32 TableID)
{
    try {
        // The inner transaction confines a failed insert. It is already undone when the handler
        // runs, so the caller's transaction can go on if the caller catches the error.
        db::Transaction tx = db::Transaction::begin(m_session);
        db::SqlQuery q(m_session, QStringLiteral("insert into kuponyrabatowe (kod, datadodania, kwota,"
                                                 " dowykorzystania, recid, tableid) values (:k, :d, :w, :w, :r, :t)"
                                                 " returning kuponyrabatoweid"));
        q.bind(QStringLiteral(":k"), aKod)
            .bind(QStringLiteral(":d"), teraz())
            .bind(QStringLiteral(":w"), aKwota)
            .bind(QStringLiteral(":r"), RecID)
            .bind(QStringLiteral(":t"), TableID)
            .run();
        const qint32 id = q.next() ? qint32(q.integer(QStringLiteral("kuponyrabatoweid"))) : 0;
        tx.commitOrThrow();
        log(QStringLiteral("Kupon rabatowy %1 na kwotę %2 id:%3")
                .arg(UkryjNrKarty(aKod), aKwota.toDecimalString(2))
                .arg(id));
        return id;
    } catch (const db::DbException &e) {
        // 23505 is PostgreSQL's unique violation, here a code that already exists; other database
        // errors keep the server's text.
        const bool zajety = e.error().sqlState == QStringLiteral("23505");
        // The server's words of a taken code quote the code itself.
        log(QStringLiteral("EDatabaseError - GenerujKuponRabatowy %1 - %2")
                .arg(UkryjNrKarty(aKod), zajety ? QStringLiteral("kod zajęty") : e.error().message));
        throw EBODokRozch(zajety ? QStringLiteral("Kupon rabatowy o tym kodzie już istnieje.")
                                 : e.error().message);
    }
}

} // namespace vask::loyalty
