// Printing a sales document: the template printout on the document printer
// or as non-fiscal lines on the fiscal printer, the KSeF printout, and the
// extra printouts of a document.

#include "sales/dmdokrozch.h"

#include "tills/dmwalutaobca.h"
#include "contractors/kontrahvat.h"
#include "core/settings/regaccess.h"
#include "core/util/codepages.h"
#include "db/session/datasetdumps.h"
#include "db/session/doclookups.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "print/printers.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/ksefswitches.h"

#include <QFile>

namespace vask::sales {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");

void loguj(const QString &text)
{
    db::LogSprzTransaction(text);
}

TTemplatePrinter *drukarkaSzablonow(const TDokRozchSrodowisko &s)
{
    // The environment's printer wins over the program's. The result may be null, which is why the
    // callers test it before printing.
    return s.DrukarkaSzablonow ? s.DrukarkaSzablonow : TemplatePrinter();
}

QString drukarkaDokumentow(const TDokRozchSrodowisko &s)
{
    // A printer named in the environment wins over the program's sale printer. With neither the
    // name is empty.
    if (!s.DrukarkaDokumentow.isEmpty())
        return s.DrukarkaDokumentow;
    TVaskPrinters *p = VaskPrinters();
    return p ? p->SalePrinterName() : QString();
}

void sprawdzKod(int kod, const TTemplatePrinter *tp)
{
    // Code 0 is success. Any other becomes an exception that ends the printout, so code 5 gives
    // "Błąd wydruku dokumentu numer 5" with the reason taken from the printer.
    if (kod != 0)
        throw EDokRozch(WithPrintReason(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod), tp),
                        drcInny);
}

// The fiscal facade of one printout: the engine's own when its factory gives
// one, else the program's, else one of its own on the engine's session.
class TFiskDoDruku
{
public:
    TFiskDoDruku(const TDokRozchSrodowisko &s, TRegAccess &greg, const QSqlDatabase &session)
    {
        if (s.FiskRestManager)
            m_wlasny = s.FiskRestManager(greg);
        // An own facade is made only when neither the factory nor the program gives one. It gets
        // the address of greg, so the settings must outlive this object.
        if (!m_wlasny && !devices::FiskRestManager())
            m_wlasny = std::make_unique<devices::TFiskRestManager>(session, devices::FiskRestManagerHost{.global = &greg});
        m_uzywany = m_wlasny ? m_wlasny.get() : devices::FiskRestManager();
    }
    devices::TFiskRestManager *operator->() const { return m_uzywany; }

private:
    // Owns the facade made for this printout and is empty when the program's is used; m_uzywany
    // points at whichever is in use and owns nothing.
    std::unique_ptr<devices::TFiskRestManager> m_wlasny;
    devices::TFiskRestManager *m_uzywany = nullptr;
};

// The print file as lines (code page 1250, CR LF or LF), without the empty
// line after the last line break.
QStringList liniePliku(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        throw EDokRozch(QStringLiteral("Nie można otworzyć pliku ") + plik, drcInny);
    QString tekst = decodeCodePage(f.readAll(), CodePage::Windows1250);
    f.close();
    // The CR LF pairs go first, otherwise each line would keep a CR at its end after the split.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linie = tekst.split(QLatin1Char('\n'));
    // Only the last empty piece is dropped, so blank lines inside stay: "A", blank, "B" with a
    // final line break gives three lines. An empty file splits into one empty piece and ends as an
    // empty list.
    if (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    return linie;
}

// Removes the temporary print file however the printout ends.
struct TPlikTymczasowy
{
    // Filled in by PrintToFile after this object exists, so the file is removed even when the code
    // check or the reading throws. An empty name means there is nothing to remove.
    QString nazwa;
    ~TPlikTymczasowy()
    {
        if (!nazwa.isEmpty())
            QFile::remove(nazwa);
    }
};

} // namespace

