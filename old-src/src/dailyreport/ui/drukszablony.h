#pragma once

// The D5's layouts through the program's template printer, with the
// printouts' own record.

#include "dailyreport/drukrapd5.h"

#include <QSqlDatabase>

namespace vask::dailyreport {

class TDrukRapD5Szablony : public TDrukRapD5
{
public:
    // 'db' the session the printouts read (invalid: the main one).
    explicit TDrukRapD5Szablony(QSqlDatabase db = {}) : m_db(std::move(db)) {}

    bool Dostepny(quint16 szablon) const override;
    int DoPliku(quint16 szablon, const TRekordWydrukuD5 &r, const QString &plik, const QString &drukarka,
                QString &blad) override;
    int Drukuj(quint16 szablon, const TRekordWydrukuD5 &r, const QString &drukarka, const QString &tytul) override;

private:
    QSqlDatabase m_db;
};

// The print file's text as the report window shows it.
QString TekstPlikuWydruku(const QString &plik);

} // namespace vask::dailyreport
