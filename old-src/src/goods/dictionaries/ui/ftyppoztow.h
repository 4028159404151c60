#pragma once

#include "core/ui/vxleditform.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace vask {
class TNumericEdit;
class TVxlCorrectEdit;
}

namespace vask::goods {

// "Wybierz": the kind of a new goods item, the positions given by
// TypyDoWyboru. The caller preselects a position and reads the chosen one.
class TfTypPozTow : public QDialog
{
    Q_OBJECT

public:
    TfTypPozTow(const QList<int> &typy, QWidget *parent = nullptr);

    int Pozycja() const;
    void SetPozycja(int index);
    // The kind of the chosen position (1, 2, 4, ... 128).
    int Typ() const;
    int LiczbaPozycji() const { return int(m_typy.size()); }

    QGroupBox *rgTyp = nullptr;
    QButtonGroup *grupa = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    QList<int> m_typy;
};

// "Cena bazowa netto": the fixed base net price of an item (POZTOW.OBROT in
// thousandths), written at once after the question on "&Zatwierdź".
class TFCenaBazowa : public TFVxlEditForm
{
    Q_OBJECT

public:
    TFCenaBazowa(QSqlDatabase session, QWidget *parent = nullptr);

    qint32 PozTowID() const { return m_pozTowId; }
    // Above 0 reads and shows the item's price; 0 or less shows nothing.
    void SetPozTowID(qint32 id);
    QString PozTowNazwa() const { return m_nazwa; }
    void SetPozTowNazwa(const QString &nazwa) { m_nazwa = nazwa; }

    TNumericEdit *eCena = nullptr;

public slots:
    void bOKClick();

private:
    QSqlDatabase m_session;
    qint32 m_pozTowId = 0;
    QString m_nazwa;
};

// "Edycja kodu kreskowego": one barcode with its quantity. The code box is
// the correcting edit in EAN mode that lets a wrong code through.
class TfPozTowKodKresk : public QDialog
{
    Q_OBJECT

public:
    explicit TfPozTowKodKresk(QWidget *parent = nullptr);

    TVxlCorrectEdit *eKod = nullptr;
    TNumericEdit *eIlosc = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

// Shows TfPozTowKodKresk over the code and quantity; true when confirmed,
// then the fields come back and 'valid' tells whether the code's check digit
// fits. Cancel keeps the arguments; either way a quantity below 1 becomes 1.
// 'run' runs the dialog (exec by default; tests script it).
bool PodajKodKreskowy(QString &kod, qint32 &ilosc, bool &valid, QWidget *parent = nullptr,
                      const std::function<int(TfPozTowKodKresk &)> &run = {});

} // namespace vask::goods
