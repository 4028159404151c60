// The bar's sales document and the kitchen printout of a bar order.

#include "sales/drbar.h"

#include "tills/ekasa.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/msgtags.h"
#include "core/util/textfilelines.h"
#include "db/session/datasetdumps.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/card/sets/komplety.h"
#include "goods/poztowslownik.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/sumdokrozch.h"
#include "sales/zapnagltr.h"

#include <optional>

namespace vask::sales {

namespace {

namespace Typ = goods::TypPozTow;

constexpr qint32 kDokZmianaLicznika = 7;
// The retries are counted for the whole save, so at 500 ms each the waits add up to 25 seconds at
// most before the conflict is raised.
constexpr int kMaxPonowien = 50;
constexpr quint32 kPrzerwaMs = 500;

QString siedem(qint64 v)
{
    return QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0'));
}

// The positive lots of the document's goods in their warehouses, NOWAIT.
void zablokujPartie(const QSqlDatabase &db, const QList<TPozSprz> &pozycje)
{
    QList<qint32> towary, magazyny;
    for (const TPozSprz &p : pozycje) {
        towary << p.PozTowID;
        magazyny << p.MagazynID;
    }
    // Locking in b.id order makes two saves with common goods meet at the same first lot. With
    // nowait the loser gets an error at once instead of waiting, and that error is what
    // probyZapisu retries on.
    db::SqlQuery lock(db, QStringLiteral(
        "select b.ilosc from pozmag b where b.ilosc > 0 and (b.poztowid, b.magazynid) in "
        "(select x.t, x.m from unnest(:t::integer[], :m::integer[]) as x(t, m)) "
        "order by b.id for update of b nowait"));
    lock.bindArray(QStringLiteral(":t"), towary);
    lock.bindArray(QStringLiteral(":m"), magazyny);
    lock.run();
}

} // namespace

// The engine's part runs first and the flag is cleared after it. FCenaZerowaOK is left alone, so a
// caller's permission for zero prices carries over to the next document.
void TdmDRBar::Nowy()
{
    TdmDokRozch::Nowy();
    FDokNaKonsumpcje = false;
}

// Marks the stocks as checked before handing over to the engine. The zero price test is in the
// other overload, so a price given here is not held against it.
qint32 TdmDRBar::DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                              Currency Cena, const QString &EAN, const QString &HalaNR, qint32 Premiowany,
                              qint32 PolecajacyID, Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID,
                              Currency CenaDystr, qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc,
                              const QString &Prize, const QString &)
{
    UstawStanySprawdzone();
    return TdmDokRozch::DodajPozSprz(PozTowID, AwardPrizeProductGlobalId, MagazynID, Ilosc, Cena, EAN, HalaNR,
                                     Premiowany, PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr,
                                     PozSprzID, Odchylenie, OdchylenieProc, Prize, QString());
}

