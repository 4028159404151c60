/*
 * Picks the numbered template for a sales document, fills the record that template reads and sends
 * the result to a printer, the fiscal printer, a text preview or a CSV file. The two document
 * routines build a full and a short record, ask WzorzecDokumentu which one the template takes, and
 * hand it to one of the private output helpers. Invoices then have their header read again to
 * decide on follow-up printouts. InitBezOkna has to run first, because it creates the
 * user-interface object that asks the questions and reads the template-set switch. A group object,
 * when given, carries the duplicate options and the answers from one document to the next.
 */
#include "invoicing/ui/modprzegladdr.h"

#include "admin/uprawnienia.h"
#include "core/ui/actionopeners.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/util/oldobject.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/ui/fduplikatoryginal.h"
#include "invoicing/ui/uiprzegladdr.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/reportfiles.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/parfak.h"

#include <QFile>
#include <QLoggingCategory>

namespace vask::invoicing {

namespace {

Q_LOGGING_CATEGORY(lcModPrzegladDR, "vask.invoicing.browser")

const QString kDokumenty = QStringLiteral("Dokumenty");

// A missing settings object reads as false, like a missing value. The names go through Latin-1, so
// pass plain ASCII literals.
bool globalBool(const char *section, const char *ident)
{
    TRegAccess *r = GlobalRegAccess();
    return r && r->ReadBool(QString::fromLatin1(section), QString::fromLatin1(ident), false);
}

// The counterpart of globalBool for the local settings, with the section fixed to Dokumenty.
bool stationBool(const char *ident)
{
    TRegAccess *r = LocalRegAccess();
    return r && r->ReadBool(kDokumenty, QString::fromLatin1(ident), false);
}

// A temporary print file removed when it goes out of scope.
struct TempFile
{
    QString name;
    // An empty name means no file was made. Because the removal sits in the destructor, the early
    // returns after a failed printout clean up too.
    ~TempFile()
    {
        if (!name.isEmpty())
            QFile::remove(name);
    }
};

} // namespace

QString PytanieKorektaDoFV()
{
    return QStringLiteral("Czy chcesz wydrukować dołączoną korektę / notę korygującą?");
}

QString PytanieZestawienieWZ()
{
    return QStringLiteral(
        "Dokument wybrany do wydruku powstał na podstawie WZ. Czy chcesz wydrukować ich zestawienie?");
}

QString PytanieZestawieniePAR()
{
    return QStringLiteral(
        "Dokument wybrany do wydruku powstał na podstawie paragonów. Czy chcesz wydrukować ich zestawienie?");
}

QString PytaniePotwWalut()
{
    return QStringLiteral("Czy wydrukować potwierdzenie przyjecie waluty ");
}

TModulPrzegladDR::TModulPrzegladDR(const QSqlDatabase &session) : m_session(session) {}

TModulPrzegladDR::~TModulPrzegladDR() = default;

// Without a session of its own the module looks the main one up at each call, so it can be
// constructed before the main session exists. With neither, the result is an invalid QSqlDatabase.
QSqlDatabase TModulPrzegladDR::Session() const
{
    if (m_session.isValid())
        return m_session;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// The object is created once, but its Init runs at each call, so a second Init of the module
// reuses the same user interface.
void TModulPrzegladDR::utworzUI()
{
    if (!FUI)
        FUI = std::make_unique<TUIPrzegladDR>(this);
    FUI->Init();
}

TConfigFile *TModulPrzegladDR::KonfiguracjaPrzelacznika() const
{
    return WorkstationConfig();
}

// Only the exact text "1" selects the first set. A missing file, a missing key or a value such as
// "2" gives 0, and the reset at the start keeps an earlier choice from surviving a repeated Init.
void TModulPrzegladDR::czytajPrzelacznik()
{
    FZestawWzorcow = 0;
    TConfigFile *cfg = KonfiguracjaPrzelacznika();
    QString s;
    if (cfg && cfg->ReadStr(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), true, s))
        FZestawWzorcow = s == QLatin1String("1") ? 1 : 0;
}

// FUI may be used without a test here only because InitBezOkna has just created it.
void TModulPrzegladDR::Init()
{
    InitBezOkna();
    FUI->Uruchom();
}

void TModulPrzegladDR::InitBezOkna()
{
    utworzUI();
    czytajPrzelacznik();
}

// FUI was given a pointer to this module, so it is destroyed before the base class finishes. From
// then on UI() returns null.
void TModulPrzegladDR::Done()
{
    FUI.reset();
    TControlObj::Done();
}

// Both conditions must hold: the global setting is on and the user has the right with mask 0x100
// in section 94.
bool TModulPrzegladDR::mozliwoscWyboruWydruku() const
{
    return globalBool("Dokumenty", "DrukujDuplikat") && SprawdzUprawnienia(Right::all(94, 0x100));
}

// The sale printer has no fallback, so its name is empty without VaskPrinters. Other values of 'd'
// fall back to the name in PrinterSetup.
QString TModulPrzegladDR::drukarka(TDrukarkaDR d) const
{
    TVaskPrinters *p = VaskPrinters();
    if (d == TDrukarkaDR::Sprzedazy)
        return p ? p->SalePrinterName() : QString();
    if (p)
        return p->ReportPrinterName();
    return PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
}

// Code 0 means success, so callers can pass the result of a printout straight in without testing
// it.
void TModulPrzegladDR::bladWydruku(int kod)
{
    if (kod != 0 && FUI)
        FUI->Komunikat(WithPrintReason(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod),
                                       TemplatePrinter()));
}

