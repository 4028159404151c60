#pragma once

// The customer block every document embeds ("DaneKh", "DaneOd") and the
// dictionary of warehouse registers.

#include "exports/sectioned/sagesection.h"

#include "db/records/odakontrah.h"

namespace vask::exports::sectioned {

// Writes SectionName + "{", then one of three forms, then "}":
//   ID > 0: the customer's row (Khkod: KodRW, else ID + 10; KhID:
//           AutoID * 100000 + ID + 10);
//   ID <= 0 and Incydentalny: empty Kh values with "KhTyp =1";
//   ID <= 0 otherwise: "Khkod =0" when KodRW is given, else "Khkod =", and
//           "KhTyp =".
// A missing customer row writes the first form with empty texts.
class TSageKontrahDet : public TSageSection
{
public:
    using TSageSection::TSageSection;
    void Zapisz() override;

    bool KH = false;
    qint32 ID = 0;
    QString KodRW;
    bool Incydentalny = false;
    qint32 AutoID = 0;
    // Customer rows already read in the run, by ID (not owned; none: read
    // every time).
    QHash<qint32, db::TRecKontrahent> *Pamiec = nullptr;
};

// One "RejestrMg{" per distinct register code of the warehouse document kinds
// (compared without case, first spelling kept), read when made.
class TSageRejMg : public TSageSection
{
public:
    explicit TSageRejMg(const TSageSrodowisko &env);
    void Zapisz() override;

    QStringList slRej;
};

// Appends 'kod' unless empty or already held (case ignored).
void DodajRejestr(QStringList &lista, const QString &kod);

} // namespace vask::exports::sectioned
