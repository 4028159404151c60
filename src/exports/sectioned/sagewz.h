#pragma once

// The warehouse issue that belongs to a sales document ("DokumentMg_oddział"):
// the goods that left, valued at purchase prices, or the correction of such
// an issue. The owning sales section hands it the purchase-cost lines.

#include "exports/sectioned/sagesection.h"

#include "db/records/odakontrah.h"

#include <vector>

namespace vask::exports::sectioned {

// A purchase-cost line: the issue uses Ilosc, Cena, Wart; the correction the
// before and after values.
struct TPozZak
{
    QString Towar{};
    QString JM{};
    Currency Ilosc{}, Cena{}, Wart{};
    Currency IloscPrzed{}, IloscPo{}, CenaPrzed{}, CenaPo{}, WartPrzed{}, WartPo{};
    int LpSprz = 0; // the sales position the line belongs to
};

// TypDok 1 (invoice) or 12 (receipt): the issue; 10 (invoice correction) or
// 17 (receipt correction): the issue correction; anything else: nothing.
class TSageWZ : public TSageSection
{
public:
    explicit TSageWZ(const TSageSrodowisko &env);
    void Zapisz() override;

    const std::vector<TPozZak> *vtPoz = nullptr;
    qint32 KontrahID = 0;
    bool Korekta = false;
    QString NrDokSprz;
    QString NrDokPrev;
    QString FormaPl;
    int FormaPlTyp = 0;
    int TypDok = 0;
    QDateTime Data;
    // The owner's customer rows of the run (not owned).
    QHash<qint32, db::TRecKontrahent> *Kontrahenci = nullptr;

private:
    void Wydanie();
    void KorektaWydania();
    void Naglowek(bool korekta, const QString &numer, const QString &seria, Currency przychod, Currency rozchod);
    void Pozycja(int n, const QString &towar, const QString &jm, Currency ilosc, Currency cena, Currency wart,
                 const QString &rejestr, bool korekta);
    void DaneKh();

    struct Rodzaj
    {
        QString typ, seria, charakter, rejestr, dekret;
    };
    Rodzaj m_wz, m_kor;
    QString m_nrStacji, m_kodDzialu, m_nazwaDzialu;
};

} // namespace vask::exports::sectioned
