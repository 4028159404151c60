#pragma once

// "Wiadomości z Centrali": the head office's messages, newest first, new
// ones in bold, the current one's text below, and marking one read. An MDI
// child over TNewsCent.

#include "headoffice/newscent.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vask::headoffice {

class TfrmNewsCent : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmNewsCent(std::unique_ptr<TNewsCent> dm, QWidget *parent = nullptr);
    ~TfrmNewsCent() override;

    // "Odznacz jako przeczytana" and a double click on a row.
    void Odznacz();

    QTableWidget *dbgWiadomosci = nullptr;
    QPlainTextEdit *mmTresc = nullptr;
    QLabel *lbInfo = nullptr;
    QPushButton *btOdznacz = nullptr;
    QPushButton *btZamknij = nullptr;

private:
    void pokaz(qint32 biezaca);
    void pokazTresc();
    const TWiadomosc *biezaca() const;

    std::unique_ptr<TNewsCent> m_dm;
};

} // namespace vask::headoffice
