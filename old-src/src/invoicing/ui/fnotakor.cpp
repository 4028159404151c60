/*
 * Shows a stored correction note in a dialog and takes the user's edits back into memory. SetNota
 * reads the note into m_widok and fills the widgets from it, so it must succeed before the dialog
 * is run. m_widok is the one shared state: the button for the original document reads it, and
 * bZatwierdzClick copies the widgets back into it and closes with result 1. The caller then picks
 * up the edited values through Nota(), while both other closing buttons end with the rejected
 * result.
 */
#include "invoicing/ui/fnotakor.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "sales/dmdokrozch.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vask::invoicing {

// A session that is not valid falls back on the main module's one. Without that module m_db stays
// an invalid connection.
TFNotaKor::TFNotaKor(QWidget *parent, const QSqlDatabase &session)
    : TfVxlForm(parent),
      m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase()))
{
    setWindowTitle(QStringLiteral("Nota korygująca"));
    auto *lo = new QVBoxLayout(this);
    auto *dok = new QFormLayout;
    lDotyczy = new QLabel(this);
    lNumerDok = new QLabel(this);
    lZDnia = new QLabel(this);
    dok->addRow(QStringLiteral("Dotyczy"), lDotyczy);
    dok->addRow(QStringLiteral("Numer"), lNumerDok);
    dok->addRow(QStringLiteral("z dnia"), lZDnia);
    lo->addLayout(dok);

    auto *f = new QFormLayout;
    lNumer = new QLabel(this);
    lDataWystawienia = new QLabel(this);
    f->addRow(QStringLiteral("Numer"), lNumer);
    f->addRow(QStringLiteral("Data wystawienia"), lDataWystawienia);
    // Each limit matches the left() cut of the same field in bZatwierdzClick, so change both
    // together. QLineEdit also applies the limit to setText, so a longer stored value is already
    // shown shortened.
    auto edit = [&](const QString &label, int max) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(max);
        f->addRow(label, e);
        return e;
    };
    eNazwa = edit(QStringLiteral("Nazwa"), 120);
    eKodPoczt = edit(QStringLiteral("Kod pocztowy"), 6);
    eMiejscowosc = edit(QStringLiteral("Miejscowość"), 40);
    eUlica = edit(QStringLiteral("Ulica"), 50);
    eNIP = edit(QStringLiteral("NIP"), 20);
    eRegon = edit(QStringLiteral("REGON"), 20);
    // One decimal can be typed, but whole days are kept on confirmation: 14.4 becomes 14 and 14.5
    // becomes 15. A stored term outside the range is shown as the nearest limit.
    neTermin = new QDoubleSpinBox(this);
    neTermin->setDecimals(1);
    neTermin->setRange(0, 9999);
    f->addRow(QStringLiteral("Termin płatności (dni)"), neTermin);
    cbFormaPl = new QComboBox(this);
    f->addRow(QStringLiteral("Forma płatności"), cbFormaPl);
    eOdbiorca = edit(QStringLiteral("Odbiorca"), 30);
    eNrRej = edit(QStringLiteral("Nr rejestracyjny"), 18);
    cbPlatnik = new QComboBox(this);
    f->addRow(QStringLiteral("Płatnik"), cbPlatnik);
    lo->addLayout(f);

    auto *b = new QHBoxLayout;
    bPokazOryginal = new QPushButton(QStringLiteral("&Pokaż oryginał"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    b->addWidget(bPokazOryginal);
    b->addStretch();
    b->addWidget(bZatwierdz);
    b->addWidget(bAnuluj);
    b->addWidget(bZamknij);
    lo->addLayout(b);

    // This default can be replaced from outside, since the member is public. The connection is
    // taken from m_db at the time of the click.
    PokazOryginal = [this](qint32 dokID) {
        sales::TdmDokRozch dm(m_db);
        dm.Otworz(dokID);
        dm.Pokaz();
    };
    // The document ID is read when the button is clicked, because no note is loaded yet while the
    // constructor runs.
    connect(bPokazOryginal, &QPushButton::clicked, this, [this] {
        if (PokazOryginal && m_widok.Nota.DotyczyDokID != 0)
            PokazOryginal(m_widok.Nota.DotyczyDokID);
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &TFNotaKor::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFNotaKor::SetNota(qint32 notaID, bool CanEdit)
{
    // A failed read leaves the widgets and the edit flag as they were.
    if (!CzytajNoteKor(m_db, notaID, m_widok))
        return false;
    m_canEdit = CanEdit;
    const TNotaKorDane &n = m_widok.Nota;
    lDotyczy->setText(DokTypNazwa(quint16(m_widok.DokTypDok)));
    lNumerDok->setText(m_widok.DokNrDok);
    lZDnia->setText(m_widok.DokData.toString(QStringLiteral("yyyy-MM-dd")));
    // In edit mode the number is blank and the date is today's, but only on screen: the stored
    // number and date in m_widok are not touched, here or on confirmation.
    lNumer->setText(CanEdit ? QString() : n.NrDok);
    lDataWystawienia->setText(CanEdit ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      : n.Data.toString(QStringLiteral("yyyy-MM-dd")));
    eNazwa->setText(n.KontrahNazwa);
    eKodPoczt->setText(n.KodPoczt);
    eMiejscowosc->setText(n.Miejscowosc);
    eUlica->setText(n.UlicaNumer);
    eNIP->setText(n.NIP);
    eRegon->setText(n.Regon);
    neTermin->setValue(m_widok.TerminPl);
    eOdbiorca->setText(n.OdbiorcaDok);
    eNrRej->setText(m_widok.NrRejAuta);

    cbFormaPl->clear();
    // The blank first entry carries ID 0. A stored ID that is not among the active ones gives -1
    // from findData, which qMax turns into index 0, so the blank entry is selected.
    cbFormaPl->addItem(QString(), 0);
    for (const TPozycjaListy &p : AktywneFormyPlatnosci(m_db))
        cbFormaPl->addItem(p.Nazwa, p.ID);
    cbFormaPl->setCurrentIndex(qMax(0, cbFormaPl->findData(m_widok.FormaPl)));
    cbPlatnik->clear();
    cbPlatnik->addItem(QString(), 0);
    for (const TPozycjaListy &p : AktywniPlatnicy(m_db))
        cbPlatnik->addItem(p.Nazwa, p.ID);
    cbPlatnik->setCurrentIndex(qMax(0, cbPlatnik->findData(m_widok.PlatnikID)));

    // The list type is spelled out because the widgets have different pointer types. The button
    // for the original document is not in it and works in both modes.
    for (QWidget *w : std::initializer_list<QWidget *>{eNazwa, eKodPoczt, eMiejscowosc, eUlica, eNIP, eRegon, neTermin,
                                                       cbFormaPl, eOdbiorca, eNrRej, cbPlatnik})
        w->setEnabled(CanEdit);
    bZatwierdz->setVisible(CanEdit);
    bAnuluj->setVisible(CanEdit);
    bZamknij->setVisible(!CanEdit);
    return true;
}

void TFNotaKor::bZatwierdzClick()
{
    // The slot is public, so hiding the button alone would not keep a view-mode note from being
    // changed.
    if (!m_canEdit)
        return;
    TNotaKorDane &n = m_widok.Nota;
    n.KontrahNazwa = eNazwa->text().left(120);
    n.KodPoczt = eKodPoczt->text().left(6);
    n.Miejscowosc = eMiejscowosc->text().left(40);
    n.UlicaNumer = eUlica->text().left(50);
    n.NIP = eNIP->text().left(20);
    n.Regon = eRegon->text().left(20);
    // Half up to whole days.
    m_widok.TerminPl = qint32(std::floor(neTermin->value() + 0.5));
    m_widok.FormaPl = cbFormaPl->currentData().toInt();
    // This has to be set before the vehicle lookup below, which takes the recipient as an
    // argument.
    n.OdbiorcaDok = eOdbiorca->text().left(30);
    m_widok.PlatnikID = cbPlatnik->currentIndex() > 0 ? cbPlatnik->currentData().toInt() : 0;
    const QString nr = eNrRej->text().trimmed();
    if (!nr.isEmpty()) {
        // The lookup comes first, so when it throws, the vehicle fields keep their former values.
        // The dialog then stays open, and confirming again copies every field anew.
        try {
            n.IDAuto = PojazdNoty(m_db, nr, n.KontrahID, n.OdbiorcaDok);
            n.NumerRej = nr.left(18);
            m_widok.NrRejAuta = n.NumerRej;
        } catch (const std::exception &e) {
            prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                             Prompt::Ok);
            return;
        }
    }
    done(1);
}

} // namespace vask::invoicing
