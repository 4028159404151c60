#include "db/records/odasemafory.h"

namespace vask::db {

using R = TRecSemafory;

const TableDesc<R> &TSemaforyDAccess::Desc()
{
    static const TableDesc<R> desc{
        "Semafory",
        {
            field("ID", &R::ID),
            field("SemaforNr", &R::SemaforNr),
            field("TableId", &R::TableId),
            field("RekordID", &R::RekordID),
            field("UserID", &R::UserID),
        },
        {
            key({0}, "ID", &R::ID),
            key({4}, "UserID", &R::UserID),
            key({5}, "TableID;RekordID", &R::TableId, &R::RekordID),
        }};
    return desc;
}

TSemaforyDAccess::TSemaforyDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