qint32 TdmDRBar::DodajPozSprz(qint32 PozTowID, qint32 AwardPrizeProductGlobalId, qint32 MagazynID, Currency Ilosc,
                              const QString &EAN, const QString &HalaNR, qint32 Premiowany, qint32 PolecajacyID,
                              Currency CenaBazowa, qint32 RabatReczny, qint32 KompletID, Currency CenaDystr,
                              qint32 PozSprzID, Currency Odchylenie, qint32 OdchylenieProc, const QString &Prize,
                              const QString &Award)
{
    UstawStanySprawdzone();
    ZakresDodawania zakres(*this);
    const TOdczytTowaru odczyt = czytajTowar(PozTowID, MagazynID);
    const TTowarDokRozch &towar = odczyt.Towar;
    const qint32 typ = towar.TypPozTow;
    if (typ != Typ::Usluga && typ != Typ::Komplet && !odczyt.MagazynIstnieje)
        throw EDokRozch::CreateFmt(QStringLiteral("Podany MagazynID=<ID /> nie został odnaleziony!"),
                                   {MsgTagParam(QStringLiteral("<ID />"), MagazynID)}, drcInny);

    // A service, or anything on a totalizer shift: the catalogue price, no
    // link to a sale position, deviation or prize.
    auto katalogowa = [&] {
        return DodajPozSprz(PozTowID, AwardPrizeProductGlobalId, MagazynID, Ilosc, towar.CenaSprzedazy, EAN, HalaNR,
                            Premiowany, PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr, 0, Currency(), 0,
                            QString(), QString());
    };

    // Has to come before the tests by kind of goods: on such a shift fuel and sets also become one
    // position, while below fuel is dropped and a set is broken up.
    if (TypDok() == kDokZmianaLicznika)
        return katalogowa();
    if (typ == Typ::Paliwo)
        return 0;
    if (typ == Typ::Usluga)
        return katalogowa();
    if (typ == Typ::Komplet) {
        qint32 ostatni = 0;
        goods::TdataModuleKomplety komplety(GetSession(), Srodowisko().TerminalID);
        for (const goods::TKomponentKompletu &k : komplety.Komplety(PozTowID)) {
            // Components of other kinds, such as fuel or a further set, are passed over, which
            // keeps sets from nesting.
            if (k.typPozTow != Typ::Artykul && k.typPozTow != Typ::PPN && k.typPozTow != Typ::Usluga)
                continue;
            // A forced price goes straight to the overload with a price and so escapes the zero
            // price refusal. Without it the component is looked up again, and an article priced 0
            // is refused unless FCenaZerowaOK is set.
            if (k.WymusCene)
                ostatni = DodajPozSprz(k.KomponentID, 0, MagazynID, k.Ilosc, k.CenaSprz, k.KodKresk, HalaNR,
                                       Premiowany, PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr,
                                       PozSprzID, Odchylenie, OdchylenieProc, QString(), QString());
            else
                ostatni = DodajPozSprz(k.KomponentID, 0, MagazynID, k.Ilosc, k.KodKresk, HalaNR, Premiowany,
                                       PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr, PozSprzID,
                                       Odchylenie, OdchylenieProc, QString(), QString());
        }
        return ostatni;
    }
    // Tests against one hundredth, not zero, so 0.0050 and negative prices are refused as well.
    // Services and totalizer shifts have returned above and may cost nothing.
    if (towar.CenaSprzedazy < Currency::fromHundredths(1) && !FCenaZerowaOK)
        throw EDokRozch(QStringLiteral("Zerowa cena sprzedaży"), drcInny);
    return DodajPozSprz(PozTowID, AwardPrizeProductGlobalId, MagazynID, Ilosc, towar.CenaSprzedazy, EAN, HalaNR,
                        Premiowany, PolecajacyID, CenaBazowa, RabatReczny, KompletID, CenaDystr, PozSprzID, Odchylenie,
                        OdchylenieProc, Prize, Award);
}