void TModulPrzegladDR::drukuj(quint16 wzorzec, void *rec, TDrukarkaDR d, const QString &tytul)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    bladWydruku(tp->WinPrint(wzorzec, rec, 1, drukarka(d), tytul, new TPrintDataSource(5)));
}

// The template is first filled into a temporary text file, whose lines then go to the fiscal
// printer as non-fiscal ones. An error in the filling is reported and nothing is sent.
void TModulPrzegladDR::drukujNaFiskalnej(quint16 wzorzec, void *rec)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TempFile file;
    const int kod = tp->PrintToFile(wzorzec, rec, file.name, drukarka(TDrukarkaDR::Sprzedazy));
    if (kod != 0) {
        bladWydruku(kod);
        return;
    }
    QStringList lines = ReadTxtPrn(file.name).split(QLatin1Char('\n'));
    // A text that ends with a line break splits into one empty element too many: "a\nb\n" gives
    // "a", "b" and "". Just that last one is dropped; blank lines inside the printout stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The service reports its own failures on the printer; the printout is not repeated.
    if (devices::TFiskRestManager *fisk = devices::FiskRestManager()) {
        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
        QString error;
        fisk->PrintOutNoFiscalLines(lines, status, error, true);
    }
}

// The same printer name serves the filling and the preview, so both refer to one device. The
// temporary file lives until this method returns.
void TModulPrzegladDR::podglad(quint16 wzorzec, void *rec, TDrukarkaDR d)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TempFile file;
    const QString printer = drukarka(d);
    const int kod = tp->PrintToFile(wzorzec, rec, file.name, printer);
    if (kod != 0) {
        bladWydruku(kod);
        return;
    }
    ShowTxtPrnPreview(QStringLiteral("Przegląd dokumentów rozchodu"), file.name, {}, printer);
}

