/*
 * Lists the reader files, imports new ones and exports one into the stocktaking whose sheet lies
 * under the dialog. It shares the sheet's TRem store and its TRemanentProc, so an export locks and
 * requeries that sheet through the same pair of calls as the sheet's own edits.
 */
#include "warehouse/nonstop/ui/dlgpoczekalnia.h"

#include "core/ui/prompt.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remanentnonstop.h"
#include "warehouse/nonstop/remlisty.h"
#include "warehouse/nonstop/remtekst.h"
#include "warehouse/nonstop/ui/remokna.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::warehouse {


TfrmPoczekalnia::TfrmPoczekalnia(TRem &rem, TRemanentProc &proc, TPoczekalniaSrodowisko env, QWidget *parent)
    : TfVxlForm(parent), m_rem(rem), m_proc(proc), m_poczekalnia(rem, std::move(env))
{
    setWindowTitle(S("Remanent Non Stop"));
    // Set as a replaceable function, so the import can run without the modal file dialog.
    WybierzPlik = [this] { return QFileDialog::getOpenFileName(this, S("Import z pliku")); };
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(TytulOkna(S("Wybór odczytu stanów magazynowych"), this));

    TRemLista *pliki = m_rem.oqRemPlikNagl();
    pliki->Close();
    pliki->Open();
    m_kolumny = new TKolumnyZTytulami({{"data", "Data"}, {"nazwa", "Nazwa"}, {"stan", "Status"}}, this);
    dbgPliki = SiatkaKolumn(pliki, m_kolumny, this);
    uklad->addWidget(dbgPliki);

    auto *przyciski = new QHBoxLayout;
    btnImport = new QPushButton(S("Import z pliku"), this);
    btnEksport = new QPushButton(S("Eksport do arkusza"), this);
    btnZamknij = new QPushButton(S("Zamknij"), this);
    przyciski->addWidget(btnImport);
    przyciski->addWidget(btnEksport);
    przyciski->addStretch();
    przyciski->addWidget(btnZamknij);
    uklad->addLayout(przyciski);
    connect(btnImport, &QPushButton::clicked, this, &TfrmPoczekalnia::ImportZPliku);
    connect(btnEksport, &QPushButton::clicked, this, &TfrmPoczekalnia::EksportDoArkusza);
    connect(btnZamknij, &QPushButton::clicked, this, [this] { done(mrZamknij); });
    odswiez();
    resize(560, 380);
}

void TfrmPoczekalnia::odswiez()
{
    TRemLista *pliki = m_rem.oqRemPlikNagl();
    pliki->Close();
    pliki->Open();
    // The columns are laid out after the list is open again, since the layout works on the
    // reopened query.
    UkladKolumn(dbgPliki, pliki, *m_kolumny);
}

void TfrmPoczekalnia::ImportZPliku()
{
    const QString plik = WybierzPlik ? WybierzPlik() : QString();
    // An empty path is what a cancelled file dialog returns, so it ends the import without a
    // message.
    if (plik.isEmpty())
        return;
    try {
        m_poczekalnia.Importuj(plik);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    odswiez();
    prompt().message(this, Prompt::Information, S("Informacja"), S("Gotowe"), Prompt::Ok);
}

// Refreshes the list, asks the waiting room for the next file and copies it into the stocktaking.
// Without a file it ends silently. A file already used needs an explicit yes, with No as the
// default, because exporting it again adds its items a second time.
void TfrmPoczekalnia::EksportDoArkusza()
{
    odswiez();
    bool uzyty = false;
    const std::optional<qint32> plik = m_poczekalnia.NastepnyPlik(&uzyty);
    if (!plik)
        return;
    if (uzyty
        && prompt().messageWithDefault(this, Prompt::Question, S("Pytanie"),
                                       S("Ten plik został już przeniesiony do remanentu. Czy dodać jego pozycje "
                                         "ponownie?"),
                                       Prompt::Yes | Prompt::No, Prompt::No)
               != Prompt::Yes)
        return;
    m_proc.StopUpdateGrid();
    QString tekst;
    Prompt::Icon ikona = Prompt::Information;
    // Success and failure only fill in the text and the icon. Both paths then meet at
    // ResumeUpdateGrid, so the sheet below is unlocked either way before the message appears.
    try {
        tekst = TPoczekalnia::Komunikat(m_poczekalnia.Eksportuj(*plik, m_rem.ArkuszSpisowy_RemanentID()));
    } catch (const std::exception &e) {
        tekst = QString::fromUtf8(e.what());
        ikona = Prompt::Critical;
    }
    m_proc.ResumeUpdateGrid();
    odswiez();
    prompt().message(this, ikona, ikona == Prompt::Critical ? S("Błąd") : S("Informacja"), tekst, Prompt::Ok);
}

} // namespace vask::warehouse
