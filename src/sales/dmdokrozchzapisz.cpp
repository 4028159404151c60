// Saving a sales document: the header and its companion records, then the
// positions under a savepoint, retried after lock conflicts.

#include "sales/dmdokrozch.h"

#include "tills/ekasa.h"
#include "core/log/debugut.h"
#include "core/log/displog.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/msgtags.h"
#include "db/session/datasetdumps.h"
#include "db/session/doclookups.h"
#include "db/storage/doknrgen.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/dmkuponyrabatowe.h"
#include "goods/prices/dmprzeceny.h"
#include "sales/dmksef.h"
#include "sales/fvzpar.h"
#include "sales/ksefswitches.h"
#include "sales/sumdokrozch.h"
#include "sales/zapnagltr.h"

#include <QElapsedTimer>

namespace vask::sales {

namespace {

// The key of the saves' turn (a key of its own, apart from the two-number
// keys of the record locks).
constexpr qint64 kKolejkaZapisu = 0x5653'4B44'5A41'5053;

QString siedem(qint64 v)
{
    return QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0'));
}

QString rekordTekst(const QString &nazwa, const TDokRekord &r, bool nowy)
{
    QString t = nazwa + QLatin1Char(' ') + (nowy ? QStringLiteral(" INSERT: ") : QStringLiteral(" EDIT: "));
    for (const QString &k : r.columns())
        t += k + QLatin1Char('=') + r.value(k).toString() + QStringLiteral(" |");
    return t;
}

// The header's STANDOKUMENTU2 from 'stan', with bit 0x100 when one of the
// goods 'towary' has option 0x1000. Each goods row is read by its key (a
// join would let the planner scan a small table).
QString stanZTowarami(const QString &stan, const QString &towary)
{
    return QStringLiteral("(select case when exists (select 1 from unnest(cast(%2 as integer[])) as x(t) "
                          "where (select coalesce(g.opcje, 0) & 4096 from poztow g where g.id = x.t) <> 0) "
                          "then coalesce(s.v, 0) | 256 else s.v end from (select %1 as v) s)")
        .arg(stan, towary);
}

// The locks' savepoint: opened by the locks and released by the writes, the
// two names must be one.
QString nazwaPunktuBlokady()
{
    return QStringLiteral("DokRozchBlokada");
}

} // namespace

void TdmDokRozch::dodajNaglowek(db::Pipeline &p, const QList<qint64> &towary) const
{
    const QString stan2 = QStringLiteral("standokumentu2");
    // The columns written: the table's (the header's select gave them) with
    // a value, then the state; the returned columns are all of them. The
    // list, with the returned ones and the table, keys the cached text.
    const QStringList &wszystkie = m_naglowek.columns();
    QStringList kolumny{QStringLiteral("id")};
    QVariantList parametry{m_kluczNagl};
    // By position: the columns are the table's, each once.
    for (int i = 0; i < int(wszystkie.size()); ++i) {
        const QString &k = wszystkie.at(i);
        const QVariant v = m_naglowek.valueAt(i);
        if (k == QLatin1String("id") || k == stan2 || v.isNull())
            continue;
        kolumny << k;
        parametry << db::bindableValue(v);
    }
    parametry << m_naglowek.value(stan2) << db::arrayValue(towary);
    kolumny << stan2 << wszystkie << Tabele().NaglDokRozch;
    if (kolumny != m_naglowekSqlKolumny) {
        const int n = int(parametry.size());
        QStringList wartosci;
        for (int i = 1; i <= n - 2; ++i)
            wartosci << QLatin1Char('$') + QString::number(i);
        wartosci << stanZTowarami(QStringLiteral("coalesce(cast($%1 as integer), 0)").arg(n - 1),
                                  QStringLiteral("$%1").arg(n));
        m_naglowekSql = QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                            .arg(Tabele().NaglDokRozch, kolumny.mid(0, n - 1).join(QStringLiteral(", ")),
                                 wartosci.join(QStringLiteral(", ")), wszystkie.join(QStringLiteral(", ")));
        m_naglowekSqlKolumny = kolumny;
    }
    // Column names are the table's own, as its select returned them.
    p.add(m_naglowekSql, parametry);
}

void TdmDokRozch::zapiszNaglowek(const QList<qint64> *towary)
{
    const TSalesTables &t = Tabele();
    const bool nowy = m_naglowek.isNew() || m_naglowek.integer(QStringLiteral("id")) <= 0;
    m_kontekst = [r = m_naglowek, nowy] { return rekordTekst(QStringLiteral("squNaglDokRozch"), r, nowy); };
    QStringList kolumny, wartosci, zmiany;
    const QString stan2 = QStringLiteral("standokumentu2");
    for (const QString &k : m_naglowek.columns()) {
        if (k == QLatin1String("id") || (towary && k == stan2))
            continue;
        if (nowy && m_naglowek.value(k).isNull())
            continue;
        kolumny << k;
        wartosci << QLatin1Char(':') + k;
        zmiany << k + QStringLiteral(" = :") + k;
    }
    if (towary) {
        // With its goods given, a goods item with option 0x1000 marks the
        // document with bit 0x100 in the same write. Each goods row is read
        // by its key (a join would let the planner scan a small table). A new
        // header's empty state is the column's default, 0.
        const QString stan = stanZTowarami(nowy ? QStringLiteral("coalesce(cast(:standokumentu2 as integer), 0)")
                                                : QStringLiteral("cast(:standokumentu2 as integer)"),
                                           QStringLiteral(":vask_towary"));
        kolumny << stan2;
        wartosci << stan;
        zmiany << stan2 + QStringLiteral(" = ") + stan;
    }
    // Column names are the table's own, as its select returned them.
    const QString sql = nowy
        ? QStringLiteral("insert into %1 (id%2%3) values (0%4%5) returning *")
              .arg(t.NaglDokRozch, kolumny.isEmpty() ? QString() : QStringLiteral(", "), kolumny.join(QStringLiteral(", ")),
                   wartosci.isEmpty() ? QString() : QStringLiteral(", "), wartosci.join(QStringLiteral(", ")))
        : QStringLiteral("update %1 set %2 where id = :id returning *").arg(t.NaglDokRozch, zmiany.join(QStringLiteral(", ")));
    db::SqlQuery &q = m_zapytania.query(m_db, sql);
    for (const QString &k : kolumny)
        q.bind(QLatin1Char(':') + k, m_naglowek.value(k));
    if (towary)
        q.bindArray(QStringLiteral(":vask_towary"), *towary);
    if (!nowy)
        q.bind(QStringLiteral(":id"), m_naglowek.value(QStringLiteral("id")));
    q.run();
    if (q.next())
        m_naglowek = TDokRekord::wiersz(q);
}

bool TdmDokRozch::dokMaBycFiskalizowany(qint32 typFP)
{
    const qint32 dotyczy = qint32(m_naglowek.integer(QStringLiteral("dotyczytypdok")));
    if (m_srodowisko.FiskRestManager)
        return m_srodowisko.FiskRestManager(*m_greg)->NeedToBeFiscalizedPaymentForm(FTypDok, dotyczy, typFP);
    // The rule reads settings only, read once per module like the other
    // settings of the save.
    const QString klucz = QStringLiteral("%1/%2/%3").arg(FTypDok).arg(dotyczy).arg(typFP);
    const auto it = m_fiskalizacja.constFind(klucz);
    if (it != m_fiskalizacja.constEnd())
        return it.value();
    const bool wynik =
        devices::TFiskRestManager(m_db, devices::FiskRestManagerHost{.global = m_greg.get()})
            .NeedToBeFiscalizedPaymentForm(FTypDok, dotyczy, typFP);
    m_fiskalizacja.insert(klucz, wynik);
    return wynik;
}

void TdmDokRozch::Zapisz(bool NieNadawajNumeruDok)
{
    // The reads taken at once served the additions; the save changes stock.
    m_wczytane.clear();
    // The save's log lines (of the sales transaction log and the numbering's)
    // go to their files in one write each, when the save ends. At the normal
    // level a save writes what it saved, how long it took and its errors;
    // each step is at the debug level.
    TLogDeferral logZapisu;
    QElapsedTimer czasZapisu;
    czasZapisu.start();
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    const qint32 ws = m_srodowisko.TerminalID;
    db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.Start"));
    m_kontekst = nullptr;

    if ((FTypDok == 1 || FTypDok == db::TypDokParagon) && m_formyPl.isEmpty()) {
        WriteLogFile(QStringLiteral("BrakFormyPl.txt"), QStringLiteral("TdmDokRozch.Zapisz. Brak formy pl."));
        TdmOperLog log(std::make_shared<FixedSession>(m_db));
        log.SetWorkstationSource([ws] { return ws; });
        log.Write(QStringLiteral("BŁĄD SYSTEMU"), QStringLiteral("DOK. ROZCHODU"),
                  QStringLiteral("Brak formy pl. TypDok: ") + QString::number(FTypDok), QString(),
                  QStringLiteral("TdmDokRozch.Zapisz"));
        throw EDokRozch(QStringLiteral("Brak formy płatności"), drcInny);
    }

    db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
    m_blokadaStanow = false;
    for (qint32 zly : {-19, -13, -8, -5, -4, -2}) {
        if (FTypDok == zly)
            throw EDokRozch::CreateFmt(QStringLiteral("Podany typ dokumentu <typ /> jest nieprawidłowy!"),
                                       {MsgTagParam(QStringLiteral("<typ />"), FTypDok)}, drcZlyTypDok);
    }
    db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.GetSession: %1").arg(m_db.connectionName()));

    if (!m_ustZapisu.wczytane) {
        m_ustZapisu.DzialIDZKarty = m_greg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DzialIDZKarty"), false);
        m_ustZapisu.TowaryZlozone =
            m_greg->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"), false)
            && m_greg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ZdejmijZMagazynuTowarZlozony"), false);
        m_ustZapisu.wczytane = true;
    }

    // The goods, lots and header this save will write are locked before any
    // number is drawn: a drawn number keeps its counter, shared by every
    // workstation, locked until the commit, so no wait may follow it.
    int proba = 0;
    const bool paragon = FTypDok == db::TypDokParagon;
    bool nrTrans = FNrTrans < 1;
    bool nrDok = !paragon && !NieNadawajNumeruDok;
    m_kluczNaglTr = 0;
    m_kluczNagl = 0;
    m_punktBlokady = false;
    const bool doObcego = FsupportForComON ? (paragon || FTypDok == 1)
                                           : (FZapiszNrObcy && (FTypDok == 1 || FTypDok == 3 || FTypDok == 4));
    const auto maWalute = [](const cash::TdmWalutaObca *w) { return w && !w->vtPozWaluty().isEmpty(); };
    // When the positions' pipeline (with both headers) is all that writes
    // after the locks, the locks' savepoint stays open and that pipeline
    // releases it: the goods and lots are then locked and written by one
    // subtransaction. A lock taken by another one than the write would be
    // kept beside it in a multixact, for every row the save writes.
    const bool jedenPunkt =
        FTypDok != 7 && !m_poz.isEmpty() && !krokiPoPozycjach() && !MaDodInfo() && FKorektaID <= 0 && !FPayTermData
        && !maWalute(FWalutaPrzych.get()) && !maWalute(FWalutaRozch.get()) && !doObcego && !dmNaglTR->MaModulKart()
        && (paragon
            || (FTypDok != 1 && FTypDok != 10 && !m_naglowek.isEmpty() && m_naglowek.integer(QStringLiteral("id")) <= 0
                && m_naglowek.integer(QStringLiteral("ksef")) != 1));
    zablokujWiersze(zegar, proba, nrTrans, nrDok, jedenPunkt);
    // A number or key that did not come with the locks is drawn on its own:
    // the savepoint goes first.
    if (m_punktBlokady && (nrTrans || nrDok || m_kluczNaglTr <= 0 || (!paragon && m_kluczNagl <= 0)))
        zwolnijPunktBlokady();

    if (nrTrans)
        NadajNrTrans();
    if (FKasaID == 0)
        FKasaID = cash::eKasaGetID();
    if (!m_naglowek.isEmpty()) {
        FKontrahentID = qint32(m_naglowek.integer(QStringLiteral("kontrahid")));
        FAutoID = qint32(m_naglowek.integer(QStringLiteral("idauto")));
        FNrRej = m_naglowek.text(QStringLiteral("numerrej"));
        FOdbiorcaDok = m_naglowek.text(QStringLiteral("odbiorcadok"));
    }

    // The rows written ahead of the attempts (the header when it does not go
    // with the positions, its notes, the terminal's, currency and
    // foreign-number rows) must go with a refused document: they are written
    // under a savepoint of the document's, set before the first of them, so
    // a save without them costs no round trip for it.
    std::optional<db::Savepoint> dokument;
    auto przedZapisem = [&] {
        zwolnijPunktBlokady();
        if (!dokument && db::inTransaction(m_db))
            dokument.emplace(db::Savepoint::begin(m_db, QStringLiteral("DokRozchDokument")));
    };

    const TSalesTables &t = Tabele();
    qint32 naglID = 0;
    std::function<void(db::Pipeline &)> naglowekZPozycjami;
    if (!paragon) {
        if (nrDok) {
            ustawKontekst(QStringLiteral("NadajNumer"));
            NadajNumer();
        }
        if (FTypDok == 1)
            m_naglowek.setValue(QStringLiteral("ksef"), StanKSEFNowegoDokumentu(m_greg.get(), zegar));
        const qint32 prevID = qint32(m_naglowek.integer(QStringLiteral("previd")));
        if (FTypDok == 10 && prevID > 0) {
            TDataModuleKsef ksef(m_db);
            m_naglowek.setValue(QStringLiteral("ksef"),
                                StanKSEFDoZapisu(ksef.CheckKsefStatus(prevID), m_greg.get(), zegar));
        }
        if (!FDataWystawienia.isValid())
            FDataWystawienia = FDataSprz;
        m_naglowek.setValue(QStringLiteral("data"), FDataWystawienia);
        m_naglowek.setValue(QStringLiteral("datasprzedazy"), FDataSprz);
        if (FWZGotowka)
            FStanDokumentu |= 0x1000000;
        if (FStanDokumentu != 0)
            m_naglowek.setValue(QStringLiteral("standokumentu"), FStanDokumentu);
        if (FStanDokumentu2 != 0)
            m_naglowek.setValue(QStringLiteral("standokumentu2"), FStanDokumentu2);
        m_naglowek.setValue(QStringLiteral("nrtransakcji"), FNrTrans);
        m_naglowek.setValue(QStringLiteral("typtransakcji"), FTypTransakcji);
        m_naglowek.setValue(QStringLiteral("uzytkownikid"), FUzytkownikID);
        m_naglowek.setValue(QStringLiteral("kasaid"), FKasaID);
        if (FPlatnikID >= 0)
            m_naglowek.setValue(QStringLiteral("platnikid"), FPlatnikID);
        UstalDzialDokumentu();
        if (m_ustZapisu.DzialIDZKarty)
            UstalDzialZKarty();
        // The totals come from the positions in memory, so the header is
        // written once, with them.
        TSumDokRozch suma;
        QList<qint64> towary;
        for (const TPozSprz &p : std::as_const(m_poz)) {
            suma.DodajPozycje(p.VATWartProc, WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc));
            suma.DodajRabat(p.Ilosc.multipliedBy(p.CenaBezRabatu - p.Cena));
            towary << p.PozTowID;
        }
        const qint64 wartosc = suma.RazemWartosc().toHundredths();
        m_naglowek.setValue(QStringLiteral("razemwartosc"), wartosc);
        m_naglowek.setValue(QStringLiteral("razemvat"), suma.RazemVAT().toHundredths());
        m_naglowek.setValue(QStringLiteral("razemrabat"), suma.RazemRabat().toHundredths());
        if (FResztaDoZaplEQRazWart)
            m_naglowek.setValue(QStringLiteral("resztadozaplaty"), wartosc);
        PrzedZapisemNaglowka();
        if (m_kluczNagl > 0 && m_naglowek.integer(QStringLiteral("ksef")) != 1) {
            // Its key drawn already, the header goes with the positions.
            naglowekZPozycjami = [this, towary](db::Pipeline &p) { dodajNaglowek(p, towary); };
            m_naglowek.setValue(QStringLiteral("id"), m_kluczNagl);
        } else {
            przedZapisem();
            zapiszNaglowek(&towary);
        }
        naglID = DokID();
        if (m_naglowek.integer(QStringLiteral("ksef")) == 1)
            NadajKSEFUUID(naglID);
    }

