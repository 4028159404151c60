/*
 * Carries a fuel price change from the dialog's edits to the database, the dispensers and the
 * price files. TZmCenPalDialog checks the values and open fuellings, then calls ZmienCenePaliwa,
 * which commits the goods record, batches and document before it sets the hoses. Run comes before
 * the dialog opens, UstawCene may follow several times, and Zamknij ends it with the push, the
 * files and Close. The module's m_zmiana links a stored change to the later push. Exceptions from
 * UstawCene reach the caller, while standard exceptions in the closing steps are logged.
 */
#include "goods/prices/zmcenpal.h"

#include "core/log/debugut.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/codepages.h"
#include "db/records/odapoztow.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/forecourt/forecourt.h"
#include "devices/forecourt/zuveraza/zuveraza.h"
#include "goods/prices/dmprzeceny.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace vask::goods {

namespace {

// The failures the fuel price change goes on after.
void logZmianyCen(const QString &text)
{
    WriteLogDays(QStringLiteral("ZmCenPal.log"), text, 30);
}

// Writes the lines whole, each ended by CR LF, in code page 1250.
bool zapiszPlik(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    QFile f(path);
    // Opened without text mode, so the CR LF added above reaches the disk unchanged. Truncate
    // empties an existing file first, so a failed write does not leave the old contents.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = encodeCodePage(text, CodePage::Windows1250);
    // The size compared is that of the encoded bytes, not of the text. The flush lets a write
    // error still held in the buffer turn into false here.
    return f.write(bytes) == bytes.size() && f.flush();
}

// mkdir makes one level, so the parent folder must already exist; otherwise the result is false.
bool utworzFolder(const QString &folder)
{
    return QDir(folder).exists() || QDir().mkdir(folder);
}

} // namespace

QString TekstBrakPolaczenia()
{
    return QStringLiteral("( brak połaczenia z Serwerem Automatyki ) NIE można zmienić ceny paliw!!! ");
}

QString TekstCzyZmienicCenePaliwa(bool warsztat)
{
    return warsztat ? QStringLiteral("Czy jesteś pewien, że chesz zmienić cenę płynu eksp.?")
                    : QStringLiteral("Czy jesteś pewien, że chesz zmienić cenę paliwa?");
}

QString TekstRozliczTankowania()
{
    return QStringLiteral("Najpierw musisz rozliczyć zatankowane paliwo");
}

QString TekstCzekajNaRozoReraroru()
{
    return QStringLiteral("Najpierw musisz poczekać na zakończenie sprzedaży na RozoReraroruu");
}

// --- the module ---------------------------------------------------------------

TModulZmianyCenPaliw::TModulZmianyCenPaliw(QSqlDatabase session, TUstawieniaZmCenPal ust, TKomunikatyCen k,
                                           forecourt::TForecourt *forecourt, db::TOraDBManager *manager,
                                           const Clock *clock)
    : m_db(std::move(session)), m_ust(std::move(ust)), m_k(std::move(k)), m_forecourt(forecourt),
      m_manager(manager ? manager : db::DBManager), m_clock(clock)
{
}

// Resolved on each use, unlike m_manager, which the constructor fixes.
forecourt::TForecourt &TModulZmianyCenPaliw::fc() const
{
    return m_forecourt ? *m_forecourt : forecourt::Forecourt();
}

bool TModulZmianyCenPaliw::Run()
{
    m_zmiana = false;
    // The server is asked last, when dispenser control is on and both other settings are off. With
    // the default PolaczenieDB of true, DServPolacz is not called and the dialog may open.
    if (m_ust.SterowanieDystrybutorow && !m_ust.AltZmianaCenPaliw && !m_ust.PolaczenieDB && !fc().DServPolacz()) {
        m_k.Pokaz(QStringLiteral("Ostrzeżenie"), TekstBrakPolaczenia());
        return false;
    }
    try {
        if (fc().IstniejeListaDystrybutorow())
            fc().OdswiezWszystkieDystrybutory();
    } catch (const std::exception &e) {
        // A dispenser not refreshed now is refreshed again before each change.
        logZmianyCen(QString::fromUtf8(e.what()));
    }
    return true;
}

void TModulZmianyCenPaliw::Close()
{
    if (m_zamkniety)
        return;
    // Set before the refresh, so if that throws, the second Close in Zamknij does not try it
    // again.
    m_zamkniety = true;
    if (fc().IstniejeListaDystrybutorow())
        fc().OdswiezWszystkieDystrybutory();
}