// Works in two stages: WybierzWzorzec chooses from the gathered facts, then WzorzecNaFiskalnej may
// replace the choice according to the four station switches. Callers must respect Skrocony in the
// result, as it tells which record layout the template reads.
TWzorzecDR TModulPrzegladDR::WzorzecDokumentu(int ID, int TypDok, const QString &TypTransakcji, int Wlasciciel,
                                              int DotyczyTypDok, qint64 StanDok, bool NaEkran)
{
    TDaneWyboruWzorca d;
    d.TypDok = TypDok;
    d.StanDok = StanDok;
    d.TypTransakcji = TypTransakcji;
    d.DotyczyTypDok = DotyczyTypDok;
    d.ZestawWzorcow = FZestawWzorcow;
    d.NaEkran = NaEkran;
    if (TRegAccess *r = GlobalRegAccess())
        d.BoRw = r->ReadInteger(QStringLiteral("BO"), QStringLiteral("RW"), 0);
    // Only a document of type 3 in the first template set needs its header for the choice, so the
    // other cases are spared the query.
    if (TypDok == 3 && FZestawWzorcow == 1) {
        try {
            if (const auto n = CzytajNaglowek(Session(), ID, Wlasciciel)) {
                d.WZStan = n->StanDokumentu;
                // The contractor is looked up only when bit 0x20000 is set: state 0x20001 leads to
                // the second query, state 0x1 does not.
                if (n->StanDokumentu & 0x20000)
                    d.WZPotwFlotaRoz = CzyPotwFlotaRoz(Session(), n->KontrahID);
            }
        } catch (const std::exception &e) {
            // The template of the first choice prints the note all the same.
            qCWarning(lcModPrzegladDR) << "note" << ID << "read for its template failed:" << e.what();
        }
    }
    // These switches are read at each call, so a changed setting applies to the next document
    // without a new Init.
    TWydrukiNaFiskalnej f;
    f.WydrukiNaFiskalnejBiuro = stationBool("WydrukiNaFiskalnejBiuro");
    f.FVNaFiskalnej = stationBool("FVNaFiskalnej");
    f.WZNaFiskalnej = stationBool("WZNaFiskalnej");
    f.RWNaFiskalnej = stationBool("RWNaFiskalnej");
    return WzorzecNaFiskalnej(WybierzWzorzec(d), TypDok, DotyczyTypDok, f);
}

