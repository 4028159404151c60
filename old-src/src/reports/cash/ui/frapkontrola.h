#pragma once

// The dialogs of the logins and the card-additions reports: the days (each
// taken whole), the person ("Wszyscy" first) and, for the logins, the
// workstation.

#include "reports/cash/ui/ftankowaniafr.h"

#include <QSqlDatabase>

#include <memory>

class QComboBox;

namespace vask {
class Clock;
class TVxlQuery;
}

namespace vask::reports {

class TRapLogowanDM;
class TRapDodaniaKartDM;

// The days and "Użytkownik:" ("Wszyscy" first, the id behind each entry).
class TDniRaportuKontroli : public TDniRaportuTank
{
    Q_OBJECT

public:
    QComboBox *lcUzytkownik = nullptr;

protected:
    TDniRaportuKontroli(QWidget *parent, const Clock *zegar, const QString &tytul);
    QComboBox *DodajListe(const QString &etykieta);
    // Fills 'box' with NAZWA, ID behind, from an open list; false with the error shown.
    bool Wypelnij(QComboBox *box, TVxlQuery *q, bool otwarte, const QString &blad);
    static int Wybrany(const QComboBox *box);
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
