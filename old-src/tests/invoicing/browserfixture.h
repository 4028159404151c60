/*
 * Replaces the outer ends of the printing path with recorders and leaves the code between them
 * real. A print request picks a registered template, whose FakeSource turns the record into one
 * line; the one-field DOC template puts that line in a file, and the file reaches RecordingFactory
 * or the preview callback, which keep its text. SetUp hands pointers to the fixture's own members
 * to process-wide setters, so TearDown must withdraw them before the fixture dies. Derived
 * fixtures call both and add documents with dok().
 */
#pragma once

// A station for the sales-document browser and its printouts: the settings
// scopes (global, the workstation SERV, the user jan), a template folder with
// fake document templates that print their number and the record they got,
// a print factory and a fiscal service that record what reached them, and a
// prompt that answers from a queue.

#include "core/settings/stationvars.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/ui/modprzegladdr.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/parfak.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace vask::invoicing::test {

// Every fake template prints one line: its number, the document ID and, for
// the document record, the duplicate flag and date.
inline int &fakeFailCode()
{
    // One variable for the whole program, 0 meaning no failure. It outlives a test, so
    // BrowserTest::TearDown sets it back.
    static int code = 0;
    return code;
}

// Turns the record it is given into text in SetParams and returns that text for the template's
// field, which shows which template and record the code under test chose.
class FakeSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    void Open() override
    {
        // Fails the print as soon as the source is opened, through the printer's result code; the
        // value is cut to 16 bits.
        if (fakeFailCode() != 0)
            Printer()->SetResultCode(quint16(fakeFailCode()));
    }
    bool SetParams(void *record) override
    {
        // The record comes as an untyped pointer and the template number alone decides the cast. A
        // new number whose record isn't TPTDRozchParams needs its own branch, or the last one
        // reads foreign memory.
        const quint16 t = TemplateID();
        if (t == 43 || t == 47 || t == 204 || t == 46) {
            m_text = QStringLiteral("T%1 ID%2").arg(t).arg(static_cast<sales::TDokRozchShortRec *>(record)->ID);
        } else if (t == sales::WydrukParFak) {
            auto *r = static_cast<sales::TParametryParFak *>(record);
            // The browser's own session.
            m_text = QStringLiteral("T%1 ID%2").arg(t).arg(r->ID);
            // Adds a visible mark when the record came without a database session, so a comparison
            // of the text fails.
            if (!r->db.isValid())
                m_text += QStringLiteral(" bez sesji");
        } else if (t == 111) {
            auto *r = static_cast<TWalutaPrintRec *>(record);
            m_text = QStringLiteral("T%1 ID%2 TYP%3").arg(t).arg(r->ID).arg(r->TypDok);
        } else if (t == 180) {
            // Uneven spaces and semicolons give the caller's own splitting and trimming something
            // to work on.
            m_text = QStringLiteral("  a ; b ;c%1").arg(static_cast<sales::TDokRozchShortRec *>(record)->ID);
        } else {
            // Without a duplicate date the text ends in a space, as in "T4 ID1 DUP0 "; the
            // recorders trim it away.
            auto *r = static_cast<sales::TPTDRozchParams *>(record);
            m_text = QStringLiteral("T%1 ID%2 DUP%3 %4")
                         .arg(t)
                         .arg(r->DokID)
                         .arg(r->Duplikat)
                         .arg(r->DataDuplikatu.date().toString(Qt::ISODate));
        }
        return true;
    }
    // Answers the same text for whichever token asks, which suits a template with a single field.
    void GetField(TFieldToken &token) override { token.SetString(m_text); }

private:
    QString m_text;
};

inline void registerFakeTemplates()
{
    // A template number missing from this list has no fake behind it, so a test that prints a new
    // kind of document must add it here.
    for (quint16 id : {4, 5, 6, 36, 37, 38, 42, 43, 46, 47, 73, 77, 87, 111, 130, 136, 137, 138, 158, 180, 188, 202,
                       204, 213, 214, 215, 216}) {
        RegisterPrintTemp(id, [](quint16 tid, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                 TTemplateTokens *&tokens) {
            // The source is handed over through the reference. The DOC files are loaded at each
            // use, not at registration, so they must be in the template folder by then.
            s = new FakeSource(tid, c.Printer);
            LoadTemplateFiles(QStringLiteral("DOC.IMA"), QStringLiteral("DOC.TOK"), s, image, tokens);
            return quint16(0);
        });
    }
}

struct Printed
{
    QString printer, title, text;
};

