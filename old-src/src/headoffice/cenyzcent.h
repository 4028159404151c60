#pragma once

// The timed price and margin changes of the head office (PROMOCJECENY) that
// need action now: the list the office marks and the applying of the marked
// rows through the promotion-price module. No widgets here.
//
// ZAZN is written 1 or 0 and read as marked for "1" or "Tak" (the promotion
// module's own word); an end date that is empty, zero or before 1900 means
// no end.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QColor>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace vask::headoffice {

struct TZmianaZCentrali
{
    bool Zazn = false;
    qint32 ID = 0;
    QDateTime DATAOD;
    QDateTime DATADO;
    qint32 POZTOWID = 0;
    int TYPPOZTOW = 0;
    Currency CENA;
    int TYPCENA = 0;
    Currency CENAPO;
    QString OPIS;
    int STATUS = 0;
    qint32 CENTRALAID = 0;
    int PRZECENA = 0;
    QDateTime DATA;
    QString NAZWA;
    int PRIORYTET = 0;
};

QString TekstZazn(bool zazn);          // "Tak" / "Nie"
QString TekstTypuCeny(int typCena);    // "Zmiana ceny", "Zmiana narzutu", "-"
QString TekstTypuPozycji(int typ);     // "Pozycja tow.", "Grupa", "Dział", "-"
QString TekstStatusu(int status);
QString TekstPrzeceny(int przecena);
bool ZaznaczonyWBazie(const QVariant &zazn);
bool BezKonca(const QDateTime &datado);
// A colour written blue-green-red ($BBGGRR).
QColor KolorBGR(quint32 bgr);

// Whether a candidate needs action at 'teraz'.
bool DoDzialania(const TZmianaZCentrali &z, const QDateTime &teraz);

// The failure that ended an applying: the row and the error.
struct TBladZastosowania
{
    qint32 ID = 0;
    QString NAZWA;
    QString Blad;
};

class TCenyZCentrali
{
public:
    TCenyZCentrali(QSqlDatabase session, bool AutomatycznaZmianaCenPaliw, const Clock *clock = nullptr);

    // One candidate per target: the latest start among those whose priority
    // is not below the target's running change.
    std::vector<TZmianaZCentrali> Kandydaci() const;
    // Adds the candidates that need action and are not listed yet; the
    // list stays sorted by DATAOD.
    void Odswiez();
    const std::vector<TZmianaZCentrali> &Lista() const { return m_lista; }
    void Przelacz(int wiersz);
    void ZaznaczWszystko(bool zazn);
    // Writes every listed row's mark (1 or 0).
    void ZapiszZaznaczenia();
    // Applies the marked rows in list order; the first failure stops it and
    // is answered (the rows applied before stay applied, the failing one
    // stays marked). The list is then read anew.
    std::optional<TBladZastosowania> Aktualizuj();
    void Wyczysc() { m_lista.clear(); }

private:
    QDateTime teraz() const;

    QSqlDatabase m_db;
    bool m_autoPaliwa;
    const Clock *m_clock;
    std::vector<TZmianaZCentrali> m_lista;
};

} // namespace vask::headoffice