void TdmDRBar::Zapisz(bool NieNadawajNumeruDok)
{
    const Clock &zegar = Srodowisko().Zegar ? *Srodowisko().Zegar : systemClock();
    QSqlDatabase db = GetSession();
    db::LogSprzTransaction(QStringLiteral("DRBar.Zapisz.Start"));

    ZwolnijBlokadeStanow();
    for (qint32 zly : {-48, -19, -13, -8, -5, -4, -2}) {
        if (TypDok() == zly)
            throw EDokRozch::CreateFmt(QStringLiteral("Podany typ dokumentu <typ /> jest nieprawidłowy!"),
                                       {MsgTagParam(QStringLiteral("<typ />"), TypDok())}, drcZlyTypDok);
    }

    const bool blokada = DokRozchPrzelaczniki().LockPozMagForUpdate && TypDok() != kDokZmianaLicznika;
    // Shared by both calls of probyZapisu: 10 conflicts met while locking the lots leave 40
    // retries for writing the positions.
    int proba = 0;
    // The lots are locked, in the saves' turn, before the sale number is
    // drawn: the number keeps its counter, shared by every workstation, locked
    // until the commit, so the waits between tries must come before it. A
    // conflict rolls back to the try's savepoint: the wait holds nothing.
    if (blokada && db::inTransaction(db))
        probyZapisu(db, QString(), zegar, proba, [&] {
            zajmijKolejkeZapisu();
            zablokujPartie(db, PozSprz());
        });

    if (NrTrans() < 1)
        NadajNrTrans();
    if (KasaID() == 0)
        SetKasaID(cash::eKasaGetID());
    TDokRekord &nagl = Naglowek();
    if (!nagl.isEmpty())
        SetKontrahentID(qint32(nagl.integer(QStringLiteral("kontrahid"))));

    const bool paragon = TypDok() == db::TypDokParagon;
    const TSalesTables &t = Tabele();
    qint32 naglID = 0;
    // A receipt has no header row: naglID stays 0, and its currency and payment rows hang on
    // naglTrID instead.
    if (!paragon) {
        if (!NieNadawajNumeruDok)
            NadajNumer();
        nagl.setValue(QStringLiteral("typdok"), TypDok());
        if (!DataWystawienia().isValid())
            SetDataWystawienia(DataSprz());
        nagl.setValue(QStringLiteral("data"), DataWystawienia());
        nagl.setValue(QStringLiteral("datasprzedazy"), DataSprz());
        if (StanDokumentu() != 0)
            nagl.setValue(QStringLiteral("standokumentu"), StanDokumentu());
        nagl.setValue(QStringLiteral("nrtransakcji"), NrTrans());
        nagl.setValue(QStringLiteral("typtransakcji"), TypTransakcji());
        nagl.setValue(QStringLiteral("uzytkownikid"), UzytkownikID());
        nagl.setValue(QStringLiteral("kasaid"), KasaID());
        UstalDzialDokumentu();
        zapiszNaglowek();
        naglID = DokID();
    }

    {
        // The bit worth 128 is masked off, so 131 becomes 3. The first payment form alone decides,
        // and 0 stands for no payment at all.
        const qint32 typFP = FormaPL().isEmpty() ? 0 : (FormaPL().first().TypFP & ~128);
        std::unique_ptr<devices::TFiskRestManager> fisk =
            Srodowisko().FiskRestManager ? Srodowisko().FiskRestManager(GReg())
                                         : std::make_unique<devices::TFiskRestManager>(
                                               GetSession(), devices::FiskRestManagerHost{.global = &GReg()});
        // Must be settled before ZapiszNaglTr below, which takes the result as an argument.
        SetDokMaBycFiskalizowany(fisk->NeedToBeFiscalizedPaymentForm(
            TypDok(), qint32(Naglowek().integer(QStringLiteral("dotyczytypdok"))), typFP));
    }

    ZapiszDodInfoDlaDok();
    ZapiszKorektaSlownik();

    QString nip = NIPNabywcy();
    if (nip.isEmpty()) {
        if (PlatnikID() > 0)
            nip = Naglowek().text(QStringLiteral("platniknip"));
        else
            nip = Naglowek().text(QStringLiteral("nip"));
    }
    qint32 naglTrID = 0;
    if (!dm_NaglTR().ZapiszNaglTr(Wlasciciel(), DokMaBycFiskalizowany(), QString::number(NrParagonu()),
                                  LoyalityCardNR(), CardCreditNr(), KontrahentID(), PlatnikID(), nip, CardKontrahNr(),
                                  naglTrID, 0, QString(), QString(), QString(), Currency(), Currency()))
        throw EDokRozch(QStringLiteral("TdmDokRozch.Zapisz - Bład zapisu do NaglTR"), drcInny);
    // The ID that came back in naglTrID is kept on the document because zapiszPozycjeBar writes it
    // into each position.
    SetNaglTrID(naglTrID);
    if (FDokNaKonsumpcje)
        dm_NaglTR().ZapiszDokZBarNaKonsumpcje(naglTrID);

    for (cash::TdmWalutaObca *w : {WalutaPrzych(), WalutaRozch()}) {
        if (!w)
            continue;
        // ID and table code switch together: naglTrID goes with the NaglTr table, naglID with the
        // NaglDok table. Both must be set before ZapiszPrzychod and ZapiszRozchod run.
        w->SetDokID(paragon ? naglTrID : naglID);
        w->SetTypDokID(paragon ? t.NaglTrTableCode : t.NaglDokTableCode);
        w->SetData(DataWystawienia());
        w->SetKasaID(KasaID());
    }
    if (WalutaPrzych())
        WalutaPrzych()->ZapiszPrzychod();
    if (WalutaRozch())
        WalutaRozch()->ZapiszRozchod();

    const bool doObcego = SupportForComON() ? (paragon || TypDok() == 1)
                                            : (ZapiszNrObcy() && (TypDok() == 1 || TypDok() == 3 || TypDok() == 4));
    if (doObcego) {
        if (NrObcy().isEmpty())
            NadajFCNrObcy();
        dm_NaglTR().ZapiszNrObcy(paragon ? 104 : 18, paragon ? naglTrID : naglID, NrObcy());
    }

    // Sale number 1234 with header 56 gives DokRozchZapisz00012340000056; a receipt ends in seven
    // zeros.
    const QString punkt = QStringLiteral("DokRozchZapisz") + siedem(NrTrans()) + siedem(naglID);
    db::LogSprzTransaction(QStringLiteral("DRBar.Zapisz.SavePointStr: %1").arg(punkt));

    TSumDokRozch suma;
    // One savepoint per attempt: a retry starts again from the written header.
    probyZapisu(db, punkt, zegar, proba, [&] {
        // The savepoint takes back rows, not variables: after a try that broke off at the third
        // position, the first two would otherwise be counted twice.
        suma.Zeruj();
        // Rolling back to the savepoint drops the locks taken since, so each try takes them anew;
        // rows the transaction still holds from the first step are granted at once.
        if (blokada)
            zablokujPartie(db, PozSprz());
        zapiszPozycjeBar(suma, naglID);

        if (naglID > 0) {
            const qint64 wartosc = suma.RazemWartosc().toHundredths();
            nagl.setValue(QStringLiteral("razemwartosc"), wartosc);
            nagl.setValue(QStringLiteral("razemvat"), suma.RazemVAT().toHundredths());
            nagl.setValue(QStringLiteral("razemrabat"), suma.RazemRabat().toHundredths());
            if (ResztaDoZaplEQRazWart())
                nagl.setValue(QStringLiteral("resztadozaplaty"), wartosc);
            // Runs between filling the record and binding the update, so a value changed in the
            // header record here still reaches the table.
            PrzedZapisemNaglowka();
            db::SqlQuery u(db, QStringLiteral("update %1 set razemwartosc = :w, razemvat = :v, razemrabat = :r, "
                                              "resztadozaplaty = :reszta where id = :id").arg(t.NaglDokRozch));
            u.bind(QStringLiteral(":w"), nagl.value(QStringLiteral("razemwartosc")));
            u.bind(QStringLiteral(":v"), nagl.value(QStringLiteral("razemvat")));
            u.bind(QStringLiteral(":r"), nagl.value(QStringLiteral("razemrabat")));
            u.bind(QStringLiteral(":reszta"), nagl.value(QStringLiteral("resztadozaplaty")));
            u.bind(QStringLiteral(":id"), naglID);
            u.run();
        }

        // Within the try because it needs the sums of the positions; a conflict here repeats the
        // positions too.
        ZapiszFormaPl(paragon ? naglTrID : naglID, paragon ? db::TypDokParagon : TypDok(), suma.RazemWartosc(),
                      suma.RazemVAT());
    });
    ZwolnijBlokadeStanow();
    db::LogSprzTransaction(QStringLiteral("DRBar.Zapisz.Koniec"));
}

