// Saving a sales document: the header and its companion records, then the
// positions under a savepoint, retried after lock conflicts.

#include "sales/dmdokrozch.h"

#include "cash/ekasa.h"
#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/msgtags.h"
#include "db/session/datasetdumps.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/dmkuponyrabatowe.h"
#include "goods/prices/dmprzeceny.h"
#include "sales/dmksef.h"
#include "sales/fvzpar.h"
#include "sales/ksefswitches.h"
#include "sales/sumdokrozch.h"
#include "sales/zapnagltr.h"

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

} // namespace

void TdmDokRozch::zapiszNaglowek()
{
    const TSalesTables &t = Tabele();
    const bool nowy = m_naglowek.isNew() || m_naglowek.integer(QStringLiteral("id")) <= 0;
    m_kontekst = rekordTekst(QStringLiteral("squNaglDokRozch"), m_naglowek, nowy);
    QStringList kolumny, wartosci, zmiany;
    for (const QString &k : m_naglowek.columns()) {
        if (k == QLatin1String("id"))
            continue;
        if (nowy && m_naglowek.value(k).isNull())
            continue;
        kolumny << k;
        wartosci << QLatin1Char(':') + k;
        zmiany << k + QStringLiteral(" = :") + k;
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
        devices::TFiskRestManagerUstawienia(*m_greg).NeedToBeFiscalizedPaymentForm(FTypDok, dotyczy, typFP);
    m_fiskalizacja.insert(klucz, wynik);
    return wynik;
}

void TdmDokRozch::Zapisz(bool NieNadawajNumeruDok)
{
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    const qint32 ws = m_srodowisko.TerminalID;
    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.Start"));
    m_kontekst.clear();

    if ((FTypDok == 1 || FTypDok == db::TypDokParagon) && m_formyPl.isEmpty()) {
        WriteLogFile(QStringLiteral("BrakFormyPl.txt"), QStringLiteral("TdmDokRozch.Zapisz. Brak formy pl."));
        TdmOperLog log(std::make_shared<FixedSession>(m_db));
        log.SetWorkstationSource([ws] { return ws; });
        log.Write(QStringLiteral("BŁĄD SYSTEMU"), QStringLiteral("DOK. ROZCHODU"),
                  QStringLiteral("Brak formy pl. TypDok: ") + QString::number(FTypDok), QString(),
                  QStringLiteral("TdmDokRozch.Zapisz"));
        throw EDokRozch(QStringLiteral("Brak formy płatności"), drcInny);
    }

    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
    m_blokadaStanow = false;
    for (qint32 zly : {-19, -13, -8, -5, -4, -2}) {
        if (FTypDok == zly)
            throw EDokRozch::CreateFmt(QStringLiteral("Podany typ dokumentu <typ /> jest nieprawidłowy!"),
                                       {MsgTagParam(QStringLiteral("<typ />"), FTypDok)}, drcZlyTypDok);
    }
    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.GetSession: %1").arg(m_db.connectionName()));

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
    zablokujWiersze(zegar, proba);

    if (FNrTrans < 1)
        NadajNrTrans();
    if (FKasaID == 0)
        FKasaID = cash::eKasaGetID();
    if (!m_naglowek.isEmpty()) {
        FKontrahentID = qint32(m_naglowek.integer(QStringLiteral("kontrahid")));
        FAutoID = qint32(m_naglowek.integer(QStringLiteral("idauto")));
        FNrRej = m_naglowek.text(QStringLiteral("numerrej"));
        FOdbiorcaDok = m_naglowek.text(QStringLiteral("odbiorcadok"));
    }

    const bool paragon = FTypDok == db::TypDokParagon;
    const TSalesTables &t = Tabele();
    qint32 naglID = 0;
    if (!paragon) {
        if (!NieNadawajNumeruDok) {
            m_kontekst = QStringLiteral("NadajNumer");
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
        zapiszNaglowek();
        naglID = DokID();
        if (m_naglowek.integer(QStringLiteral("ksef")) == 1)
            NadajKSEFUUID(naglID);
    }

    {
        const qint32 typFP = m_formyPl.isEmpty() ? 0 : (m_formyPl.first().TypFP & ~128);
        FDokMaBycFiskalizowany = dokMaBycFiskalizowany(typFP);
    }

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
    if (!dmNaglTR->ZapiszNaglTr(FWlasciciel, FDokMaBycFiskalizowany, QString::number(NrParagonu()), karta,
                                FCardCreditNr, FKontrahentID, FPlatnikID, nip, FCardKontrahNr, naglTrID,
                                FAutoID, FNrRej, FOdbiorcaDok, FDodInfo_WydanoBonNr, FDodInfo_WydanoBonKwota,
                                FResztaDoWydania))
        throw EDokRozch(QStringLiteral("TdmDokRozch.Zapisz - Bład zapisu do NaglTR"), drcInny);
    FNaglTrID = naglTrID;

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

    const bool doObcego = FsupportForComON ? (paragon || FTypDok == 1)
                                           : (FZapiszNrObcy && (FTypDok == 1 || FTypDok == 3 || FTypDok == 4));
    if (doObcego) {
        if (FNrObcy.isEmpty())
            NadajFCNrObcy();
        dmNaglTR->ZapiszNrObcy(paragon ? 104 : 18, paragon ? FNaglTrID : naglID, FNrObcy);
    }

    const QString punkt = QStringLiteral("DokRozchZapisz") + siedem(FNrTrans) + siedem(naglID);
    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.SavePointStr: %1").arg(punkt));
    m_kontekst.clear();

    struct Zamkniecie
    {
        TdmDokRozch *d;
        ~Zamkniecie()
        {
            if (d->m_blokadaStanow) {
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
                d->m_blokadaStanow = false;
            }
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.EnableControls"));
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.Koniec"));
        }
    } zamkniecie{this};

    const bool blokada = DokRozchPrzelaczniki().LockPozMagForUpdate;
    TSumDokRozch suma;
    bool powtorz = false;
    do {
        powtorz = false;
        suma.Zeruj();
        db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.ErrorCount[%1]").arg(proba));
        // One savepoint per attempt: a retry starts again from the written header.
        std::optional<db::Savepoint> sp;
        try {
            sp.emplace(db::Savepoint::begin(m_db, punkt));
            if (blokada && FTypDok != 7) {
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Open"));
                m_blokadaStanow = true;
            }
            bool opcja1000 = false;
            zapiszPozycje(suma, opcja1000);

            if (naglID > 0) {
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.NaglDokRozch.Edit"));
                const qint64 wartosc = suma.RazemWartosc().toHundredths();
                m_naglowek.setValue(QStringLiteral("razemwartosc"), wartosc);
                m_naglowek.setValue(QStringLiteral("razemvat"), suma.RazemVAT().toHundredths());
                m_naglowek.setValue(QStringLiteral("razemrabat"), suma.RazemRabat().toHundredths());
                if (opcja1000)
                    m_naglowek.setValue(QStringLiteral("standokumentu2"),
                                        m_naglowek.integer(QStringLiteral("standokumentu2")) | 0x100);
                if (FResztaDoZaplEQRazWart)
                    m_naglowek.setValue(QStringLiteral("resztadozaplaty"), wartosc);
                m_kontekst = rekordTekst(QStringLiteral("squNaglDokRozch"), m_naglowek, false);
                PrzedZapisemNaglowka();
                db::SqlQuery &u = m_zapytania.query(m_db, QStringLiteral("update %1 set razemwartosc = :w, razemvat = :v, razemrabat = :r, "
                                                    "standokumentu2 = :s2, resztadozaplaty = :reszta where id = :id")
                                         .arg(t.NaglDokRozch));
                u.bind(QStringLiteral(":w"), m_naglowek.value(QStringLiteral("razemwartosc")));
                u.bind(QStringLiteral(":v"), m_naglowek.value(QStringLiteral("razemvat")));
                u.bind(QStringLiteral(":r"), m_naglowek.value(QStringLiteral("razemrabat")));
                u.bind(QStringLiteral(":s2"), m_naglowek.value(QStringLiteral("standokumentu2")));
                u.bind(QStringLiteral(":reszta"), m_naglowek.value(QStringLiteral("resztadozaplaty")));
                u.bind(QStringLiteral(":id"), naglID);
                u.run();
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.NaglDokRozch.Post"));
            }

            const Currency brutto = RazemWartosc();
            m_kontekst = QStringLiteral("ZapiszFormaPl TypDok: ") + QString::number(FTypDok)
                         + QStringLiteral(" Wartość: ") + brutto.toDecimalString(2);
            ZapiszFormaPl(paragon ? FNaglTrID : naglID, paragon ? db::TypDokParagon : FTypDok, brutto, suma.RazemVAT());

            if (m_ustZapisu.TowaryZlozone) {
                tolerowany(QStringLiteral("TdmDokRozch.Zapisz - TowaryZlozone.Zapisz "), [&] {
                    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.TowaryZlozone.ZdejmijZMagazynuNrTr"));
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
            if (!sp->release())
                throw db::DbException(sp->error());
        } catch (const db::DbException &e) {
            if (e.error().is(db::OraError::ResourceBusy) && proba < 100) {
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.RollbackToSavepoint: %1").arg(punkt)
                                       + QStringLiteral("  Gdzie: ") + m_kontekst);
                sp.reset();
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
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
                                   + QStringLiteral("\r\n") + m_kontekst);
            throw;
        } catch (const std::exception &e) {
            db::LogDokRozchException(this, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz[3]"), &e);
            db::rollbackWholeTransaction(m_db);
            db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[3] - ") + QString::fromUtf8(e.what())
                                   + QStringLiteral("\r\n") + m_kontekst);
            throw;
        } catch (...) {
            db::LogDokRozchException(this, QStringLiteral("TdmDokRozch"), QStringLiteral("Zapisz[4]"), nullptr);
            db::rollbackWholeTransaction(m_db);
            db::LogSprzTransaction(QStringLiteral("TdmDokRozch.Zapisz[4] - inny błąd ....\r\n") + m_kontekst);
            throw;
        }
    } while (powtorz);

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

void TdmDokRozch::zablokujWiersze(const Clock &zegar, int &proba)
{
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
    const auto partie = [&] {
        m_kontekst = QStringLiteral("PozMag.Lock ") + db::arrayValue(towary) + QLatin1Char(' ') + db::arrayValue(magazyny);
        db::SqlQuery &l = m_zapytania.query(m_db, QStringLiteral(
            "select b.id from pozmag b where b.poztowid = any(cast(:tow as integer[])) "
            "and (b.poztowid, b.magazynid) in (select x.t, x.m from unnest(cast(:tow as integer[]), "
            "cast(:mag as integer[])) as x(t, m)) and b.ilosc > 0 order by b.id for update%1")
            .arg(nowait ? QStringLiteral(" nowait") : QString()));
        l.bindArray(QStringLiteral(":tow"), towary).bindArray(QStringLiteral(":mag"), magazyny);
        l.run();
    };
    for (;;) {
        // A conflict rolls back to the savepoint, the turn and every lock
        // taken with it: the wait before the next try holds nothing.
        std::optional<db::Savepoint> sp;
        try {
            sp.emplace(db::Savepoint::begin(m_db, QStringLiteral("DokRozchBlokada")));
            // Lots that are waited for are waited for before the turn.
            if (pozycje && !nowait)
                partie();
            zajmijKolejkeZapisu();
            if (naglID > 0) {
                m_kontekst = QStringLiteral("squNaglDokRozch.Lock ID=") + QString::number(naglID);
                db::SqlQuery &n = m_zapytania.query(
                    m_db, QStringLiteral("select id from %1 where id = :id for update nowait").arg(t.NaglDokRozch));
                n.bind(QStringLiteral(":id"), naglID);
                n.run();
            }
            if (pozycje) {
                // The rows of the position function's own locks, in its order.
                m_kontekst = QStringLiteral("PozTow.Lock ") + db::arrayValue(towary);
                db::SqlQuery &g = m_zapytania.query(m_db, QStringLiteral(
                    "select t.id from poztow t where t.id = any(cast(:tow as integer[])) "
                    "and coalesce(t.typpoztow, 0) not in (8, 128) order by t.id for update nowait"));
                g.bindArray(QStringLiteral(":tow"), towary);
                g.run();
                if (nowait) {
                    db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Open"));
                    partie();
                }
            }
            if (!sp->release())
                throw db::DbException(sp->error());
            m_kontekst.clear();
            return;
        } catch (const db::DbException &e) {
            if (e.error().is(db::OraError::ResourceBusy) && proba < 100) {
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.RollbackToSavepoint: DokRozchBlokada")
                                       + QStringLiteral("  Gdzie: ") + m_kontekst);
                sp.reset();
                db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.Close"));
                ZwolnijBlokadeStanow();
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
                                   + QStringLiteral("\r\n") + m_kontekst);
            throw;
        }
    }
}

void TdmDokRozch::zapiszPozycje(TSumDokRozch &suma, bool &opcja1000)
{
    const TSalesTables &t = Tabele();
    const int n = int(m_poz.size());
    QList<qint64> poztowid, magazynid, vatwartproc, vatsymbol, cenajedn, cenajed, kwota, rabattyp, rabatwartosc,
        premiowany, rabatreczny, kompletid, polecajacy, odchylenieproc;
    QList<Currency> ilosc, cenabazowa, cenadystr, odchylenie, cenabezrab;
    QStringList ean, halanr;
    for (int i = 0; i < n; ++i) {
        const TPozSprz &p = m_poz.at(i);
        m_biezaca = i;
        PrzedZapisemPozycji();
        db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.osqlWritePozTr"));
        db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.squPozDokRozch.Post"));
        const bool paliwo = p.TypPozTow == 1;
        poztowid << p.PozTowID;
        magazynid << p.MagazynID;
        ilosc << (paliwo ? Currency::fromInt(p.Ilosc.toHundredths()) : p.Ilosc);
        vatwartproc << p.VATWartProc.toHundredths();
        vatsymbol << p.VATSymbol;
        cenajedn << p.CenaBezRabatu.toHundredths();
        cenajed << p.Cena.toHundredths();
        kwota << WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc).toHundredths();
        rabattyp << p.RabatProc;
        rabatwartosc << p.RabatWar.toHundredths();
        ean << p.EAN;
        halanr << p.HalaNr;
        premiowany << p.Premiowany;
        cenabazowa << p.CenaBazowa;
        cenadystr << p.CenaDystr;
        rabatreczny << p.RabatReczny;
        kompletid << p.KompletID;
        polecajacy << p.UzytkownikID;
        odchylenie << p.Odchylenie;
        odchylenieproc << p.OdchylenieProc;
        cenabezrab << p.CenaBezRabatu;
    }

    const QString funkcja = t.Owner == 0 ? QStringLiteral("vask_dokrozch_pozycje")
                                         : QStringLiteral("vask_dokrozch_pozycje_cpn");
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral(
        "select rodzaj, ord, id1, id2, ilosc, cena from %1(:numer, :data, :typdok, :uzytkownik, :typtransakcji, "
        ":kasaid, :naglid, :nagltrid, :datasprz, :polka, :nowait, :stany, "
        "cast(:a1 as integer[]), cast(:a2 as integer[]), cast(:a3 as numeric[]), cast(:a4 as integer[]), "
        "cast(:a5 as integer[]), cast(:a6 as integer[]), cast(:a7 as integer[]), cast(:a8 as integer[]), "
        "cast(:a9 as integer[]), cast(:a10 as integer[]), cast(:a11 as varchar[]), cast(:a12 as varchar[]), "
        "cast(:a13 as integer[]), cast(:a14 as numeric[]), cast(:a15 as numeric[]), cast(:a16 as integer[]), "
        "cast(:a17 as integer[]), cast(:a18 as integer[]), cast(:a19 as numeric[]), cast(:a20 as integer[]), "
        "cast(:a21 as numeric[]))").arg(funkcja));
    const bool stany = FTypDok != 7;
    q.bind(QStringLiteral(":numer"), FNrTrans);
    q.bind(QStringLiteral(":data"), FDataWystawienia.isValid() ? FDataWystawienia : FDataSprz);
    q.bind(QStringLiteral(":typdok"), FTypDok).bind(QStringLiteral(":uzytkownik"), FUzytkownikID);
    q.bind(QStringLiteral(":typtransakcji"), FTypTransakcji).bind(QStringLiteral(":kasaid"), FKasaID);
    q.bind(QStringLiteral(":naglid"), DokID() > 0 && FTypDok != db::TypDokParagon ? DokID() : 0);
    q.bind(QStringLiteral(":nagltrid"), FNaglTrID);
    q.bind(QStringLiteral(":datasprz"), FDataSprz.isValid() ? FDataSprz : FDataWystawienia);
    q.bind(QStringLiteral(":polka"), stany ? GetPolkaID() : 0);
    q.bind(QStringLiteral(":nowait"), DokRozchPrzelaczniki().LockPozMagForUpdate);
    q.bind(QStringLiteral(":stany"), stany);
    q.bindArray(QStringLiteral(":a1"), poztowid).bindArray(QStringLiteral(":a2"), magazynid);
    q.bindArray(QStringLiteral(":a3"), ilosc).bindArray(QStringLiteral(":a4"), vatwartproc);
    q.bindArray(QStringLiteral(":a5"), vatsymbol).bindArray(QStringLiteral(":a6"), cenajedn);
    q.bindArray(QStringLiteral(":a7"), cenajed).bindArray(QStringLiteral(":a8"), kwota);
    q.bindArray(QStringLiteral(":a9"), rabattyp).bindArray(QStringLiteral(":a10"), rabatwartosc);
    q.bindArray(QStringLiteral(":a11"), ean).bindArray(QStringLiteral(":a12"), halanr);
    q.bindArray(QStringLiteral(":a13"), premiowany).bindArray(QStringLiteral(":a14"), cenabazowa);
    q.bindArray(QStringLiteral(":a15"), cenadystr).bindArray(QStringLiteral(":a16"), rabatreczny);
    q.bindArray(QStringLiteral(":a17"), kompletid).bindArray(QStringLiteral(":a18"), polecajacy);
    q.bindArray(QStringLiteral(":a19"), odchylenie).bindArray(QStringLiteral(":a20"), odchylenieproc);
    q.bindArray(QStringLiteral(":a21"), cenabezrab);
    m_kontekst = QStringLiteral("Do OraSQL:  Pozycje:") + QString::number(n) + QStringLiteral("\r\nParametry: ")
                 + db::arrayValue(poztowid) + QStringLiteral(" ") + db::arrayValue(ilosc) + QStringLiteral("  Macro:")
                 + t.PozTrPozMag;
    if (stany) {
        db::LogSprzTransaction(DokRozchPrzelaczniki().LockPozMagForUpdate
                                   ? QStringLiteral("DokRozch.Zapisz.PozMagForUpdate.OpenIfNotActive")
                                   : QStringLiteral("DokRozch.Zapisz.PozMag.Refresh"));
    }
    q.run();

    QList<TPobranie> pobrania;
    while (q.next()) {
        const int rodzaj = int(q.integer(QStringLiteral("rodzaj")));
        const int poz = int(q.integer(QStringLiteral("ord"))) - 1;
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
            m_poz[poz].PozTrSprzID = qint32(q.integer(QStringLiteral("id1")));
            m_poz[poz].PozDokRozchID = qint32(q.integer(QStringLiteral("id2")));
            if (q.integer(QStringLiteral("cena")) & 0x1000)
                opcja1000 = true;
        } else {
            TPobranie d;
            d.Poz = poz;
            // A draw: the lot, the quantity taken and the lot's price.
            d.PozMagID = qint32(q.integer(QStringLiteral("id1")));
            d.Ilosc = q.currency(QStringLiteral("ilosc"));
            d.Cena = qint32(q.integer(QStringLiteral("cena")));
            pobrania << d;
        }
    }

    const qint32 naglID = FTypDok == db::TypDokParagon ? 0 : DokID();
    for (const TPobranie &d : pobrania) {
        const TPozSprz &p = m_poz.at(d.Poz);
        db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.osqlWritePozTrPozMag.Execute[Ilosc: %1, PozMagID: %2, "
                                              "PozTrID:%3]").arg(d.Ilosc.toDecimalString(4)).arg(d.PozMagID)
                                   .arg(p.PozTrSprzID));
        if (m_srodowisko.ModIloscOczekiwanaRem && (p.TypPozTow == 2 || p.TypPozTow == 4)) {
            tolerowany(QStringLiteral("TdmDokRozch.Zapisz - ModIloscOczekiwana "),
                       [&] { m_srodowisko.ModIloscOczekiwanaRem(d.PozMagID, naglID, -d.Ilosc); });
        }
        db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.PozMag.Post[%1]").arg(p.PozTowID));
    }

    for (int i = 0; i < n; ++i) {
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
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.Edit.PozTow[OstatniaSprzedaz, StanAktGlob, "
                                                  "StanAktMagSp, CenaSprzedazy, PozMagID]"));
            db::LogSprzTransaction(QStringLiteral("DokRozch.Zapisz.Post.PozTow[OstatniaSprzedaz, StanAktGlob, "
                                                  "StanAktMagSp, CenaSprzedazy, PozMagID]"));
        }
        suma.DodajPozycje(p.VATWartProc, WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc));
        suma.DodajRabat(p.Ilosc.multipliedBy(p.CenaBezRabatu - p.Cena));
        PoZapisiePozycji();
        m_kontekst = QStringLiteral("SprawdzPrzeceny");
        sprawdzPrzeceny(i, pobrania);
    }
}

void TdmDokRozch::sprawdzPrzeceny(int index, const QList<TPobranie> &pobrania)
{
    const TPozSprz &p = m_poz.at(index);
    const qint32 nowa = qint32(p.CenaBezRabatu.toHundredths());
    std::unique_ptr<goods::TdmPrzeceny> przeceny;
    QString nazwa;
    qint32 jedn = 0;
    for (const TPobranie &d : pobrania) {
        if (d.Poz != index || d.Cena == nowa)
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
