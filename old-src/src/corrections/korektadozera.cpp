// The correction to zero and the cancellation of a whole sales document.

#include "corrections/korektarozch.h"

#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "tills/dmwalutaobca.h"

namespace vask::corrections {

namespace {

void ostrzezenie(const QString &text)
{
    prompt().message({}, Prompt::Warning, QStringLiteral("Komunikat"), text, Prompt::Ok);
}

// True only for an explicit Yes. Any other answer counts as a refusal, and the callers then stop
// before saving.
bool pytanie(const QString &text)
{
    return prompt().message({}, Prompt::Question, QStringLiteral("Pytanie"), text, Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

// The entry and leaving lines of an entry point, the latter in every case.
class WpisWejscia
{
public:
    WpisWejscia(const char *nazwa, qint32 DokID) : m_nazwa(QString::fromLatin1(nazwa)), m_dokID(DokID)
    {
        wpisz(QStringLiteral("->"));
    }
    ~WpisWejscia() { wpisz(QStringLiteral("<-")); }
    // A copy would write a second leaving line for a single entry.
    WpisWejscia(const WpisWejscia &) = delete;
    WpisWejscia &operator=(const WpisWejscia &) = delete;

private:
    void wpisz(const QString &strzalka) const
    {
        TdmKorektaRozchEngine::Log(QStringLiteral(" "));
        TdmKorektaRozchEngine::Log(QStringLiteral("%1 %2 dokID:%3").arg(strzalka, m_nazwa).arg(m_dokID));
        TdmKorektaRozchEngine::Log(QStringLiteral(" "));
    }
    QString m_nazwa;
    qint32 m_dokID;
};

// boolKorektaDoZera for the length of a scope, whatever happens in it.
class FlagaDoZera
{
public:
    // The end of the scope sets false, not the earlier value, so two of these must not nest on one
    // flag.
    explicit FlagaDoZera(bool &flaga) : m_flaga(flaga) { m_flaga = true; }
    ~FlagaDoZera() { m_flaga = false; }
    FlagaDoZera(const FlagaDoZera &) = delete;
    FlagaDoZera &operator=(const FlagaDoZera &) = delete;

private:
    bool &m_flaga;
};

} // namespace

// Has to run before ObliczRozniceWartosci, so that the difference is worked out with the
// quantities already at zero.
void TdmKorektaRozchEngine::ZerujIlosci()
{
    for (TPozKorekty &p : vtPozKorekty)
        p.IloscPo = Currency();
}

// Loads the currency rows under the document's own keys, then clears DokID and KasaID so that the
// loaded rows are no longer tied to that document.
void TdmKorektaRozchEngine::WczytajWaluteDokumentu()
{
    FWalutaRozch->Nowy();
    FWalutaRozch->SetDokID(m_nagl.ID);
    FWalutaRozch->SetKasaID(m_nagl.KasaID);
    FWalutaRozch->SetTypDokID(18);
    FWalutaRozch->WczytajWalutePrzych();
    // The rows stay; they are written again under the correction.
    FWalutaRozch->SetDokID(0);
    FWalutaRozch->SetKasaID(0);
}

// False means either that the document is already at zero or that the user gave up. Wczytaj comes
// first because the check takes no ID and looks at the loaded document.
bool TdmKorektaRozchEngine::KorygujDokDoZera(qint32 DokID)
{
    WpisWejscia wpis("KorygujDokDoZera", DokID);
    Wczytaj(DokID);
    if (CzySkorygowanyDoZera()) {
        ostrzezenie(QStringLiteral("Dokument został już skorygowany do zera. Kolejna korekta jest niemożliwa"));
        return false;
    }
    return WykonajKorekteDoZera();
}

// Works on the document that Wczytaj has loaded. The flag is on from before the question until the
// return, whichever way the method ends.
bool TdmKorektaRozchEngine::WykonajKorekteDoZera()
{
    FlagaDoZera flaga(boolKorektaDoZera);
    if (!pytanie(QStringLiteral("Czy na pewno chcesz skorygować wybrany dokument w całości do zera ?")))
        return false;
    ZerujIlosci();
    const int typ = m_nagl.TypDok;
    // Type 3 takes part only when WZGotowka agrees. Types outside this list skip the payment forms
    // and go straight to saving.
    if (typ == 1 || typ == 10 || typ == 38 || typ == 39 || (typ == 3 && WZGotowka())) {
        const Currency D = ObliczRozniceWartosci();
        RozdzielKwoteNaFormyPl(D);
        // An invoice from receipts returns in proportion, without a dialog.
        if (!FakturaZParagonow()) {
            WczytajWaluteDokumentu();
            // Giving up here returns before ZapiszKorekte, but the loaded positions keep their
            // zero quantities, so another attempt needs a fresh Wczytaj.
            if (!OknoFormPlatnosci(D, -1, 2))
                return false;
        }
    }
    ZapiszKorekte(false);
    return true;
}

bool TdmKorektaRozchEngine::AnulujDok(qint32 DokID)
{
    AnulowanieDok = true;
    WpisWejscia wpis("AnulujDoZera", DokID);
    Wczytaj(DokID);
    // The state is a set of bits: 1 is cancelled, 4 is corrected. A state of 5 has both and gets
    // the first message.
    if ((m_nagl.StanDokumentu & 1) != 0) {
        ostrzezenie(QStringLiteral("Nie można anulować dokumentu już anulowanego !"));
        return false;
    }
    if ((m_nagl.StanDokumentu & 4) != 0) {
        ostrzezenie(QStringLiteral("Nie można anulować dokumentu skorygowanego !"));
        return false;
    }
    if (CzySaPlatnosci(m_db, DokID)) {
        ostrzezenie(QStringLiteral("Nie można anulować dokumentu do którego wystawiono płatności !"));
        return false;
    }
    if (!pytanie(QStringLiteral("Czy anulować dokument ?")))
        return false;
    // A document with corrections was refused: its latest state is itself.
    PrevID = DokID;
    ZerujIlosci();
    DataKor = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
    // Unlike the correction to zero, the difference is spread over the payment forms for every
    // document type, and no payment window opens.
    RozdzielKwoteNaFormyPl(ObliczRozniceWartosci());
    if (!FakturaZParagonow())
        WczytajWaluteDokumentu();
    ZapiszKorekte(false);
    return true;
}

} // namespace vask::corrections