void TdmDRBar::probyZapisu(const QSqlDatabase &db, const QString &punkt, const Clock &zegar, int &proba,
                           const std::function<void()> &krok)
{
    db::BusyRetry ponow;
    ponow.retries = kMaxPonowien - proba;
    ponow.savepoint = punkt;
    // Runs after a conflict and before the next try. proba is the caller's counter, so a later
    // probyZapisu call goes on from it. The stock hold is let go before the sleep, not kept
    // through the 500 ms.
    ponow.beforeRetry = [&](const db::DbException &e, int) {
        ++proba;
        ZwolnijBlokadeStanow();
        SaveErrorToFile(QStringLiteral("TdmDokRozch.Zapisz - kod") + QString::number(e.error().oracleCode())
                            + QStringLiteral(" ilosc") + QString::number(proba),
                        QString());
        zegar.sleepMs(kPrzerwaMs);
    };
    // Whatever leaves retryOnBusy as an exception ends in one of these handlers: the caller's
    // transaction is rolled back first, with all it had written earlier, then the error is logged,
    // and the bare throw passes the original exception on with its type.
    try {
        db::retryOnBusy(db, ponow, krok);
    } catch (const db::DbException &e) {
        db::rollbackWholeTransaction(db);
        SaveErrorToFile(QStringLiteral("TdmDokRozch.Zapisz - ") + QString::fromUtf8(e.what())
                            + QStringLiteral("  kod") + QString::number(e.error().oracleCode()),
                        QString());
        throw;
    } catch (const std::exception &e) {
        db::rollbackWholeTransaction(db);
        SaveErrorToFile(QStringLiteral("TdmDokRozch.Zapisz - ") + QString::fromUtf8(e.what()), QString());
        throw;
    } catch (...) {
        db::rollbackWholeTransaction(db);
        SaveErrorToFile(QStringLiteral("TdmDokRozch.Zapisz - inny błąd ...."), QString());
        throw;
    }
}

