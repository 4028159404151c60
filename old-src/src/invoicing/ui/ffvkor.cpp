/*
 * Shows a correcting document beside the one it corrects and, in edit mode, lets its positions be
 * changed. SetData keeps the caller's pointer, reads the previous document through the session and
 * ends in pokaz(), which rebuilds the labels and the grid from those two documents. The position
 * buttons go through operacje(), which wraps the shown document and an editor callback in a
 * TFVKorPozycje; when that reports success, pokaz() runs again. Grid row r shows Pozycje.at(r), so
 * the current row serves directly as the position index.
 */
#include "invoicing/ui/ffvkor.h"

#include "core/settings/sharedvalues.h"
#include "invoicing/korrozchprzyczyna.h"
#include "invoicing/ui/feditpozkorfv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {
// Pads with zeros to a fixed width, so year 2024, month 3, day 5 gives "2024-03-05". An empty date
// gives an empty text, which leaves the label blank instead of showing zeros.
QString tekstDaty(db::TData d)
{
    if (d.isEmpty())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(d.Year, 4, 10, QLatin1Char('0'))
        .arg(d.Month, 2, 10, QLatin1Char('0'))
        .arg(d.Day, 2, 10, QLatin1Char('0'));
}
} // namespace

TFFVKor::TFFVKor(QWidget *parent, const QSqlDatabase &session) : TfVxlForm(parent), m_db(session)
{
    setWindowTitle(QStringLiteral("Dokument korygujący"));
    auto *lo = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    // Takes two grid columns per call: the caption goes to c and the returned value label to c +
    // 1. That is why the callers step c by two (0, 2, 4).
    auto etykieta = [this, g](int r, int c, const QString &tekst) {
        g->addWidget(new QLabel(tekst, this), r, c);
        auto *l = new QLabel(this);
        g->addWidget(l, r, c + 1);
        return l;
    };
    lDotyczy = etykieta(0, 0, QStringLiteral("Dotyczy"));
    lNumerPoprz = etykieta(0, 2, QStringLiteral("Numer"));
    lZDnia = etykieta(0, 4, QStringLiteral("z dnia"));
    lNumer = etykieta(1, 0, QStringLiteral("Numer"));
    lDataWystawienia = etykieta(1, 2, QStringLiteral("Data wystawienia"));
    lo->addLayout(g);

    Grid = new QTableWidget(this);
    Grid->setColumnCount(kkLiczbaKolumn);
    Grid->setHorizontalHeaderLabels(TFVKorWidok::Naglowki());
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    lo->addWidget(Grid);

    auto *s = new QGridLayout;
    auto suma = [this, s](int c, const QString &tekst) {
        s->addWidget(new QLabel(tekst, this), 0, c);
        auto *l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        s->addWidget(l, 0, c + 1);
        return l;
    };
    lRazemRabat = suma(0, QStringLiteral("Razem Rabat"));
    lRazemVAT = suma(2, QStringLiteral("Razem VAT"));
    lRazemWartosc = suma(4, QStringLiteral("Razem Wartość"));
    lo->addLayout(s);

    auto *b = new QHBoxLayout;
    auto przycisk = [this, b](const QString &tekst) {
        auto *p = new QPushButton(tekst, this);
        b->addWidget(p);
        return p;
    };
    bOryginal = przycisk(QStringLiteral("Pokaż &oryginał"));
    bPrzyczyna = przycisk(QStringLiteral("Przyczyna &korekty"));
    b->addStretch();
    bNowy = przycisk(QStringLiteral("&Nowy"));
    bEdytuj = przycisk(QStringLiteral("&Edytuj"));
    bUsun = przycisk(QStringLiteral("&Usuń"));
    bZatwierdz = przycisk(QStringLiteral("&Zatwierdź"));
    bAnuluj = przycisk(QStringLiteral("&Anuluj"));
    bZamknij = przycisk(QStringLiteral("&Zamknij"));
    lo->addLayout(b);

    // PokazOryginal is an optional callback and calling an empty std::function throws, so it is
    // tested first. A PrevID of 0 means there is no document to show.
    connect(bOryginal, &QPushButton::clicked, this, [this] {
        if (PokazOryginal && m_dok && m_dok->Nagl.PrevID)
            PokazOryginal(m_dok->Nagl.PrevID);
    });
    connect(bPrzyczyna, &QPushButton::clicked, this, &TFFVKor::Przyczyna);
    connect(bNowy, &QPushButton::clicked, this, &TFFVKor::Nowa);
    connect(bEdytuj, &QPushButton::clicked, this, &TFFVKor::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFFVKor::Usun);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFFVKor::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &TFFVKor::reject);
    connect(bZamknij, &QPushButton::clicked, this, &TFFVKor::reject);
    resize(900, 480);
}

