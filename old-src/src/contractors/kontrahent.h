#pragma once

// The contractor of a sales document being written: the document dialog
// opens, creates, corrects, validates and saves one contractor through it,
// together with his cards (barcodes). Changes are held until Zapisz applies
// them, the row and its cards in one transaction (the caller's when one
// runs); the row is locked only then (FOR UPDATE NOWAIT), so a row another
// session holds makes Zapisz fail with the database's error.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vask::discounts {
class TdmRabatStZm;
}

namespace vask::contractors {

class TKontrahSupport;

class EKontrahent : public std::runtime_error
{
public:
    explicit EKontrahent(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

class TKontrahent;

// A column of the open contractor row, by name (without regard to case).
class TKontrahField
{
public:
    TKontrahField(TKontrahent &owner, QString name) : m_owner(owner), m_name(std::move(name)) {}
    QVariant Value() const;
    QString AsString() const { return Value().toString(); }
    qint64 AsInteger() const { return Value().toLongLong(); }
    QDateTime AsDateTime() const { return Value().toDateTime(); }
    bool IsNull() const { return Value().isNull(); }
    // Puts the row into edit when it is not.
    void SetValue(const QVariant &value);

private:
    TKontrahent &m_owner;
    QString m_name;
};

class TKontrahent
{
public:
    // On the main session with the shared TKontrahSupport.
    TKontrahent();
    // On 'session', with look-ups of its own on it.
    explicit TKontrahent(const QSqlDatabase &session);
    virtual ~TKontrahent();
    TKontrahent(const TKontrahent &) = delete;
    TKontrahent &operator=(const TKontrahent &) = delete;

    // The station kind (Siec\Rodzaj: 0 the fuel company's own, 1 patronage,
    // 2 private, ...), set by the program's start.
    static void SetRodzajStacji(quint8 rodzaj);
    static quint8 RodzajStacji();

    void Otworz(qint32 aID, bool TylkoAktywny);
    // A new row with the defaults of a new contractor and an empty card list.
    void Nowy();
    void Edycja();
    TKontrahField FieldByName(const QString &name) { return TKontrahField(*this, name); }
    // False with the reason in Komunikat, or with it empty when the user said No.
    bool CzyDanePoprawne(QString &Komunikat, bool SprawdzLogo);
    void Zatwierdz(bool Zapisac);
    void Zapisz();
    void Porzuc();
    bool NowoUtworzony() const;

    // Raises EKontrahent when the code is taken anywhere; a code already in
    // the list adds nothing.
    void DodajKodKresk(const QString &aKod);
    void UstawKodKresk(const QString &aKod);
    void UsunAktKodKresk();
    // The cards as the list holds them now; the current one, empty for none.
    QStringList KodyKresk() const;
    QString AktKodKresk() const;

    void UstawKierowcaID(qint32 v) { KierowcaID = v; }
    qint32 GetKierowcaID() const { return KierowcaID; }
    void UstawAutoID(qint32 v) { AutoID = v; }
    qint32 GetAutoID() const { return AutoID; }

    void DajRabatDlaPozTow(qint32 aPozTowID, bool &RabatProc, Currency &Wartosc);
    bool DajStalaCenaDlaPozTow(qint32 aPozTowID, Currency &Cena, Currency &CenaBazowa, Currency &Odchylenie,
                               bool &OdchylenieProc);
    // Restores a deleted contractor; true when a row was changed.
    bool PrzywrocNieAktywnego(qint32 aID);

    // Every question of the module: Yes and No with the question icon.
    virtual bool ZapytajTakNie(const QString &Tekst, const QString &Tytul);

    qint32 ID() const;
    QString Nazwa() const;
    QString NIP() const;
    bool Terminowy() const;
    bool TylkoTerminowy() const;
    bool Kredytowy() const;
    qint32 TypdokWyjsciowy() const;
    qint32 OpcjeKontrah() const;
    bool Opcje_kopKierowcyPojazdyWybieraniTylkoZListy() const;
    bool Opcje_KontrahFlotaVelox() const;
    bool Opcje_KontrahFlotaGotowka() const;
    bool Opcje_KontrahWyslijDokNaEmail() const;
    bool Opcje_CenaBazowaZaokPodwojnie() const;
    bool Opcje_KontrahWeryfikacjaGUS() const;
    qint32 WybranyKierowcaID() const { return KierowcaID; }
    qint32 PlatnikID() const;
    bool UTA() const;
    bool DKV() const;
    qint32 Firma() const;
    QString KodKraju() const;
    bool Zweryfikowano() const;
    bool VATAktywny() const { return FVATAktywny; }
    void SetVATAktywny(bool v) { FVATAktywny = v; }
    TKontrahent *Platnik() const { return m_platnik.get(); }

private:
    friend class TKontrahField;
    enum class Stan { Zamkniety, Przegladanie, Edycja, Wstawianie };
    struct Karta
    {
        qint64 id = 0; // 0 until applied
        QString kod;
        QVariant dodId;
    };

    QSqlDatabase sesja() const;
    TKontrahSupport &supp() const;
    void otworz(qint32 aID, bool TylkoAktywny, bool zPlatnikiem);
    void kolumny();
    QVariant pole(const QString &name) const;
    void ustawPole(const QString &name, const QVariant &value);
    const QVariantMap &wiersz() const;
    bool nipKodUnikalny();
    bool logoUnikalne();

    std::optional<QSqlDatabase> m_session;
    std::unique_ptr<TKontrahSupport> m_ownSupp;
    QStringList m_kolumny;
    Stan m_stan = Stan::Zamkniety;
    QVariantMap m_wiersz;   // the row as posted
    QVariantMap m_bufor;    // the row in edit or insert
    QVariantMap m_zapisany; // the row as stored; empty for a new one
    bool m_nowyWCache = false;
    bool m_kartyOtwarte = false;
    std::vector<Karta> m_karty;
    std::vector<qint64> m_kartyUsuniete;
    int m_aktKarta = -1;
    qint32 KierowcaID = 0;
    qint32 AutoID = 0;
    bool FVATAktywny = false;
    std::unique_ptr<discounts::TdmRabatStZm> Rabat;
    std::unique_ptr<TKontrahent> m_platnik;
};

} // namespace vask::contractors
