#pragma once

// The dialogs of the logins and the card-additions reports: the days (each
// taken whole), the person ("Wszyscy" first) and, for the logins, the
// workstation.

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QPushButton;

namespace vask {
class Clock;
class TVxlQuery;
}

namespace vask::reports {

class TRapLogowanDM;
class TRapDodaniaKartDM;

class TDniRaportuKontroli : public QDialog
{
    Q_OBJECT

public:
    QDateEdit *deDataOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QComboBox *lcUzytkownik = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bAnuluj = nullptr;

    // The report of the chosen days; false with the error shown.
    virtual bool Drukuj() = 0;

protected:
    TDniRaportuKontroli(QWidget *parent, const QString &tytul, const QDate &od, const QDate &do_);
    QComboBox *DodajListe(const QString &etykieta);
    // Fills 'box' with NAZWA, ID behind, from an open list; false with the error shown.
    bool Wypelnij(QComboBox *box, TVxlQuery *q, bool otwarte, const QString &blad);
    static int Wybrany(const QComboBox *box);
    QDateTime Od() const;
    QDateTime Do() const;
    bool Wynik(bool ok, const QString &blad);

private:
    QFormLayout *m_form = nullptr;
};

class TfrmRapLogowan : public TDniRaportuKontroli
{
    Q_OBJECT

public:
    explicit TfrmRapLogowan(QWidget *parent = nullptr, QSqlDatabase db = {}, const Clock *zegar = nullptr);
    ~TfrmRapLogowan() override;
    QComboBox *lcStanowisko = nullptr;
    bool Drukuj() override;
    TRapLogowanDM *Modul() const { return m_dm.get(); }

private:
    std::unique_ptr<TRapLogowanDM> m_dm;
};

class TfrmRapDodaniaKart : public TDniRaportuKontroli
{
    Q_OBJECT

public:
    explicit TfrmRapDodaniaKart(QWidget *parent = nullptr, QSqlDatabase db = {}, const Clock *zegar = nullptr);
    ~TfrmRapDodaniaKart() override;
    bool Drukuj() override;
    TRapDodaniaKartDM *Modul() const { return m_dm.get(); }

private:
    std::unique_ptr<TRapDodaniaKartDM> m_dm;
};

} // namespace vask::reports
