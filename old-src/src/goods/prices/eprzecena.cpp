/*
 * Keeps a markdown document in memory as a header with a list of lines and writes it out in one
 * go. Price changes come in one stock batch at a time and add, amend or drop the batch's line, so
 * a batch found in the list is not entered twice. Saving then stamps the header and hands it to
 * the storage layer as an insert or an update, depending on State.
 */
#include "goods/prices/eprzecena.h"

#include "core/util/uzytkownikdesc.h"
#include "db/records/dataczas.h"
#include "db/records/odapoztow.h"
#include "db/records/recordtables.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

#include <exception>

namespace vask::goods {

using namespace vask::db;

void TePrzecena::LoadPoz()
{
    const bool priv = AccessMode == StorageAccessMode::Private;
    LoadPozByRef(kTablePozPrzeceny, 1, &TRecPozPrzec::NaglID, [this, priv](qint32 id) -> TPozStorageObj * {
        auto *p = new TePozPrzeceny(Pool());
        if (priv)
            p->InitIDPrivate(id);
        else
            p->InitID(id);
        return p;
    });
}

TePozPrzeceny *TePrzecena::ZnajdzPozMag(qint32 PozMagID) const
{
    if (!PozList)
        return nullptr;
    for (int i = 0; i < PozList->Count(); ++i) {
        auto *p = static_cast<TePozPrzeceny *>(PozList->PozAt(i));
        if (p->Rec && p->Rec->PozMagID == PozMagID)
            return p;
    }
    return nullptr;
}

void TePrzecena::PrzecenPozMag(const TRecPozMag &PozMag, qint32 CenaNowa)
{
    // The comparison is with the price in the passed record, not with a line already held, so the
    // caller's record decides whether there is a change.
    if (PozMag.CenaSprzedazy == CenaNowa)
        return;
    if (TePozPrzeceny *p = ZnajdzPozMag(PozMag.ID)) {
        p->Rec->CenaNew = CenaNowa;
        // Say the line holds old 500, new 450, and the batch record now carries 450: a change to
        // 500 makes new equal to old, and the line goes.
        if (p->Rec->CenaNew == p->Rec->CenaOld)
            p->Delete();
        else
            p->Modified();
        return;
    }
    // Stock is tested only after the search, so a line already held can still be amended when its
    // batch has run out.
    if (PozMag.Ilosc <= Currency())
        return;
    auto *p = new TePozPrzeceny(Pool());
    p->InitNew();
    p->Rec->CenaOld = PozMag.CenaSprzedazy;
    p->Rec->CenaNew = CenaNowa;
    p->Rec->Ilosc = PozMag.Ilosc;
    p->Rec->PozMagID = PozMag.ID;
    p->Rec->JMSprzID = PozMag.JedSprzedId;
    p->Rec->PozTowID = PozMag.PozTowId;
    // The access object is borrowed from the pool and has to be given back whether or not the item
    // is found; a failed read costs only the name.
    if (TVxlDBAccess *towary = Pool().GetAccess(TableIds::PozTow.id)) {
        TRecPozTow tow{};
        tow.ID = PozMag.PozTowId;
        if (towary->GetEqual(&tow, 0) == DBStatus::Ok)
            p->Rec->PozTowNazwa = tow.Nazwa.text();
        Pool().ReleaseAccessObj(towary);
    }
    // A line the list refuses still belongs to this method and is freed here.
    if (AddPoz(p) != DBStatus::Ok)
        p->Free();
}

qint16 TePrzecena::ZapiszPrzecene(const Clock *clock)
{
    if (!HasPoz())
        return DBStatus::Ok;
    const QSqlDatabase session = SaveSession();
    // The transaction is opened before a number is drawn, so that number and document stand or
    // fall together.
    Transaction tx(session);
    if (!tx.isActive()) {
        SetLastError(tx.error().message);
        return DBStatus::WriteRefused;
    }
    // The clock is read once, so date and time cannot come from either side of midnight.
    const QDateTime now = (clock ? *clock : systemClock()).now();
    QString nr;
    try {
        auto gen = db::TDokNrGen::CreateSession(session, clock);
        if (!gen->GetNewDokNr(kDokTypPrzecena, 0, nr)) {
            SetLastError(QStringLiteral("Nie można nadać numeru dokumentu przeceny."));
            return DBStatus::WriteRefused;
        }
    } catch (const std::exception &e) {
        SetLastError(QString::fromUtf8(e.what()));
        return DBStatus::WriteRefused;
    }
    Rec->UzytkownikID = UzytkownikDesc().ID;
    Rec->Data = DateTimeToData(now);
    Rec->Czas = DateTimeToCzas(now);
    Rec->NrDok = nr.left(20);
    Rec->TypDok = 3;
    // A new document goes to Insert with no ID left in the object or its record.
    if (State == StorageState::New) {
        ID = 0;
        Rec->ID = 0;
    }
    const qint16 st = State == StorageState::New ? Insert() : Update();
    if (st != DBStatus::Ok)
        return st;
    if (!tx.commit()) {
        SetLastError(tx.error().message);
        return DBStatus::WriteRefused;
    }
    return DBStatus::Ok;
}

} // namespace vask::goods
