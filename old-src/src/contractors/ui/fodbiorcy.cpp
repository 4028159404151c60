/*
 * Shows the card holders in a grid with search, sorting and buttons to add, edit, delete and
 * print, and leaves the data work to TOdbiorca. The current row of TOdbiorca's query decides which
 * holder a button acts on, so grid and query are kept on the same row by a pair of signal
 * handlers. Adding and editing run a TFOdbiorca dialog, save through zapisz and then offer or
 * start the printout. Errors from any of these steps end in pokazBlad, and the buttons are
 * refreshed by ustawPrzyciski.
 */
#include "contractors/ui/fodbiorcy.h"

#include "core/ui/actionopeners.h"
#include "contractors/odbiorca.h"
#include "contractors/ui/fodbiorca.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/ui/searchedit.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::contractors {

TFOdbiorcy::TFOdbiorcy(QWidget *parent, const QSqlDatabase &session, TRegAccess &reg)
    : QWidget(parent), m_session(session), m_odbiorca(std::make_unique<TOdbiorca>(session, reg))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Karta odbiorcy"));
    TVxlQuery *lista = m_odbiorca->qOdbiorcy();

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    eSzukaj = new TSearchEdit(this);
    eSzukaj->setDataSource(lista);
    eSzukaj->setFilter(false);
    eSzukaj->setLocateOptions(TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey);
    eSzukaj->setSearchFieldName(QStringLiteral("Nazwisko"));
    top->addWidget(eSzukaj, 1);
    top->addWidget(new QLabel(QStringLiteral("Sortuj wg"), this));
    cbSortowanie = new QComboBox(this);
    // The second argument is the field name that sortuj reads back as currentData, and
    // KodKreskowyOdczytany finds its entry by the same string. The items are added before
    // currentIndexChanged is connected, because the first one moves the index from -1 to 0 and
    // would start a sort on a list not opened yet.
    cbSortowanie->addItem(QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko"));
    cbSortowanie->addItem(QStringLiteral("Nr karty"), QStringLiteral("KodKresk"));
    top->addWidget(cbSortowanie);

    dbgOdbiorcy = new QTableView(this);
    dbgOdbiorcy->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgOdbiorcy->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgOdbiorcy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgOdbiorcy->verticalHeader()->hide();
    dbgOdbiorcy->setModel(lista);

    auto *bottom = new QHBoxLayout;
    auto button = [this, bottom](const QString &text) {
        auto *b = new QPushButton(text, this);
        bottom->addWidget(b);
        return b;
    };
    bNowy = button(QStringLiteral("&Nowy"));
    bEdytuj = button(QStringLiteral("&Edytuj"));
    bUsun = button(QStringLiteral("&Usuń"));
    bPotwierdzenie = button(QStringLiteral("&Potwierdzenie"));
    bottom->addStretch();
    bZamknij = button(QStringLiteral("&Zamknij"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgOdbiorcy, 1);
    layout->addLayout(bottom);

    // A replaceable hook: acNowyExecute and acEdytujExecute show the dialog only through it, and
    // both go on only when it answers QDialog::Accepted.
    PokazDialog = [](TFOdbiorca &dialog) { return dialog.exec(); };
    connect(bNowy, &QPushButton::clicked, this, &TFOdbiorcy::acNowyExecute);
    connect(bEdytuj, &QPushButton::clicked, this, &TFOdbiorcy::acEdytujExecute);
    connect(bUsun, &QPushButton::clicked, this, &TFOdbiorcy::acUsunExecute);
    connect(bPotwierdzenie, &QPushButton::clicked, this, &TFOdbiorcy::acPotwierdzenieExecute);
    connect(bZamknij, &QPushButton::clicked, this, &TFOdbiorcy::acZamknijExecute);
    connect(dbgOdbiorcy, &QTableView::doubleClicked, this, &TFOdbiorcy::acEdytujExecute);
    connect(cbSortowanie, &QComboBox::currentIndexChanged, this, &TFOdbiorcy::sortuj);
    // Query to grid: a row moved by Locate or PrzejdzDo becomes the selected one. The comparison
    // with the present row stops the two handlers from calling each other endlessly, and the range
    // check keeps out a row of -1 or one past the end. The buttons are refreshed even when the row
    // is out of range.
    connect(lista, &TVxlQuery::currentRowChanged, this, [this, lista](int row) {
        if (row >= 0 && row < lista->rowCount() && dbgOdbiorcy->currentIndex().row() != row)
            dbgOdbiorcy->setCurrentIndex(lista->index(row, 0));
        ustawPrzyciski();
    });
    // Grid to query: a click or arrow key moves the query's current row, from which BiezaceID
    // follows. The selection model is created by setModel, so this connection has to come after
    // it.
    connect(dbgOdbiorcy->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [lista](const QModelIndex &current) {
                if (current.isValid() && current.row() != lista->currentRow())
                    lista->setCurrentRow(current.row());
            });

    // The list is opened after the handlers are connected, so the first change of row already
    // reaches the grid and the buttons. A failure is only reported; the window still appears.
    if (!m_odbiorca->OtworzListe())
        pokazBlad(m_odbiorca->LastError());
    // A hidden name that the result does not contain gives a negative index and is skipped.
    for (const QString &hidden : TOdbiorca::KolumnyUkryte()) {
        const int column = lista->fieldIndex(hidden);
        if (column >= 0)
            dbgOdbiorcy->setColumnHidden(column, true);
    }
    if (lista->rowCount() > 0)
        lista->setCurrentRow(0);
    ustawPrzyciski();
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// TOdbiorca, which the header only declares.
TFOdbiorcy::~TFOdbiorcy() = default;

void TFOdbiorcy::ustawPrzyciski()
{
    // An ID of 0 stands for no current holder, so an empty list disables editing, deleting and
    // printing, while adding and closing stay available.
    const bool row = m_odbiorca->BiezaceID() != 0;
    bEdytuj->setEnabled(row);
    bUsun->setEnabled(row);
    bPotwierdzenie->setEnabled(row);
}

void TFOdbiorcy::pokazBlad(const QString &text)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

void TFOdbiorcy::sortuj()
{
    const QString field = cbSortowanie->currentData().toString();
    // Search follows the sort field: after choosing "Nr karty" the typed text is looked up in
    // KodKresk, no longer in Nazwisko.
    eSzukaj->setSearchFieldName(field);
    if (!m_odbiorca->SetChangeOrderBy(field))
        pokazBlad(m_odbiorca->LastError());
    ustawPrzyciski();
}

// Saves the dialog's present content; id 0 is passed for a new holder, otherwise the ID of the
// edited one. Exceptions stop here and become a message, so the callers need only test the result
// and leave on false.
bool TFOdbiorcy::zapisz(TFOdbiorca &d, qint32 id)
{
    try {
        m_odbiorca->ZapiszOdbiorca(id, d.Imie(), d.Nazwisko(), d.KodPoczt(), d.Miasto(), d.Ulica(), d.Poczta(),
                                   d.Email(), d.Telefon(), d.DataUrodzenia(), d.Plec(), d.KodKreskowy(),
                                   d.KontrahentID(), d.AutoNrRej());
    } catch (const EOdbiorca &e) {
        pokazBlad(e.message());
        return false;
    } catch (const std::exception &e) {
        pokazBlad(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TFOdbiorcy::acNowyExecute()
{
    TFOdbiorca dialog(this, m_session);
    if (PokazDialog(dialog) != QDialog::Accepted)
        return;
    if (!zapisz(dialog, 0))
        return;
    // The new holder is the row with the card number just saved.
    db::SqlQuery q(m_session, QStringLiteral(
        "select o.ID from Odbiorca o join KodKreskowy k on k.ID = o.KodKreskID where k.TableID = 1 and k.KodKresk = :Kod"));
    q.bind(QStringLiteral(":Kod"), dialog.KodKreskowy());
    // The list is moved to the new row before printing, since DrukujPotwierdzenie is given no ID.
    if (q.exec() && q.next())
        m_odbiorca->PrzejdzDo(qint32(q.integer(0)));
    ustawPrzyciski();
    // False with an empty LastError is not treated as an error and ends without a message; the
    // same test is used at the other two printouts.
    if (!m_odbiorca->DrukujPotwierdzenie(true) && !m_odbiorca->LastError().isEmpty())
        pokazBlad(m_odbiorca->LastError());
}

void TFOdbiorcy::acEdytujExecute()
{
    TVxlQuery *lista = m_odbiorca->qOdbiorcy();
    const qint32 id = m_odbiorca->BiezaceID();
    if (id == 0)
        return;
    const int row = lista->currentRow();
    // Reads one field of the row that was current when editing began; row is captured by value, so
    // the whole dialog is filled from a single holder.
    auto value = [lista, row](const char *field) {
        return lista->data(lista->index(row, lista->fieldIndex(QString::fromLatin1(field))), Qt::EditRole);
    };
    TFOdbiorca dialog(this, m_session);
    // Each setter also records its value as the initial one. If the user changes nothing, the
    // dialog answers as Cancel, and neither the save nor the question about printing follows.
    dialog.SetImie(value("IMIE").toString());
    dialog.SetNazwisko(value("NAZWISKO").toString());
    dialog.SetKodPoczt(value("KODPOCZT").toString());
    dialog.SetMiasto(value("MIASTO").toString());
    dialog.SetUlica(value("ULICANR").toString());
    dialog.SetPoczta(value("POCZTA").toString());
    dialog.SetEmail(value("EMAIL").toString());
    dialog.SetTelefon(value("TELEFON").toString());
    dialog.SetDataUrodzenia(value("DATAURODZENIA").toDate());
    dialog.SetPlec(value("PLEC").toString());
    dialog.SetKontrahentID(value("KONTRAHENTID").toInt());
    dialog.SetAutoNrRej(value("NRREJ").toString());
    dialog.SetKodKreskowy(value("KODKRESK").toString());
    if (PokazDialog(dialog) != QDialog::Accepted)
        return;
    if (!zapisz(dialog, id))
        return;
    // Saving is followed by a return to the edited holder by ID, not by row number, because a
    // changed name or card number can alter its place in the sorted list.
    m_odbiorca->PrzejdzDo(id);
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy chcesz wydrukować potwierdzenie wydania karty odbiorcy?"),
                         Prompt::Yes | Prompt::No) == Prompt::Yes) {
        if (!m_odbiorca->DrukujPotwierdzenie(true) && !m_odbiorca->LastError().isEmpty())
            pokazBlad(m_odbiorca->LastError());
    }
}

void TFOdbiorcy::acUsunExecute()
{
    const qint32 id = m_odbiorca->BiezaceID();
    if (id == 0)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy chcesz usunąć wybraną kartę?"),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    try {
        // The ID was taken before the question, so the deletion concerns the holder that was
        // current when the button was pressed.
        m_odbiorca->UsunOdbiorca(id);
    } catch (const std::exception &e) {
        pokazBlad(QString::fromUtf8(e.what()));
    }
    // Runs after a failure as well as a success; when the last holder has gone, the three row
    // buttons turn grey.
    ustawPrzyciski();
}

void TFOdbiorcy::acPotwierdzenieExecute()
{
    if (m_odbiorca->BiezaceID() == 0)
        return;
    if (!m_odbiorca->DrukujPotwierdzenie(false) && !m_odbiorca->LastError().isEmpty())
        pokazBlad(m_odbiorca->LastError());
}

void TFOdbiorcy::acZamknijExecute()
{
    // Inside the MDI area the parent is the subwindow frame, and closing only the inner widget
    // would leave the frame to deal with. Without such a parent the window closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

bool TFOdbiorcy::KodKreskowyOdczytany(const QString &kod)
{
    // Only codes stored with TableID 1 move the list. An unknown code changes nothing here, yet
    // the answer is still true.
    db::SqlQuery q(m_session, QStringLiteral("select 1 from KodKreskowy where TableID = 1 and KodKresk = :Kod"));
    q.bind(QStringLiteral(":Kod"), kod);
    if (q.exec() && q.next()) {
        const int index = cbSortowanie->findData(QStringLiteral("KodKresk"));
        // Changing the index runs sortuj at once, so the search field is already KodKresk when the
        // code is put in the edit below. If that sort is chosen already, nothing is reordered.
        if (cbSortowanie->currentIndex() != index)
            cbSortowanie->setCurrentIndex(index);
        // Clearing first makes setText a real change of text even when the same card is read twice
        // in a row.
        eSzukaj->clear();
        eSzukaj->setText(kod);
        m_odbiorca->qOdbiorcy()->Locate(QStringLiteral("KodKresk"), kod, TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey);
        ustawPrzyciski();
    }
    return true;
}

void RegisterKartyOdbiorcowOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acKartyOdbiorcy"), [](ActionCall &call) {
        // Both objects are dereferenced below, so without a session holder or settings the action
        // does nothing.
        if (!db::dmMainODAC || !GlobalRegAccess())
            return;
        // An already open window is brought forward instead of creating a second one.
        if (call.host.bringToFront(call.action))
            return;
        auto *form = new TFOdbiorcy(call.host.mainWindow(), db::dmMainODAC->GetSession(), *GlobalRegAccess());
        call.host.showWindow(form, call.action, true);
    });
}

} // namespace vask::contractors