    {
        const qint32 typFP = m_formyPl.isEmpty() ? 0 : (m_formyPl.first().TypFP & ~128);
        FDokMaBycFiskalizowany = dokMaBycFiskalizowany(typFP);
    }

    if (MaDodInfo() || FKorektaID > 0)
        przedZapisem();
    ZapiszDodInfoDlaDok();
    ZapiszKorektaSlownik();

    QString karta = FLoyalityCardNR;
    if (paragon && karta.isEmpty())
        karta = FNrKarty_VxlPkt2;
    QString nip = FNIPNabywcy;
    if (nip.isEmpty()) {
        if (FPlatnikID > 0)
            nip = m_naglowek.text(QStringLiteral("platniknip"));
        else if (FKontrahentID > 0)
            nip = m_naglowek.text(QStringLiteral("nip"));
    }
    qint32 naglTrID = 0;
    // With its key drawn already, the header goes with the positions (in
    // every attempt, under its savepoint); else it is written here.
    std::function<void(db::Pipeline &)> naglTrZPozycjami;
    if (m_kluczNaglTr > 0) {
        naglTrID = m_kluczNaglTr;
        naglTrZPozycjami = [this, naglTrID, wl = FWlasciciel, fisk = FDokMaBycFiskalizowany,
                            nrPar = QString::number(NrParagonu()), karta, kredyt = FCardCreditNr,
                            kontrah = FKontrahentID, platnik = FPlatnikID, nip, kartaKontrah = FCardKontrahNr,
                            autoID = FAutoID, nrRej = FNrRej, odbiorca = FOdbiorcaDok, bonNr = FDodInfo_WydanoBonNr,
                            bonKwota = FDodInfo_WydanoBonKwota, reszta = FResztaDoWydania](db::Pipeline &p) {
            dmNaglTR->DodajNaglTr(p, naglTrID, wl, fisk, nrPar, karta, kredyt, kontrah, platnik, nip, kartaKontrah,
                                  autoID, nrRej, odbiorca, bonNr, bonKwota, reszta);
        };
    } else if (!dmNaglTR->ZapiszNaglTr(FWlasciciel, FDokMaBycFiskalizowany, QString::number(NrParagonu()), karta,
                                       FCardCreditNr, FKontrahentID, FPlatnikID, nip, FCardKontrahNr, naglTrID,
                                       FAutoID, FNrRej, FOdbiorcaDok, FDodInfo_WydanoBonNr, FDodInfo_WydanoBonKwota,
                                       FResztaDoWydania)) {
        throw EDokRozch(QStringLiteral("TdmDokRozch.Zapisz - Bład zapisu do NaglTR"), drcInny);
    }
    FNaglTrID = naglTrID;

