#pragma once

// The dialogs of the edits of a saved receipt: "Blokada modyfikacji", "Cena
// zakupu", "Edycja ilości" with the tank chooser, "Typ dostawy" and the
// supplier document's date. Each is modal and shows the logic of edycjapz.h.

#include "purchases/receiptcorrections/edycjapz.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vask {
class TNumericEdit;
}

namespace vask::purchases {

class TFModPZ : public QDialog
{
    Q_OBJECT
public:
    TFModPZ(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko, QWidget *parent = nullptr);
    void bOKClick();
    QDateEdit *dtBlokModPZ = nullptr;

private:
    TModPZ m_logika;
};

class TfEdycjaCeny : public QDialog
{
    Q_OBJECT
public:
    TfEdycjaCeny(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko, QWidget *parent = nullptr);
    bool SetPDPID(qint32 pdpID);
    void SetCenaZak(Currency cena);
    TEdycjaCeny &Logika() { return m_logika; }
    void bOKClick();
    TNumericEdit *edCena = nullptr, *edZakupNetto = nullptr;

private:
    TEdycjaCeny m_logika;
    bool m_zmiana = false;
};

class TFEdycjaIlosci : public QDialog
{
    Q_OBJECT
public:
    TFEdycjaIlosci(const QSqlDatabase &db, TEdycjaPZSrodowisko srodowisko, QWidget *parent = nullptr);
    // False when the user cancels the choice of the tank.
    bool SetData(qint32 pdpID);
    TEdycjaIlosci &Logika() { return m_logika; }
    // The tank chooser (a test replaces it).
    TEdycjaIlosci::TWybor Wybor;
    void bOKClick();
    QLabel *LabelEdycja = nullptr, *stPoztowName = nullptr, *LabelInfo = nullptr;
    TNumericEdit *neEditIlosc = nullptr;
    QPushButton *bOK = nullptr;

private:
    TEdycjaIlosci m_logika;
};

// "Lista zbiorników zawierających ten sam produkt".
class TFWybZbPozMag : public QDialog
{
    Q_OBJECT
public:
    TFWybZbPozMag(const QList<TPartiaLinii> &partie, QWidget *parent = nullptr);
    int Wybrany() const;
    QListWidget *lista = nullptr;
};

class TFTypDost : public QDialog
{
    Q_OBJECT
public:
    explicit TFTypDost(QWidget *parent = nullptr);
    // 0 external, 1 internal.
    int GetTypDostawy() const;
    void SetTypDostawy(int index);
    QRadioButton *rbZewnetrzna = nullptr, *rbWewnetrzna = nullptr;

private:
    QButtonGroup *m_grupa = nullptr;
};

class TFEditDokZakDataWyst : public QDialog
{
    Q_OBJECT
public:
    explicit TFEditDokZakDataWyst(QWidget *parent = nullptr);
    void SetDokZakDataWyst(const QDateTime &d);
    QDateTime GetDokZakDataWyst() const;
    QDateEdit *dtPickerDataZakupu = nullptr;
};

// The supplier document's date edit with its dialog.
bool EdytujDateWystDokZak(QWidget *parent, const QSqlDatabase &db, qint32 id, bool surowce, const QDateTime &biezaca);

} // namespace vask::purchases
