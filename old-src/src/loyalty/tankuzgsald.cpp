/*
 * Turns a card batch into printable lines and feeds them to the template engine one at a time.
 * SetParams has PrzygotujWydrukUzgSald fill the source's own copy of the record, GetField hands
 * the lines out through field 20, and the two block methods compare the same line counter with the
 * list to tell when it has run out. The counter moves forward only when field 20 is read, and
 * SetParams sets it back to the start.
 */
#include "loyalty/tankuzgsald.h"

#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

namespace vask::loyalty {

using forecourt::TPSTankUzgSalda;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QString data16(const QDateTime &d)
{
    return d.toString(S("yyyy.MM.dd HH:mm"));
}

const QString kWbudowane = S(":/vask/pt/");

} // namespace

bool PrzygotujWydrukUzgSald(const TPSTankUzgSalda &wejscie, TPSTankUzgSalda &wynik)
{
    wynik = wejscie;
    // Without positions the lines and headings copied above are final and print as they came.
    if (!wejscie.oqPozSalda)
        return true;
    QStringList linie;
    const forecourt::TTankQzxBatch batch = wejscie.oqSalda ? *wejscie.oqSalda : forecourt::TTankQzxBatch();
    wynik.OpisRaportu1 = S("Raport transakcji kart płatniczych");
    wynik.OpisRaportu2 = S("Stanowisko: ") + wejscie.TankStationName;
    wynik.DataOD = wynik.DataDO = batch.DATAWYKONANIA;

    if (!batch.MID.isEmpty())
        linie << S("MID: ") + batch.MID;
    linie << S("TID: ") + batch.TID;
    if (!batch.ACQUIERID.isEmpty())
        linie << S("Id Acq: ") + batch.ACQUIERID;
    if (!batch.BatchNumber.isEmpty())
        linie << S("Numer DSF-Seq: ") + batch.BatchNumber;
    // The batch's own time counts only when it is valid and later than this limit. A time of
    // exactly 2013-01-01 00:00, or any before it, gives way to DATAWYKONANIA.
    const QDateTime granica(QDate(2013, 1, 1), QTime(0, 0));
    const QDateTime data = batch.BatchTime.isValid() && batch.BatchTime > granica ? batch.BatchTime
                                                                                 : batch.DATAWYKONANIA;
    linie << S("Data: ") + data.toString(S("yyyy-MM-dd HH:mm")) << QString();

    // The query stays open after the print, as the window left it.
    wejscie.oqPozSalda->Zamknij();
    // Closed first and opened again with this batch's id, so rows of a batch read earlier are not
    // printed here.
    wejscie.oqPozSalda->Otworz(batch.TANKQZXBATCHID);
    int ile = 0;
    Currency razem;
    for (const forecourt::TTankQzxBatchPoz &p : wejscie.oqPozSalda->Wiersze()) {
        // A row with any other result code is left out of the lines, the count and the total
        // alike.
        if (p.RESULTCODE != S("00") && p.RESULTCODE != S("0"))
            continue;
        ++ile;
        // The total takes fewer rows than the count. Two AUTHORIZ rows of 10.00 and 5.00 with
        // another type of 3.00 give 3 positions and a total of 15.00.
        if (p.TRTYPE.contains(S("AUTHORIZ")))
            razem += p.AMOUNT;
        // Each position takes two lines of the printout; index 7 is written as 0007.
        linie << QString::number(p.TRINDEX).rightJustified(4, QLatin1Char('0')) + S(" ") + p.TRTYPE + S(" ") +
                     p.TRDATETIME.toString(S("ddMM")) + S(" ") + p.CARDNUMBERMASKED + S(" ") + p.CARDHOLDERAUTHMETHOD;
        linie << S(" ") + forecourt::Kwota2(p.AMOUNT, 0) + S(" ") + p.TRANSSTATUS + S(" ") + p.AuthCodeSource + S(" ") +
                     p.TRDATETIME.toString(S("HHmm")) + S(" ") + p.CARDNAME;
    }
    // When the rows sum to zero, as with no AUTHORIZ row at all, the batch's own amount is printed
    // if it has one.
    if (razem == Currency() && batch.AMOUNT != Currency())
        razem = batch.AMOUNT;
    linie << S(" ") << S("Ilość pozycji : ") + QString::number(ile).rightJustified(4, QLatin1Char('0'))
          << S("RAZEM PLN: ") + forecourt::Kwota2(razem, 0);
    wynik.Wydruk = linie;
    return true;
}

bool TPSTankUzgSaldaSource::SetParams(void *record)
{
    // Set back before the null check, so the next printout starts at its first line.
    m_linia = 0;
    if (!record)
        return false;
    return PrzygotujWydrukUzgSald(*static_cast<const TPSTankUzgSalda *>(record), m_dane);
}

void TPSTankUzgSaldaSource::Close()
{
    m_dane.Wydruk.clear();
}

void TPSTankUzgSaldaSource::GetField(TFieldToken &token)
{
    switch (token.Number()) {
    case 1: token.SetString(m_dane.OpisRaportu1); break;
    case 2: token.SetString(m_dane.OpisRaportu2); break;
    case 10: token.SetString(forecourt::DaneAjentaTerminala()); break;
    case 13:
        token.SetString(forecourt::MiastoWystawieniaTerminala() + S(" ") +
                        forecourt::ZegarWydrukowTerminala().now().toString(S("yyyy.MM.dd")));
        break;
    case 15: token.SetString(data16(m_dane.DataOD)); break;
    case 16: token.SetString(data16(m_dane.DataDO)); break;
    case 20:
        // Each read uses up a line: a block naming field 20 twice takes two lines per pass. The
        // check keeps at() inside the list when the lines end in mid-block.
        if (!wszystkieLinie())
            token.SetString(m_dane.Wydruk.at(m_linia++));
        break;
    default: break;
    }
}

bool TPSTankUzgSaldaSource::SkipBlock(const TBlockToken &token)
{
    // Blocks 100 and 200 share one counter, so lines printed in the first do not come again in the
    // second, and with an empty list both are skipped.
    return (IsBlock(token, 100) || IsBlock(token, 200)) && wszystkieLinie();
}

bool TPSTankUzgSaldaSource::NextBlockRecord(const TBlockToken &token)
{
    // True means no further record: these two blocks repeat while lines remain, any other block is
    // done after one pass.
    if (IsBlock(token, 100) || IsBlock(token, 200))
        return wszystkieLinie();
    return true;
}

quint16 UtworzWydrukUzgSald(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                            TTextFileLines *&image, TTemplateTokens *&tokens)
{
    source = new TPSTankUzgSaldaSource(id, context.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(S("TankRapUzgodnienieSald.IMA"), kWbudowane));
    tokens = new TTemplateTokens(source, PTFileOrBuiltIn(S("TankRapUzgodnienieSald.TOK"), kWbudowane));
    return 0;
}

void RejestrujWydrukUzgSald()
{
    RegisterPrintTemp(forecourt::kWydrukUzgSald, UtworzWydrukUzgSald);
}

} // namespace vask::loyalty
