#pragma once

// The windows of the collective-invoice module that exist so far: the
// customer picker limited to customers with notes to invoice, and the
// "Wybierz Typ WZ" question. The editor window comes with its own unit and
// overrides PokazEdytor. And the printouts of approval: text templates on
// the sale printer and the KSeF printout of an invoice.

#include "invoicing/dmfakturwz.h"

#include <QSqlDatabase>

class QWidget;

namespace vask::invoicing {

class TFakturWZOkna : public TFakturWZWidok
{
public:
    TFakturWZOkna(QWidget *parent, const QSqlDatabase &session) : m_parent(parent), m_session(session) {}

    qint32 WybierzKontrahenta() override;
    int WybierzTypWZ() override;

private:
    QWidget *m_parent;
    QSqlDatabase m_session;
};

class TFakturWZDrukarka : public TFakturWZDruk
{
public:
    // KSeF printouts are fetched on 'session' (the main session when not valid).
    explicit TFakturWZDrukarka(const QSqlDatabase &session = QSqlDatabase()) : m_session(session) {}

    int DrukujSzablon(quint16 szablon, qint32 dokID, int kopie, const QString &tytul) override;
    QString PowodBledu() const override;
    bool DrukujKsef(qint32 dokID, QString &blad) override;

private:
    QSqlDatabase m_session;
};

} // namespace vask::invoicing