    if (FPayTermData || maWalute(FWalutaPrzych.get()) || maWalute(FWalutaRozch.get()) || doObcego)
        przedZapisem();
    ZapiszPayTermData(paragon ? FNaglTrID : naglID, paragon ? 104 : 18, FPayTermWorkerID, ws, FPayTermData.get());

    for (cash::TdmWalutaObca *w : {FWalutaPrzych.get(), FWalutaRozch.get()}) {
        if (!w)
            continue;
        w->SetDokID(paragon ? FNaglTrID : naglID);
        w->SetTypDokID(paragon ? t.NaglTrTableCode : t.NaglDokTableCode);
        w->SetData(FDataWystawienia);
        w->SetKasaID(FKasaID);
    }
    if (FWalutaPrzych)
        FWalutaPrzych->ZapiszPrzychod();
    if (FWalutaRozch)
        FWalutaRozch->ZapiszRozchod();

    if (doObcego) {
        if (FNrObcy.isEmpty())
            NadajFCNrObcy();
        dmNaglTR->ZapiszNrObcy(paragon ? 104 : 18, paragon ? FNaglTrID : naglID, FNrObcy);
    }

    const QString punkt = QStringLiteral("DokRozchZapisz") + siedem(FNrTrans) + siedem(naglID);
    db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.SavePointStr: %1").arg(punkt));
    m_kontekst = nullptr;

