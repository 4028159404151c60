/*
 * Shows the list of read-in stock files, imports a new one and exports the next one to the open
 * stocktaking sheet. The rows come from a list held by the TRem object; a proxy over it renames
 * the headers and formats the dates, and the view hides the columns that have no title. Importing
 * and exporting are left to m_poczekalnia, while this window asks the questions, reports errors
 * and calls odswiez to reopen the list after the data has changed.
 */
#include "warehouse/nonstop/ui/dlgpoczekalnia.h"

#include "core/ui/prompt.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remanentnonstop.h"
#include "warehouse/nonstop/remlisty.h"
#include "warehouse/nonstop/remtekst.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

// Field name and title of each visible column, in display order. The names must be lower case,
// because the model's headers are lowered before they are compared.
constexpr std::pair<const char *, const char *> KolumnyPlikow[] = {
    {"data", "Data"}, {"nazwa", "Nazwa"}, {"stan", "Status"}};

// Changes only what is displayed. Rows and columns stay one to one with the source, so a column
// number of the list is also valid in the view.
class TKolumnyPlikow : public QIdentityProxyModel
{
public:
    explicit TKolumnyPlikow(QObject *parent) : QIdentityProxyModel(parent) {}
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString pole = sourceModel()->headerData(section, o, role).toString().toLower();
            for (const auto &[p, t] : KolumnyPlikow)
                if (pole == QLatin1String(p))
                    return S(t);
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        // Only the display text is formatted; other roles still return the real date value.
        if (role == Qt::DisplayRole && v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return v;
    }
};

} // namespace

TfrmPoczekalnia::TfrmPoczekalnia(TRem &rem, TRemanentProc &proc, TPoczekalniaSrodowisko env, QWidget *parent)
    : TfVxlForm(parent), m_rem(rem), m_proc(proc), m_poczekalnia(rem, std::move(env))
{
    setWindowTitle(S("Remanent Non Stop"));
    // The file dialog sits in a replaceable function, so a caller can supply the path in another
    // way. An empty path counts as a cancelled choice.
    WybierzPlik = [this] { return QFileDialog::getOpenFileName(this, S("Import z pliku")); };
    auto *uklad = new QVBoxLayout(this);
    auto *tytul = new QLabel(S("Wybór odczytu stanów magazynowych"), this);
    QFont f = tytul->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    tytul->setFont(f);
    uklad->addWidget(tytul);

    TRemLista *pliki = m_rem.oqRemPlikNagl();
    // Opened before the proxy and the view are attached; odswiez opens it again at the end and
    // arranges the columns.
    pliki->Close();
    pliki->Open();
    auto *kolumny = new TKolumnyPlikow(this);
    kolumny->setSourceModel(pliki);
    dbgPliki = new QTableView(this);
    dbgPliki->setModel(kolumny);
    dbgPliki->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPliki->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPliki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPliki->verticalHeader()->hide();
    dbgPliki->horizontalHeader()->setHighlightSections(false);
    dbgPliki->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbgPliki->horizontalHeader()->setStretchLastSection(true);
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

// Reopens the list and then sets hiding and order anew, since a reset of the model makes the
// header forget both.
void TfrmPoczekalnia::odswiez()
{
    TRemLista *pliki = m_rem.oqRemPlikNagl();
    pliki->Close();
    pliki->Open();
    for (int c = 0; c < pliki->columnCount(); ++c) {
        const QString pole = pliki->headerData(c, Qt::Horizontal).toString().toLower();
        bool widoczna = false;
        for (const auto &[p, t] : KolumnyPlikow)
            widoczna = widoczna || pole == QLatin1String(p);
        dbgPliki->setColumnHidden(c, !widoczna);
    }
    // Columns are placed from left to right, so a move doesn't disturb those already placed. With
    // the fields id, nazwa, data, stan the steps give data, id, nazwa, stan, then data, nazwa, id,
    // stan, and finally data, nazwa, stan, id. The current visual position has to be asked for
    // each time, because earlier moves shift it.
    for (int i = 0; i < int(std::size(KolumnyPlikow)); ++i) {
        const int c = pliki->fieldIndex(QLatin1String(KolumnyPlikow[i].first));
        if (c >= 0)
            dbgPliki->horizontalHeader()->moveSection(dbgPliki->horizontalHeader()->visualIndex(c), i);
    }
}

void TfrmPoczekalnia::ImportZPliku()
{
    const QString plik = WybierzPlik ? WybierzPlik() : QString();
    if (plik.isEmpty())
        return;
    // A failed import ends with the error message, without a refresh or the "Gotowe" message.
    try {
        m_poczekalnia.Importuj(plik);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    odswiez();
    prompt().message(this, Prompt::Information, S("Informacja"), S("Gotowe"), Prompt::Ok);
}

void TfrmPoczekalnia::EksportDoArkusza()
{
    odswiez();
    bool uzyty = false;
    // The file is chosen by NastepnyPlik, not by the row selected in the grid. No value means
    // there is nothing to export, and the method ends silently.
    const std::optional<qint32> plik = m_poczekalnia.NastepnyPlik(&uzyty);
    if (!plik)
        return;
    // A file already used needs an explicit Yes, as its items would be added a second time; No is
    // the default answer.
    if (uzyty
        && prompt().messageWithDefault(this, Prompt::Question, S("Pytanie"),
                                       S("Ten plik został już przeniesiony do remanentu. Czy dodać jego pozycje "
                                         "ponownie?"),
                                       Prompt::Yes | Prompt::No, Prompt::No)
               != Prompt::Yes)
        return;
    // Grid updates are held during the export. The catch block only stores the error text, so
    // ResumeUpdateGrid runs after a failure too, and the message waits until the grid is live
    // again.
    m_proc.StopUpdateGrid();
    QString tekst;
    Prompt::Icon ikona = Prompt::Information;
    try {
        tekst = TPoczekalnia::Komunikat(m_poczekalnia.Eksportuj(*plik, m_rem.ArkuszSpisowy_RemanentID()));
    } catch (const std::exception &e) {
        tekst = QString::fromUtf8(e.what());
        ikona = Prompt::Critical;
    }
    m_proc.ResumeUpdateGrid();
    odswiez();
    // The icon doubles as the error flag and picks the title.
    prompt().message(this, ikona, ikona == Prompt::Critical ? S("Błąd") : S("Informacja"), tekst, Prompt::Ok);
}

} // namespace vask::warehouse
