#pragma once

// The browser of the currencies: the active or the deleted ones, with the
// stock of each held in the cash desks and its value, and the changes made
// from it (new, edit, delete, restore, the head office's rate applied).

#include "tills/currencies/dmwaluty.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QIdentityProxyModel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace vask {
class TRegAccess;
class TdmOperLog;
}

namespace vask::cash {

class TfEditWaluty;

class TfBrWaluty : public QWidget
{
    Q_OBJECT

public:
    // 'reg' is the global settings (the program's when null): "DoCentrali"
    // shows the waiting head-office rate, Sprzedaz\CenyPaliwDoPliku writes the
    // rate files after a change.
    TfBrWaluty(const QSqlDatabase &session, QWidget *parent = nullptr, TRegAccess *reg = nullptr,
               TdmOperLog *log = nullptr);
    ~TfBrWaluty() override;

    TdmWaluty &Dane() { return *m_dm; }

    // Shows the edit window modally; true when it was confirmed. Tests replace it.
    std::function<bool(TfEditWaluty &okno)> PokazEdycje;

    void acNowyExecute();
    void acEdytujExecute();
    void acUsunExecute();
    void acPrzywrocExecute();
    void acZmienKursExecute();

    QRadioButton *rbAktywne = nullptr;
    QRadioButton *rbUsuniete = nullptr;
    QComboBox *cbSortOrder = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableView *dbgWaluty = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bPrzywroc = nullptr;
    QPushButton *bZmienKurs = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void otworz();
    void poZmianie(qint32 walutaID);
    void ustawKolumny();
    bool listaPusta();
    void blad(const QString &text);
    bool pytanie(const QString &text);

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    std::unique_ptr<TdmWaluty> m_dm;
    QIdentityProxyModel *m_model = nullptr;
};

} // namespace vask::cash
