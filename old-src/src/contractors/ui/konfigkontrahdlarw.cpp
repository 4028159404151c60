/*
 * Lets the user choose the two contractors for RW documents and stores their IDs in the registry
 * section kSekcja. The two ID members hold the working state and the read-only edits merely show
 * the names looked up for them. FormCreate loads the IDs, the pick and clear buttons change them
 * in memory, and only bOKClick writes them back. An ID of 0 means no contractor throughout, in the
 * registry as well as in the result of WybierzKontrahenta.
 */
#include "contractors/ui/konfigkontrahdlarw.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vask::contractors {

namespace {
const QString kSekcja = QStringLiteral("Kontrahenci");
}

TKonfigKontrahDlaRW::TKonfigKontrahDlaRW(QWidget *parent, const QSqlDatabase &session, TRegAccess &reg)
    : TFVxlEditForm(parent), m_session(session), m_reg(reg)
{
    setWindowTitle(QStringLiteral("Konfiguracja"));
    auto *grid = new QGridLayout(paEdit);
    auto line = [&](int row, const QString &caption, QPushButton *&clear, QLineEdit *&edit, QPushButton *&pick) {
        auto *label = new QLabel(caption, paEdit);
        clear = new QPushButton(QStringLiteral("X"), paEdit);
        edit = new QLineEdit(paEdit);
        // Typed text could not be turned into an ID, so the name changes only through the buttons.
        edit->setReadOnly(true);
        pick = new QPushButton(QStringLiteral("..."), paEdit);
        grid->addWidget(label, row * 2, 0, 1, 3);
        grid->addWidget(clear, row * 2 + 1, 0);
        grid->addWidget(edit, row * 2 + 1, 1);
        grid->addWidget(pick, row * 2 + 1, 2);
        return label;
    };
    line(0, QStringLiteral("Kontrahent na którego będą wystawiane dokumenty RW"), bbRWKasujK, eRWKontrah, bbRWWybK);
    QLabel *bonLabel = line(1, QStringLiteral("Kontrahent na którego będą wystawiane dokumenty RW - bon "),
                            bbRWBONKasujK, eRWBonKontrah, bbRWBonWybK);

    // A kind of 0 sets none of the bits the list query tests, so no kind or type is filtered out.
    // Cancel and a removal in the picker both come back as 0.
    WybierzKontrahenta = [this](QWidget *p) -> qint32 {
        TFWybKontrah picker(p, m_session);
        picker.SetRodzKontr(0, 0, false);
        return picker.exec() == QDialog::Accepted ? picker.KontrahID() : 0;
    };
    connect(bbRWWybK, &QPushButton::clicked, this, &TKonfigKontrahDlaRW::bbRWWybKClick);
    connect(bbRWBonWybK, &QPushButton::clicked, this, &TKonfigKontrahDlaRW::bbRWBonWybKClick);
    connect(bbRWKasujK, &QPushButton::clicked, this, &TKonfigKontrahDlaRW::bbRWKasujKClick);
    connect(bbRWBONKasujK, &QPushButton::clicked, this, &TKonfigKontrahDlaRW::bbRWBONKasujKClick);
    // The base's confirm button writes; Cancel keeps its plain reject.
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &TKonfigKontrahDlaRW::bOKClick);
    // Needs the edits made above, since it writes the names into them.
    FormCreate();
    // Only the widgets are hidden; the voucher ID is still loaded, and OK writes it back
    // unchanged.
    if (!m_reg.ReadBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), false)) {
        for (QWidget *w : {static_cast<QWidget *>(bonLabel), static_cast<QWidget *>(eRWBonKontrah),
                           static_cast<QWidget *>(bbRWBONKasujK), static_cast<QWidget *>(bbRWBonWybK)})
            w->setVisible(false);
    }
}

void TKonfigKontrahDlaRW::FormCreate()
{
    RW_KontrahID = m_reg.ReadInteger(kSekcja, QStringLiteral("RWKontrahentID"), 0);
    RW_BON_KontrahID = m_reg.ReadInteger(kSekcja, QStringLiteral("RWBONKontrahentID"), 0);
    eRWKontrah->setText(nazwa(RW_KontrahID));
    eRWBonKontrah->setText(nazwa(RW_BON_KontrahID));
}

QString TKonfigKontrahDlaRW::nazwa(qint32 id) const
{
    if (id == 0)
        return {};
    db::SqlQuery q(m_session, QStringLiteral("select Nazwa from Kontrahent where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id);
    // A failed query or a deleted contractor gives an empty name, while the ID itself is kept.
    return q.exec() && q.next() ? q.text(0) : QString();
}

void TKonfigKontrahDlaRW::bbRWWybKClick()
{
    // With 0, or with no picker function set, the earlier choice stays.
    if (const qint32 id = WybierzKontrahenta ? WybierzKontrahenta(this) : 0) {
        RW_KontrahID = id;
        eRWKontrah->setText(nazwa(id));
    }
}

void TKonfigKontrahDlaRW::bbRWBonWybKClick()
{
    if (const qint32 id = WybierzKontrahenta ? WybierzKontrahenta(this) : 0) {
        RW_BON_KontrahID = id;
        eRWBonKontrah->setText(nazwa(id));
    }
}

bool TKonfigKontrahDlaRW::potwierdzUsuniecie()
{
    return prompt().message(this, Prompt::Question, QStringLiteral("Uwaga"), QStringLiteral("Usunąć kontrahenta"),
                            Prompt::Yes | Prompt::No) == Prompt::Yes;
}

void TKonfigKontrahDlaRW::bbRWKasujKClick()
{
    if (!potwierdzUsuniecie())
        return;
    // The registry keeps the old ID until OK, so Cancel undoes the removal.
    RW_KontrahID = 0;
    eRWKontrah->clear();
}

void TKonfigKontrahDlaRW::bbRWBONKasujKClick()
{
    if (!potwierdzUsuniecie())
        return;
    RW_BON_KontrahID = 0;
    eRWBonKontrah->clear();
}

void TKonfigKontrahDlaRW::bOKClick()
{
    // A cleared contractor is written as 0, which the next FormCreate reads as none.
    m_reg.WriteInteger(kSekcja, QStringLiteral("RWKontrahentID"), RW_KontrahID);
    m_reg.WriteInteger(kSekcja, QStringLiteral("RWBONKontrahentID"), RW_BON_KontrahID);
    prompt().message(this, Prompt::Information, QStringLiteral("Informacja"),
                     QStringLiteral("Konfiguracja zapisana"), Prompt::Ok);
    accept();
}

} // namespace vask::contractors