// Stands in for the printers: reads the finished file, keeps its text with the printer and title,
// and reports success.
class RecordingFactory : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        Q_UNUSED(copies);
        QFile f(fileName);
        QString text;
        if (f.open(QIODevice::ReadOnly))
            text = QString::fromLatin1(f.readAll()).trimmed();
        // Closed before the removal, which some platforms refuse for an open file.
        f.close();
        // Does what the caller asked for, so the temporary files don't pile up during the test.
        if (erase)
            QFile::remove(fileName);
        printed.push_back({printerName, title, text});
        return true;
    }
    std::vector<Printed> printed;
    // The printed texts in print order, for comparing a whole run at once.
    QStringList texts() const
    {
        QStringList l;
        for (const auto &p : printed)
            l << p.text;
        return l;
    }
};

// Notes each request in 'calls' and answers with 'answer': 10 is success, another number a failure
// with that status.
class RecordingFisk : public devices::TFiskRestManager
{
public:
    bool PrintOutSaleConfirmationByNDRID(int id, devices::TFiskRestTaskStatus &status, QString &error, bool) override
    {
        calls << QStringLiteral("confirmation %1").arg(id);
        status = devices::TFiskRestTaskStatus(answer);
        // The error text is cleared on success too, so a text left by an earlier call can't
        // remain.
        error = answer == 10 ? QString() : QStringLiteral("awaria");
        return answer == 10;
    }
    bool PrintOutNoFiscalInvoiceByNDRID(int id, devices::TFiskRestTaskStatus &status, QString &error, bool) override
    {
        calls << QStringLiteral("invoice %1").arg(id);
        status = devices::TFiskRestTaskStatus(answer);
        error = answer == 10 ? QString() : QStringLiteral("awaria");
        return answer == 10;
    }
    bool PrintOutNoFiscalLines(const QStringList &lines, devices::TFiskRestTaskStatus &status, QString &, bool) override
    {
        // Joins the lines with '|' and trims the ends of the whole; spaces inside, around a '|',
        // are kept.
        calls << QStringLiteral("lines ") + lines.join(QLatin1Char('|')).trimmed();
        status = devices::TFiskRestTaskStatus(answer);
        return answer == 10;
    }
    QStringList calls;
    int answer = 10;
};

// Answers from a queue (Yes when it runs dry) and remembers every text.
class QueuePrompt : public Prompt
{
public:
    // Takes the prompt's place for its own lifetime and puts the previous one back, so several of
    // them must end in the reverse order of their creation.
    QueuePrompt() { m_old = setPrompt(this); }
    ~QueuePrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon icon, const QString &caption,
                                   const QString &text, Prompt::StandardButtons) override
    {
        texts << text;
        captions << caption;
        icons << icon;
        // A question the test didn't foresee gets 'fallback' and doesn't block; check 'texts' to
        // notice it.
        if (answers.empty())
            return fallback;
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts, captions;
    QList<Prompt::Icon> icons;
    std::deque<Prompt::StandardButton> answers;
    Prompt::StandardButton fallback = Prompt::Yes;

private:
    Prompt *m_old = nullptr;
};

