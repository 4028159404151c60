#pragma once

// What the price-correction forms decide, apart from their widgets: the list
// of receipts' state column and refusals, the correction editor's line edits
// and its confirm and close questions, and the line dialog's sums.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/records/odadokprzych.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

class TKorektaCenyPZ;

// " A " for a cancelled receipt, else "F"/"M"/"K" or a blank for bits 256, 4, 512.
QString StanKolumnyPZ(qint32 stan);

// The list's "&Korekta": refuses a receipt locked for corrections (bit 16) or
// one outside the modification window, else opens the correction.
void KorektaZListy(TKorektaCenyPZ &kontroler, qint32 id, qint32 stan, const QDateTime &data, TRegAccess *reg,
                   const Clock &clock);

// A receipt line as stored, the "before" of the editor's grid.
struct TPozycjaPrzedKorekta
{
    qint32 ID = 0;
    QString Nazwa;
    qint32 TypPozTow = 0;
    qint32 DecNum = 0;
    Currency IloscPoK, CenaJed, ZakupNetto;
};

// The stored lines of receipt 'pzID', by Lp.
QList<TPozycjaPrzedKorekta> PozycjePrzedKorekta(const QSqlDatabase &db, qint32 pzID);

// The editor grid's row: name, quantity, price and value before and after.
QStringList WierszKorektyCeny(const TPozycjaPrzedKorekta &przed, const db::TRecPozDokPrzych &po);

// The line dialog.
class TKorektaPZPozLogika
{
public:
    void SetData(const db::TRecPozDokPrzych &poz, bool paliwo);
    void GetData(db::TRecPozDokPrzych &poz) const;

    // Price in złoty: the value follows. The value: the price follows,
    // to the grosz, while there is a quantity.
    void SetCena(Currency cena);
    void SetWartosc(Currency wartosc);
    bool WartoscEdytowalna() const { return m_ilosc != Currency(); }

    Currency Cena() const { return m_cena; }
    Currency Ilosc() const { return m_ilosc; }
    Currency Wartosc() const { return m_wartosc; }
    int MiejscaCeny() const { return m_paliwo ? 3 : 2; }
    // "Zatwierdź" closes only after a change of the price or the value.
    bool MoznaZatwierdzic() const;

private:
    bool m_paliwo = false;
    qint32 m_towar = 0;
    Currency m_cena, m_ilosc, m_wartosc;
    Currency m_cenaWe, m_wartoscWe;
};

// The correction editor.
class TKorektaPZEdytorLogika
{
public:
    explicit TKorektaPZEdytorLogika(TKorektaCenyPZ &kontroler) : m_k(kontroler) {}

    // True after an accepted line dialog; a line corrected to 0 is refused.
    bool EdytujPozycje(int index);
    bool Zmiany() const { return m_zmiany; }
    // True when the editor closes with OK: only after changes and a Yes;
    // the header fields are handed to the controller then.
    bool Zatwierdz(const QDateTime &dataWyst, const QDateTime &dataWplywu, const QDateTime &dataPlatnosci,
                   const QString &nrDokZak, qint32 formaPlID);
    // Closing without OK: asks only when something was changed.
    bool MoznaZamknac() const;

private:
    TKorektaCenyPZ &m_k;
    bool m_zmiany = false;
};

} // namespace vask::purchases
