#pragma once

#include "goods/dictionaries/cechy.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace vask::goods {

// The name dialog of a feature ("Cecha"): "&Zatwierdź" does not close it
// while the trimmed name equals the initial one, so a new name must not be
// empty and an edit must change it.
class TFEdCechy : public QDialog
{
    Q_OBJECT

public:
    explicit TFEdCechy(QWidget *parent = nullptr);

    QString Nazwa() const;
    void SetNazwa(const QString &nazwa);

    QLineEdit *eNazwa = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();

private:
    QString m_poczatkowa;
};

// The name dialog of a dictionary entry ("Słownik", at most 60 characters).
class TFEdSlownik : public TFEdCechy
{
    Q_OBJECT

public:
    explicit TFEdSlownik(QWidget *parent = nullptr);
};

// The dictionary window "Słownik": the entries of one feature, active and
// deleted, by value.
class TFBrSlownik : public QDialog
{
    Q_OBJECT

public:
    TFBrSlownik(QSqlDatabase session, QWidget *parent = nullptr);

    qint32 CechaID() const { return m_cechaId; }
    void SetCechaID(qint32 id);
    qint32 SlownikID() const;
    void SetSlownikID(qint32 id);
    QString Nazwa() const;
    void SetEdytuj(bool on);
    void SetWybierz(bool on);
    void SetWybierzCecha(bool on);

    std::function<bool(QString *nazwa)> PytajONazwe;

    QComboBox *cbCecha = nullptr;
    QTableView *grSlownik = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bPrzywroc = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void acNowyExecute();
    void acEdytujExecute();
    void acUsunExecute();
    void acPrzywrocExecute();

private:
    void OtworzListe(qint32 id);
    void UstawPrzyciski();
    void PokazWynik(TWynikZapisu wynik);
    int biezacy() const;

    TCechy m_cechy;
    QList<TSlownikWiersz> m_rows;
    qint32 m_cechaId = 0;
    bool m_edytuj = false;
    bool m_ustawianie = false;
};

// The feature window "Cechy": the features of one type, active or deleted.
class TFBrCechy : public QDialog
{
    Q_OBJECT

public:
    TFBrCechy(QSqlDatabase session, QWidget *parent = nullptr);

    int TypCechy() const { return m_typ; }
    void SetTypCechy(int typ);
    qint32 CechaID() const;
    void SetCechaID(qint32 id);
    QString CechaNazwa() const;
    bool Edytuj() const { return m_edytuj; }
    void SetEdytuj(bool on);
    void SetWybierz(bool on);
    // Whether the deleted features are shown.
    bool Usuniete() const;

    std::function<bool(QString *nazwa)> PytajONazwe;
    // Opens the dictionary of a feature; tests replace it.
    std::function<void(qint32 cechaId)> OtworzSlownik;

    QLineEdit *eSzukaj = nullptr;
    QTableView *grCechy = nullptr;
    QStandardItemModel *model = nullptr;
    QRadioButton *rbAktywne = nullptr;
    QRadioButton *rbUsuniete = nullptr;
    QPushButton *bSlownik = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bPrzywroc = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void acDodajExecute();
    void acEdytujExecute();
    void acUsunExecute();
    void acPrzywrocExecute();
    void acSlownikExecute();

private:
    void OtworzListe(qint32 id);
    void UstawPrzyciski();
    void PokazWynik(TWynikZapisu wynik);
    void UstawAktywny(bool aktywny, const QString &pytanie);

    TCechy m_cechy;
    QSqlDatabase m_session;
    QList<TCechaWiersz> m_rows;
    int m_typ = 0;
    bool m_edytuj = false;
};

// "Nr. Decyzji Protokoły": the number of the decision or protocol under which
// an item's leading barcode changes. OK does not close it while the number
// is blank.
class TFNrDecyzjiProt : public QDialog
{
    Q_OBJECT

public:
    explicit TFNrDecyzjiProt(QWidget *parent = nullptr);

    // The number without leading and trailing blanks.
    QString GetData() const;

    QLineEdit *eNrDecyzji = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();
};

} // namespace vask::goods