    struct Zamkniecie
    {
        TdmDokRozch *d;
        ~Zamkniecie()
        {
            if (d->m_blokadaStanow) {
                db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
                d->m_blokadaStanow = false;
            }
            db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.EnableControls"));
            db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.Koniec"));
        }
    } zamkniecie{this};

    const bool blokada = DokRozchPrzelaczniki().LockPozMagForUpdate;
    TSumDokRozch suma;
    bool powtorz = false;
    bool bladNaglTr = false;
    do {
        powtorz = false;
        suma.Zeruj();
        db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.ErrorCount[%1]").arg(proba));
        // One savepoint per attempt: a retry starts again from the written
        // header. When nothing after the position function writes under it
        // before the price changes, it is set, the positions and the payment
        // rows written and it is released in one round trip; otherwise it is
        // held until the attempt's last step.
        std::optional<db::Savepoint> sp;
        bool wPunkcie = false;
        try {
            if (blokada && FTypDok != 7) {
                db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
                db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Open"));
                m_blokadaStanow = true;
            }
            db::Pipeline zapis(m_db);
            if (naglowekZPozycjami)
                naglowekZPozycjami(zapis);
            const int iNaglTr = zapis.count();
            if (naglTrZPozycjami)
                naglTrZPozycjami(zapis);
            const int iPozycji = zapis.count();
            dodajPozycje(zapis);
            const auto kontekstPozycji = m_kontekst;

            // The payment rows' VAT, from the positions in memory.
            for (const TPozSprz &p : std::as_const(m_poz)) {
                suma.DodajPozycje(p.VATWartProc, WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc));
                suma.DodajRabat(p.Ilosc.multipliedBy(p.CenaBezRabatu - p.Cena));
            }
            const Currency brutto = RazemWartosc();
            const QString kontekstFormPl = QStringLiteral("ZapiszFormaPl TypDok: ") + QString::number(FTypDok)
                                           + QStringLiteral(" Wartość: ") + brutto.toDecimalString(2);
            QString formyPl;
            QVariantList formyPlWartosci;
            if (formyPlZapis(paragon ? FNaglTrID : naglID, paragon ? db::TypDokParagon : FTypDok, brutto,
                             suma.RazemVAT(), formyPl, formyPlWartosci))
                zapis.add(formyPl, formyPlWartosci);

            const bool dalej = krokiPoPozycjach();
            if (dalej)
                zwolnijPunktBlokady();
            bool wyslane = false;
            if (m_punktBlokady) {
                // In the locks' subtransaction, released with the writes. A
                // failure goes back to it, the locks and numbers with the
                // rest: no attempt is retried from here.
                m_punktBlokady = false;
                wyslane = zapis.runReleasingSavepoint(nazwaPunktuBlokady());
            } else if (dalej) {
                sp.emplace(db::Savepoint::begin(m_db, punkt));
                wPunkcie = true;
                wyslane = zapis.run() && std::all_of(zapis.results().begin(), zapis.results().end(),
                                                      [](const db::Pipeline::Result &r) { return r.ok; });
            } else {
                wPunkcie = true;
                wyslane = zapis.runUnderSavepoint(punkt);
            }
            if (!wyslane) {
                // What failed: the positions or the payment rows.
                db::DbError blad = zapis.error();
                const auto &wyniki = zapis.results();
                int ktory = 0;
                for (int i = 0; i < int(wyniki.size()); ++i) {
                    if (!wyniki[size_t(i)].ok && wyniki[size_t(i)].error.isError()) {
                        ktory = i;
                        blad = wyniki[size_t(i)].error;
                        break;
                    }
                }
                if (ktory < iNaglTr) {
                    // The header: it fails as when written on its own,
                    // nothing is retried.
                    wPunkcie = false;
                    sp.reset();
                    m_kontekst = [r = m_naglowek] { return rekordTekst(QStringLiteral("squNaglDokRozch"), r, true); };
                    throw db::DbException(blad);
                }
                if (ktory < iPozycji) {
                    // The transaction header: refused as when it is written
                    // on its own, the attempt's writes undone.
                    wPunkcie = false;
                    sp.reset();
                    TdmZapNaglTR::OdmowaNaglTr(blad.message);
                    bladNaglTr = true;
                    break;
                }
                if (ktory == iPozycji)
                    m_kontekst = kontekstPozycji;
                else
                    ustawKontekst(kontekstFormPl);
                throw db::DbException(blad);
            }
            if (!dalej)
                wPunkcie = false;
            if (naglowekZPozycjami && !zapis.results().front().rows.empty())
                m_naglowek = TDokRekord::wiersz(m_naglowek.columns(), zapis.results().front().rows.front());

            bool opcja1000 = false;
            const QList<TPobranie> pobrania = pozycjeZapisane(zapis.results()[size_t(iPozycji)], opcja1000);
            poPozycjach(pobrania);
            if (naglID > 0) {
                db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.NaglDokRozch.Edit"));
                if (opcja1000)
                    m_naglowek.setValue(QStringLiteral("standokumentu2"),
                                        m_naglowek.integer(QStringLiteral("standokumentu2")) | 0x100);
                db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.NaglDokRozch.Post"));
            }
            ustawKontekst(kontekstFormPl);

            if (m_ustZapisu.TowaryZlozone) {
                tolerowany(QStringLiteral("TdmDokRozch.Zapisz - TowaryZlozone.Zapisz "), [&] {
                    db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.TowaryZlozone.ZdejmijZMagazynuNrTr"));
                    if (FTypDok == db::TypDokParagon || FTypDok == 31)
                        m_towaryZlozone->ZdejmijZMagazynuNrTr(FNrTrans);
                    else
                        m_towaryZlozone->ZdejmijZMagazynuNDRID(naglID);
                    if (!m_towaryZlozone->vtBrakiPozTow().isEmpty())
                        db::LogSprzTransaction(
                            QStringLiteral("DokRozch.Zapisz.TowaryZlozone.ZdejmijZMagazynuNrTr[Stan magazynu jest zbyt niski]"));
                });
            }

            if (FKuponyRabatowe) {
                tolerowany(QStringLiteral("TdmDokRozch.Zapisz - KuponyRabatowe.Zapisz "), [&] {
                    discounts::TMemPozycje poz(QStringLiteral("mdPozycje"),
                                               {QStringLiteral("PozSprzID"), QStringLiteral("PozDokRozchID")});
                    poz.Open();
                    for (const TPozSprz &p : m_poz)
                        poz.AppendRow({QVariant(qint64(p.PozSprzID)), QVariant(qint64(p.PozDokRozchID))});
                    FKuponyRabatowe->Zapisz(poz);
                    db::SqlQuery a(m_db, QStringLiteral(
                        "insert into awardpozdokrozch (pozdokrozchid, awardtype, awardcode, amount, quantity) "
                        "select kp.pozdokrozchid, 2, k.kod, kp.kwota, 0 from kuponyrabatowepozdokrozch kp "
                        "join kuponyrabatowe k on k.kuponyrabatoweid = kp.kuponyrabatoweid "
                        "join %1 d on d.id = kp.pozdokrozchid join %2 s on s.id = d.poztransakcid "
                        "where s.numer = :nr on conflict do nothing").arg(t.PozDokRozch, t.PozTrSprz));
                    a.bind(QStringLiteral(":nr"), FNrTrans);
                    a.run();
                });
            }
            if (sp) {
                wPunkcie = false;
                if (!sp->release())
                    throw db::DbException(sp->error());
            }
        } catch (const db::DbException &e) {
            // A conflict is retried only while the attempt's savepoint is
            // there to go back to.
            if (e.error().is(db::OraError::ResourceBusy) && proba < 100 && wPunkcie) {
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.RollbackToSavepoint: %1").arg(punkt)
                                       + QStringLiteral("  Gdzie: ") + kontekst());
                sp.reset();
                db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
                ZwolnijBlokadeStanow();
                powtorz = true;
                db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[1] - Zasób zajęty. WorkstationID[%1]. "
                                                      "Próba zapisu: %2").arg(ws).arg(proba));
                zegar.sleepMs(1000);
                ++proba;
                continue;
            }
            db::LogDokRozchException(this, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz[2]"), &e);
            db::rollbackWholeTransaction(m_db);
            db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[2] - ") + QString::fromUtf8(e.what())
                                   + QStringLiteral("  kod") + QString::number(e.error().oracleCode())
                                   + QStringLiteral("\r\n") + kontekst());
            throw;
        } catch (const std::exception &e) {
            db::LogDokRozchException(this, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz[3]"), &e);
            db::rollbackWholeTransaction(m_db);
            db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[3] - ") + QString::fromUtf8(e.what())
                                   + QStringLiteral("\r\n") + kontekst());
            throw;
        } catch (...) {
            db::LogDokRozchException(this, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz[4]"), nullptr);
            db::rollbackWholeTransaction(m_db);
            db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[4] - inny błąd ....\r\n") + kontekst());
            throw;
        }
    } while (powtorz);
    if (bladNaglTr) {
        if (dokument && !dokument->rollback())
            throw db::DbException(dokument->error());
        throw EDokRozch(QStringLiteral("TdmDokRozch.Zapisz - Bład zapisu do NaglTR"), drcInny);
    }
    if (dokument && !dokument->release())
        throw db::DbException(dokument->error());

    if (paragon && FUtworzFVZPar) {
        try {
            FFVZParID = WystawFVZParagonu(FNrTrans);
        } catch (const std::exception &e) {
            // The receipt is saved; a failing invoice for it must not undo it.
            FFVZParID = 0;
            SaveErrorToFile(QStringLiteral("TdmDokRozch.Zapisz - WystawFVZParagonu ") + QString::fromUtf8(e.what()),
                            QString());
        }
    }
    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz: TypDok %1, NrDok %2, ID %3, NrTrans %4, pozycji %5, %6 ms")
                               .arg(FTypDok)
                               .arg(FNrDok)
                               .arg(DokID())
                               .arg(FNrTrans)
                               .arg(m_poz.size())
                               .arg(double(czasZapisu.nsecsElapsed()) / 1e6, 0, 'f', 2));
}

