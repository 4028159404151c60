#pragma once

// The warehouse issue that belongs to a sales document ("DokumentMg_oddział"):
// the goods that left, valued at purchase prices, or the correction of such
// an issue. The owning sales section hands it the purchase-cost lines.

#include "exports/sectioned/sagedokmg.h"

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
class TSageWZ : public TSageDokMg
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
    struct Rodzaj
    {
        QString typ, seria, charakter, rejestr, dekret;
    };
    Rodzaj m_wz, m_kor;
};

} // namespace vask::exports::sectioned
