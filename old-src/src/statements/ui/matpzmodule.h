#pragma once

class QSqlDatabase;

namespace vask {
class ActionOpeners;
class TControlObj;
} // namespace vask

namespace vask::statements {

// The purchase-versus-sale statement's module object with its dialog open.
TControlObj *UtworzModMatPZ(const QSqlDatabase &db);
// The opener of "acMatPZ".
void ZarejestrujMatPZ(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::statements
