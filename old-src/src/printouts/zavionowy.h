#pragma once

// The enrolment form of the fuel company's loyalty programme (template 71),
// filled from the record the caller hands, copied whole. A row of the
// template factory; the template is built in, a station's own copy in the
// template folder wins.

#include "print/printsource.h"

#include <QChar>
#include <QDateTime>
#include <QString>

namespace vask {
class TTemplateFactory;
} // namespace vask

namespace vask::printouts {

struct TPSZavioNowy
{
    QString NrKarty;
    QString Imie;
    QString Nazwisko;
    QString UlicaNrDomu;
    QString KodPoczt;
    QString Miasto;
    QChar Plec;
    QDateTime DataUr;
    QString Telefon;
    QString TelefonKom;
    quint16 NrStacji = 0;
    QDateTime DataPodpisu;
};

// The row of 71 in the template factory.
void DodajWzorceZavioNowy(TTemplateFactory &factory);

class TPrintSourceZavioNowy : public TPrintSource
{
public:
    TPrintSourceZavioNowy(quint16 templateID, TTemplatePrinter *printer);

    bool SetParams(void *record) override;
    void GetField(TFieldToken &token) override;

private:
    TPSZavioNowy m_dane;
};

} // namespace vask::printouts