// Publishes settings, printers, fiscal service, user and station for the code under test, which
// reaches them through process-wide functions. A derived SetUp must call this one first and stop
// on HasFatalFailure.
class BrowserTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        auto g = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(g->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is kept for the tests; ownership moves on the next line, so it is valid
        // until TearDown clears the scope.
        global = g.get();
        SetGlobalRegAccess(std::move(g));
        // These two keys must exist before the workstation's and the user's scopes take them as
        // default paths.
        global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV"));
        global->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("jan"));
        auto l = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(l->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), false));
        local = l.get();
        SetLocalRegAccess(std::move(l));
        auto u = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(u->SetDefaultPath(QStringLiteral("\\USERS\\jan"), false));
        user = u.get();
        SetUserRegAccess(std::move(u));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));

        ASSERT_TRUE(dir.isValid());
        // One image line with field 1 in it, and a token file that defines that field: the whole
        // printout is the text of FakeSource.
        writeFile(QStringLiteral("DOC.IMA"), "{1}\r\n");
        writeFile(QStringLiteral("DOC.TOK"), "F 1\r\n");
        // Qt gives the path without a closing slash, so it is added for the template folder.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        registerFakeTemplates();
        // Names just the report and the sales printer; other settings keep their default and
        // writes are dropped. RAPORT or SALE in a record shows which one was chosen.
        InitPrinters({[](const QString &path, const QString &ident, const QString &def) {
                          if (ident == QLatin1String("WinName")) {
                              if (path == QLatin1String("Drukarki\\RaportPrinter"))
                                  return QStringLiteral("RAPORT");
                              if (path == QLatin1String("Drukarki\\SalePrinter"))
                                  return QStringLiteral("SALE");
                          }
                          return def;
                      },
                      [](const QString &, const QString &, const QString &) {}});
        // Factory and fiscal service stay owned by the fixture; the setters get bare pointers.
        SetPrintFactory(&factory);
        devices::SetFiskRestManager(&fisk);
        // The callback captures the fixture, so the previous one must be restored in TearDown.
        m_oldShower = SetTxtPrnPreviewShower([this](const QString &title, const QString &file, const TTxtPrnOptions &,
                                                    const QString &printer) {
            QFile f(file);
            QString text;
            if (f.open(QIODevice::ReadOnly))
                text = QString::fromLatin1(f.readAll()).trimmed();
            previews.push_back({printer, title, text});
            // The file is left in place and its name kept, so a test can look at the file itself.
            previewFiles << file;
        });
        TRecUzytkownikDesc desc;
        desc.ID = 7;
        desc.Identyfikator = QStringLiteral("jan");
        SetUzytkownikDesc(desc);
        TStationVars sv;
        sv.WorkstationName = QStringLiteral("SERV");
        SetStationVars(sv);
        // The first contractor's e-mail has spaces around it and the third's is no address at all,
        // for code that trims and checks it.
        vask::test::addContractor(db(), {.ID = 1, .Nazwa = "Kupiec", .Email = "  jan@x.pl  "});
        vask::test::addContractor(db(), {.ID = 2, .Nazwa = "Flota", .Opcje = 128});
        vask::test::addContractor(db(), {.ID = 3, .Nazwa = "Bez potw", .Email = "zly"});
    }
    // Withdraws what SetUp published. The settings scopes go before the main settings session, and
    // the base's TearDown is not called here but runs as the inherited one would not: a derived
    // fixture calls this method itself.
    void TearDown() override
    {
        fakeFailCode() = 0;
        SetTxtPrnPreviewShower(m_oldShower);
        devices::SetFiskRestManager(nullptr);
        SetPrintFactory(nullptr);
        SetPrinterSetup(nullptr);
        DonePrintManager();
        CloseConfigFiles();
        SetUserRegAccess(nullptr);
        SetLocalRegAccess(nullptr);
        SetGlobalRegAccess(nullptr);
        SetMainSettingsSession(nullptr);
        ClearUzytkownikDesc();
        SetStationVars({});
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Replaces one word of the user's rights and keeps the others: the description is copied,
    // changed and set again. 'word' must lie within Uprawnienia.
    void setRights(int word, qint32 bits)
    {
        TRecUzytkownikDesc d = UzytkownikDesc();
        d.Uprawnienia[size_t(word)] = bits;
        SetUzytkownikDesc(d);
    }
    // A header of the station's table.
    void dok(int id, int typ, const QString &nr, qint64 stan = 0, int dotyczyTyp = 0, int dotyczyId = 0,
             int kontrah = 1, const QString &tt = QString(), int ksef = 0, const QString &data = "2024-03-05 10:00")
    {
        // The columns it leaves out stay NULL: the changes' tests see them untouched.
        db::SqlQuery q(db());
        // The totals are the same for every header. The contractor's name is looked up by :k, so 2
        // gives Flota and an unknown ID leaves it NULL.
        q.prepare(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, standokumentu, dotyczytypdok, dotyczydokid, kontrahid, "
            "kontrahnazwa, typtransakcji, ksef, razemwartosc, razemvat, razemrabat) values (:id, :typ, :nr, "
            "cast(:data as timestamp), :stan, :dt, :di, :k, (select nazwa from kontrahent where id = :k), :tt, :ksef, "
            "12300, 2300, 100)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":nr"), nr);
        q.bind(QStringLiteral(":data"), data).bind(QStringLiteral(":stan"), stan).bind(QStringLiteral(":dt"), dotyczyTyp);
        q.bind(QStringLiteral(":di"), dotyczyId).bind(QStringLiteral(":k"), kontrah).bind(QStringLiteral(":tt"), tt);
        q.bind(QStringLiteral(":ksef"), ksef);
        ASSERT_EXEC(q);
    }

    // Not owned: the three scopes belong to the process-wide holders they were moved into.
    TRegAccess *global = nullptr;
    TRegAccess *local = nullptr;
    TRegAccess *user = nullptr;
    QTemporaryDir dir;
    RecordingFactory factory;
    RecordingFisk fisk;
    std::vector<Printed> previews;
    QStringList previewFiles;

private:
    TTxtPrnPreviewShower m_oldShower;
};

} // namespace vask::invoicing::test
