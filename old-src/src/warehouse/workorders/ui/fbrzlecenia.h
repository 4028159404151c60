#pragma once

// "Zlecenia": the work orders under their filters, the positions of the
// current one with what was issued, and the state toggles.

#include "warehouse/workorders/ui/fzlec.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::warehouse {

class TFBrZlecenia : public QWidget
{
    Q_OBJECT
public:
    TFBrZlecenia(const QSqlDatabase &db, const Clock *zegar = nullptr, qint32 uzytkownik = 0,
                 QWidget *parent = nullptr);

    // Reopens the orders, back on 'naglDokZlecID' when listed (0: the current one).
    void Odswiez(qint32 naglDokZlecID = 0);
    void AcNowy();
    void AcEdytuj();
    void AcAktywne();
    void AcZrealizowane();
    // The first order whose number starts with the text.
    void Szukaj(const QString &tekst);

    qint32 BiezaceZlecenie() const;
    const QList<TWierszZlecenia> &Zlecenia() const { return m_lista; }
    const QList<TPozZlecenia> &PozycjeBiezacego() const { return m_pozycje; }

    // The order dialog (exec unless replaced).
    TPokazZlec PokazZlecenie;

    QCheckBox *chAktywne = nullptr, *chNieaktywne = nullptr, *chZrealizowane = nullptr, *chDoRealizacji = nullptr,
              *chPoDacie = nullptr;
    QDateEdit *edOd = nullptr, *edDo = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *gZlecenia = nullptr, *gPozycje = nullptr;
    QPushButton *btnNowy = nullptr, *btnEdytuj = nullptr, *btnAktywne = nullptr, *btnZrealizowane = nullptr,
                *btnZamknij = nullptr;

private:
    TFiltrZlecen filtr() const;
    void pokazPozycje();
    const TWierszZlecenia *biezacy() const;
    // One state change of the current order; a refusal is shown.
    void zmienStan(const std::function<int(TdmZlecenie &, const TWierszZlecenia &, QString *)> &zmiana);

    QSqlDatabase m_db;
    const Clock &m_zegar;
    qint32 m_uzytkownik = 0;
    QList<TWierszZlecenia> m_lista;
    QList<TPozZlecenia> m_pozycje;
};

} // namespace vask::warehouse