void TdmDRBar::zapiszPozycjeBar(TSumDokRozch &suma, qint32 naglID)
{
    const QSqlDatabase db = GetSession();
    const TSalesTables &t = Tabele();
    // Receipts skip the step in Zapisz that fills the issue date, so the sale date can be needed
    // here.
    const QDateTime data = DataWystawienia().isValid() ? DataWystawienia() : DataSprz();
    QList<TPozSprz> &pozycje = PozSprz();
    for (int i = 0; i < pozycje.size(); ++i) {
        // A reference, since the IDs of the new rows are written back into the document; a
        // repeated try overwrites those of the rolled back one.
        TPozSprz &p = pozycje[i];
        UstawBiezacaPozycje(i);
        db::SqlQuery tow(db, QStringLiteral("select nazwa, typpoztow, jednsprzedid, sww from poztow where id = :id"));
        tow.bind(QStringLiteral(":id"), p.PozTowID);
        tow.run();
        if (!tow.next())
            throw EDokRozch::CreateFmt(QStringLiteral("Podany PozTowID=<ID /> jest nieprawidlowy"),
                                       {MsgTagParam(QStringLiteral("<ID />"), p.PozTowID)}, drcInny);
        const QString nazwa = tow.text(QStringLiteral("nazwa"));
        const bool paliwo = tow.integer(QStringLiteral("typpoztow")) == Typ::Paliwo;
        const QVariant jedn = tow.value(QStringLiteral("jednsprzedid"));
        const QString sww = tow.text(QStringLiteral("sww"));
        // Fuel is stored in hundredths: 12.34 becomes 1234 in both tables. p.Ilosc keeps the plain
        // quantity, which the amounts below use.
        const Currency ilosc = paliwo ? Currency::fromInt(p.Ilosc.toHundredths()) : p.Ilosc;

        // Written before the position, which refers to it by PozTrSprzID. It goes in with id 0 and
        // pozmagid 0, and the ID is read back from the returning clause.
        db::SqlQuery tr(db, QStringLiteral(
            "insert into %1 (id, numer, poztowid, data, typdok, pozmagid, vatwartproc, vatsymbol, uzytkownikid, "
            "jedsprzedid, ilosc, cenajedn, dokwtornyid, rabattyp, rabatwartosc, typtransakcji, ean, kasaid) "
            "values (0, :numer, :tow, :data, :typdok, 0, :vwp, :vs, :uzyt, :jedn, :ilosc, :cj, 0, :rt, :rw, :tt, "
            ":ean, :kasa) returning id").arg(t.PozTrSprz));
        tr.bind(QStringLiteral(":numer"), NrTrans()).bind(QStringLiteral(":tow"), p.PozTowID);
        tr.bind(QStringLiteral(":data"), data).bind(QStringLiteral(":typdok"), TypDok());
        tr.bind(QStringLiteral(":vwp"), p.VATWartProc.toHundredths()).bind(QStringLiteral(":vs"), p.VATSymbol);
        tr.bind(QStringLiteral(":uzyt"), UzytkownikID()).bind(QStringLiteral(":jedn"), jedn);
        // cenajedn takes the price before the discount here, whereas cenajed in the position takes
        // the price after it.
        tr.bind(QStringLiteral(":ilosc"), ilosc).bind(QStringLiteral(":cj"), p.CenaBezRabatu.toHundredths());
        tr.bind(QStringLiteral(":rt"), p.RabatProc).bind(QStringLiteral(":rw"), p.RabatWar.toHundredths());
        tr.bind(QStringLiteral(":tt"), TypTransakcji()).bind(QStringLiteral(":ean"), p.EAN);
        tr.bind(QStringLiteral(":kasa"), KasaID());
        tr.run();
        if (tr.next())
            p.PozTrSprzID = qint32(tr.integer(QStringLiteral("id")));

        PrzedZapisemPozycji();
        db::SqlQuery poz(db, QStringLiteral(
            "insert into %1 (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, vatsymbol, lp, ilosc, "
            "vatwartproc, cenajed, jedsprzedid, dodid, rabatproc, rabatwartosc, kwota, sww, cenajednprzedrabatem, "
            "ean, nagltrid) values (0, :tr, :nagl, :tow, :nazwa, :vs, :lp, :ilosc, :vwp, :cena, :jedn, 0, :rp, :rw, "
            ":kwota, :sww, :cbr, :ean, :nagltr) returning id").arg(t.PozDokRozch));
        poz.bind(QStringLiteral(":tr"), p.PozTrSprzID).bind(QStringLiteral(":nagl"), naglID);
        poz.bind(QStringLiteral(":tow"), p.PozTowID).bind(QStringLiteral(":nazwa"), nazwa);
        poz.bind(QStringLiteral(":vs"), p.VATSymbol).bind(QStringLiteral(":lp"), i + 1);
        poz.bind(QStringLiteral(":ilosc"), ilosc).bind(QStringLiteral(":vwp"), p.VATWartProc.toHundredths());
        poz.bind(QStringLiteral(":cena"), p.Cena.toHundredths()).bind(QStringLiteral(":jedn"), jedn);
        poz.bind(QStringLiteral(":rp"), p.RabatProc).bind(QStringLiteral(":rw"), p.RabatWar.toHundredths());
        // Multiplies by p.Ilosc, not the stored ilosc: fuel of 12.34 at 5.00 is 61.70, and the
        // scaled 1234 would give 6170.00.
        poz.bind(QStringLiteral(":kwota"), WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc).toHundredths());
        poz.bind(QStringLiteral(":sww"), sww).bind(QStringLiteral(":cbr"), p.CenaBezRabatu.toHundredths());
        poz.bind(QStringLiteral(":ean"), p.EAN).bind(QStringLiteral(":nagltr"), NaglTrID());
        poz.run();
        if (poz.next())
            p.PozDokRozchID = qint32(poz.integer(QStringLiteral("id")));

        // A code of blanks writes no row; any other is stored as it is, untrimmed. The row needs
        // PozDokRozchID from the insert above.
        if (!p.Prize.trimmed().isEmpty()) {
            db::SqlQuery pr(db, QStringLiteral("insert into prizepozdokrozch (pozdokrozchid, prizecode) "
                                               "values (:poz, :kod)"));
            pr.bind(QStringLiteral(":poz"), p.PozDokRozchID).bind(QStringLiteral(":kod"), p.Prize);
            pr.run();
        }

        suma.DodajPozycje(p.VATWartProc, WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc));
        // Quantity times the price difference: 2 at 8.50 instead of 10.00 adds 3.00. A price above
        // the base one adds a negative amount.
        suma.DodajRabat(p.Ilosc.multipliedBy(p.CenaBezRabatu - p.Cena));
        PoZapisiePozycji();
    }
}

