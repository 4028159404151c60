/*
 * Opens the browser window for its module and shows single documents in modal dialogs picked by
 * document kind. The module passed in supplies the database session and is bound to the window in
 * Uruchom. The window can be destroyed before this object or after it, so the pointer to it is
 * cleared on destruction and the destructor cuts both links. The note viewer is a process-wide
 * callback shared by all instances.
 */
#include "invoicing/ui/uiprzegladdr.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "invoicing/ui/ffvkor.h"
#include "invoicing/ui/fviewdokrozch.h"
#include "invoicing/ui/modprzegladdr.h"
#include "sales/dmdokrozch.h"
#include "sales/salestables.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {
// A function-local static is built on first use, so a viewer can be installed without depending on
// the initialisation order of other statics.
TUIPrzegladDR::TPokazNoteKor &pokazNoteKor()
{
    static TUIPrzegladDR::TPokazNoteKor f;
    return f;
}
} // namespace

TUIPrzegladDR::TUIPrzegladDR(TModulPrzegladDR *owner) : m_owner(owner) {}

TUIPrzegladDR::TPokazNoteKor TUIPrzegladDR::SetPokazNoteKor(TPokazNoteKor pokaz)
{
    // A moved-from std::function has an unspecified state, so the slot must be assigned again
    // straight away, as the next line does.
    TPokazNoteKor old = std::move(pokazNoteKor());
    pokazNoteKor() = std::move(pokaz);
    return old;
}

TUIPrzegladDR::~TUIPrzegladDR()
{
    // The window outlives the module only while it closes; it must not call back.
    QObject::disconnect(m_oknoZnika);
    if (m_okno)
        m_okno->SetControl(nullptr);
}

TFViewDokRozch *TUIPrzegladDR::Okno() const
{
    return m_okno.data();
}

QWidget *TUIPrzegladDR::Rodzic() const
{
    return m_okno.data();
}

void TUIPrzegladDR::Uruchom()
{
    // A second call while the window exists changes nothing; after its destruction a new one can
    // be opened.
    if (m_okno)
        return;
    m_okno = new TFViewDokRozch(nullptr, m_owner ? m_owner->Session() : QSqlDatabase());
    m_okno->SetControl(m_owner);
    // Connected before the module's own end on the same signal: a window in
    // its destructor is no TFViewDokRozch any more, so nothing may reach it.
    m_oknoZnika = QObject::connect(m_okno.data(), &QObject::destroyed, [this] { m_okno = nullptr; });
    if (m_owner)
        m_owner->BindWindow(m_okno.data(), true);
}

// The order of the cases matters: kind 13 first, then corrections, then the sales dialog, and the
// plain grid for what remains. An id without a header row shows nothing.
void TUIPrzegladDR::PokazDokument(int ID, int Wlasciciel)
{
    const sales::TSalesTables &t = sales::SalesTables(Wlasciciel);
    const QSqlDatabase db = m_owner ? m_owner->Session() : QSqlDatabase();
    const auto n = CzytajNaglowek(db, ID, Wlasciciel);
    if (!n)
        return;
    // Returns even when no viewer is installed, so a note does not fall through to the grid.
    if (n->TypDok == 13) {
        if (pokazNoteKor())
            pokazNoteKor()(Rodzic(), db, ID);
        return;
    }
    // Only for owner 0: CzytajDokumentRozch takes no owner, so other owners' corrections go to the
    // grid.
    if ((n->TypDok == 10 || n->TypDok == 11) && Wlasciciel == 0) {
        auto dok = CzytajDokumentRozch(db, ID);
        if (!dok)
            return;
        TFFVKor f(Rodzic(), db);
        // Calls back into this method, so the original opens as a further modal dialog above the
        // correction, in whichever viewer fits its own kind.
        f.PokazOryginal = [this, Wlasciciel](qint32 prev) { PokazDokument(prev, Wlasciciel); };
        f.SetData(&*dok, false);
        f.exec();
        return;
    }
    if (Wlasciciel == 0 && sales::TdmDokRozch::PokazDokument()) {
        // The sales-document dialog, read-only.
        sales::TdmDokRozch dm(db);
        dm.Otworz(ID);
        dm.Pokaz();
        return;
    }
    // Without the dialog (or for the owner's tables): the header and positions.
    QDialog d(Rodzic());
    d.setWindowTitle(TypDokTekst(n->TypDok, n->TypTransakcji) + QLatin1Char(' ') + n->NrDok);
    auto *lo = new QVBoxLayout(&d);
    lo->addWidget(new QLabel(n->NrDok + QStringLiteral("  ") + n->Data.toString(QStringLiteral("yyyy-MM-dd hh:mm")), &d));
    auto *grid = new QTableWidget(&d);
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels({QStringLiteral("Lp"), QStringLiteral("Artykuł"), QStringLiteral("Cena jedn."),
                                     QStringLiteral("Ilość"), QStringLiteral("Wartość")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    db::SqlQuery q(db);
    // Prices and values are stored in hundredths: 12345 becomes 123.45 and is shown as 123,45. The
    // left join keeps positions without an article row; their type reads as 0.
    q.prepare(QStringLiteral("select p.lp, p.poztownazwa, p.cenajed::numeric / 100 cena, p.ilosc, "
                             "p.kwota::numeric / 100 wartosc, coalesce(pt.typpoztow, 0) typpoztow from %1 p left join poztow pt on pt.id = p.poztowid "
                             "where p.nagldokrozchid = :id order by p.lp")
                  .arg(t.PozDokRozch));
    q.bind(QStringLiteral(":id"), ID);
    // When the query fails the dialog still opens, with the header and an empty grid.
    if (q.exec()) {
        while (q.next()) {
            const int r = grid->rowCount();
            grid->insertRow(r);
            auto kwota = [&q](const QString &kolumna) {
                return new QTableWidgetItem(q.currency(kolumna).toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
            };
            grid->setItem(r, 0, new QTableWidgetItem(q.text(QStringLiteral("lp"))));
            grid->setItem(r, 1, new QTableWidgetItem(q.text(QStringLiteral("poztownazwa"))));
            grid->setItem(r, 2, kwota(QStringLiteral("cena")));
            grid->setItem(r, 3, new QTableWidgetItem(IloscTekst(int(q.integer(QStringLiteral("typpoztow"))),
                                                                q.currency(QStringLiteral("ilosc")))));
            grid->setItem(r, 4, kwota(QStringLiteral("wartosc")));
        }
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    lo->addWidget(grid);
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    // The Close button has the reject role, so its click arrives as rejected.
    QObject::connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lo->addWidget(bb);
    d.resize(640, 400);
    d.exec();
}

void TUIPrzegladDR::Komunikat(const QString &text)
{
    prompt().message(Rodzic(), Prompt::Information, QString(), text, Prompt::Ok);
}

bool TUIPrzegladDR::Pytanie(const QString &text)
{
    // Any answer other than Yes counts as No.
    return prompt().message(Rodzic(), Prompt::Question, MainTexts().sPytanie, text,
                            Prompt::Yes | Prompt::No) == Prompt::Yes;
}

void TUIPrzegladDR::Log(const QString &)
{
    // The browser's view keeps no log of its own.
}

} // namespace vask::invoicing
