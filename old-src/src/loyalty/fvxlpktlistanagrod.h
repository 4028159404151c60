#pragma once

// The award list of the first generation (VXLPKTNAGRODA), its editor and the
// award choice that lists only what a card can pay for. Awards are never
// deleted: "Usuń" and "Przywróć" switch NAGRODAAKT.

#include "core/ui/vxleditform.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vask::loyalty {

class TFEditNagroda : public TFVxlEditForm
{
    Q_OBJECT

public:
    explicit TFEditNagroda(QWidget *parent = nullptr);
    // OK closes only with a name (trimmed) and points above 0.
    void bOKClick();

    QLineEdit *eNazwa = nullptr;
    QSpinBox *ePunkty = nullptr;
    QCheckBox *cbAktywna = nullptr;
};

class TFVxlListaNag : public QDialog
{
    Q_OBJECT

public:
    explicit TFVxlListaNag(const QSqlDatabase &session, QWidget *parent = nullptr);

    struct TWiersz
    {
        qint32 ID = 0;
        QString Nazwa;
        qint32 Punkty = 0;
        bool Aktywna = true;
    };
    const QList<TWiersz> &Wiersze() const { return m_wiersze; }
    const TWiersz *Biezaca() const;

    // 0: every award; otherwise only those of at most so many points.
    qint32 FMinPunkty = 0;
    void Odswiez(qint32 id = 0);
    void NowaNagroda();
    void EdycjaNagrody();
    void UsunPrzywroc();

    // How the editor is shown (empty: exec); tests answer it themselves.
    std::function<int(TFEditNagroda &)> PokazEdytor;

    QLineEdit *eSzukaj = nullptr;
    QComboBox *cbSortowanie = nullptr;
    QComboBox *cbWidok = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *bNowa = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    QSqlDatabase m_session;

private:
    void szukaj(const QString &tekst);
    int pokazEdytor(TFEditNagroda &e);

    QList<TWiersz> m_wiersze;
};

// The award choice: the active awards the card's points pay for.
class TFVxlWybListaNag : public TFVxlListaNag
{
    Q_OBJECT

public:
    TFVxlWybListaNag(const QSqlDatabase &session, qint32 punktyKarty, QWidget *parent = nullptr);

    qint32 VXLPKTNAGRODAID = 0;
    qint32 PUNKTY = 0;
    QString NAZWANAGRODY;
    void Wybierz();
};

// Shows the choice for a card of 'punkty'; false when nothing was chosen.
// With nothing to list it says "Zbyt mała ilość punktów." and is not shown.
bool WybierzNagrodeV1(const QSqlDatabase &session, qint32 punkty, QWidget *parent, qint32 &id, qint32 &punktyNagrody,
                      QString &nazwa, const std::function<int(TFVxlWybListaNag &)> &pokaz = {});

} // namespace vask::loyalty