void TdmDokRozch::zajmijKolejkeZapisu()
{
    // One transaction-scoped lock for every sales-document save of the
    // station: saves take their NOWAIT row locks in turn, in the order they
    // came, instead of meeting each other's locks and retrying a second later
    // (where a till that saves in a loop would keep a waiting one out).
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral("select pg_advisory_xact_lock(cast(:klucz as bigint))"));
    q.bind(QStringLiteral(":klucz"), kKolejkaZapisu);
    q.run();
}

void TdmDokRozch::zwolnijPunktBlokady()
{
    if (!m_punktBlokady)
        return;
    m_punktBlokady = false;
    db::Pipeline p(m_db);
    if (!p.runReleasingSavepoint(nazwaPunktuBlokady()))
        throw db::DbException(p.error());
}

void TdmDokRozch::zablokujWiersze(const Clock &zegar, int &proba, bool &nrTrans, bool &nrDok, bool zostawPunkt)
{
    m_partieZablokowane.clear();
    // Outside a transaction a row lock ends with its statement: nothing to take ahead.
    if (!db::inTransaction(m_db))
        return;
    const TSalesTables &t = Tabele();
    const bool stany = FTypDok != 7;
    const qint32 naglID = FTypDok == db::TypDokParagon ? 0 : qint32(m_naglowek.integer(QStringLiteral("id")));
    QList<qint64> towary, magazyny;
    for (const TPozSprz &p : m_poz) {
        towary << p.PozTowID;
        magazyny << p.MagazynID;
    }
    const bool pozycje = stany && !towary.isEmpty();
    const bool nowait = DokRozchPrzelaczniki().LockPozMagForUpdate;
    const qint32 ws = m_srodowisko.TerminalID;
    const QString tow = db::arrayValue(towary);
    const QString mag = db::arrayValue(magazyny);
    const bool nowyNagl = naglID <= 0 && FTypDok != db::TypDokParagon && FTypDok != 1 && FTypDok != 10
                          && !m_naglowek.isEmpty();
    bool numeryRazem = true;
    for (;;) {
        // The turn and the locks in one round trip, under a savepoint: a
        // conflict rolls back to it, the turn and every lock taken with it,
        // so the wait before the next try holds nothing.
        db::Pipeline p(m_db);
        QStringList konteksty; // what each statement locks, for the error logs
        int iPartii = -1;
        // With the rows to lock, the savepoint may stay open after them.
        const bool zostaw = zostawPunkt && pozycje;
        // The goods rows and then their lots with stock in the document's
        // warehouses, each in ID order, in one statement (the lots' scan
        // waits for the goods' lock as its one-time condition); the lots'
        // keys come back for the position function, which locks nothing again.
        const auto wiersze = [&] {
            const QString tryb = nowait ? QStringLiteral(" nowait") : QString();
            iPartii = p.count();
            p.add(QStringLiteral("with gl as materialized (select t.id from poztow t where t.id = any($1::integer[]) "
                                 "and coalesce(t.typpoztow, 0) not in (8, 128) order by t.id for update%1) "
                                 "select b.id from pozmag b where (select count(*) from gl) >= 0 "
                                 "and b.poztowid = any($1::integer[]) and (b.poztowid, b.magazynid) in "
                                 "(select x.t, x.m from unnest($1::integer[], $2::integer[]) as x(t, m)) "
                                 "and b.ilosc > 0 order by b.id for update%1")
                      .arg(tryb),
                  {tow, mag});
            konteksty << QStringLiteral("PozTow.Lock ") + tow + QStringLiteral(" PozMag.Lock ") + tow
                             + QLatin1Char(' ') + mag;
        };
        // Rows that are waited for are waited for before the turn.
        if (pozycje && !nowait)
            wiersze();
        p.add(QStringLiteral("select pg_advisory_xact_lock($1::bigint)"), {kKolejkaZapisu});
        konteksty << (konteksty.isEmpty() ? QString() : konteksty.last());
        if (naglID > 0) {
            p.add(QStringLiteral("select id from %1 where id = $1 for update nowait").arg(t.NaglDokRozch), {naglID});
            konteksty << QStringLiteral("squNaglDokRozch.Lock ID=") + QString::number(naglID);
        }
        if (pozycje && nowait)
            wiersze();
        // The numbers after every lock: a lock that fails stops the round
        // trip before any counter is taken.
        const int zLockami = p.count();
        // The transaction header's key, for its insert with the positions
        // (the card module writes after the header: it keeps its own step).
        const int iKlucza = numeryRazem && !dmNaglTR->MaModulKart() ? p.count() : -1;
        if (iKlucza >= 0) {
            p.add(TdmZapNaglTR::KluczNaglTrSql(), {});
            konteksty << QStringLiteral("NaglTR.Klucz");
        }
        // A new header's key too, so that it goes with the positions (not a
        // KSeF document: its UUID is written into the header before them).
        const int iKluczaNagl = numeryRazem && nowyNagl ? p.count() : -1;
        if (iKluczaNagl >= 0) {
            p.add(QStringLiteral("select nextval('seq_%1')").arg(t.NaglDokRozch), {});
            konteksty << QStringLiteral("squNaglDokRozch.Klucz");
        }
        db::TdmDokNR::Quick qTrans, qDok;
        const bool wTrans = nrTrans && numeryRazem && generatorNr().AddNewDokNr(p, qTrans, 14, 0);
        bool wDok = false;
        if (nrDok && numeryRazem && !m_naglowek.isEmpty()) {
            const qint32 typ = qint32(m_naglowek.integer(QStringLiteral("typdok")));
            wDok = typ != 0 && generatorNr().AddDokNrOK(p, qDok, quint16(typ), quint16(podtypNumeru(typ)));
        }
        while (int(konteksty.size()) < p.count())
            konteksty << QStringLiteral("NadajNumer");
        const QString punktBlokady = nazwaPunktuBlokady();
        if (zostaw ? p.runOpeningSavepoint(punktBlokady) : p.runUnderSavepoint(punktBlokady)) {
            m_kontekst = nullptr;
            m_punktBlokady = zostaw;
            if (iPartii >= 0) {
                QList<qint64> partie;
                for (const std::vector<QVariant> &w : p.results()[size_t(iPartii)].rows)
                    partie << db::integerValue(w.front());
                m_partieZablokowane = db::arrayValue(partie);
            }
            if (iKlucza >= 0 && !p.results()[size_t(iKlucza)].rows.empty())
                m_kluczNaglTr = qint32(db::integerValue(p.results()[size_t(iKlucza)].rows.front().front()));
            if (iKluczaNagl >= 0 && !p.results()[size_t(iKluczaNagl)].rows.empty())
                m_kluczNagl = qint32(db::integerValue(p.results()[size_t(iKluczaNagl)].rows.front().front()));
            if (wTrans) {
                qint32 nr = 0;
                generatorNr().TakeNewDokNr(p, qTrans, nr);
                FNrTrans = nr;
                nrTrans = false;
            }
            if (wDok) {
                ustawKontekst(QStringLiteral("NadajNumer"));
                QString nr;
                generatorNr().TakeDokNrOK(p, qDok, nr);
                FNrDok = nr;
                m_naglowek.setValue(QStringLiteral("nrdok"), nr);
                nrDok = false;
            }
            return;
        }
        const db::DbError e = p.error();
        bool wNumerach = false;
        for (size_t i = size_t(zLockami); i < p.results().size(); ++i)
            wNumerach = wNumerach || (!p.results()[i].ok && p.results()[i].error.isError());
        if (wNumerach) {
            // The locks held, a number failed: the locks again on their own,
            // and the numbers drawn after them one by one, failing as they do.
            numeryRazem = false;
            continue;
        }
        for (size_t i = 0; i < p.results().size(); ++i) {
            if (!p.results()[i].ok && p.results()[i].error.isError()) {
                ustawKontekst(konteksty.value(int(i)));
                break;
            }
        }
        if (e.is(db::OraError::ResourceBusy) && proba < 100) {
            // The pipeline went back to the savepoint already.
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.RollbackToSavepoint: DokRozchBlokada")
                                   + QStringLiteral("  Gdzie: ") + kontekst());
            db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
            ZwolnijBlokadeStanow();
            db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[1] - Zasób zajęty. WorkstationID[%1]. "
                                                  "Próba zapisu: %2").arg(ws).arg(proba));
            zegar.sleepMs(1000);
            ++proba;
            continue;
        }
        const db::DbException wyjatek(e);
        db::LogDokRozchException(this, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz[2]"), &wyjatek);
        db::rollbackWholeTransaction(m_db);
        db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[2] - ") + QString::fromUtf8(wyjatek.what())
                               + QStringLiteral("  kod") + QString::number(e.oracleCode()) + QStringLiteral("\r\n")
                               + kontekst());
        throw wyjatek;
    }
}

