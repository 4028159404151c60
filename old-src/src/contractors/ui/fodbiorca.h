#pragma once

#include "core/ui/vxlform.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask {
class TDBLookupComboVelox;
class TVxlQuery;
} // namespace vask

namespace vask::contractors {

// The dialog of one card holder. Writing a property fills its control and
// remembers the value as the initial one; reading returns the control's
// content. "Zatwierdź" with nothing changed closes as Cancel. The caller
// saves through TOdbiorca::ZapiszOdbiorca.
class TFOdbiorca : public TfVxlForm
{
    Q_OBJECT

public:
    TFOdbiorca(QWidget *parent, const QSqlDatabase &session);
    ~TFOdbiorca() override;

    QString Imie() const;
    void SetImie(const QString &v);
    QString Nazwisko() const;
    void SetNazwisko(const QString &v);
    QString KodPoczt() const;
    void SetKodPoczt(const QString &v);
    QString Miasto() const;
    void SetMiasto(const QString &v);
    QString Ulica() const;
    void SetUlica(const QString &v);
    QString Poczta() const;
    void SetPoczta(const QString &v);
    QString Email() const;
    void SetEmail(const QString &v);
    QString Telefon() const;
    void SetTelefon(const QString &v);
    QDate DataUrodzenia() const;
    void SetDataUrodzenia(const QDate &v);
    // "M" for "Mężczyzna", "K" otherwise; writing "K" chooses "Kobieta".
    QString Plec() const;
    void SetPlec(const QString &v);
    QString KodKreskowy() const;
    void SetKodKreskowy(const QString &v);
    // 0 when none is chosen.
    qint32 KontrahentID() const;
    void SetKontrahentID(qint32 v);
    QString AutoNrRej() const;
    void SetAutoNrRej(const QString &v);

    // The contractor card edits its own cards' holders with these locked.
    void SetKontrahentTylkoDoOdczytu(bool on);
    void SetKodKreskowyTylkoDoOdczytu(bool on);

    // A barcode read while the dialog is active; true when it was taken (it
    // is then not passed on).
    bool KodKreskowyOdczytany(const QString &kod);

    // The contractor picker; answers the chosen ID or 0 for Cancel. The
    // default shows TFWybKontrah.
    std::function<qint32(QWidget *parent)> WybierzKontrahenta;

    QLineEdit *eImie, *eNazwisko, *eKodPoczt, *eMiasto, *eUlica, *ePoczta, *eEmail, *eTelefon, *eKodKresk;
    TDBLookupComboVelox *cbKontrahent;
    QPushButton *bWybKontrah;
    QComboBox *cbAuto;
    QDateEdit *deDataUrodzenia;
    QRadioButton *rbKobieta, *rbMezczyzna;
    QPushButton *bPrzepisz, *bZatwierdz, *bAnuluj;

public slots:
    void bPrzepiszClick();
    void bZatwierdzClick();
    void bWybKontrahClick();

private:
    struct Wartosci;
    Wartosci biezace() const;
    void filtrujAuta();

    QSqlDatabase m_session;
    TVxlQuery *m_kontrahenci;
    TVxlQuery *m_auta;
    std::unique_ptr<Wartosci> m_poczatkowe;
};

} // namespace vask::contractors
