// The fleet client's part of the overdue-invoice check: the head office's
// settings of the check and a customer's overdue sum.
#include "devices/cards/centraladoksupport.h"
#include "devices/cards/flotaklient.h"

#include "core/settings/regaccess.h"

namespace vask::devices {

void TdmVxlFlotaKlientDM::CentralaFakturaNiezaplaconaInicjuj(qint32 &aDniZwloki, bool &aInfoSprzedaz,
                                                            bool &aFlotaWeryfikacja, bool &aDlaWybranych)
{
    const QString sekcja = QStringLiteral("VeloxFlota");
    try {
        ConnectToCentrala();
        CreateRegAccess(false, true);
        if (TRegAccess *g = RegCentrala.Glob.get()) {
            if (!g->KeyExists(sekcja))
                g->CreateKey(QString(), sekcja);
            auto liczba = [g, &sekcja](const QString &n, qint32 def) {
                if (!g->ValueExists(sekcja, n))
                    g->WriteInteger(sekcja, n, def);
                return g->ReadInteger(sekcja, n, def);
            };
            auto flaga = [g, &sekcja](const QString &n) {
                if (!g->ValueExists(sekcja, n))
                    g->WriteBool(sekcja, n, false);
                return g->ReadBool(sekcja, n, false);
            };
            aDniZwloki = liczba(QStringLiteral("FakturaNiezaplaconaDniZwloki"), 7);
            aInfoSprzedaz = flaga(QStringLiteral("FakturaNiezaplaconaInfoSprzedaz"));
            aFlotaWeryfikacja = flaga(QStringLiteral("FakturaNiezaplaconaFlotaWeryfikacja"));
            aDlaWybranych = flaga(QStringLiteral("FakturaNiezaplaconaDlaWybranych"));
        }
    } catch (const std::exception &e) {
        // What was read stands; the caller goes on without the rest.
        LogFlota(QStringLiteral("CentralaFakturaNiezaplaconaInicjuj"), QString::fromUtf8(e.what()));
    }
    DisconnectFromCentrala();
}

Currency TdmVxlFlotaKlientDM::CentralaFakturaNiezaplaconaWartosc(qint32 KontrahentID)
{
    Currency suma;
    try {
        ConnectToCentrala();
        if (OraSessionCentrala.isOpen()) {
            TdmCentralaDokSupport d(OraSessionCentrala, &zegar());
            suma = d.ZliczNiezaplaconeFaktury(KontrahentID);
        }
    } catch (const std::exception &e) {
        // The check never stops a sale: no sum is 0.
        LogFlota(QStringLiteral("CentralaFakturaNiezaplaconaWartosc"), QString::fromUtf8(e.what()));
        suma = Currency();
    }
    DisconnectFromCentrala();
    return suma;
}

} // namespace vask::devices