void TdmDokRozch::dodajPozycje(db::Pipeline &p)
{
    const TSalesTables &t = Tabele();
    const int n = int(m_poz.size());
    QList<qint64> poztowid, magazynid, vatwartproc, vatsymbol, cenajedn, cenajed, kwota, rabattyp, rabatwartosc,
        premiowany, rabatreczny, kompletid, polecajacy, odchylenieproc;
    QList<Currency> ilosc, cenabazowa, cenadystr, odchylenie, cenabezrab;
    QStringList ean, halanr;
    for (QList<qint64> *l : {&poztowid, &magazynid, &vatwartproc, &vatsymbol, &cenajedn, &cenajed, &kwota, &rabattyp,
                             &rabatwartosc, &premiowany, &rabatreczny, &kompletid, &polecajacy, &odchylenieproc})
        l->reserve(n);
    for (QList<Currency> *l : {&ilosc, &cenabazowa, &cenadystr, &odchylenie, &cenabezrab})
        l->reserve(n);
    ean.reserve(n);
    halanr.reserve(n);
    for (int i = 0; i < n; ++i) {
        const TPozSprz &poz = m_poz.at(i);
        m_biezaca = i;
        PrzedZapisemPozycji();
        db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.osqlWritePozTr"));
        db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.squPozDokRozch.Post"));
        const bool paliwo = poz.TypPozTow == 1;
        poztowid << poz.PozTowID;
        magazynid << poz.MagazynID;
        ilosc << (paliwo ? Currency::fromInt(poz.Ilosc.toHundredths()) : poz.Ilosc);
        vatwartproc << poz.VATWartProc.toHundredths();
        vatsymbol << poz.VATSymbol;
        cenajedn << poz.CenaBezRabatu.toHundredths();
        cenajed << poz.Cena.toHundredths();
        kwota << WartoscPozycjiZmiennoprzecinkowa(poz.Cena, poz.Ilosc).toHundredths();
        rabattyp << poz.RabatProc;
        rabatwartosc << poz.RabatWar.toHundredths();
        ean << poz.EAN;
        halanr << poz.HalaNr;
        premiowany << poz.Premiowany;
        cenabazowa << poz.CenaBazowa;
        cenadystr << poz.CenaDystr;
        rabatreczny << poz.RabatReczny;
        kompletid << poz.KompletID;
        polecajacy << poz.UzytkownikID;
        odchylenie << poz.Odchylenie;
        odchylenieproc << poz.OdchylenieProc;
        cenabezrab << poz.CenaBezRabatu;
    }

    const QString funkcja = t.Owner == 0 ? QStringLiteral("vask_dokrozch_pozycje")
                                         : QStringLiteral("vask_dokrozch_pozycje_cpn");
    const bool stany = FTypDok != 7;
    const QString ilosci = db::arrayValue(ilosc);
    const QString towary = db::arrayValue(poztowid);
    p.add(QStringLiteral(
              "select rodzaj, ord, id1, id2, ilosc, cena from %1($1::integer, $2::timestamp, $3::integer, "
              "$4::integer, $5::varchar, $6::integer, $7::integer, $8::integer, $9::timestamp, $10::integer, "
              "$11::boolean, $12::boolean, $13::integer[], $14::integer[], $15::numeric[], $16::integer[], "
              "$17::integer[], $18::integer[], $19::integer[], $20::integer[], $21::integer[], $22::integer[], "
              "$23::varchar[], $24::varchar[], $25::integer[], $26::numeric[], $27::numeric[], $28::integer[], "
              "$29::integer[], $30::integer[], $31::numeric[], $32::integer[], $33::numeric[], $34::integer[])")
              .arg(funkcja),
          {FNrTrans, db::bindableValue(FDataWystawienia.isValid() ? FDataWystawienia : FDataSprz), FTypDok,
           FUzytkownikID, FTypTransakcji, FKasaID, DokID() > 0 && FTypDok != db::TypDokParagon ? DokID() : 0,
           FNaglTrID, db::bindableValue(FDataSprz.isValid() ? FDataSprz : FDataWystawienia),
           stany ? GetPolkaID() : 0, DokRozchPrzelaczniki().LockPozMagForUpdate, stany, towary,
           db::arrayValue(magazynid), ilosci, db::arrayValue(vatwartproc), db::arrayValue(vatsymbol),
           db::arrayValue(cenajedn), db::arrayValue(cenajed), db::arrayValue(kwota), db::arrayValue(rabattyp),
           db::arrayValue(rabatwartosc), db::arrayValue(ean), db::arrayValue(halanr), db::arrayValue(premiowany),
           db::arrayValue(cenabazowa), db::arrayValue(cenadystr), db::arrayValue(rabatreczny),
           db::arrayValue(kompletid), db::arrayValue(polecajacy), db::arrayValue(odchylenie),
           db::arrayValue(odchylenieproc), db::arrayValue(cenabezrab),
           m_partieZablokowane.isEmpty() ? QVariant() : QVariant(m_partieZablokowane)});
    m_kontekst = [n, towary, ilosci, tabela = t.PozTrPozMag] {
        return QStringLiteral("Do OraSQL:  Pozycje:") + QString::number(n) + QStringLiteral("\r\nParametry: ") + towary
               + QStringLiteral(" ") + ilosci + QStringLiteral("  Macro:") + tabela;
    };
    if (stany) {
        db::LogSprzTransactionDebug(DokRozchPrzelaczniki().LockPozMagForUpdate
                                        ? QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.OpenIfNotActive")
                                        : QStringLiteral("DokRozch.Zapisz.PozMag.Refresh"));
    }
}

