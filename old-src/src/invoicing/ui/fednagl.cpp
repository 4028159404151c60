#include "invoicing/ui/fednagl.h"

#include "core/settings/multilangman.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vask::invoicing {

namespace {

void tekst(const char *klucz, QString &pole)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        m->GetTxt(QStringLiteral("dlgEDNag"), QString::fromLatin1(klucz), pole);
}

const QString kKsefWyslany = QStringLiteral("Nie można przeprowadzić edycji, ponieważ dokument został wysłany do systemu KSEF.");

} // namespace

void TTekstyEdNagl::Wczytaj()
{
    tekst("sdlgEDNagCaption", sdlgEDNagCaption);
    tekst("sdlgEDNagCaptionROnly", sdlgEDNagCaptionROnly);
    tekst("slNazwa", slNazwa);
    tekst("slNIP", slNIP);
    tekst("slRegon", slRegon);
    tekst("slUlicaNr", slUlicaNr);
    tekst("slMiejscowosc", slMiejscowosc);
    tekst("slKodPoczt", slKodPoczt);
    tekst("slNazwaEd", slNazwaEd);
    tekst("slNipEd", slNipEd);
    tekst("slRegonEd", slRegonEd);
    tekst("slKodEd", slKodEd);
    tekst("slMiejscowoscED", slMiejscowoscED);
    tekst("slUlicaNrEd", slUlicaNrEd);
    tekst("spnlEdDanych", spnlEdDanych);
    tekst("spnlOryginalneDane", spnlOryginalneDane);
    tekst("slOdbiorcaDok", slOdbiorcaDok);
    tekst("slOdbiorcaDokEd", slOdbiorcaDokEd);
    tekst("sPanelNaglowek", sPanelNaglowek);
    tekst("slNrRej", slNrRej);
    tekst("slNrRejEd", slNrRejEd);
    tekst("sLabelDSprzed", sLabelDSprzed);
    tekst("slPoczta", slPoczta);
    tekst("slPocztaEd", slPocztaEd);
    tekst("slMPK", slMPK);
    tekst("slMpkEd", slMpkEd);
    tekst("sMsgUwaga", sMsgUwaga);
    tekst("sMsgEdycjaRach", sMsgEdycjaRach);
    tekst("sMsgNiepoprawnyNIP", sMsgNiepoprawnyNIP);
    tekst("sMsgDataZOkresu", sMsgDataZOkresu);
    tekst("sMsgBlednyKodPoczt", sMsgBlednyKodPoczt);
    tekst("sKontrahBrakUprawnienia", sKontrahBrakUprawnienia);
    tekst("scbZmienNazweKontrah", scbZmienNazweKontrah);
}

