#pragma once

// Small pieces the fleet windows share: a read-only grid filled from rows of
// texts, the input box of the logic's questions and the PIN field.

#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QSqlDatabase;
class QTableWidget;

namespace vask::fleet {

// A grid of whole rows, one selection, no editing, headers centred.
QTableWidget *UtworzSiatke(QWidget *parent);
// Fills the grid; the current row becomes 'biezacy' (clamped, -1 none).
void WypelnijSiatke(QTableWidget *grid, const QStringList &naglowki, const QList<QStringList> &wiersze, int biezacy);
int BiezacyWiersz(const QTableWidget *grid);

// The input box the logic asks through: caption, prompt and the text shown;
// none when cancelled.
std::function<std::optional<QString>(const QString &, const QString &, const QString &)> PoleTekstowe(QWidget *parent);

// The customer's name, empty for none.
QString nazwaKontrahenta(const QSqlDatabase &db, qint32 id);
// The customer picker (credit customers only where 'kredytowani'); none when
// cancelled.
std::optional<qint32> wybierzKontrahenta(QWidget *parent, const QSqlDatabase &db, bool kredytowani, qint32 biezacy);
std::optional<qint32> wybierzDzial(QWidget *parent, const QSqlDatabase &db, qint32 biezacy);
QPushButton *trzyKropki(QWidget *parent);
// A read-only field with its "..." button.
QHBoxLayout *poleZPrzyciskiem(QLineEdit *&e, QPushButton *&b, QWidget *parent);

// "OK" (or 'ok') and "&Anuluj" at the right, wired to the dialog.
QHBoxLayout *PrzyciskiOkAnuluj(QDialog *d, const QString &ok = QStringLiteral("OK"));
// Typing in 'szukaj' moves the grid to the row 'wiersz' names (-1: stays).
void SzukajWSiatce(QLineEdit *szukaj, QTableWidget *grid, std::function<int(const QString &)> wiersz);

// The PIN: every character shown as "#".
class TPinEdit : public QLineEdit
{
public:
    explicit TPinEdit(QWidget *parent = nullptr);
};

// A registration-number field: keys raised to upper case, the others dropped
// (the underscore only where 'podkreslenie').
class TNrRejEdit : public QLineEdit
{
public:
    TNrRejEdit(bool podkreslenie, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_podkreslenie;
};

} // namespace vask::fleet