QList<TPobranie> TdmDokRozch::pozycjeZapisane(const db::Pipeline::Result &wynik, bool &opcja1000)
{
    const int n = int(m_poz.size());
    QList<TPobranie> pobrania;
    // Columns: rodzaj, ord, id1, id2, ilosc, cena.
    for (const std::vector<QVariant> &w : wynik.rows) {
        const int rodzaj = int(db::integerValue(w[0]));
        const int poz = int(db::integerValue(w[1])) - 1;
        if (rodzaj == 0) {
            db::SqlQuery nz(m_db, QStringLiteral("select nazwa from poztow where id = :id"));
            nz.bind(QStringLiteral(":id"), m_poz.value(poz).PozTowID);
            nz.run();
            const QString nazwa = nz.next() ? nz.text(QStringLiteral("nazwa")) : QString();
            throw EDokRozch::CreateFmt(
                QStringLiteral("Stan magazynu dla <PozTowNazwa /> \r\njest zbyt niski aby zdjąć z niego wskazaną ilość!"),
                {MsgTagParam(QStringLiteral("<PozTowNazwa />"), nazwa)}, drcMagPusty);
        }
        if (poz < 0 || poz >= n)
            continue;
        if (rodzaj == 1) {
            // A written position: its sale line, its row and the goods' options.
            m_poz[poz].PozTrSprzID = qint32(db::integerValue(w[2]));
            m_poz[poz].PozDokRozchID = qint32(db::integerValue(w[3]));
            if (db::integerValue(w[5]) & 0x1000)
                opcja1000 = true;
        } else {
            TPobranie d;
            d.Poz = poz;
            // A draw: the lot, the quantity taken and the lot's price.
            d.PozMagID = qint32(db::integerValue(w[2]));
            d.Ilosc = db::currencyValue(w[4]);
            d.Cena = qint32(db::integerValue(w[5]));
            pobrania << d;
        }
    }
    return pobrania;
}