// Prints the document itself, then, for types 1 and 2 in a group, the correction papers and the
// summary. StanDok and DotyczyTypDok from the caller serve only the template choice; the
// follow-ups rely on the header read from the database.
void TModulPrzegladDR::DrukujDokument(int ID, int TypDok, const QString &Tytul, TGrupowyWydrukDokumentow *Grupa,
                                      const QString &TypTransakcji, int Wlasciciel, int DotyczyTypDok,
                                      qint64 StanDok)
{
    if (!TemplatePrinter())
        return;
    sales::TPTDRozchParams rec;
    rec.DokID = ID;
    rec.Wlasciciel = qint16(Wlasciciel);
    // This setting and the present time hold for a document printed alone. A group replaces both
    // below.
    rec.Duplikat = globalBool("Dokumenty", "DrukujDuplikat") ? 1 : 0;
    rec.DataDuplikatu = QDateTime::currentDateTime();
    if (Grupa) {
        Grupa->MozliwoscWyboruWydruku = mozliwoscWyboruWydruku();
        rec.Duplikat = Grupa->DrukujDuplikat ? 1 : 0;
        rec.DataDuplikatu = Grupa->DataDuplikatu;
        // The test comes after MozliwoscWyboruWydruku is set, so the caller gets that flag even
        // from an aborted group.
        if (Grupa->Aborted)
            return;
    }
    sales::TDokRozchShortRec krotki{ID, qint16(Wlasciciel)};
    const TWzorzecDR w = WzorzecDokumentu(ID, TypDok, TypTransakcji, Wlasciciel, DotyczyTypDok, StanDok, false);
    // The template reads raw memory through this pointer, so the record must match its layout.
    // Both records are locals and stay valid through the printing calls below.
    void *r = w.Skrocony ? static_cast<void *>(&krotki) : static_cast<void *>(&rec);
    // A fiscal template ignores the title and the printer in 'w', as drukujNaFiskalnej picks its
    // printer itself.
    if (CzyWzorzecFiskalny(w.Wzorzec))
        drukujNaFiskalnej(w.Wzorzec, r);
    else
        drukuj(w.Wzorzec, r, w.Drukarka, w.Prefiks + Tytul);
    // An additional printout with template 6, which takes the full record whatever the first
    // template took. It does not depend on the result of the first one.
    if (TypDok == 3 && globalBool("Dokumenty", "DrukujWZCenaZak"))
        drukuj(6, &rec, TDrukarkaDR::Sprzedazy, QStringLiteral("1") + Tytul);

    if ((TypDok != 1 && TypDok != 2) || !Grupa)
        return;
    const auto n = CzytajNaglowek(Session(), ID, Wlasciciel);
    if (!n)
        return;
    // Bit 0x4 leads to a correction, of type 10 for an invoice of type 1 and type 11 for type 2;
    // bit 0x2 leads to a note of type 13. State 0x6 on a type 1 document asks once and then looks
    // for both 10 and 13.
    if (n->StanDokumentu & (0x4 | 0x2)) {
        // An enabled group already holds the answer. Otherwise the user is asked and the answer is
        // stored in the group, where the test below reads it.
        if (!Grupa->Enabled)
            Grupa->DrukujKorekteDoFV = FUI && FUI->Pytanie(PytanieKorektaDoFV());
        if (Grupa->DrukujKorekteDoFV) {
            if (n->StanDokumentu & 0x4) {
                // The related document goes through this same method with the same group. Types
                // 10, 11 and 13 leave at the type test above, so they start no follow-ups of their
                // own.
                if (const auto k = DokumentDotyczacy(Session(), ID, TypDok == 1 ? 10 : 11, Wlasciciel, false))
                    DrukujDokument(k->ID, k->TypDok, Tytul, Grupa, QString(), Wlasciciel, k->DotyczyTypDok,
                                   k->StanDokumentu);
            }
            if (n->StanDokumentu & 0x2) {
                if (const auto k = DokumentDotyczacy(Session(), ID, 13, Wlasciciel, false))
                    DrukujDokument(k->ID, k->TypDok, Tytul, Grupa, QString(), Wlasciciel, k->DotyczyTypDok,
                                   k->StanDokumentu);
            }
        }
    }
    zestawienia(*n, Tytul, Grupa, !Grupa->Enabled, false, Wlasciciel);
}

// Handles the summary of the papers an invoice was made from, for the printer and the screen
// alike. With 'pytaj' the user decides and a group remembers the answer; without it the group's
// stored answer counts, and no group means no summary.
void TModulPrzegladDR::zestawienia(const TNaglowekDR &n, const QString &Tytul, TGrupowyWydrukDokumentow *Grupa,
                                   bool pytaj, bool naEkran, int Wlasciciel)
{
    // A document with state bit 0x1 gets no summary, and the user is not asked.
    if (n.StanDokumentu & 0x1)
        return;
    sales::TDokRozchShortRec krotki{n.ID, qint16(Wlasciciel)};
    sales::TParametryParFak parFak{n.ID, Session(), nullptr};
    // WydrukParFak needs a record that carries the session, the other summary the short one.
    // Keeping the choice here stops a template from getting the wrong layout.
    auto wykonaj = [&](quint16 wzorzec) {
        void *rec = wzorzec == sales::WydrukParFak ? static_cast<void *>(&parFak) : static_cast<void *>(&krotki);
        if (naEkran)
            podglad(wzorzec, rec, TDrukarkaDR::Sprzedazy);
        else
            drukuj(wzorzec, rec, TDrukarkaDR::Sprzedazy, QStringLiteral("1") + Tytul);
    };
    // DotyczyTypDok 3 is enough for the first summary, whatever the document's type. The second
    // also needs type 1, so a type 2 document with DotyczyTypDok 12 gets none.
    if (n.DotyczyTypDok == 3) {
        bool tak = Grupa ? Grupa->DrukujZestawienieWZ : false;
        if (pytaj) {
            tak = FUI && FUI->Pytanie(PytanieZestawienieWZ());
            if (Grupa)
                Grupa->DrukujZestawienieWZ = tak;
        }
        if (tak)
            wykonaj(46);
    } else if (n.TypDok == 1 && n.DotyczyTypDok == 12) {
        bool tak = Grupa ? Grupa->DrukujZestawieniePAR : false;
        if (pytaj) {
            tak = FUI && FUI->Pytanie(PytanieZestawieniePAR());
            if (Grupa)
                Grupa->DrukujZestawieniePAR = tak;
        }
        if (tak)
            wykonaj(sales::WydrukParFak);
    }
}