// Works in three steps: the document itself, the invoice made for a receipt, and the confirmation
// of foreign currency. A receipt prints nothing in the first step, since only the other document
// types enter it. An exception in one of the first two steps stops those after it.
void TdmDokRozch::Drukuj(bool aDuplikat, bool aWaskiPapier, quint16 aIloscKopii)
{
    quint16 ilosc = aIloscKopii;
    const bool paragon = FTypDok == db::TypDokParagon;
    TTemplatePrinter *tp = drukarkaSzablonow(m_srodowisko);
    const QString drukarka = drukarkaDokumentow(m_srodowisko);

    // Types 1 and 10 with a ksef value above 0 print by the KSeF route alone and skip the template
    // and its copy count.
    if ((FTypDok == 1 || FTypDok == 10) && m_naglowek.integer(QStringLiteral("ksef")) > 0) {
        DrukujKSEF(aIloscKopii);
    } else if (!paragon) {
        bool potwFlota = false;
        // The cheap tests stand first, so the contractor is looked up only for a type 3 document
        // on wide paper with the 0x20000 bit set and a transaction type other than F.
        if (FTypDok == 3 && !aWaskiPapier && (FStanDokumentu & 0x20000) != 0
            && FTypTransakcji != QLatin1String("F"))
            potwFlota = contractors::TTdmGetInfoOKontrah(m_db).CzyPotwFlotaRoz(FKontrahentID);
        // The printout kind is chosen from the document first and then adjusted by the station's
        // settings. The final kind decides between the document printer and the fiscal one.
        const quint16 rodzaj = RodzajNaFiskalnejDokRozch(
            FTypDok, RodzajWydrukuDokRozch(FTypDok, FTypTransakcji, FStanDokumentu, aWaskiPapier, potwFlota),
            m_lreg.get());
        const bool naFiskalnej = CzyRodzajNaFiskalnej(rodzaj);
        // The width has to be set before PrintToFile below produces the text. Without a setting it
        // is 57.
        if (naFiskalnej)
            ProgramValues().SzerokoscPapieruNaFiskalnej =
                m_lreg->ReadInteger(kDokumenty, QStringLiteral("SzerokoscPapieruNaFiskalnej"), 57);
        // The requested number of copies is only a starting value here. The result replaces it for
        // the rest of the method, including the currency confirmation.
        ilosc = IloscKopiiDokRozch(FTypDok, FTypTransakcji, rodzaj, FStanDokumentu, FKontrahentID, ilosc,
                                   m_lreg.get(), m_db, loguj);

        TPTDRozchParams rec;
        rec.DokID = DokID();
        rec.Wlasciciel = qint16(FWlasciciel);
        rec.Duplikat = aDuplikat ? 1 : 0;
        // With no copies or with kind 0 the document is not printed, but the steps further down
        // are still considered.
        if (ilosc > 0 && rodzaj != 0) {
            if (!naFiskalnej) {
                loguj(QStringLiteral("DokRozch.Drukuj.UtworzDokRozchodu[IloscKopii = %1, DokType = %2]")
                          .arg(ilosc).arg(rodzaj));
                if (tp)
                    sprawdzKod(tp->DoWinPrint(rodzaj, &rec, ilosc, drukarka, QStringLiteral("Dokument rozchodu")), tp);
            } else {
                loguj(QStringLiteral("DokRozch.Drukuj.PrzygotujDokRozchoduNaFiskalnej[IloscKopii = %1, DokType = %2]")
                          .arg(ilosc).arg(rodzaj));
                if (tp) {
                    TPlikTymczasowy plik;
                    sprawdzKod(tp->PrintToFile(rodzaj, &rec, plik.nazwa, drukarka), tp);
                    loguj(QStringLiteral("DokRozch.Drukuj.PrzygotujObrazDokRozchoduNaFiskalnej[FileOut = %1, DokType = %2]")
                              .arg(plik.nazwa).arg(rodzaj));
                    // The text is produced and read once, then sent again for each copy: with
                    // ilosc 2 there is one PrintToFile and two passes of the loop.
                    const QStringList linie = liniePliku(plik.nazwa);
                    TFiskDoDruku fisk(m_srodowisko, *m_greg, m_db);
                    for (int i = 1; i <= ilosc; ++i) {
                        loguj(QStringLiteral("DokRozch.Drukuj.UtworzDokRozchoduNaFiskalnej[Aktualna kopia: %1 / %2]")
                                  .arg(i).arg(ilosc));
                        // Status and message start afresh for each copy, so one copy's result is
                        // not taken for the next one's. A copy that does not finish is logged and
                        // the loop goes on.
                        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
                        QString blad;
                        fisk->PrintOutNoFiscalLines(linie, status, blad, true);
                        if (status != devices::TFiskRestManager::TaskFinished)
                            loguj(QStringLiteral("DokRozch.Drukuj.UtworzDokRozchoduNaFiskalnej.Failed ") + blad);
                    }
                }
            }
        }
        // The additional printout with purchase prices is always a single copy, however many the
        // document had, and is left out when the document had none.
        if (FTypDok == 3 && ilosc > 0 && DokRozchPrzelaczniki().DrukujWZCenaZak) {
            loguj(QStringLiteral("DokRozch.Drukuj.UtworzWZzCenamiZakupu[IloscKopii = %1]").arg(1));
            if (tp)
                sprawdzKod(tp->DoWinPrint(6, &rec, 1, drukarka, QStringLiteral("WZCZ")), tp);
        }
    }

    if (paragon && FUtworzFVZPar && FFVZParID > 0) {
        loguj(QStringLiteral("DokRozch.Drukuj.UtworzFVZPar[IloscKopii = %1]").arg(ilosc));
        // The invoice is loaded into a module of its own, so the receipt's data here stays
        // untouched. The owner is set before Otworz, and the same Drukuj then runs for the
        // invoice. For a receipt ilosc is still the number the caller asked for.
        auto faktura = std::make_unique<TdmDokRozch>(m_db, m_srodowisko);
        if (FWlasciciel != 0)
            faktura->SetWlasciciel(FWlasciciel);
        faktura->Otworz(FFVZParID);
        faktura->Drukuj(aDuplikat, aWaskiPapier, ilosc);
    }

    if (m_greg->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false)
        && FWalutaPrzych && !FWalutaPrzych->vtPozWaluty().isEmpty() && DokRozchPrzelaczniki().DrukPotwPrzyjWaluty) {
        loguj(QStringLiteral("DokRozch.Drukuj.PotwZapWaluta[IloscKopii = %1]").arg(ilosc));
        // The confirmation is an extra: the document itself has printed, so
        // its failure is logged and the printout still reported done.
        try {
            // A receipt is identified by its transaction number with 104, other documents by their
            // document number with 18. The pair has to be changed together.
            TPotwWalutyDrukRec potw{paragon ? FNrTrans : DokID(), paragon ? 104 : 18};
            if (tp)
                tp->DoWinPrint(111, &potw, ilosc, drukarka, QStringLiteral("Potw"));
        } catch (const std::exception &e) {
            loguj(QStringLiteral("DokRozch.Drukuj.PotwZapWaluta.Failed ") + QString::fromUtf8(e.what()));
        }
    }
}