// ---------------------------------------------------------------------------
// The kitchen printout.

QString CechyLiniiBar(const TBarZamowienieLinia &l, int *liczbaLinii)
{
    QString s;
    int czesci = 0;
    if (!l.CECHA1.isEmpty()) {
        s += l.CECHA1 + QStringLiteral(", ");
        ++czesci;
    }
    if (!l.CECHA2.isEmpty()) {
        s += l.CECHA2 + QStringLiteral(", ");
        ++czesci;
    }
    if (!l.DODOPIS.isEmpty()) {
        s += l.DODOPIS + QLatin1Char(' ');
        ++czesci;
    }
    // The blank after the last part has to go first, or the test below would not see the comma:
    // "ostre, " becomes "ostre".
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    // Two parts of 35 characters or fewer together share one line, three of 70 or fewer take two;
    // beyond that each part counts as a line. So "ostre, bez cebuli", 17 characters, gives 1, and
    // a single long part still gives 1.
    if (liczbaLinii) {
        if (czesci == 3 && s.size() < 71)
            *liczbaLinii = 2;
        else if (czesci == 2 && s.size() <= 35)
            *liczbaLinii = 1;
        else
            *liczbaLinii = czesci;
    }
    return s;
}

void TBarZamowienieKursor::Start()
{
    m_i = -1;
    m_notatka = false;
    m_numer = 1;
}

