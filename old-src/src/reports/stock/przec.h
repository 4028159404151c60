#pragma once

// The markdown document printout 64 ("PRZEC.IMA" with "PRZEC.TOK"): one
// stored document read through its storage object, per position the old and
// the new price, the values at both and the increase or decrease, with their
// totals. The templates are built in; a station's own copies win.

#include "core/util/currency.h"
#include "core/util/oldobject.h"
#include "db/records/odamiary.h"
#include "db/records/odapoztow.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"

#include <functional>
#include <memory>

namespace vask {
class TTemplateFactory;
}

namespace vask::db {
class TStorageAccess;
class TVxlDBAccess;
} // namespace vask::db

namespace vask::goods {
class TePrzecena;
class TePozPrzeceny;
} // namespace vask::goods

namespace vask::reports {

inline constexpr quint16 WydrukPrzeceny = 64;

// Where the printout reads; unset parts take the program's own (the main
// database manager's pool, the agent's block, the place of issue, the clock
// and the user names of the record layer).
struct TPrzecEnv
{
    db::TStorageAccess *Pula = nullptr;
    ZrodlaPolWspolnych Pola;
    std::function<QString(qint32)> Uzytkownik; // by the user's id
};
TPrzecEnv &PrzecEnv();

// The four values of the current position, in grosze.
struct TWartosciPrzeceny
{
    qint64 Stara = 0, Nowa = 0, Wzrost = 0, Spadek = 0;
};

class TPrzecSource : public TPrintSource
{
public:
    TPrzecSource(quint16 templateID, TTemplatePrinter *printer);
    ~TPrzecSource() override;

    // The record is the document's 32-bit ID; false when it is not found.
    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    bool Nastepny(int blok);
    QString TekstPola(int nr);

    const TWartosciPrzeceny &Wartosci() const { return m_poz; }
    const TWartosciPrzeceny &Sumy() const { return m_sumy; }

private:
    db::TStorageAccess &pula();
    const goods::TePozPrzeceny *pozycja() const;
    void wczytaj();
    void zwolnij();

    qint32 m_id = 0;
    int m_lp = 1;
    int m_indeks = 0;
    // The pool outlives the document taken from it.
    std::unique_ptr<db::TStorageAccess> m_wlasnaPula;
    OldObjectPtr<goods::TePrzecena> m_dok;
    db::TVxlDBAccess *m_towary = nullptr;
    db::TVxlDBAccess *m_miary = nullptr;
    db::TRecPozTow m_towar{};
    db::TRecMiary m_miara{};
    std::unique_ptr<PolaWspolne> m_pola;
    TWartosciPrzeceny m_poz, m_sumy;
};

// Template 64 as a row of the template factory, its layout built in.
void DodajWzorzecPrzec(TTemplateFactory &factory);

} // namespace vask::reports
