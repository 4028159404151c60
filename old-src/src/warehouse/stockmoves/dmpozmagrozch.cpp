/*
 * Issues stock from chosen batches without a sale to a customer and writes the whole document in
 * one transaction. Goods batches (pozmag) and raw-material batches (pozmags) are read through one
 * query as one kind of record, the raw ones with a negated id, and that sign decides later which
 * table is decreased. The lists and the entered quantities work on a snapshot; ZapiszDok reads
 * each batch again and decreases it only if it still holds enough. A refusal is thrown as
 * EPozMagRozch before the commit is reached.
 */
#include "warehouse/stockmoves/dmpozmagrozch.h"

#include "core/settings/stationvalues.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "db/records/odapozmag.h"
#include "db/records/odauwagi.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "tills/ekasa.h"

#include <QLoggingCategory>
#include <QMap>

namespace vask::warehouse {

Q_LOGGING_CATEGORY(lcPozMagRozch, "vask.warehouse.pozmagrozch")

namespace {

// The numbering the transaction number is drawn from; the document number comes separately, by
// document type.
constexpr int kNumeracjaTransakcji = 14;

// Both kinds of batches in one column set; the filters are fixed fragments.
QString zapytaniePartii(bool okres, bool towar, bool jedna)
{
    // The purchase price per sale unit is the net value divided by the quantity after correction:
    // 120.00 for 48 gives 2.5000. Without that quantity it is worked out from the unit price in
    // grosze: 600 / 100 * 10 / 240 gives 0.2500. The left joins keep a batch with no receipt line,
    // which gets 0. The casts to numeric prevent integer division.
    const QString sklep = QStringLiteral(
        "select b.id as pozmagid, b.datapowstania as data, t.nazwa as poztownazwa, t.indtow, t.id as poztowid, "
        "b.iloscpoczatkowa as iloscpjs, b.ilosc as iloscjs, coalesce(j.nazwaskr, '') as nazwaskr, "
        "b.jedsprzedid as jmsid, coalesce(h.nrdok, '') as nrdok, coalesce(h.typdok, 0) as typdok, "
        "round(case when coalesce(p.iloscpoksprz, 0) <> 0 then p.zakupnetto / p.iloscpoksprz "
        "when coalesce(p.iloscsprz, 0) <> 0 then p.cenajed::numeric / 100 * p.ilosc / p.iloscsprz else 0 end, 4) "
        "as cenazjs, "
        "round(case when coalesce(p.iloscpok, 0) <> 0 then p.zakupnetto / p.iloscpok "
        "else coalesce(p.cenajed, 0)::numeric / 100 end, 4) as cenazjz, "
        "coalesce(p.zakupnetto, 0) as zakupnetto, round(coalesce(b.cenasprzedazy, 0)::numeric / 100, 4) as cenasjs "
        "from pozmag b join poztow t on t.id = b.poztowid left join pozdokprzych p on p.id = b.pozdokprzychid "
        "left join nagldokprzych h on h.id = p.nagldokprzychid left join miary j on j.id = b.jedsprzedid "
        "where b.ilosc > 0 and t.typpoztow <> 1");
    // Must list the same columns in the same order as the query above, since union all matches
    // them by position. The id is negated to mark a raw material. The sale price is the purchase
    // price plus VAT held in hundredths of a percent: 10.00 at 2300 gives 12.3000. The rate of the
    // delivery line goes before that of the item.
    const QString surowiec = QStringLiteral(
        "select -s.pozmagsid as pozmagid, s.data as data, t.nazwa as poztownazwa, t.indtow, t.id as poztowid, "
        "coalesce(l.iloscsprz, 0) as iloscpjs, s.ilosc as iloscjs, coalesce(j.nazwaskr, '') as nazwaskr, "
        "coalesce(l.jmzak, 0) as jmsid, coalesce(h.nrdok, '') as nrdok, coalesce(h.typdok, 0) as typdok, "
        "coalesce(s.cenazak, 0) as cenazjs, coalesce(l.cenazak, 0) as cenazjz, coalesce(l.wartzak, 0) as zakupnetto, "
        "round(coalesce(s.cenazak, 0) * (1 + coalesce(v.wartosc, 0)::numeric / 10000), 4) as cenasjs "
        "from pozmags s join poztow t on t.id = s.poztowid "
        "left join pozdokprzychs l on l.pozdokprzychsid = s.pozdokprzychsid "
        "left join nagldokprzychs h on h.nagldokprzychsid = l.nagldokprzychsid "
        "left join miary j on j.id = l.jmzak left join vat v on v.id = coalesce(l.vatid, t.vatid) "
        "where s.ilosc > 0");
    QString a = sklep, b = surowiec;
    // One id serves both halves, and its sign picks the table: -7 finds nothing in pozmag and row
    // 7 in pozmags. The cast gives the parameter a type before the minus is applied.
    if (jedna) {
        a += QStringLiteral(" and b.id = :id::integer");
        b += QStringLiteral(" and s.pozmagsid = -(:id::integer)");
    }
    // The placeholders exist only when their flag is set, so the caller must bind under the same
    // conditions. Both halves share the names, and between includes both ends.
    if (okres) {
        a += QStringLiteral(" and b.datapowstania between :od and :do");
        b += QStringLiteral(" and s.data between :od and :do");
    }
    if (towar) {
        a += QStringLiteral(" and t.id = :towar");
        b += QStringLiteral(" and t.id = :towar");
    }
    // For equal dates the negative ids put raw materials ahead of goods.
    return QStringLiteral("select * from (%1 union all %2) x order by data, pozmagid").arg(a, b);
}

// Expects the query to stand on a row already, so next() must have returned true. The list and the
// single read share it and fill a batch alike.
TPartiaRozch czytajPartie(const db::SqlQuery &q)
{
    TPartiaRozch p;
    p.PozMagID = qint32(q.integer(QStringLiteral("pozmagid")));
    p.Data = q.value(QStringLiteral("data")).toDateTime();
    p.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
    p.IndTow = q.text(QStringLiteral("indtow"));
    p.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    p.IloscPJS = q.currency(QStringLiteral("iloscpjs"));
    p.IloscJS = q.currency(QStringLiteral("iloscjs"));
    p.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
    p.JMSID = qint32(q.integer(QStringLiteral("jmsid")));
    p.TypDok = qint32(q.integer(QStringLiteral("typdok")));
    // Needs TypDok from the line above, as the prefix is chosen by it.
    p.NrDok = NrDokZRodzajem(p.TypDok, q.text(QStringLiteral("nrdok")));
    p.CenaZJS = q.currency(QStringLiteral("cenazjs"));
    p.CenaZJZ = q.currency(QStringLiteral("cenazjz"));
    p.ZakupNetto = q.currency(QStringLiteral("zakupnetto"));
    p.CenaSJS = q.currency(QStringLiteral("cenasjs"));
    return p;
}

// Złoty to whole grosze, halves rounded up: 2.505 becomes 250.5 and then 251. The product is taken
// in 128 bits so that multiplying by 100 cannot overflow.
qint32 grosze(Currency zl)
{
    return qint32(RoundHalfUpRatio(__int128(zl.raw()) * 100, Currency::kScale));
}

// The item of a batch whatever its quantity, for the refusal's text.
QString nazwaPartii(const QSqlDatabase &db, qint32 PozMagID)
{
    // Does not ask for a remaining quantity, unlike PartiaRozch, so it can still name a batch that
    // has just been emptied.
    db::SqlQuery q(db, PozMagID > 0 ? QStringLiteral("select t.nazwa from pozmag b join poztow t on t.id = b.poztowid "
                                                     "where b.id = :id")
                                    : QStringLiteral("select t.nazwa from pozmags b join poztow t on t.id = b.poztowid "
                                                     "where b.pozmagsid = :id"));
    q.bind(QStringLiteral(":id"), std::abs(PozMagID)).run();
    // When even the batch row is gone, its number without the sign stands in for the name.
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString::number(std::abs(PozMagID));
}

QString brakIlosci(const QString &nazwa)
{
    return QStringLiteral("Partia towaru %1 nie ma już ilości do rozchodu. Dokument nie został zapisany.").arg(nazwa);
}

// Marked noreturn because callers go on as if the tested condition held, for instance using the
// optional batch straight after the check.
[[noreturn]] void bladRozchodu(const QString &t)
{
    throw EPozMagRozch(t);
}

} // namespace

// Built on first use and kept for the life of the program, so references to its entries stay
// valid.
const QList<TRodzajRozchNat> &RodzajeRozchNat()
{
    static const QList<TRodzajRozchNat> r{
        {QStringLiteral("RW Zużycie"), QStringLiteral("Czy rozchodować na RW Zużycie?"), 4, 0, QStringLiteral("Z")},
        {QStringLiteral("RW Zniszczenie"), QStringLiteral("Czy rozchodować na RW Zniszczenie?"), 4, 2,
         QStringLiteral("ZZ")},
        {QStringLiteral("RW Nagroda"), QStringLiteral("Czy rozchodować na RW Nagroda?"), 4, 1, QStringLiteral("ZN")},
        {QStringLiteral("Korekta stanu mag -"), QStringLiteral("Czy dokonać korekty stanu magazynowego?"), 18, 0,
         QStringLiteral("MN")},
    };
    return r;
}

// Compares signed ids, so goods batch 5 and raw-material batch -5 are separate entries. Gives -1
// when the batch has not been entered.
int TPozycjeRozchNat::Indeks(qint32 PozMagID) const
{
    for (int i = 0; i < m_poz.size(); ++i)
        if (m_poz.at(i).Partia.PozMagID == PozMagID)
            return i;
    return -1;
}

// The quantity to start from: the one entered earlier for this batch, or all that the batch holds
// if there is none.
Currency TPozycjeRozchNat::IloscPoczatkowa(const TPartiaRozch &p) const
{
    const int i = Indeks(p.PozMagID);
    return i >= 0 ? m_poz.at(i).Ilosc : p.IloscJS;
}

// Returns the refusal text, or an empty string when the quantity was taken. A second entry for a
// batch replaces the first: 3 and then 5 leaves 5, not 8.
QString TPozycjeRozchNat::Ustaw(const TPartiaRozch &p, Currency ilosc)
{
    // An equal quantity passes, so a batch can be issued whole. The limit is the one read with the
    // list; ZapiszDok tests again against the database.
    if (ilosc > p.IloscJS)
        return QStringLiteral("Ilość rozchodowana nie może być wyższa od ilości w partii. Wprowadź mniejszą ilość.");
    const int i = Indeks(p.PozMagID);
    if (i >= 0)
        m_poz[i].Ilosc = ilosc;
    else
        m_poz.append({p, ilosc});
    return {};
}

// Type 5 with number 12 gives "PZ 12". Other types keep the bare number, among them 0, which the
// query returns for a batch without a receipt.
QString NrDokZRodzajem(qint32 TypDok, const QString &NrDok)
{
    switch (TypDok) {
    case 44:
        return QStringLiteral("PZS ") + NrDok;
    case 46:
        return QStringLiteral("KS+ ") + NrDok;
    case 45:
        return QStringLiteral("KRS ") + NrDok;
    case 5:
        return QStringLiteral("PZ ") + NrDok;
    case 19:
        return QStringLiteral("PN ") + NrDok;
    default:
        return NrDok;
    }
}

QList<TPartiaRozch> ListaPartiiRozch(const QSqlDatabase &db, const TFiltrPartii &f)
{
    // An item id of 0 means all items. The flags passed here and the conditions of the binds below
    // have to stay the same.
    db::SqlQuery q(db, zapytaniePartii(f.ZaOkres, f.PozTowID != 0, false));
    if (f.ZaOkres)
        q.bind(QStringLiteral(":od"), f.Od).bind(QStringLiteral(":do"), f.Do);
    if (f.PozTowID)
        q.bind(QStringLiteral(":towar"), f.PozTowID);
    q.run();
    QList<TPartiaRozch> w;
    while (q.next())
        w << czytajPartie(q);
    return w;
}

// Empty both for an unknown id and for a batch with nothing left, because the query takes only
// quantities above zero.
std::optional<TPartiaRozch> PartiaRozch(const QSqlDatabase &db, qint32 PozMagID)
{
    db::SqlQuery q(db, zapytaniePartii(false, false, true));
    q.bind(QStringLiteral(":id"), PozMagID).run();
    if (!q.next())
        return std::nullopt;
    return czytajPartie(q);
}

TdmPozMagRozch::TdmPozMagRozch(const QSqlDatabase &db, TPozMagRozchSrodowisko srodowisko)
    : m_db(db), m_srodowisko(std::move(srodowisko))
{
}

// Returns the id of the new header, or 0 when there are no positions and nothing is written. The
// public fields for document type, subtype, transaction type and description must be set before
// the call.
qint32 TdmPozMagRozch::ZapiszDok()
{
    if (m_pozycje.isEmpty())
        return 0;
    // Taken once, so that the header, the sale rows and any batch created here carry the same
    // moment. Values missing from the environment, here and below, are taken from the running
    // program.
    const QDateTime teraz = (m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock()).now();
    const qint32 uzytkownik = m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID;
    const qint32 kasa = m_srodowisko.KasaID ? m_srodowisko.KasaID() : cash::eKasaGetID();
    const TModIloscOczekiwanaRem rem = ModIloscOczekiwanaRem(m_srodowisko.Remanent);

    // From here on a throw leaves before commitOrThrow, so the decreases of earlier positions are
    // not committed without the rest.
    auto tx = db::JoinedTransaction::begin(m_db);
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    QString nrTekst;
    qint32 nrID = 0;
    gen->GetDokNrEx(kNumeracjaTransakcji, 0, QStringLiteral("%n"), nrTekst, nrID);
    // Only 1 means the number was taken; any other result ends the save before the first document
    // row is inserted.
    if (gen->ReleaseOKEx(QStringLiteral("%n"), nrTekst, nrID) != 1)
        bladRozchodu(QStringLiteral("Nie można pobrać numeru transakcji."));
    // The pattern has to yield a bare number, because toInt gives 0 for text with anything else in
    // it.
    const qint32 nrTransakcji = nrTekst.trimmed().toInt();
    QString nrDok;
    // The subtype takes part in numbering only for type 4; other types ask with 0.
    if (!gen->GetNewDokNr(quint16(TypDok), quint16(TypDok == 4 ? SubTypDok : 0), nrDok))
        bladRozchodu(QStringLiteral("Nie można pobrać numeru dokumentu."));

    // Inserts a record and reads the returned row back into it. That is how generated ids such as
    // n.ID, l.ID and s.ID become known, so each record must be inserted before another refers to
    // it.
    const auto wstaw = [&](const auto &opis, const QString &tabela, auto &rekord) {
        db::SqlQuery q(m_db, opis.insertStatement(tabela));
        opis.bindRow(q, rekord);
        q.run();
        if (!q.next())
            bladRozchodu(QStringLiteral("Nie zapisano wiersza tabeli %1.").arg(tabela));
        opis.readRow(q, rekord);
    };

    db::TRecNaglDokRozch n;
    n.TypDok = TypDok;
    n.Data = n.DataSprzedazy = db::DateTimeToData(teraz);
    n.Czas = n.CzasSprzedazy = db::DateTimeToCzas(teraz);
    n.UzytkownikId = uzytkownik;
    n.NrDok = nrDok.left(20);
    n.TypTransakcji = TypTransakcji;
    n.NrTransakcji = nrTransakcji;
    n.KasaID = kasa;
    wstaw(db::TNaglDokRozchDAccess::Desc(), QStringLiteral("nagldokrozch"), n);
    const QString opis = Opis.trimmed();
    // A description of blanks only writes no row.
    if (!opis.isEmpty()) {
        db::TRecDodNaglDokRozch dod{n.ID, opis};
        wstaw(db::TUwagiDAccess::Desc(), QStringLiteral("dodnagrozch"), dod);
    }
    db::TRecNaglTr tr;
    tr.TerminalNr = m_srodowisko.TerminalID ? m_srodowisko.TerminalID : WorkstationNumber();
    tr.Data = tr.DataFisk = teraz;
    // One such row serves the whole document; its id, read back here, goes into every document
    // line.
    wstaw(db::TNaglTrDAccess::Desc(), QStringLiteral("nagltr"), tr);

    QMap<std::pair<qint16, qint16>, Currency> brutto; // by rate and symbol, złoty
    for (int i = 0; i < m_pozycje.size(); ++i) {
        const Poz &poz = m_pozycje.at(i);
        // Read afresh inside the transaction, so prices and the remaining quantity are current and
        // not those shown when the user chose the batch.
        const std::optional<TPartiaRozch> partia = PartiaRozch(m_db, poz.PozMagID);
        if (!partia)
            bladRozchodu(brakIlosci(nazwaPartii(m_db, poz.PozMagID)));
        // This query stays open for the whole position: vatid and sww are still read from it
        // further down.
        db::SqlQuery t(m_db, QStringLiteral("select t.typpoztow, t.sww, coalesce(v.wartosc, 0) as wartosc, "
                                            "coalesce(v.symbol, 0) as symbol, t.vatid from poztow t "
                                            "left join vat v on v.id = t.vatid where t.id = :id"));
        t.bind(QStringLiteral(":id"), partia->PozTowID).run();
        t.next();
        const qint16 vatWart = qint16(t.integer(QStringLiteral("wartosc")));
        const qint16 vatSymbol = qint16(t.integer(QStringLiteral("symbol")));
        const int typPozTow = int(t.integer(QStringLiteral("typpoztow")));
        const qint32 cena = grosze(partia->CenaSJS);
        const QString brak = brakIlosci(partia->PozTowNazwa);
        // The goods batch the sale row will be linked to; for a raw material it is replaced below
        // by the batch created for it.
        qint32 partiaSklepu = partia->PozMagID;
        if (!partia->Surowiec()) {
            // Decreased only while it still holds the quantity: a sale meanwhile refuses the document.
            db::SqlQuery u(m_db, QStringLiteral("update pozmag set ilosc = ilosc - :q where id = :id and ilosc >= :q"));
            u.bind(QStringLiteral(":q"), poz.Ilosc).bind(QStringLiteral(":id"), poz.PozMagID).run();
            if (u.numRowsAffected() != 1)
                bladRozchodu(brak);
        } else {
            // Back to the positive id that pozmags uses.
            const qint32 s = -poz.PozMagID;
            db::SqlQuery u(m_db, QStringLiteral("update pozmags set ilosc = ilosc - :q where pozmagsid = :id "
                                                "and ilosc >= :q"));
            u.bind(QStringLiteral(":q"), poz.Ilosc).bind(QStringLiteral(":id"), s).run();
            if (u.numRowsAffected() != 1)
                bladRozchodu(brak);
            // Sale rows link to goods batches, so a raw material first gets a receipt line and a
            // goods batch of exactly the issued quantity.
            db::TRecPozDokPrzych l;
            l.PozTowID = partia->PozTowID;
            l.VatSymbol = vatSymbol;
            l.Lp = 1;
            l.VatID = qint32(t.integer(QStringLiteral("vatid")));
            // With all the quantities equal, the net value divided by any of them gives the
            // purchase price back: 4 at 2.50 is 10.00, and 10.00 / 4 is 2.50.
            l.Ilosc = l.IloscSprz = l.IloscPoK = l.IloscPoKSprz = poz.Ilosc;
            // The unit price is kept in grosze as a whole number: 2.50 is stored as 250.
            l.CenaJed = Currency::fromInt(grosze(partia->CenaZJS));
            l.VatProcent = vatWart;
            l.JedZakupuID = l.JedSprzID = partia->JMSID;
            l.CenaSprzed = cena;
            l.ZakupNetto = partia->CenaZJS.multipliedBy(poz.Ilosc);
            wstaw(db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), l);
            db::TRecPozMag b;
            b.PozTowId = partia->PozTowID;
            b.DataPowstania = db::DateTimeToData(teraz);
            b.CzasPowstania = db::DateTimeToCzas(teraz);
            b.MagazynId = 1;
            b.PozMMId = 1;
            // Only the starting quantity is set, as the same quantity leaves with this very
            // document.
            b.IloscPoczatkowa = poz.Ilosc;
            b.PozDokPrzychId = l.ID;
            b.JedSprzedId = partia->JMSID;
            b.CenaSprzedazy = cena;
            wstaw(db::TPozMagDAccess::Desc(), QStringLiteral("pozmag"), b);
            // Records which raw-material batch the new goods batch was taken from, and how much.
            db::SqlQuery r(m_db, QStringLiteral("insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) "
                                                "values (0, :s, :m, :q)"));
            r.bind(QStringLiteral(":s"), s).bind(QStringLiteral(":m"), b.ID).bind(QStringLiteral(":q"), poz.Ilosc).run();
            partiaSklepu = b.ID;
        }
        // The item's overall stock falls for both kinds of batches, and only after the batch
        // itself has accepted the decrease.
        db::SqlQuery st(m_db, QStringLiteral("update poztow set stanaktglob = stanaktglob - :q where id = :id"));
        st.bind(QStringLiteral(":q"), poz.Ilosc).bind(QStringLiteral(":id"), partia->PozTowID).run();

        db::TRecPozTrSprz s;
        s.Numer = nrTransakcji;
        s.PozTowID = partia->PozTowID;
        s.Data = db::DateTimeToData(teraz);
        s.Czas = db::DateTimeToCzas(teraz);
        s.TypDok = TypDok;
        s.VatWartProc = vatWart;
        s.VatSymbol = vatSymbol;
        s.UzytkownikID = uzytkownik;
        s.JedSprzedID = partia->JMSID;
        s.Ilosc = poz.Ilosc;
        s.CenaJedn = cena;
        s.Rabat = {true, 0};
        s.TypTransakcji = TypTransakcji;
        s.KasaID = kasa;
        // Goes in before the document line and the batch link, which both carry its id.
        wstaw(db::TPozTrSprzDAccess::Desc(), QStringLiteral("poztrsprz"), s);

        db::TRecPozDokRozch d;
        d.NaglDokRozchID = n.ID;
        d.PozTransakcID = s.ID;
        d.PozTowID = partia->PozTowID;
        d.PozTowNazwa = partia->PozTowNazwa;
        d.VatSymbol = vatSymbol;
        d.Lp = qint16(i + 1);
        d.Ilosc = poz.Ilosc;
        d.VatWartProc = vatWart;
        d.CenaJed = d.CenaJednPrzedRabatem = cena;
        d.JedSprzedId = partia->JMSID;
        d.Rabat = {true, 0};
        // Quantity times price in grosze, halves rounded up: 1.5 at 333 is 499.5 and becomes 500.
        d.Kwota = qint32(RoundHalfUpRatio(__int128(poz.Ilosc.raw()) * cena, Currency::kScale));
        d.SWW = t.text(QStringLiteral("sww"));
        d.NaglTrID = tr.NaglTrID;
        wstaw(db::TPozDokRozchDAccess::Desc(), QStringLiteral("pozdokrozch"), d);

        db::TRecPozTrPozMag link;
        link.PozTrID = s.ID;
        link.PozMagID = partiaSklepu;
        link.Ilosc = poz.Ilosc;
        wstaw(db::TPozTrPozMagDAccess::Desc(), QStringLiteral("poztrpozmag"), link);

        // Adds the rounded line amounts, so the totals agree with the lines. A rate met for the
        // first time starts from a zero Currency. The symbol is part of the key, which keeps apart
        // rates of equal percentage but different symbols.
        brutto[{vatWart, vatSymbol}] = brutto[{vatWart, vatSymbol}] + Currency::fromHundredths(d.Kwota);
        // Only goods batches of item types 2 and 4 are passed on, with the quantity negated
        // because stock goes down. The callback may be empty.
        if (rem && !partia->Surowiec() && (typPozTow == 2 || typPozTow == 4)) {
            // The open stocktaking follows as it can; the issue goes on.
            try {
                rem(partiaSklepu, 0, Currency() - poz.Ilosc);
            } catch (const std::exception &e) {
                qCWarning(lcPozMagRozch).noquote() << "remanent, partia" << partiaSklepu << e.what();
            }
        }
    }
    Currency razem, vat;
    for (auto it = brutto.cbegin(); it != brutto.cend(); ++it) {
        const __int128 r = it.key().first; // hundredths of a percent
        razem = razem + RoundCurrDec(2, it.value());
        // VAT is taken out of the gross sum: 123.00 at 2300 is 123.00 * 2300 / 12300 = 23.00. It
        // is rounded once for each rate and symbol, not for each line.
        vat = vat + RoundDecRatio(2, __int128(it.value().raw()) * r, __int128(Currency::kScale) * (10000 + r));
    }
    // The header had to exist before its lines could refer to it, so its totals, in grosze, are
    // filled in only now.
    db::SqlQuery u(m_db, QStringLiteral("update nagldokrozch set razemwartosc = :w, razemvat = :v where id = :id"));
    u.bind(QStringLiteral(":w"), razem.toHundredths()).bind(QStringLiteral(":v"), vat.toHundredths());
    u.bind(QStringLiteral(":id"), n.ID).run();
    // The id is returned only after the commit has succeeded; a failed one throws instead.
    tx.commitOrThrow();
    return n.ID;
}

} // namespace vask::warehouse
