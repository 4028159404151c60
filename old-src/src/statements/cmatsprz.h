#pragma once

// The hourly sales export to the head office: for every whole hour not yet
// sent, the sales-margin statement's sums per goods item go into the head
// office's MatRozch, keyed by the station's number and the head-office goods
// number. The mark DoCentrali\OstatniaMatSprz (local) says how far the
// export got; it moves only after the head office has committed the hour,
// so a run broken off between the two sends that hour again, and sending an
// hour again replaces its rows.

#include "db/session/dbmultisession.h"
#include "statements/matsprz.h"

#include <QDateTime>

#include <memory>

namespace vask::statements {

// What the export shows while it runs; the window itself belongs to the
// user interface.
class TPostepEksportu
{
public:
    virtual ~TPostepEksportu() = default;
    // Positions are days counted from 'od'; 'max' the days of the run.
    virtual void Pokaz(int max) = 0;
    virtual void Pozycja(int pozycja) = 0;
    virtual void Ukryj() = 0;
};

class TdmCMatSprz : public TDBMultiSession
{
public:
    // Connects at once (CheckSyncModeAndConnect).
    explicit TdmCMatSprz(MultiSessionEnvironment env = {});
    ~TdmCMatSprz() override;

    // From the mark (the first day of this month at 00:00 without one) to now.
    void ExpDefault();
    // The whole hours from the one holding DataOd whose end is not later
    // than DataDo minus 30 minutes. A failure of an hour rolls it back at the
    // head office, leaves the mark at the last hour sent and raises.
    void ExpData(const QDateTime &DataOd, const QDateTime &DataDo);

    bool ProgresVisible() const { return FProgresVisible; }
    void SetProgresVisible(bool v) { FProgresVisible = v; }
    int TimeDetail() const { return FTimeDetail; }
    void SetTimeDetail(int) { FTimeDetail = 1; } // one hour is the only slice in use
    void SetPostep(std::unique_ptr<TPostepEksportu> p) { fProgres = std::move(p); }

    qint32 StacjaID = 0;

    // The statement's options for the hour starting at 'start'.
    static TPSMatSprz OpcjeGodziny(const QDateTime &start);
    // The mark as stored; invalid when there is none.
    QDateTime OstatniaMatSprz();

protected:
    // The local database's time.
    virtual QDateTime Teraz();

private:
    void eksportujGodzine(const QDateTime &start);
    void zapiszSynch(qint32 status, const QString &info);
    void ukryjPostep();

    std::unique_ptr<TPostepEksportu> fProgres;
    int FTimeDetail = 1;
    bool FProgresVisible = false;
};

} // namespace vask::statements
