#pragma once

// The one layout of a warehouse document ("DokumentMg_oddział"): the issue
// of a sales document and its correction, receipts and their corrections,
// internal issues and their corrections, stock decreases and increases,
// each with its own values in the same lines.

#include "exports/sectioned/sagesection.h"

#include "db/records/odakontrah.h"

#include <vector>

namespace vask::exports::sectioned {

// A value kept exactly to ten decimals: the warehouse lines priced per
// batch carry more than money's four ("0.123456"), and are written rounded
// half away from zero to the pattern's places.
class TDokladna
{
public:
    TDokladna() = default;
    TDokladna(Currency c) : m_v(__int128(c.raw()) * 1000000) {}
    // A decimal text as the database writes numeric ("-12.3456789"); more
    // than ten decimals are rounded. Raises std::invalid_argument otherwise.
    static TDokladna zTekstu(const QString &tekst);
    TDokladna operator-() const { return fromRaw(-m_v); }
    TDokladna &operator+=(TDokladna o);
    TDokladna operator+(TDokladna o) const { return TDokladna(*this) += o; }
    TDokladna operator-(TDokladna o) const { return TDokladna(*this) += -o; }
    bool operator==(const TDokladna &o) const = default;
    bool jestZero() const { return m_v == 0; }
    // Rounded half away from zero to 'miejsca' (0 to 10) places, "." always.
    QString tekst(int miejsca) const;
    // The same value as money, rounded half away from zero.
    Currency doCurrency() const;
    // This quantity x a price, to 4 decimals by RoundDec's rule (the sign
    // of the quantity kept).
    Currency razy(Currency cena) const;

private:
    static TDokladna fromRaw(__int128 v)
    {
        TDokladna d;
        d.m_v = v;
        return d;
    }
    __int128 m_v = 0; // ten-billionths
};

class TSageDokMg : public TSageSection
{
public:
    // Reads the station's code and the branch (Redu3\Dokumenty\KodStacji,
    // Redu3\Oddzial\Kod and Nazwa).
    explicit TSageDokMg(const TSageSrodowisko &env);

protected:
    struct TNaglMg
    {
        bool korekta = false;
        QString kodDokKoryg;  // corrections: the corrected document's number
        QString numer, typDk, nazwa, charakter, seria;
        QDateTime data;
        QString opis;         // "opis =" of the header and of the note
        QString dekret;
        TDokladna przychod, rozchod;
        int miejsca = 6;      // places of the header's amounts
        QString rejestr;      // blanks removed
        qint32 kontrahID = 0;
        bool incydentalny = false;
        QString kodRW;
        qint32 autoID = 0;
    };
    struct TPolowaMg
    {
        TDokladna ilosc, cena, przychod, rozchod, wartosc;
        int mPrzychod = 6, mRozchod = 6;
    };
    // A position; a document that is no correction uses 'po' only.
    struct TPozycjaMg
    {
        QString towar, jm;
        TPolowaMg przed, po;
    };
    void ZapiszMg(const TNaglMg &n, const std::vector<TPozycjaMg> &pozycje);

    // The customer rows of the owner's run (not owned; none: read each time).
    QHash<qint32, db::TRecKontrahent> *m_pamiecKontrahentow = nullptr;
    QString NrStacji, KodDzialu, NazwaDzialu;

private:
    void PozycjaMg(int n, const QString &towar, const QString &jm, const TPolowaMg &p, const QString &rejestr,
                   bool korekta);
};

} // namespace vask::exports::sectioned
