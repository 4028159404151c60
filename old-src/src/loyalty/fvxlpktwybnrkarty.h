#pragma once

// "Wybór Karty": the cards of one customer that still hold points, for the
// award issue of the first generation.

#include "core/ui/vxleditform.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QTableWidget;

namespace vask::loyalty {

class TFPKtWybNrKarte : public TFVxlEditForm
{
    Q_OBJECT

public:
    struct TKarta
    {
        QString NrKarty;
        qint32 Punkty = 0;
    };
    // The customer's barcodes that are cards with points above 0, by number.
    static QList<TKarta> KartyKontrahenta(const QSqlDatabase &session, qint32 KontrahID);

    TFPKtWybNrKarte(const QSqlDatabase &session, qint32 KontrahID, QWidget *parent = nullptr);

    const QList<TKarta> &Karty() const { return m_karty; }
    // Makes 'nr' current when it is on the list; false when it is not.
    bool UstawKarte(const QString &nr);
    // The current card; empty when none is.
    QString WybranaKarta() const;
    // "Zatwierdź": accepts only with a card chosen.
    void Zatwierdz();

    QTableWidget *grid = nullptr;

private:
    QList<TKarta> m_karty;
};

} // namespace vask::loyalty
