#pragma once

// The dictionaries the file carries before any document: the sender, the
// customers of the period, the branch and its warehouse, the payment forms,
// the document types with their series, the sales registers and the VAT
// rates. Settings are read when a module is made; periods include both ends.

#include "exports/sectioned/sagesection.h"

namespace vask::exports::sectioned {

// "INFO{" with the program lines and the sender (Redu3\Nadawca), then "Kraj{".
class TSageInfo : public TSageSection
{
public:
    explicit TSageInfo(const TSageSrodowisko &env);
    void Zapisz() override;

    QString Kod, Nazwa, Miejscowosc, Ulica, Dom, Lokal, KodPoczt, Rejon, NIP, VIES, VATUE, Regon, Pesel, Telefon1,
        Telefon2, Fax, Email, NazwaBanku, NumerRachunku, NumerWewn;
};

// One "Kontrahent{" per customer of the period's documents, and one more per
// vehicle of its fleet documents (kinds 4 and 30): ids AutoID * 100000 + ID + 10.
class TSageKontrahent : public TSageSection
{
public:
    using TSageSection::TSageSection;
    void Zapisz() override;

    QDateTime DataOd, DataDo;
};

// "Dzial{" and "Magazyn{" of the branch (Redu3\Oddzial).
class TSageDzial : public TSageSection
{
public:
    explicit TSageDzial(const TSageSrodowisko &env);
    void Zapisz() override;

    QString Kod, Nazwa, Miejscowosc, Ulica, Dom, Lokal, KodPoczt, Telefon;

private:
    void Adres();
};

// One "RejestrIFormaPl{" per payment form, in id order.
class TSageFormyPl : public TSageSection
{
public:
    using TSageSection::TSageSection;
    void Zapisz() override;
};

// "TypDokumentuSp{" and "TypDokumentuMg{": the sixteen kinds' triples of
// type, series and character (blanks removed, equal triples once, case
// ignored), with the per-payment-form series of receipts and their issues.
class TSageTypDok : public TSageSection
{
public:
    explicit TSageTypDok(const TSageSrodowisko &env);
    void Zapisz() override;

    QDateTime DataOd, DataDo;

    struct TTypDok
    {
        QString TypDok, Seria, Charakter;
    };

private:
    void DodajTypDokSp(const QString &typ, const QString &seria, const QString &charakter);
    void DodajTypDokMg(const QString &typ, const QString &seria, const QString &charakter);
    TTypDok rodzaj(const char *typ, const char *seria, const char *charakter) const;
    QStringList nazwyForm(const QString &sql) const;

    TTabelaZbiorcza<TTypDok> vtTypDokSprz, vtTypDokMag;
    QHash<QString, QString> m_ustawienia;
};

// One "RejestrSp{" per distinct sales register code.
class TSageRejSp : public TSageSection
{
public:
    explicit TSageRejSp(const TSageSrodowisko &env);
    void Zapisz() override;

    QStringList slRej;
};

// One "StawkaVAT{" per (symbol, rate) of the period's lines and positions.
class TSageStawkiVAT : public TSageSection
{
public:
    using TSageSection::TSageSection;
    void Zapisz() override;

    QDateTime DataOd, DataDo;
};

// The rate block's id: symbol * 100 + the whole percent; 'procentSetne' in
// hundredths of a per cent.
qint64 IdStawki(int vatSymbol, int procentSetne);

} // namespace vask::exports::sectioned