TFEdNagl::TFEdNagl(QWidget *parent, const QSqlDatabase &session, TRegAccess *reg, TdmOperLog *log, const Clock *clock)
    : TfVxlForm(parent), m_logic(session, reg, log, clock)
{
    m_teksty.Wczytaj();
    setWindowTitle(m_teksty.sdlgEDNagCaption);
    auto *lo = new QVBoxLayout(this);
    pnlNaglowek = new QLabel(m_teksty.sPanelNaglowek, this);
    lo->addWidget(pnlNaglowek);

    pnlOryginalneDane = new QGroupBox(m_teksty.spnlOryginalneDane, this);
    auto *fo = new QFormLayout(pnlOryginalneDane);
    auto etykieta = [&](const QString &t) {
        auto *l = new QLabel(pnlOryginalneDane);
        fo->addRow(t, l);
        return l;
    };
    lNazwa = etykieta(m_teksty.slNazwa);
    lNIP = etykieta(m_teksty.slNIP);
    lRegon = etykieta(m_teksty.slRegon);
    lKodPoczt = etykieta(m_teksty.slKodPoczt);
    lMiejscowosc = etykieta(m_teksty.slMiejscowosc);
    lUlicaNr = etykieta(m_teksty.slUlicaNr);
    lPoczta = etykieta(m_teksty.slPoczta);
    lOdbiorcaDok = etykieta(m_teksty.slOdbiorcaDok);
    lNrRej = etykieta(m_teksty.slNrRej);
    lMPK = etykieta(m_teksty.slMPK);
    lo->addWidget(pnlOryginalneDane);

    pnlEdDanych = new QGroupBox(m_teksty.spnlEdDanych, this);
    auto *fe = new QFormLayout(pnlEdDanych);
    auto *bezSrednika = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]*")), this);
    auto edit = [&](const QString &t, int max, bool srednik) {
        auto *e = new QLineEdit(pnlEdDanych);
        e->setMaxLength(max);
        if (!srednik)
            e->setValidator(bezSrednika);
        fe->addRow(t, e);
        return e;
    };
    eNazwa = edit(m_teksty.slNazwaEd, 120, false);
    eNIP = edit(m_teksty.slNipEd, 20, true);
    eRegon = edit(m_teksty.slRegonEd, 20, false);
    eKodPoczt = edit(m_teksty.slKodEd, 6, true);
    eMiejscowosc = edit(m_teksty.slMiejscowoscED, 40, false);
    eUlicaNr = edit(m_teksty.slUlicaNrEd, 30, false);
    ePoczta = edit(m_teksty.slPocztaEd, 25, true);
    eOdbiorcaDok = edit(m_teksty.slOdbiorcaDokEd, 30, false);
    cbKierowca = new QComboBox(pnlEdDanych);
    fe->addRow(QString(), cbKierowca);
    cbKierowca->hide();
    eNrRej = edit(m_teksty.slNrRejEd, 10, false);
    eMPK = edit(m_teksty.slMpkEd, 10, true);
    eInfo1 = edit(QStringLiteral("Info 1"), 150, true);
    eInfo2 = edit(QStringLiteral("Info 2"), 150, true);
    lDataSprzedazy = new QLabel(m_teksty.sLabelDSprzed, pnlEdDanych);
    dtpDataSprzedazy = new QDateEdit(pnlEdDanych);
    dtpDataSprzedazy->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDataSprzedazy->setCalendarPopup(true);
    fe->addRow(lDataSprzedazy, dtpDataSprzedazy);
    lo->addWidget(pnlEdDanych);

    cbNotaKorygujaca = new QCheckBox(QStringLiteral("Wystaw notę korygującą"), this);
    cbZmienNazweKontrah = new QCheckBox(m_teksty.scbZmienNazweKontrah, this);
    cbZmienNazweKontrah->setChecked(true);
    lo->addWidget(cbNotaKorygujaca);
    lo->addWidget(cbZmienNazweKontrah);

    auto *b = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdz zmiany"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    b->addStretch();
    b->addWidget(bZatwierdz);
    b->addWidget(bAnuluj);
    lo->addLayout(b);
    connect(bZatwierdz, &QPushButton::clicked, this, &TFEdNagl::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, [this] { done(2); });
}

bool TFEdNagl::SetDokRozchID(qint32 ID)
{
    if (!m_logic.SetDokRozchID(ID))
        return false;
    const TNotaKorDane &d = m_logic.Dok();
    cbNotaKorygujaca->setChecked(false);
    cbNotaKorygujaca->setVisible(m_logic.NotaDostepna());
    pnlNaglowek->setText(m_logic.Naglowek());

    eNazwa->setText(d.KontrahNazwa);
    eNIP->setText(d.NIP);
    eRegon->setText(d.Regon);
    eKodPoczt->setText(d.KodPoczt);
    eMiejscowosc->setText(d.Miejscowosc);
    eUlicaNr->setText(d.UlicaNumer);
    eOdbiorcaDok->setText(d.OdbiorcaDok);
    ePoczta->setText(d.Poczta);
    eMPK->setText(d.MPK);
    eInfo1->setText(d.Info1);
    eInfo2->setText(d.Info2);
    lNazwa->setText(d.KontrahNazwa);
    lNIP->setText(d.NIP);
    lRegon->setText(d.Regon);
    lKodPoczt->setText(d.KodPoczt);
    lMiejscowosc->setText(d.Miejscowosc);
    lUlicaNr->setText(d.UlicaNumer);
    lPoczta->setText(d.Poczta);
    lOdbiorcaDok->setText(d.OdbiorcaDok);
    lNrRej->setText(m_logic.NrRej());
    lMPK->setText(d.MPK);

    lDataSprzedazy->setVisible(m_logic.DataSprzedazyWidoczna());
    dtpDataSprzedazy->setVisible(m_logic.DataSprzedazyWidoczna());
    dtpDataSprzedazy->setDate(d.DataSprzedazy.isValid() ? d.DataSprzedazy.date() : d.Data.date());

    eNrRej->setText(m_logic.NrRej());
    eNrRej->setReadOnly(m_logic.NrRejTylkoDoOdczytu());

    eNIP->setEnabled(m_logic.NIPEdytowalny());
    const bool nabywca = m_logic.DaneNabywcyEdytowalne();
    for (QLineEdit *e : {eNazwa, eRegon, eKodPoczt, eMiejscowosc, eUlicaNr})
        e->setEnabled(nabywca);

    cbKierowca->clear();
    if (m_logic.ZKierowca()) {
        for (const TKierowcaDok &k : m_logic.Kierowcy())
            cbKierowca->addItem(k.NazwiskoImie, k.ID);
        cbKierowca->setCurrentIndex(cbKierowca->findData(d.IDKierowca));
        cbKierowca->show();
        eOdbiorcaDok->hide();
    } else {
        cbKierowca->hide();
        eOdbiorcaDok->show();
    }
    return true;
}