// Differs from DrukujDokument in that the print options can be chosen in a dialog and every
// template goes to the preview, a fiscal one included.
void TModulPrzegladDR::DrukujDokumentNaEkran(int ID, int TypDok, const QString &Tytul,
                                             TGrupowyWydrukDokumentow *Grupa, const QString &TypTransakcji,
                                             int Wlasciciel, int DotyczyTypDok, qint64 StanDok)
{
    Q_UNUSED(Tytul);
    if (!TemplatePrinter())
        return;
    sales::TPTDRozchParams rec;
    rec.DokID = ID;
    rec.Wlasciciel = qint16(Wlasciciel);
    rec.Duplikat = globalBool("Dokumenty", "DrukujDuplikat") ? 1 : 0;
    rec.DataDuplikatu = QDateTime::currentDateTime();
    if (Grupa) {
        Grupa->MozliwoscWyboruWydruku = mozliwoscWyboruWydruku();
        if (Grupa->Aborted)
            return;
        // Without the right to choose, the values already in the group are used as they are.
        if (Grupa->MozliwoscWyboruWydruku) {
            bool anulowano = false;
            const bool oryginal =
                WybierzOpcjeWydruku(true, anulowano, Grupa->DataDuplikatu, false, Grupa->DataDuplikatuMin,
                                    Grupa->DrukujKorekteDoFV, Grupa->DrukujZestawieniePAR,
                                    Grupa->DrukujZestawienieWZ, FUI ? FUI->Rodzic() : nullptr);
            // Cancelling ends the whole routine: no preview, no summary question, and
            // DrukujDuplikat keeps its value.
            if (anulowano)
                return;
            Grupa->DrukujDuplikat = !oryginal;
        }
        rec.Duplikat = Grupa->DrukujDuplikat ? 1 : 0;
        rec.DataDuplikatu = Grupa->DataDuplikatu;
    }
    sales::TDokRozchShortRec krotki{ID, qint16(Wlasciciel)};
    const TWzorzecDR w = WzorzecDokumentu(ID, TypDok, TypTransakcji, Wlasciciel, DotyczyTypDok, StanDok, true);
    podglad(w.Wzorzec, w.Skrocony ? static_cast<void *>(&krotki) : static_cast<void *>(&rec), w.Drukarka);

    if (TypDok != 1 && TypDok != 2)
        return;
    // No group is passed, so the summary question is asked each time and its answer is not kept.
    if (const auto n = CzytajNaglowek(Session(), ID, Wlasciciel))
        zestawienia(*n, QString(), nullptr, true, true, Wlasciciel);
}

// Prints the summary without asking, by the same conditions as zestawienia.
void TModulPrzegladDR::DrukujZestawienie(int ID, int Wlasciciel)
{
    if (!TemplatePrinter())
        return;
    const auto n = CzytajNaglowek(Session(), ID, Wlasciciel);
    if (!n || (n->StanDokumentu & 0x1))
        return;
    sales::TDokRozchShortRec krotki{ID, qint16(Wlasciciel)};
    sales::TParametryParFak parFak{ID, Session(), nullptr};
    if (n->DotyczyTypDok == 3)
        drukuj(46, &krotki, TDrukarkaDR::Sprzedazy, QStringLiteral("1"));
    else if (n->TypDok == 1 && n->DotyczyTypDok == 12)
        drukuj(sales::WydrukParFak, &parFak, TDrukarkaDR::Sprzedazy, QStringLiteral("1"));
}

