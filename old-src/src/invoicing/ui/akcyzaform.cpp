/*
 * Cancels, prints or issues the excise exemption of the browser's current document.
 * acAkcyzaExecute loads the document's state, shows the dialog and then acts on AkcyzaStat, the
 * browser field in which a button leaves its number. TZwolAkcyza makes the data changes and
 * supplies the texts, while the printout goes through the controller to DrukujZwolnienieAkcyzy.
 * The state loaded before the dialog opens decides both which buttons are enabled and what a
 * choice may still do afterwards.
 */
#include "invoicing/ui/akcyzaform.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "invoicing/ui/fviewdokrozch.h"
#include "invoicing/ui/modprzegladdr.h"
#include "invoicing/zwolakcyza.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/vorbenk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::invoicing {

TAkcyzaForm::TAkcyzaForm(TFViewDokRozch *view, const QString &label, bool anuluj, bool drukuj, bool wystaw)
    : QDialog(view), aViewDokRozch(view)
{
    setWindowTitle(QStringLiteral("Zwolnienie z akcyzy"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lo = new QVBoxLayout(this);
    lInfo = new QLabel(label, this);
    lInfo->setWordWrap(true);
    lo->addWidget(lInfo);
    auto *buttons = new QHBoxLayout;
    // The stat numbers must match the switch in acAkcyzaExecute: 1, 2 and 3 have a case there,
    // while 4 falls to the default and changes nothing.
    auto przycisk = [&](const QString &text, int stat, bool enabled) {
        auto *b = new QPushButton(text, this);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, this, [this, stat] { wybierz(stat); });
        buttons->addWidget(b);
        return b;
    };
    btnAnuluj = przycisk(QStringLiteral("Anuluj DDWZOA"), 1, anuluj);
    btnDrukuj = przycisk(QStringLiteral("Drukuj DDWZOA"), 2, drukuj);
    btnWystaw = przycisk(QStringLiteral("Wystaw DDWZOA"), 3, wystaw);
    btnWyjdz = przycisk(QStringLiteral("Wyjdź"), 4, true);
    lo->addLayout(buttons);
}

void TAkcyzaForm::wybierz(int stat)
{
    // Stored in the browser before closing, because the dialog is deleted on close and can't be
    // asked for the choice later.
    if (aViewDokRozch)
        aViewDokRozch->AkcyzaStat = stat;
    accept();
}

void TFViewDokRozch::acAkcyzaExecute()
{
    if (LiczbaWierszy() == 0)
        return;
    const qint32 id = Wartosc(QStringLiteral("ID")).toInt();
    TZwolAkcyza z(session());
    // Taken before the dialog opens, so log entries carry the start of the action, not the moment
    // of the choice.
    const QDateTime now = teraz();
    auto error = [this](const QString &text) {
        prompt().message(this, Prompt::Critical, QString(), text, Prompt::Ok);
    };
    try {
        const std::optional<TAkcyzaWZ> wz = z.Otworz(id);
        if (!wz) {
            TZwolAkcyza::Loguj(QStringLiteral("Akcyza nie do WZ"), now);
            error(TZwolAkcyza::TekstNieWZ());
        } else {
            // Without this reset, closing the dialog with no button would repeat the choice of the
            // previous run.
            AkcyzaStat = 0;
            const QString label = TZwolAkcyza::Etykieta(*wz);
            // An installed PokazAkcyzaForm takes the place of the window and returns the choice
            // itself.
            if (PokazAkcyzaForm) {
                AkcyzaStat = PokazAkcyzaForm(label, TZwolAkcyza::MoznaAnulowac(*wz), TZwolAkcyza::MoznaDrukowac(*wz),
                                             TZwolAkcyza::MoznaWystawic(*wz));
            } else {
                auto *f = new TAkcyzaForm(this, label, TZwolAkcyza::MoznaAnulowac(*wz), TZwolAkcyza::MoznaDrukowac(*wz),
                                          TZwolAkcyza::MoznaWystawic(*wz));
                f->exec();
            }
            switch (AkcyzaStat) {
            case 1:
                // A later document blocks the cancelling even before the question is asked.
                if (wz->PozniejszyMa) {
                    error(TZwolAkcyza::TekstNieOstatni());
                } else if (prompt().message(this, Prompt::Question, QString(), TZwolAkcyza::PytanieAnulowanie(),
                                            Prompt::Yes | Prompt::No)
                           == Prompt::Yes) {
                    z.Anuluj(id);
                    TZwolAkcyza::Loguj(QStringLiteral("Anulowanie dokumentu do WZ ") + wz->NrDok, now);
                }
                break;
            case 2:
                if (Ctrl)
                    Ctrl->DrukujZwolnienieAkcyzy(id, TZwolAkcyza::Naglowek(wz->Akcyza, wz->Data));
                break;
            case 3:
                if (TZwolAkcyza::MoznaWystawic(*wz)) {
                    // The header needs the number just assigned; wz was read before the issue and
                    // doesn't contain it.
                    const qint32 nr = z.Wystaw(id);
                    TZwolAkcyza::Loguj(QStringLiteral("Nowy dokument do WZ ") + wz->NrDok, now);
                    if (Ctrl)
                        Ctrl->DrukujZwolnienieAkcyzy(id, TZwolAkcyza::Naglowek(nr, wz->Data));
                }
                break;
            default:
                break;
            }
        }
    } catch (const std::exception &e) {
        error(QString::fromUtf8(e.what()));
    }
    // Reached after errors and after a plain exit too; only an empty list returns earlier.
    OdswiezNaglowki();
}

void TModulPrzegladDR::DrukujZwolnienieAkcyzy(int ID, const QString &DokNr)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TRegAccess *g = GlobalRegAccess();
    // The copy count defaults to 1 without settings or without the entry, and lower values are
    // raised: 0 prints 1 copy, 3 prints 3.
    const int kopie = g ? g->ReadInteger(QStringLiteral("Dokumenty"), QStringLiteral("AkcyzaIloscKopii"), 1) : 1;
    TPSZwolAkcyza rec;
    rec.DokID = ID;
    rec.DokNr = DokNr;
    TVaskPrinters *p = VaskPrinters();
    bladWydruku(tp->WinPrint(WydrukZwolAkcyza, &rec, kopie < 1 ? 1 : kopie, p ? p->SalePrinterName() : QString(),
                             QStringLiteral("ZwolAkcyzy"), new TPrintDataSource(5)));
}

} // namespace vask::invoicing