void TdmDokRozch::DrukujKSEF(quint16 aIloscKopii)
{
    // The station's setting picks the route. On the fiscal printer a task that does not finish is
    // only logged, while the other route reports failure by an exception.
    if (m_lreg->ReadBool(kDokumenty, QStringLiteral("FVNaFiskalnej"), false)) {
        TFiskDoDruku fisk(m_srodowisko, *m_greg, m_db);
        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
        QString blad;
        // The value 5 prints the invoice itself; any other value that led here prints a sale
        // confirmation.
        if (m_naglowek.integer(QStringLiteral("ksef")) == 5) {
            loguj(QStringLiteral("DokRozch.DrukujFVKSEFNaFiskalnej Ilosc kopii / %1]").arg(aIloscKopii));
            fisk->PrintOutNoFiscalInvoiceByNDRID(DokID(), status, blad, true);
            if (status != devices::TFiskRestManager::TaskFinished)
                loguj(QStringLiteral("DokRozch.DrukujFVKSEFNaFiskalnej.Failed ") + blad);
        } else {
            loguj(QStringLiteral("DokRozch.DrukujPotwSprzKSEFNaFiskalnej Ilosc kopii / %1]").arg(aIloscKopii));
            fisk->PrintOutSaleConfirmationByNDRID(DokID(), status, blad, true);
            if (status != devices::TFiskRestManager::TaskFinished)
                loguj(QStringLiteral("DokRozch.DrukujPotwSprzKSEFNaFiskalnej.Failed ") + blad);
        }
        return;
    }

    // A correction has its own KSeF printout (the correction confirmation).
    const bool korekta = FTypDok == 10;
    const QString drukarka = drukarkaDokumentow(m_srodowisko);
    QString blad;
    bool ok = false;
    // The environment's printout wins over the program's. With neither set, ok stays false and the
    // general error text is thrown, as blad is still empty.
    if (m_srodowisko.DrukujKSEF)
        ok = m_srodowisko.DrukujKSEF(DokID(), korekta, drukarka, blad);
    else if (WydrukKSEF())
        ok = WydrukKSEF()(m_db, DokID(), korekta, drukarka, blad);
    if (!ok)
        throw EDokRozch(blad.isEmpty() ? QStringLiteral("Błąd wydruku dokumentu KSeF") : blad, drcInny);
}

} // namespace vask::sales