// A No or a database error before the commit leaves the prices as they were. A dispenser call that
// throws after the commit also leaves by exception, but with the new prices stored and m_zmiana
// set.
bool TModulZmianyCenPaliw::ZmienCenePaliwa(qint32 PozTowID, qint32 Cena, qint32 CenaEuro)
{
    m_przecenaID = 0;
    if (!m_k.Pytaj(QStringLiteral("Pytanie"), TekstCzyZmienicCenePaliwa(m_ust.Warsztat)))
        return false;
    if (!m_manager)
        throw db::DbException(db::DbError{QString(), QStringLiteral("brak menedżera bazy danych")});
    const QString caption = QStringLiteral("Informacja");
    TBlokadaPozTow::CzekajNaZwolnienie(*m_manager, PozTowID, m_ust.TerminalID, m_k, caption);
    if (fc().IstniejeListaDystrybutorow())
        fc().OdswiezWszystkieDystrybutory();
    {
        // The inner block ends the lock's life before the hoses are set; declared ahead of the
        // transaction, the lock outlives it.
        TBlokadaPozTow blokada(*m_manager, PozTowID, m_ust.TerminalID, m_k, caption);
        db::Transaction tx = db::Transaction::begin(m_db);
        // The document reads the batches' old prices, so it is filled first.
        TdmPrzeceny przecena(m_clock);
        przecena.SetOraSession(m_db);
        przecena.RozpocznijPrzecene(false);
        przecena.PrzecenPozTow(PozTowID, Cena);
        // The euro column and its :euro placeholder appear together or not at all, which is why
        // the binds below repeat the test. With CenaEuro 0 the stored euro price stays.
        const QString euro = CenaEuro > 0 ? QStringLiteral(", cenasprzedazyeuro = :euro") : QString();
        db::SqlQuery pt(m_db, QStringLiteral("update poztow set cenasprzedazy = :cena") + euro
                                  + QStringLiteral(" where id = :id"));
        pt.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozTowID);
        if (CenaEuro > 0)
            pt.bind(QStringLiteral(":euro"), CenaEuro);
        pt.run();
        db::SqlQuery pm(m_db, QStringLiteral("update pozmag set cenasprzedazy = :cena") + euro
                                  + QStringLiteral(" where poztowid = :id and ilosc > 0"));
        pm.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozTowID);
        if (CenaEuro > 0)
            pm.bind(QStringLiteral(":euro"), CenaEuro);
        pm.run();
        przecena.TypPrzeceny = TypPrzecenyZmianaCeny;
        if (przecena.ZapiszPrzecene() == 0)
            m_przecenaID = przecena.ZapisanyID();
        tx.commitOrThrow();
    }
    // Set after the commit, so it stands for stored prices, and before the dispenser calls, so if
    // one throws the closing push still happens.
    m_zmiana = true;
    if (fc().IstniejeListaDystrybutorow()) {
        fc().OdswiezWszystkieDystrybutory();
        // With Cena 650 and CenaEuro 150 the hoses get 150 when both euro settings are on,
        // otherwise 650.
        fc().UstawCeneWszystkimDystrybutorom(
            PozTowID, m_ust.WielowalutowoscON && m_ust.DystrCenaEuro ? CenaEuro : Cena);
    }
    return true;
}

bool TModulZmianyCenPaliw::WyslijCenyNaDystrybutory()
{
    // m_zmiana is not cleared here, so another call sends again; the flag in Zamknij keeps it to
    // one push per dialog.
    if (m_zmiana && fc().IstniejeListaDystrybutorow()) {
        fc().WyslijCenyDoKanalow();
        fc().OdswiezWszystkieDystrybutory();
        fc().WyslijCenyPierwszymKanalem();
    }
    // The cash kiosk reads its prices itself once told there are new ones.
    if (m_zmiana)
        forecourt::ZglosNoweCenyZuveraza();
    return m_zmiana;
}

// --- the data module ----------------------------------------------------------

TdmZmCenPal::TdmZmCenPal(QSqlDatabase session, const Clock *clock) : m_db(std::move(session)), m_clock(clock) {}

// The select list and the reader come from the same record description, so columns and fields stay
// matched when that description changes.
std::vector<TPaliwoWiersz> TdmZmCenPal::Paliwa() const
{
    const auto &opis = db::TPozTowDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList()
                             + QStringLiteral(" from poztow where typpoztow = 1 and coalesce(aktywny, 0) <> 0 "
                                              "order by nazwa, id"));
    q.run();
    const db::RowReader kolumny(opis, q);
    std::vector<TPaliwoWiersz> out;
    while (q.next()) {
        db::TRecPozTow r;
        opis.read(kolumny, q, r);
        TPaliwoWiersz w;
        w.ID = r.ID;
        w.Nazwa = r.Nazwa;
        w.CenaSprzedazy = r.CenaSprzedazy;
        w.CenaSprzedazyEuro = r.CenaSprzedazyEuro;
        w.Opcje = r.Opcje;
        out.push_back(w);
    }
    return out;
}