void TModulPrzegladDR::PokazZestawienie(int ID, int Wlasciciel)
{
    if (!TemplatePrinter())
        return;
    // There is no type filter here; zestawienia itself rejects documents without a summary. The
    // user is asked before the preview.
    if (const auto n = CzytajNaglowek(Session(), ID, Wlasciciel))
        zestawienia(*n, QString(), nullptr, true, true, Wlasciciel);
}

void TModulPrzegladDR::DrukujPotwPrzyjWalut(int ID, int TypDok, const QString &Tytul)
{
    Q_UNUSED(TypDok);
    if (!TemplatePrinter())
        return;
    // Tested before the question, so the user is not asked about a document that has no currency
    // taken in.
    if (!MaWalutePrzyjeta(Session(), ID))
        return;
    if (!FUI || !FUI->Pytanie(PytaniePotwWalut()))
        return;
    TWalutaPrintRec rec{ID, 18};
    drukuj(111, &rec, TDrukarkaDR::Sprzedazy, QStringLiteral("PotwPrzyjWalut") + Tytul);
}

void TModulPrzegladDR::PokazDokument(int ID, int Wlasciciel)
{
    if (!TemplatePrinter() || !FUI)
        return;
    FUI->PokazDokument(ID, Wlasciciel);
}

void TModulPrzegladDR::ZapiszCSV(const sales::TPTDRozchParams &rec, quint16 wzorzec, const QString &plik)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TempFile file;
    // With DokID 0 the temporary name stays empty and goes to OczyscPlikCSV like that.
    if (rec.DokID != 0) {
        // Each template reads the record its printout takes (180: the short one).
        sales::TPTDRozchParams dokument = rec;
        sales::TDokRozchShortRec krotki{rec.DokID, rec.Wlasciciel};
        sales::TParametryParFak paragony{rec.DokID, Session(), nullptr};
        // Starts from the local copy, because 'rec' is const while the template takes a plain void
        // pointer.
        void *r = &dokument;
        if (wzorzec == sales::WydrukParFak)
            r = &paragony;
        else if (sales::CzyWzorzecKrotki(wzorzec))
            r = &krotki;
        bladWydruku(tp->PrintToFile(wzorzec, r, file.name, drukarka(TDrukarkaDR::Raportow)));
    }
    OczyscPlikCSV(file.name, plik);
}

void TPokazDokumentuPrzegladDR::DrukujDokumentNaEkran(qint32 dokId, qint32 typDok, const QString &typTransakcji,
                                                      qint32 dotyczyTypDok, qint32 stanDokumentu)
{
    OldObjectPtr<TModulPrzegladDR> modul(new TModulPrzegladDR(m_session));
    // The windowless start is enough: it provides the question box and the template set. With no
    // group below, the options dialog does not appear, and the owner is passed as 0.
    modul->InitBezOkna();
    modul->DrukujDokumentNaEkran(dokId, typDok, QString(), nullptr, typTransakcji, 0, dotyczyTypDok, stanDokumentu);
}

void RegisterPrzegladDROpeners(ActionOpeners &openers)
{
    openers.RegisterModule(QStringLiteral("acPrzegladDokRozch"),
                        [](int) -> TControlObj * { return new TModulPrzegladDR(); });
    // Static, because its address is handed over below and must stay valid after this function
    // returns. Its session is the default, invalid one, so each call resolves the main session
    // anew.
    static TPokazDokumentuPrzegladDR pokaz;
    goods::SetModulPrzegladDR(&pokaz);
}

} // namespace vask::invoicing
