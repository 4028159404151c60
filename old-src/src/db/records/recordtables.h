#pragma once

#include "db/records/oracledaccess.h"

namespace vask::db {

class TAktorDAccess;
class TAutoDAccess;
class TBODzialDAccess;
class TBOEventsDAccess;
class TBOKierowcyDAccess;
class TBOMarkaDAccess;
class TBOPalAutoDAccess;
class TBankDAccess;
class TDispDescDAccess;
class TDystrD5DAccess;
class TDzialPozTowDAccess;
class TFormPlatDAccess;
class TFplD5DAccess;
class TGrPozTowDAccess;
class TKasaDAccess;
class TKasaDokD5DAccess;
class TKodKreskDAccess;
class TKontrahPozTowDAccess;
class TKontrahentDAccess;
class TLogDAccess;
class TMagazynyDAccess;
class TMiaryDAccess;
class TMiaryZalDAccess;
class TNaglA1DAccess;
class TNaglDokKasaDAccess;
class TNaglDokPrzychDAccess;
class TNaglDokRozchDAccess;
class TNaglDokZakDAccess;
class TNaglMMDAccess;
class TNaglPrzecDAccess;
class TNaglRapD5DAccess;
class TNaglStanMagDAccess;
class TNaglZamowieniaDAccess;
class TNrDokGnrDAccess;
class TOdczytyDAccess;
class TOdczytyLicznikiDAccess;
class TOdczytyZbiornikiDAccess;
class TPlatnosciDAccess;
class TPolZbDispDAccess;
class TPozDokD5DAccess;
class TPozDokKasaDAccess;
class TPozDokPrzychDAccess;
class TPozDokRozchDAccess;
class TPozMMDAccess;
class TPozMagDAccess;
class TPozPalD5DAccess;
class TPozPrzecDAccess;
class TPozStanMagDAccess;
class TPozTowDAccess;
class TPozTrPozMagDAccess;
class TPozTrSprzDAccess;
class TPozZamDAccess;
class TPozlDokZakDAccess;
class TPrzelWalDAccess;
class TPrzesDystrDAccess;
class TRabatyDAccess;
class TSemaforyDAccess;
class TSpPalD5DAccess;
class TTMPTotalDAccess;
class TTabLitrDAccess;
class TTankowaniaDAccess;
class TUwagiDAccess;
class TUzytkownikDAccess;
class TVATDAccess;
class TWZD5DAccess;
class TZbiornikiDAccess;
class TForecourtDAccess;

// A record-access table id together with the type of the accessor the
// database manager hands out for it, so that a typed request needs no cast:
// DBManager->GetAccess(TableIds::VAT) is a TVATDAccess *. It converts to the
// plain id where one is asked for.
template <class A>
struct TableId
{
    using Access = A;
    quint16 id;
    constexpr operator quint16() const { return id; }
};

// The table ids, named after their tables. Ids 0, 19, 20, 30, 33, 35, 40 and
// every id above 85 are unknown.
namespace TableIds {
inline constexpr TableId<TKontrahentDAccess> Kontrahent{1};
inline constexpr TableId<TPozTowDAccess> PozTow{2};
inline constexpr TableId<TGrPozTowDAccess> GrupyPozTow{3};
inline constexpr TableId<TDzialPozTowDAccess> DzialyPozTow{4};
inline constexpr TableId<TMiaryDAccess> Miary{5};
inline constexpr TableId<TMiaryZalDAccess> MiaryZal{6};
inline constexpr TableId<TPozMagDAccess> PozMag{7};
inline constexpr TableId<TUzytkownikDAccess> Uzytkownik{8};
inline constexpr TableId<TPozDokRozchDAccess> PozDokRozch{9};
inline constexpr TableId<TPozMMDAccess> PozMM{10};
inline constexpr TableId<TNaglMMDAccess> NaglMM{11};
inline constexpr TableId<TMagazynyDAccess> Magazyny{12};
inline constexpr TableId<TPozDokPrzychDAccess> PozDokPrzych{13};
inline constexpr TableId<TPozlDokZakDAccess> PozDokZak{14};
inline constexpr TableId<TNaglDokPrzychDAccess> NaglDokPrzych{15};
inline constexpr TableId<TNaglDokZakDAccess> NaglDokZak{16};
inline constexpr TableId<TPlatnosciDAccess> Platnosci{17};
inline constexpr TableId<TNaglDokRozchDAccess> NaglDokRozch{18};
inline constexpr TableId<TVxlDBAccess> Reserved21{21}; // gives no accessor
inline constexpr TableId<TVxlDBAccess> Reserved22{22}; // gives no accessor
inline constexpr TableId<TDispDescDAccess> DispDesc{23};
inline constexpr TableId<TForecourtDAccess> Kolekcja24{24}; // in-memory, NowaKolekcjaTabeli24
inline constexpr TableId<TForecourtDAccess> Kolekcja25{25}; // in-memory, NowaKolekcjaTabeli25
inline constexpr TableId<TKontrahPozTowDAccess> KontrahPozTow{26};
inline constexpr TableId<TNaglZamowieniaDAccess> NaglZam{27};
inline constexpr TableId<TPozZamDAccess> PozZam{28};
inline constexpr TableId<TZbiornikiDAccess> Zbiornik{29};
inline constexpr TableId<TTankowaniaDAccess> Tankowania{31};
inline constexpr TableId<TVATDAccess> VAT{32};
inline constexpr TableId<TPolZbDispDAccess> PolZbDisp{34};
inline constexpr TableId<TPozTrSprzDAccess> PozTrSprz{36};
inline constexpr TableId<TPozTrPozMagDAccess> PozTrPozMag{37};
inline constexpr TableId<TSemaforyDAccess> Semafory{38};
inline constexpr TableId<TBankDAccess> Bank{39};
inline constexpr TableId<TAktorDAccess> Aktor{41};
inline constexpr TableId<TLogDAccess> Log{42};
inline constexpr TableId<TNrDokGnrDAccess> DokNrGnr{43};
inline constexpr TableId<TNaglDokRozchDAccess> NaglDokRozchCPN{44};
inline constexpr TableId<TPozDokRozchDAccess> PozDokRozchCPN{45};
inline constexpr TableId<TPozTrSprzDAccess> PozTrSprzCPN{46};
inline constexpr TableId<TPozTrPozMagDAccess> PozTrPozMagCPN{47};
inline constexpr TableId<TOdczytyZbiornikiDAccess> OdczytyZbiorniki{48};
inline constexpr TableId<TOdczytyDAccess> NaglOdczyty{49};
inline constexpr TableId<TOdczytyLicznikiDAccess> OdczytyLiczniki{50};
inline constexpr TableId<TKasaDAccess> Kasa{51};
inline constexpr TableId<TTabLitrDAccess> TabLitr{52};
inline constexpr TableId<TNaglRapD5DAccess> NaglRapD5{53};
inline constexpr TableId<TPozPalD5DAccess> PozPalD5{54};
inline constexpr TableId<TDystrD5DAccess> DystrD5{55};
inline constexpr TableId<TKasaDokD5DAccess> KasaDokD5{56};
inline constexpr TableId<TWZD5DAccess> WZD5{57};
inline constexpr TableId<TPozDokD5DAccess> PozDokRapD5{58};
inline constexpr TableId<TNaglDokKasaDAccess> NaglDokKasa{59};
inline constexpr TableId<TPozDokKasaDAccess> PozDokKasa{60};
inline constexpr TableId<TNaglDokKasaDAccess> NaglDokKasaCPN{61};
inline constexpr TableId<TPozDokKasaDAccess> PozDokKasaCPN{62};
inline constexpr TableId<TPrzesDystrDAccess> PrzesDystr{63};
inline constexpr TableId<TFormPlatDAccess> FormPlat{64};
inline constexpr TableId<TNaglStanMagDAccess> NagStanMag{65};
inline constexpr TableId<TPozStanMagDAccess> PozStanMag{66};
inline constexpr TableId<TSpPalD5DAccess> SpPalD5{67};
inline constexpr TableId<TUwagiDAccess> DodNagRozch{68};
inline constexpr TableId<TGrPozTowDAccess> GrupyPozTowWW{69};
inline constexpr TableId<TNaglA1DAccess> NaglA1{70};
inline constexpr TableId<TFplD5DAccess> FplD5{71};
inline constexpr TableId<TTMPTotalDAccess> TMPTotal{72};
inline constexpr TableId<TUwagiDAccess> DodKontrah{73};
inline constexpr TableId<TUwagiDAccess> DodNaglDokPrzych{74};
inline constexpr TableId<TRabatyDAccess> Rabaty{75};
inline constexpr TableId<TNaglPrzecDAccess> NaglPrzec{76};
inline constexpr TableId<TPozPrzecDAccess> PozPrzec{77};
inline constexpr TableId<TPrzelWalDAccess> PrzelWal{78};
inline constexpr TableId<TKodKreskDAccess> KodKreskowy{79};
inline constexpr TableId<TBOKierowcyDAccess> BOKierowca{80};
inline constexpr TableId<TAutoDAccess> Auto{81};
inline constexpr TableId<TBODzialDAccess> BODzial{82};
inline constexpr TableId<TBOMarkaDAccess> BOMarka{83};
inline constexpr TableId<TBOPalAutoDAccess> BOPaliwoAuto{84};
inline constexpr TableId<TBOEventsDAccess> BOEvents{85};
} // namespace TableIds

// One table of the record-access layer: its table id, the table's name as it
// is passed to the table component, and the maker of its table-record type's
// accessor (NewOracleAccess<T...DAccess>). Tables sharing a record layout
// share the maker.
struct RecordTableDef
{
    int id;
    const char *tableName;
    TVxlDBAccess *(*create)(TOraTable *table);
};

// The definition of a database table id, or nullptr. Ids 21, 22, 24 and 25
// are not database tables and have no entry here (the database manager
// knows them); 0, 19, 20, 30, 33, 35, 40 and every id above 85 are unknown.
const RecordTableDef *FindRecordTable(int id);

} // namespace vask::db
