#pragma once

// "Rozliczenie miesieczne": the monthly agent statement. Its period runs
// over the chosen month's daily reports, from the end of the report before
// the month's first one to the end of the month's last one; it is filled
// through template 86 to a preview file or printed, with the statement
// frame's two questions. No template is registered under 86 here: a fill
// answers 1 until one is.

#include "core/ui/prompt.h"
#include "db/records/dataczas.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <bitset>
#include <functional>
#include <optional>

namespace vask::statements {

inline constexpr quint16 WydrukMatAjent = 86;

// The options record of template 86.
struct TPSMatAjent
{
    db::TData DataOd;
    db::TData DataDo;
    db::TCzas CzasOd;
    db::TCzas CzasDo;
    std::bitset<256> TypyDok;   // {1, 3, 12}: invoices, WZ, receipts
    qint32 Stala32 = 1;
    qint16 Stala16 = 2;
    bool Flagi[6] = {true, true, true, true, true, true};
};

// A daily report header as the period search reads it.
struct TRaportD5MatAjent
{
    qint32 ID = 0;
    QDateTime DataOd, DataDo;
    qint32 NagOdczytyOdID = 0;
    qint32 NagOdczytyDoID = 0;
};

// The three look-ups of the period search.
class TdmMatAjent
{
public:
    explicit TdmMatAjent(QSqlDatabase db) : m_db(std::move(db)) {}
    // The first (earliest start) and the last (latest end) daily report
    // ending in [od, do_].
    std::optional<TRaportD5MatAjent> squOd(const QDateTime &od, const QDateTime &do_) const;
    std::optional<TRaportD5MatAjent> squDo(const QDateTime &od, const QDateTime &do_) const;
    // The daily report that closed with these readings.
    std::optional<TRaportD5MatAjent> squGetD5(qint32 nagOdczytyDoID) const;

private:
    QSqlDatabase m_db;
};

class TeMatAjent
{
public:
    explicit TeMatAjent(QSqlDatabase db);
    // A preview that never went to the printer is deleted.
    ~TeMatAjent();
    TeMatAjent(const TeMatAjent &) = delete;
    TeMatAjent &operator=(const TeMatAjent &) = delete;

    // Clears the flags and names a new preview file.
    void CreateMonthRaport();
    // Finds the period of the month; true when the month has no daily
    // report (the outputs then fill nothing).
    bool SetOkresCzasu(quint16 month, quint16 year);
    void OnDrukujNaEkran();
    void OnDrukuj();

    TPSMatAjent Opcje() const;

    quint16 Month = 0, Year = 0;
    QDateTime DataOd, DataDo;
    qint32 OdD5ID = 0, DoD5ID = 0;
    bool IsPlik = false;
    bool NaDrukarke = false;
    QString TmpFileName;

    // The preview window; tests record it.
    std::function<void(const QString &plik, const QString &tytul)> Podglad;
    // The window the boxes stand over.
    PromptParent Okno;

private:
    void GenerujNaEkran();
    void GenerujNaDrukarke();
    void PokazPodglad();
    void DrukujPodglad();
    void nowyPlik();
    void ostrzezenie(const QString &tekst);

    QSqlDatabase m_db;
    bool m_brakRaportow = true;
};

} // namespace vask::statements