bool TdmDokRozch::krokiPoPozycjach() const
{
    if (m_ustZapisu.TowaryZlozone || FKuponyRabatowe)
        return true;
    for (const TPozSprz &p : m_poz) {
        if (!p.Prize.trimmed().isEmpty() || !p.Award.trimmed().isEmpty())
            return true;
        if (m_srodowisko.ModIloscOczekiwanaRem && (p.TypPozTow == 2 || p.TypPozTow == 4))
            return true;
    }
    return false;
}

void TdmDokRozch::poPozycjach(const QList<TPobranie> &pobrania)
{
    // The hook finds the open stocktaking itself: the document's ID is none.
    const qint32 naglID = 0;
    const bool stany = FTypDok != 7;
    const bool szczegoly = IsLogDebugOn();
    for (const TPobranie &d : pobrania) {
        const TPozSprz &p = m_poz.at(d.Poz);
        if (szczegoly)
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.osqlWritePozTrPozMag.Execute[Ilosc: %1, PozMagID: %2, "
                                                  "PozTrID:%3]").arg(d.Ilosc.toDecimalString(4)).arg(d.PozMagID)
                                       .arg(p.PozTrSprzID));
        if (m_srodowisko.ModIloscOczekiwanaRem && (p.TypPozTow == 2 || p.TypPozTow == 4)) {
            tolerowany(QStringLiteral("TdmDokRozch.Zapisz - ModIloscOczekiwana "),
                       [&] { m_srodowisko.ModIloscOczekiwanaRem(d.PozMagID, naglID, -d.Ilosc); });
        }
        if (szczegoly)
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMag.Post[%1]").arg(p.PozTowID));
    }

    // Each position's draws in the order they came, found in one pass: a
    // stocktaking's document has a thousand positions.
    QList<QList<const TPobranie *>> pobraniaPozycji(m_poz.size());
    for (const TPobranie &d : pobrania) {
        if (d.Poz >= 0 && d.Poz < int(m_poz.size()))
            pobraniaPozycji[d.Poz] << &d;
    }
    for (int i = 0; i < m_poz.size(); ++i) {
        const TPozSprz &p = m_poz.at(i);
        m_biezaca = i;
        if (!p.Prize.trimmed().isEmpty()) {
            db::SqlQuery pr(m_db, QStringLiteral("insert into prizepozdokrozch (pozdokrozchid, prizecode, "
                                                 "prizeproductglobalid) values (:poz, :kod, :glob)"));
            pr.bind(QStringLiteral(":poz"), p.PozDokRozchID).bind(QStringLiteral(":kod"), p.Prize);
            pr.bind(QStringLiteral(":glob"), p.AwardPrizeProductGlobalId);
            pr.run();
        }
        if (!p.Award.trimmed().isEmpty()) {
            tolerowany(QStringLiteral("TdmDokRozch.Zapisz - Award "), [&] {
                db::SqlQuery aw(m_db, QStringLiteral("insert into awardpozdokrozch (pozdokrozchid, awardtype, awardcode, "
                                                     "amount, quantity, awardproductglobalid) "
                                                     "values (:poz, 1, :kod, 0, :ilosc, :glob)"));
                aw.bind(QStringLiteral(":poz"), p.PozDokRozchID).bind(QStringLiteral(":kod"), p.Award);
                aw.bind(QStringLiteral(":ilosc"), p.Ilosc).bind(QStringLiteral(":glob"), p.AwardPrizeProductGlobalId);
                aw.run();
            });
        }
        if (stany && p.TypPozTow != 8 && p.TypPozTow != 128) {
            db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.Edit.PozTow[OstatniaSprzedaz, StanAktGlob, "
                                                       "StanAktMagSp, CenaSprzedazy, PozMagID]"));
            db::LogSprzTransactionDebug(QStringLiteral("DokRozch.Zapisz.Post.PozTow[OstatniaSprzedaz, StanAktGlob, "
                                                       "StanAktMagSp, CenaSprzedazy, PozMagID]"));
        }
        PoZapisiePozycji();
        ustawKontekst(QStringLiteral("SprawdzPrzeceny"));
        sprawdzPrzeceny(i, pobraniaPozycji.at(i));
    }
}

void TdmDokRozch::sprawdzPrzeceny(int index, const QList<const TPobranie *> &pobrania)
{
    const TPozSprz &p = m_poz.at(index);
    const qint32 nowa = qint32(p.CenaBezRabatu.toHundredths());
    std::unique_ptr<goods::TdmPrzeceny> przeceny;
    QString nazwa;
    qint32 jedn = 0;
    for (const TPobranie *w : pobrania) {
        const TPobranie &d = *w;
        if (d.Cena == nowa)
            continue;
        if (!przeceny) {
            przeceny = std::make_unique<goods::TdmPrzeceny>(m_srodowisko.Zegar);
            przeceny->SetOraSession(m_db);
            przeceny->RozpocznijPrzecene(false);
            db::SqlQuery g(m_db, QStringLiteral("select nazwa, jednsprzedid from poztow where id = :id"));
            g.bind(QStringLiteral(":id"), p.PozTowID);
            g.run();
            if (g.next()) {
                nazwa = g.text(QStringLiteral("nazwa"));
                jedn = qint32(g.integer(QStringLiteral("jednsprzedid")));
            }
        }
        przeceny->PrzecenPozTowIlosc(p.PozTowID, d.Cena, nowa, d.Ilosc, p.PozMagDlaCeny != 0 ? p.PozMagDlaCeny : d.PozMagID,
                                     jedn, nazwa);
    }
    if (przeceny) {
        przeceny->TypPrzeceny = goods::TypPrzecenySprzedaz;
        przeceny->ZapiszPrzecene();
    }
}

qint32 TdmDokRozch::WystawFVZParagonu(qint32 NrTrans)
{
    TFVZPar fv(m_db, m_srodowisko.Zegar);
    fv.PozycjeOddzielnie = true;
    fv.KontrahentID = FKontrahentID;
    fv.PlatnikID = FPlatnikID;
    fv.NrRej = FNrRej;
    fv.OdbiorcaDok = FOdbiorcaDok;
    fv.Konsumpcja = false;
    fv.StanDokumentu = FStanDokumentu;
    fv.DodajParagon(NrTrans);
    return fv.WystawFakture();
}

} // namespace vask::sales