Currency TdmZmCenPal::KursEuro() const
{
    db::SqlQuery q(m_db, QStringLiteral("select kursprzych from waluta where nazwa in ('Euro', 'EUR', 'EU') "
                                        "order by walutaid limit 1"));
    // A failed query, no matching currency and a null rate all give 0, for which SugerowanaCena
    // shows nothing. With several matches the lowest walutaid wins.
    if (!db::execTolerated(m_db, q) || !q.next() || q.isNull(0))
        return Currency();
    return q.currency(0);
}

QString TdmZmCenPal::SugerowanaCena(qint32 Cena, Currency kurs)
{
    if (kurs <= Currency())
        return QString();
    // A price of 650 at a rate of 4.30 becomes 6.50 / 4.30 = 1.51. The test above keeps a zero
    // rate out of the division.
    const Currency c = Currency::fromHundredths(Cena).dividedBy(kurs, 2);
    return QStringLiteral("Suger.: ") + numtext::formatCurrency(c, QStringLiteral("0.00"));
}

bool TdmZmCenPal::SprzedazNaRozoReraroru() const
{
    // A row left open for over two hours no longer counts as a sale: at 12:00 one started at 09:59
    // is passed over, one from 10:01 counts.
    const QDateTime od = (m_clock ? *m_clock : systemClock()).now().addSecs(-120 * 60);
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from tank_tr where stan > 0 and stan <> 800 "
                                        "and typtransakcji in (2, 3) and data_start > :od and aktywna = 1"));
    q.bind(QStringLiteral(":od"), od);
    if (!db::execTolerated(m_db, q) || !q.next())
        return false;
    return q.integer(0) > 0;
}

bool TdmZmCenPal::SaTankowaniaZCena(qint32 PozTowID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from tankowania where paliwoid = :id and cenajedn > 0"));
    q.bind(QStringLiteral(":id"), PozTowID);
    q.run();
    return q.next() && q.integer(0) > 0;
}

void TdmZmCenPal::UsunTankowaniaBezSprzedazy()
{
    // The error comes back as a value and does not stop the caller, which counts the fuellings
    // again to see what is left.
    const db::DbError e = db::execTolerated(
        m_db, QStringLiteral("delete from tankowania t where t.state = 2 and not exists "
                             "(select 1 from sprz_pozycje s where s.tankid = t.id)"));
    if (e.isError())
        logZmianyCen(e.message);
}

