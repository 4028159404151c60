#pragma once

#include "goods/dictionaries/utapoztow.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {

// The group dialog "Grupa wg UTA/DKV": name (30) and code (5). OK refuses an
// empty name and an unchanged name and code, under "Błąd".
class TFEditUTAGrPozTow : public QDialog
{
    Q_OBJECT

public:
    explicit TFEditUTAGrPozTow(QWidget *parent = nullptr);

    QString Nazwa() const;
    void SetNazwa(const QString &nazwa);
    QString Kod() const;
    void SetKod(const QString &kod);
    int FlotaTyp() const { return m_flotaTyp; }
    void SetFlotaTyp(int flotaTyp);

    QLineEdit *eNazwa = nullptr;
    QLineEdit *eKod = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();

private:
    QString m_nazwa;
    QString m_kod;
    int m_flotaTyp = FlotaTyp::UTA;
};

// The group list "Grupy wg UTA/DKV", ordered and searched by code or name.
class TfUTAGrPozTow : public QDialog
{
    Q_OBJECT

public:
    TfUTAGrPozTow(QSqlDatabase session, int flotaTyp, QWidget *parent = nullptr);

    void SetWybierz(bool on);
    qint32 UTA_GrPozTowID() const;
    void SetUTA_GrPozTowID(qint32 id);
    QString Description() const;
    QString Code() const;
    void SetCode(const QString &code);

    // The group dialog: name and code in and out, true on OK.
    std::function<bool(QString *nazwa, QString *kod)> PytajODane;

    QLabel *lblGrupy = nullptr;
    QComboBox *cbPorzadek = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableView *grGrupy = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void acNowyExecute();
    void acEdycjaExecute();
    void acUsunExecute();
    void acWybierzExecute();

private:
    void OtworzListe(qint32 id);
    int biezacy() const;

    TUTAPozTow m_dane;
    int m_flotaTyp;
    QList<TUTAGrPozTowWiersz> m_rows;
};

// The product dialog "Klasyfikacja pozycji towarowych wg UTA/DKV".
class TFEditUTAPozTow : public QDialog
{
    Q_OBJECT

public:
    TFEditUTAPozTow(QSqlDatabase session, QWidget *parent = nullptr);

    // Writing a value fills the control and remembers it as the initial one;
    // reading gives the control's content, texts trimmed.
    QString Description() const;
    void SetDescription(const QString &v);
    QString OldCode() const;
    void SetOldCode(const QString &v);
    QString NewCode() const;
    void SetNewCode(const QString &v);
    Currency MinPrice() const;
    void SetMinPrice(Currency v);
    Currency MaxPrice() const;
    void SetMaxPrice(Currency v);
    Currency MinQuan() const;
    void SetMinQuan(Currency v);
    Currency MaxQuan() const;
    void SetMaxQuan(Currency v);
    qint32 UTA_GrPozTowID() const { return m_grupa; }
    void SetUTA_GrPozTowID(qint32 id);
    int FlotaType() const { return m_flotaTyp; }
    void SetFlotaType(int flotaTyp);

    // Fills every field from a row (all as initial values) / reads them back.
    void Wypelnij(const TUTAPozTowWiersz &row);
    TUTAPozTowWiersz Dane() const;

    // The group chooser: the group to start on in, the chosen one out.
    std::function<bool(qint32 *grupa)> WybierzGrupe;

    QLineEdit *eNazwa = nullptr;
    QLineEdit *eStaryKod = nullptr;
    QLineEdit *eNowyKod = nullptr;
    TNumericEdit *eMinCena = nullptr;
    TNumericEdit *eMaxCena = nullptr;
    TNumericEdit *eMinIlosc = nullptr;
    TNumericEdit *eMaxIlosc = nullptr;
    QLabel *lblGrupa = nullptr;
    QLineEdit *eGrupa = nullptr;
    QPushButton *bGrupa = nullptr;
    QPushButton *bCzyscGrupe = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();
    void bGrupaClick();
    void bCzyscGrupeClick();

private:
    void pokazGrupe();

    QSqlDatabase m_session;
    TUTAPozTowWiersz m_poczatek;
    qint32 m_grupa = 0;
    int m_flotaTyp = FlotaTyp::UTA;
};

// The product list "Klasyfikacja pozycji towarowych wg UTA/DKV".
class TFUTAPozTow : public QDialog
{
    Q_OBJECT

public:
    TFUTAPozTow(QSqlDatabase session, int flotaTyp, QWidget *parent = nullptr);

    void SetWybierz(bool on);
    qint32 UTA_PozTowID() const;
    void SetUTA_PozTowID(qint32 id);
    qint32 DKV_PozTowID() const { return UTA_PozTowID(); }
    void SetDKV_PozTowID(qint32 id) { SetUTA_PozTowID(id); }
    QString Description() const;
    QString DescriptionDKV() const { return Description(); }

    TUTASort Porzadek() const;
    void SetPorzadek(TUTASort sort);

    // The product dialog over a row, true on OK with the row changed.
    std::function<bool(TUTAPozTowWiersz *row)> PytajODane;

    QLabel *lblPozycje = nullptr;
    QComboBox *cbPorzadek = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableView *grPozycje = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void acNowyExecute();
    void acEdycjaExecute();
    void acUsunExecute();
    void acWybierzExecute();

private:
    void OtworzListe(qint32 id);
    int biezacy() const;

    QSqlDatabase m_session;
    TUTAPozTow m_dane;
    int m_flotaTyp;
    QList<TUTAPozTowWiersz> m_rows;
};

} // namespace vask::goods