void TBarZamowienieKursor::Restart()
{
    m_i = -1;
    m_notatka = false;
}

bool TBarZamowienieKursor::drukCalosci() const
{
    TRegAccess *reg = m_k.Reg ? m_k.Reg : GlobalRegAccess();
    // Asked anew on each step of the walk; without settings, or without the key, the answer is
    // yes.
    return !reg || reg->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("BARDrukCalosciZamowienia"), true);
}

bool TBarZamowienieKursor::Nastepna()
{
    const qsizetype n = m_k.Linie.size();
    if (m_i < n)
        ++m_i;
    const bool calosc = drukCalosci();
    // With none of the three switches on, each line before the next WKuchni 1 is passed over and
    // sets the note, even one with 0. With the values 2, 0, 1 the third line is returned and
    // Notatka is true.
    if (!calosc && !m_k.CaleZamowienie && !m_k.DrugaFlaga) {
        while (m_i < n && m_k.Linie.at(m_i).WKuchni != 1) {
            m_notatka = true;
            ++m_i;
        }
    }
    // Here a 0 is passed over without a note and is never printed, even for the whole order. A 2
    // sets the note in either case, but is returned only when the whole order is wanted.
    for (; m_i < n; ++m_i) {
        const qint32 w = m_k.Linie.at(m_i).WKuchni;
        if (w == 2)
            m_notatka = true;
        if (w == 0)
            continue;
        if (w == 1 || m_k.CaleZamowienie || calosc)
            return true;
    }
    return false;
}