QString TdmZmCenPal::FolderPlikow(const QString &ustawienie)
{
    QString folder = platform::mapWindowsPath(ustawienie.trimmed());
    // The closing slash lets the file writers append a bare file name.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool TdmZmCenPal::ZapiszPlikiCen(const QString &folder) const
{
    if (!utworzFolder(folder))
        return false;
    QStringList ceny, cenyExt;
    // Both lists are filled in one pass, so the same line of each file is the same fuel: ON at 650
    // gives "6,50" and "ON 6,50".
    for (const TPaliwoWiersz &p : Paliwa()) {
        const QString c = numtext::formatCurrency(Currency::fromHundredths(p.CenaSprzedazy), QStringLiteral("0.00"));
        ceny << c;
        cenyExt << p.Nazwa + QLatin1Char(' ') + c;
    }
    return zapiszPlik(folder + QStringLiteral("ceny.txt"), ceny)
        && zapiszPlik(folder + QStringLiteral("ceny_ext.txt"), cenyExt);
}

bool TdmZmCenPal::ExportKursuWalut(const QString &folder) const
{
    if (!utworzFolder(folder))
        return false;
    db::SqlQuery q(m_db, QStringLiteral("select skrot, kursprzych from waluta "
                                        "where trim(coalesce(skrot, '')) <> '' and aktywny = 1 order by walutaid"));
    q.run();
    while (q.next()) {
        const QString skrot = q.text(QStringLiteral("skrot")).toLower();
        bool sterujacy = false;
        for (const QChar ch : skrot)
            sterujacy = sterujacy || ch.category() == QChar::Other_Control;
        // The code becomes part of a file name: it must not leave the folder.
        if (sterujacy || skrot.contains(QLatin1Char('\\')) || skrot.contains(QLatin1Char('/'))
            || !platform::isSafeRelativeName(QStringLiteral("kurs_") + skrot + QStringLiteral(".txt"))
            || skrot.contains(QStringLiteral(".."))) {
            // A rejected code costs that currency alone and the loop goes on. A failed write below
            // ends the export, and the files written before it stay.
            logZmianyCen(QStringLiteral("Pominięto kurs waluty o skrócie nie będącym nazwą pliku: \"%1\"")
                             .arg(q.text(QStringLiteral("skrot"))));
            continue;
        }
        const QString kurs = numtext::formatCurrency(q.currency(QStringLiteral("kursprzych")), QStringLiteral("0.0000"));
        if (!zapiszPlik(folder + QStringLiteral("kurs_") + skrot + QStringLiteral(".txt"), {kurs}))
            return false;
    }
    return true;
}

// --- the dialog's logic ---------------------------------------------------------

TZmCenPalDialog::TZmCenPalDialog(TModulZmianyCenPaliw &modul, TdmZmCenPal &dm) : m_modul(modul), m_dm(dm)
{
    // The timer's quit ends the nested loop. Other events are handled meanwhile, so a handler may
    // call back into the dialog; the flag Zamknij sets first stops a second closing from starting
    // then.
    Czekaj = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
}

void TZmCenPalDialog::OstrzezenieNaOtwarcie()
{
    // This informs and blocks nothing; UstawCene repeats the test when a price is set, since a
    // sale may start or end in between.
    if (m_modul.Ustawienia().RozoReraroru && m_dm.SprzedazNaRozoReraroru())
        m_modul.Komunikaty().Pokaz(
            QStringLiteral("Informacja"),
            QStringLiteral("Przed zmianą cen, musisz poczekać na zakończenie sprzedaży na RozoReraroruu"));
}

TZmCenPalDialog::Wynik TZmCenPalDialog::UstawCene(qint32 PozTowID, Currency edCena, Currency edCenaEuro)
{
    const TUstawieniaZmCenPal &ust = m_modul.Ustawienia();
    const auto cena = CenaDoZapisu(edCena);
    // With multi-currency off the euro edit is not looked at: the 0 passes the range test and
    // makes ZmienCenePaliwa leave the stored euro price.
    const auto euro = ust.WielowalutowoscON ? CenaDoZapisu(edCenaEuro) : std::optional<qint32>(0);
    if (!cena || !euro)
        return PozaZakresem;
    bool tankowania = m_dm.SaTankowaniaZCena(PozTowID);
    if (tankowania) {
        // The clean-up starts when this fuel has priced fuellings, yet it deletes across all
        // fuels, and it runs even with NierozliczoneTankZezwalaj on. The second count decides
        // whether the change is refused.
        m_dm.UsunTankowaniaBezSprzedazy();
        tankowania = m_dm.SaTankowaniaZCena(PozTowID);
    }
    if (!ust.NierozliczoneTankZezwalaj) {
        if (tankowania) {
            m_modul.Komunikaty().Pokaz(QStringLiteral("Informacja"), TekstRozliczTankowania());
            return Tankowania;
        }
        if (ust.RozoReraroru && m_dm.SprzedazNaRozoReraroru()) {
            m_modul.Komunikaty().Pokaz(QStringLiteral("Informacja"), TekstCzekajNaRozoReraroru());
            return SprzedazTerminala;
        }
    }
    // Set before the call, so Zamknij goes through its push step even if the call throws after the
    // commit. When the answer is No and nothing was changed earlier, m_zmiana is still false and
    // that step sends nothing, though the wait and the refresh still run.
    m_zmieniona = true;
    return m_modul.ZmienCenePaliwa(PozTowID, *cena, *euro) ? Zmieniona : Odmowa;
}

void TZmCenPalDialog::Zamknij()
{
    if (m_zamkniety)
        return;
    m_zamkniety = true;
    try {
        if (m_zmieniona) {
            m_modul.WyslijCenyNaDystrybutory();
            // The pause separates the push from the refresh in Close. If the push throws, both are
            // skipped here and Close runs at the end of the method.
            Czekaj(1000);
            m_modul.Close();
        }
    } catch (const std::exception &e) {
        // The prices are stored; the dispensers take them at their next
        // refresh, so the dialog still closes.
        logZmianyCen(QString::fromUtf8(e.what()));
    }
    const TUstawieniaZmCenPal &ust = m_modul.Ustawienia();
    // This step does not depend on m_zmieniona: the files are rewritten from the stored prices on
    // a closing without a change too.
    if (ust.CenyPaliwDoPliku) {
        // The files are a copy for other programs: a failure ends this step
        // only, and the dialog closes.
        try {
            const QString folder = TdmZmCenPal::FolderPlikow(ust.CenyPaliwDoPlikuPath);
            if (!m_dm.ZapiszPlikiCen(folder) || !m_dm.ExportKursuWalut(folder))
                logZmianyCen(QStringLiteral("Nie zapisano plików cen w folderze ") + folder);
        } catch (const std::exception &e) {
            logZmianyCen(QString::fromUtf8(e.what()));
        }
    }
    try {
        // Does its work when no change was attempted or the push failed before Close; otherwise
        // m_zamkniety makes it return at once.
        m_modul.Close();
    } catch (const std::exception &e) {
        // Closing only refreshes the dispensers once more.
        logZmianyCen(QString::fromUtf8(e.what()));
    }
}

} // namespace vask::goods