void TFEdNagl::ReadOnly()
{
    setWindowTitle(m_teksty.sdlgEDNagCaptionROnly);
    bZatwierdz->hide();
    pnlEdDanych->hide();
    cbNotaKorygujaca->hide();
    cbZmienNazweKontrah->hide();
    bAnuluj->setFocus();
}

TEdNaglZmiany TFEdNagl::Zmiany() const
{
    // An edit shorter than its column shows the stored value cut; left as
    // shown, it stands for the whole stored value, not for a change.
    auto wartosc = [](const QLineEdit *e, const QString &zapisana) {
        return e->text() == zapisana.left(e->maxLength()) ? zapisana : e->text();
    };
    const TNotaKorDane &d = m_logic.Dok();
    TEdNaglZmiany z;
    z.DataSprzedazy = dtpDataSprzedazy->date();
    z.Poczta = wartosc(ePoczta, d.Poczta);
    z.Nazwa = wartosc(eNazwa, d.KontrahNazwa);
    z.NIP = wartosc(eNIP, d.NIP);
    z.Regon = wartosc(eRegon, d.Regon);
    z.KodPoczt = wartosc(eKodPoczt, d.KodPoczt);
    z.Miejscowosc = wartosc(eMiejscowosc, d.Miejscowosc);
    z.UlicaNumer = wartosc(eUlicaNr, d.UlicaNumer);
    z.NumerRej = wartosc(eNrRej, m_logic.NrRej());
    z.OdbiorcaDok = wartosc(eOdbiorcaDok, d.OdbiorcaDok);
    z.KierowcaID = cbKierowca->currentIndex() >= 0 ? cbKierowca->currentData().toInt() : 0;
    z.MPK = wartosc(eMPK, d.MPK);
    z.Info1 = wartosc(eInfo1, d.Info1);
    z.Info2 = wartosc(eInfo2, d.Info2);
    z.WystawNote = m_logic.NotaDostepna() && cbNotaKorygujaca->isChecked();
    z.ZmienKartoteke = cbZmienNazweKontrah->isChecked();
    return z;
}

void TFEdNagl::pokazBlad(const QString &tekst)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

void TFEdNagl::bZatwierdzClick()
{
    const TEdNaglZmiany z = Zmiany();
    if (m_logic.KsefBlokujeEdycje()) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), kKsefWyslany, Prompt::Ok);
        done(2);
        return;
    }
    if (m_logic.KsefBlokujeNote(z.WystawNote)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral(" Nie można stworzyć noty odsetkowej dla dokumentu KSeF"), Prompt::Ok);
        return;
    }
    if (!TEdNaglLogic::NIPPoprawny(z.NIP)
        && prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_teksty.sMsgNiepoprawnyNIP,
                            Prompt::Yes | Prompt::No)
               != Prompt::Yes) {
        eNIP->setFocus();
        return;
    }
    if (m_logic.DataSprzedazyWidoczna() && !m_logic.DataWZakresie(z.DataSprzedazy)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         m_teksty.sMsgDataZOkresu + m_logic.MinDate().toString(QStringLiteral("yyyy-MM-dd"))
                             + QStringLiteral(" - ") + m_logic.MaxDate().toString(QStringLiteral("yyyy-MM-dd"))
                             + QStringLiteral(" !"),
                         Prompt::Ok);
        dtpDataSprzedazy->setDate(m_logic.Dok().Data.date());
        return;
    }
    if (!TEdNaglLogic::KodPocztowyPoprawny(z.KodPoczt)) {
        pokazBlad(m_teksty.sMsgBlednyKodPoczt);
        eKodPoczt->setFocus();
        return;
    }
    const QString pytanie = z.WystawNote ? m_logic.TekstPytania(true) : m_teksty.sMsgEdycjaRach;
    if (prompt().message(this, Prompt::Question, m_teksty.sMsgUwaga, pytanie, Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;

    ShowWaitingWin(QStringLiteral("Proszę czekać..."));
    TEdNaglWynik w;
    try {
        w = m_logic.Zapisz(z);
    } catch (const std::exception &e) {
        HideWaitingWin();
        const QString opis = QString::fromUtf8(e.what());
        pokazBlad(z.WystawNote ? QStringLiteral("Błąd zapisu danych noty korygującej: ") + opis
                               : QStringLiteral("Błąd zapisu danych odbiorcy: ") + opis);
        return;
    }
    HideWaitingWin();
    if (w.BrakUprawnien)
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"), m_teksty.sKontrahBrakUprawnienia,
                         Prompt::Ok);
    done(1);
}

} // namespace vask::invoicing