const TBarZamowienieLinia *TBarZamowienieKursor::Biezaca() const
{
    // Null before the first step and after the last line, when m_i equals the size; callers have
    // to test for it.
    return m_i >= 0 && m_i < m_k.Linie.size() ? &m_k.Linie.at(m_i) : nullptr;
}

namespace {

// Feeds the template engine from the order. SetParams has to be called with a record before Open,
// because the cursor is made there. The record is pointed to, not copied, and so has to outlive
// the printing. True from SkipBlock leaves a block out, true from NextBlockRecord ends its
// repetition.
class TBarZamowienieSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_kontekst = static_cast<const TBarZamowienieKontekst *>(record);
        m_kursor = std::make_unique<TBarZamowienieKursor>(*m_kontekst);
        return true;
    }

    void Open() override { m_kursor->Start(); }

    void GetField(TFieldToken &token) override { token.SetString(wartosc(token.Number())); }

    bool SkipBlock(const TBlockToken &token) override
    {
        switch (token.Number()) {
        // The note builds up as lines are walked, so this block is left out if asked for before
        // block 100 has met such a line.
        case 50: return !m_kursor->Notatka();
        case 60: return !m_kontekst->DrugaFlaga;
        // The question itself steps to the first line, and NextBlockRecord makes the later steps.
        // Asking twice would lose a line.
        case 100: return !m_kursor->Nastepna();
        case 101:
        case 102:
        case 103: {
            const TBarZamowienieLinia *l = m_kursor->Biezaca();
            int linie = 0;
            if (l)
                CechyLiniiBar(*l, &linie);
            // At most one of the three blocks is printed: a line count of 2 lets 102 through, and
            // 0, which also stands for no current line, lets none.
            return linie != token.Number() - 100;
        }
        default: return true;
        }
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (token.Number() == 100)
            return !m_kursor->Nastepna();
        return true;
    }

private:
    QString wartosc(int n)
    {
        const QString blank = QStringLiteral(" ");
        const TBarZamowienieLinia *l = m_kursor->Biezaca();
        switch (n) {
        case 10: return m_kontekst->Naglowek1;
        case 20: return m_kontekst->Naglowek2;
        case 30: return m_kontekst->Naglowek3;
        case 40: return m_kontekst->Naglowek4;
        // Reading the field advances the number, so a template should hold it once per line.
        case 50: return QString::number(m_kursor->NastepnyNumer());
        case 60: return l ? l->NAZWA : blank;
        case 70:
            if (!l)
                return blank;
            // A zero quantity of goods sold by weight prints as asterisks, "**** kg" for NazwaSkr
            // "kg", instead of a 0.
            if (l->NaWage == 1 && l->ILOSC == Currency())
                return QStringLiteral("**** ") + l->NazwaSkr;
            return numtext::formatCurrency(l->ILOSC, QStringLiteral(",0.0000")) + QLatin1Char(' ') + l->NazwaSkr;
        case 81:
        case 82:
        case 83: return l ? CechyLiniiBar(*l) : blank;
        default: return blank;
        }
    }

    const TBarZamowienieKontekst *m_kontekst = nullptr;
    std::unique_ptr<TBarZamowienieKursor> m_kursor;
};

quint16 BarZamowienieTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    // The source comes first because the token list is built on it. All three objects are made
    // with new and handed out through the reference parameters; nothing here frees them.
    s = new TBarZamowienieSource(id, c.Printer);
    image = new TTextFileLines(
        PTFileOrBuiltIn(QStringLiteral("BarZamowienie.ima"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(
        s, PTFileOrBuiltIn(QStringLiteral("BarZamowienie.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukBarZamowienie()
{
    RegisterPrintTemp(WydrukBarZamowienie, BarZamowienieTemp);
}

} // namespace vask::sales