void TFFVKor::SetData(TDokumentRozch *dok, bool CanEdit)
{
    m_dok = dok;
    m_canEdit = CanEdit;
    // Cleared before the read, so that a zero PrevID, an invalid session or a failed read leaves
    // an empty previous document and not the one from an earlier SetData call.
    m_poprzedni = {};
    if (dok && dok->Nagl.PrevID && m_db.isValid())
        if (auto p = CzytajDokumentRozch(m_db, dok->Nagl.PrevID))
            m_poprzedni = std::move(*p);
    // The editing buttons and "Zamknij" exclude each other: with CanEdit the user leaves through
    // accept or reject, without it "Zamknij" alone remains, and it also ends in reject.
    for (QPushButton *p : {bZatwierdz, bAnuluj, bNowy, bEdytuj, bUsun})
        p->setVisible(CanEdit);
    bZamknij->setVisible(!CanEdit);
    pokaz();
}

void TFFVKor::pokaz()
{
    // Dropping the rows first deletes the old items, and it leaves the grid empty when there is no
    // document.
    Grid->setRowCount(0);
    if (!m_dok)
        return;
    lDotyczy->setText(DokTypNazwa(quint16(m_poprzedni.Nagl.TypDok)));
    lNumerPoprz->setText(m_poprzedni.Nagl.NrDok);
    lZDnia->setText(tekstDaty(m_poprzedni.Nagl.Data));
    lNumer->setText(m_dok->Nagl.NrDok);
    lDataWystawienia->setText(tekstDaty(m_dok->Nagl.Data));
    lRazemRabat->setText(TFVKorWidok::ZDwomaMiejscami(m_dok->Nagl.RazemRabat));
    lRazemVAT->setText(TFVKorWidok::ZDwomaMiejscami(m_dok->Nagl.RazemVAT));
    lRazemWartosc->setText(TFVKorWidok::ZDwomaMiejscami(m_dok->Nagl.RazemWartosc));
    Grid->setRowCount(int(m_dok->Pozycje.size()));
    for (int r = 0; r < m_dok->Pozycje.size(); ++r) {
        // The row is built from the position together with both documents. The cells come in
        // column order, so index c can be compared with the kk column constants.
        const QList<TFVKorKomorka> w = TFVKorWidok::Wiersz(*m_dok, m_dok->Pozycje.at(r), m_poprzedni);
        for (int c = 0; c < w.size(); ++c) {
            auto *it = new QTableWidgetItem(w.at(c).Tekst);
            // DoPrawej wins; otherwise the cell is centred, except the name column, which goes to
            // the left.
            const bool wyrownaj = c != kkNazwa;
            it->setTextAlignment(
                (w.at(c).DoPrawej ? Qt::AlignRight : (wyrownaj ? Qt::AlignHCenter : Qt::AlignLeft)) | Qt::AlignVCenter);
            // The table takes ownership of the item.
            Grid->setItem(r, c, it);
        }
    }
}

TFVKorPozycje TFFVKor::operacje()
{
    // An editor set from outside replaces the built-in dialog. It is copied, because the copy is
    // moved into the returned object and the Edytor member has to stay usable for the next call.
    TFVKorPozycje::TEdytor edytor = Edytor;
    if (!edytor)
        edytor = [this](db::TRecPozDokRozch &poz, bool CanEdit, bool Nowy) {
            TfEditPozKorFV f(this, m_db);
            f.SetData(poz, CanEdit, Nowy, m_dok->Paliwo(poz));
            if (f.exec() != QDialog::Accepted)
                return false;
            // The caller's position is overwritten after acceptance only, so a cancelled dialog
            // leaves it as it was. The fuel mark is kept in the document, under PozTowID, and not
            // in the position record.
            poz = f.Pozycja();
            if (f.Paliwo())
                m_dok->Paliwa.insert(poz.PozTowID);
            return true;
        };
    // Dereferences m_dok, so the callers test the pointer before they call operacje(); the order
    // of their && conditions matters.
    return TFVKorPozycje(*m_dok, std::move(edytor));
}

void TFFVKor::Nowa()
{
    if (m_canEdit && m_dok && operacje().Nowa())
        pokaz();
}

void TFFVKor::Edytuj()
{
    // currentRow() is -1 when no row is current, and that value is passed on as it is.
    if (m_canEdit && m_dok && operacje().Edytuj(Grid->currentRow()))
        pokaz();
}

void TFFVKor::Usun()
{
    if (m_canEdit && m_dok && operacje().Usun(Grid->currentRow()))
        pokaz();
}

// With a controller the reason is edited in a local copy and stored back when the dialog reports
// success. Without one the dialog shows the reason of the document identified by DodID. The choice
// depends on the controller alone, not on m_canEdit.
void TFFVKor::Przyczyna()
{
    auto d = TfKorRozchPrzyczyna::Create();
    if (m_ctrl) {
        QString tekst = m_ctrl->Przyczyna;
        if (d->Edytuj(this, tekst))
            m_ctrl->Przyczyna = tekst;
    } else if (m_dok) {
        d->Pokaz(this, m_dok->Nagl.DodID);
    }
}

} // namespace vask::invoicing
