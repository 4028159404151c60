#pragma once

// What the cash document dialog does, without its widgets: how a document
// fills it, how it goes back into the header, the confirm with its clock and
// terminal steps, the contractor and the fleet card. The dialog shows S and
// writes the user's input back into S before each action.

#include "cash/ckpkw.h"

#include <QDate>
#include <QString>

namespace vask::cash {

// The kinds in the order of the dialog's choices.
inline constexpr int RodzajKaucja = 0, RodzajInkaso = 1, RodzajProwizja = 2, RodzajNaleznosc = 3, RodzajCashback = 4;

struct TStanDialoguKPKW
{
    QString Tytul = QStringLiteral("Dokument kasowy");
    QString TytulPanelu = QStringLiteral("Pozycje dokumentu");
    bool Edycja = false;
    bool KP = false;
    bool KartaWidoczna = false;
    bool KartaZaznaczona = false;
    bool ZaplaconoKarta = false;   // the label "Zapłacono kartą"
    bool CashBack = false;         // the fifth kind offered
    int Rodzaj = RodzajKaucja;
    bool ZBazy = true;             // contractor mode: from the database
    qint32 KontrahID = 0;
    QString Nazwa, KodPoczt, Miejscowosc, UlicaNr, NIP, REGON, Odbiorca;
    bool PrzyciskFloty = false;    // "Odczytaj kartę flotową" enabled
    bool WymaganaAutoryzacja = false; // the label of a fleet KW
    QString NrDok;
    QDate Data;
};

class TfKPKWLogika
{
public:
    TfKPKWLogika(TcKPKW &ctx, TeKPKW &doc, bool edycja);

    TStanDialoguKPKW S;
    TcKPKW &Ctx() { return m_ctx; }
    TeKPKW &Dok() { return m_doc; }

    // The kind letter of the choice.
    static QString LiteraRodzaju(int rodzaj);
    static int RodzajLitery(const QString &litera);

    void PrzepiszDoNaglowka();
    // Empties the contractor block, then fills it from KONTRAHENT.
    void WczytajKontrah(qint32 id);
    // The picker gave a contractor.
    void WybranoKontrah(qint32 id);
    // The clock check, then Zatwierdz; true: close with OK.
    bool Potwierdz();
    bool Zatwierdz();
    // "Odczytaj kartę flotową".
    void OdczytajKarteFloty();
    // The total shown.
    Currency Razem();

private:
    TcKPKW &m_ctx;
    TeKPKW &m_doc;
};

// The position dialog closes only on a name that is not blank and an amount
// above 0.
bool PozycjaKPKWPoprawna(const QString &nazwa, Currency kwota);
// The name's limit: 20 characters at a station of kind 0, else 120.
int DlugoscNazwyPozycjiKPKW(quint8 rodzajStacji);

// The rate kind a new currency row starts with: the window object's last one
// when its choice is enabled (the purchase rate for a KW only), else the
// first enabled of current, purchase, user's; 0 when none is.
qint32 PoczatkowyTypKursu(quint8 PrawaKursow, qint32 TypDok, qint32 OstatniTypKursu);
// The rate field of a chosen currency: its sale rate for a KW, else its
// purchase rate.
Currency KursWalutyDlaDok(qint32 TypDok, Currency KursPrzych, Currency KursRozch);

} // namespace vask::cash
