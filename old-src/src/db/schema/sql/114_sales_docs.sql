-- Sales documents with their positions, the lines of sale transactions, the
-- stock lots each line drew on and the positions of sales in progress at the
-- tills. The tables ending in cpn hold the
-- documents issued for the owner of the dispensers when the station sells as
-- its agent; they have the layout of their namesakes.

create sequence if not exists seq_nagldokrozch;
create table if not exists nagldokrozch (
  id integer primary key,
  typdok integer,
  nrdok varchar(40),
  data timestamp,
  kontrahid integer,
  kontrahnazwa varchar(240),
  platnikid integer,
  nip varchar(20),
  regon varchar(20),
  miejscowosc varchar(40),
  kodpoczt varchar(6),
  ulicanumer varchar(50),
  kontrahkodkraju varchar(2),
  kontrahtp integer default 0,
  kontrahjst integer default 0,
  platniknazwa varchar(240),
  platniknip varchar(20),
  platnikregon varchar(20),
  platnikmiejscowosc varchar(40),
  platnikkodpoczt varchar(12),
  platnikulicanumer varchar(60),
  platnikkodkraju varchar(2),
  platnikpoczta varchar(50),
  platniktp integer default 0,
  platnikjst integer default 0,
  ksef integer default 0,
  internalunitid varchar(5),
  odbiorcadok varchar(30),
  uzytkownikid integer,
  dotyczytypdok integer,
  dotyczydokid integer,
  resztadozaplaty integer,
  standokumentu integer,
  standokumentu2 integer default 0,
  stanobcy integer,
  idkierowca integer,
  idauto integer,
  nrkartakierowca varchar(20),
  nrkartaauto varchar(20),
  nrkartatransakcja varchar(20),
  kontoid integer,
  razemwartosc integer,
  razemvat integer,
  razemrabat integer,
  odsetkiprocent integer,
  odsetkiwartosc integer,
  datasprzedazy timestamp,
  dodid integer,
  licznikkm integer,
  typtransakcji varchar(5),
  nrtransakcji integer,
  numerrej varchar(18),
  mpk varchar(10),
  kodkoszt varchar(15),
  poczta varchar(25),
  previd integer,
  kasaid integer,
  walutarazemwartosc integer,
  walutaid integer,
  walutakurs numeric(10,4),
  walutadzien timestamp,
  walutaon integer default 0,
  splitpayment integer default 0,
  oddzialmagazynid integer,
  datamod timestamp
);
create or replace trigger trig_nagldokrozch_bins before insert on nagldokrozch
  for each row execute function vask_fill_key('seq_nagldokrozch');
create index if not exists idx_nagldokrozch_typdata on nagldokrozch (typdok, data);
create index if not exists idxnagldokrozchkiddata on nagldokrozch (kontrahid, data);
create index if not exists idxnagldokrozchkidtd on nagldokrozch (kontrahid, typdok);
create index if not exists idx_ndr_status on nagldokrozch (stanobcy, data);
create index if not exists idx_ndr_datamod on nagldokrozch (datamod);

create sequence if not exists seq_nagldokrozchcpn;
create table if not exists nagldokrozchcpn (like nagldokrozch including all);
create or replace trigger trig_nagldokrozchcpn_bins before insert on nagldokrozchcpn
  for each row execute function vask_fill_key('seq_nagldokrozchcpn');

-- Quantities of fuels are held in hundredths (ilosc).
create sequence if not exists seq_pozdokrozch;
create table if not exists pozdokrozch (
  id integer primary key,
  poztransakcid integer,
  nagldokrozchid integer,
  poztowid integer,
  poztownazwa varchar(1024),
  ilosc numeric(14,4),
  vatwartproc integer,
  vatsymbol integer,
  cenajed integer,
  rabatproc integer,
  rabatwartosc integer,
  jedsprzedid integer,
  dodid integer,
  lp integer,
  kwota integer,
  sww varchar(15),
  cenajednprzedrabatem integer,
  ean varchar(20),
  dotyczypozid integer,
  nagltrid integer,
  walutacenajed integer,
  premiowany integer default 0,
  uzytkownikid integer default 0,
  cenabazowa numeric(13,4) default 0,
  kompletid integer default 0,
  rabatreczny integer default 0,
  cenadystr numeric(10,4) default 0,
  kodcn varchar(20),
  odchylenie numeric(12,4) default 0,
  odchylenieproc integer default 0
);
create or replace trigger trig_pozdokrozch_bins before insert on pozdokrozch
  for each row execute function vask_fill_key('seq_pozdokrozch');
create index if not exists idx_pozdokrozch_nagl on pozdokrozch (nagldokrozchid);
create index if not exists idx_pozdokrozch_ptr on pozdokrozch (poztransakcid);

create sequence if not exists seq_pozdokrozchcpn;
create table if not exists pozdokrozchcpn (like pozdokrozch including all);
create or replace trigger trig_pozdokrozchcpn_bins before insert on pozdokrozchcpn
  for each row execute function vask_fill_key('seq_pozdokrozchcpn');

-- formapl is searched by its own key; the record layer never writes it.
create sequence if not exists seq_poztrsprz;
create table if not exists poztrsprz (
  id integer primary key,
  numer integer,
  poztowid integer,
  data timestamp,
  typdok integer,
  pozmagid integer,
  vatwartproc integer,
  vatsymbol integer,
  uzytkownikid integer,
  formapl integer,
  jedsprzedid integer,
  ilosc numeric(14,4),
  cenajedn integer,
  dokwtornyid integer,
  rabattyp integer,
  rabatwartosc integer,
  typtransakcji varchar(5),
  ean varchar(20),
  kasaid integer,
  halanr varchar(16)
);
create or replace trigger trig_poztrsprz_bins before insert on poztrsprz
  for each row execute function vask_fill_key('seq_poztrsprz');
create index if not exists idx_poztrsprz_data on poztrsprz (data);
create index if not exists idx_poztrsprz_typdatanr on poztrsprz (typdok, data, numer);

create sequence if not exists seq_poztrsprzcpn;
create table if not exists poztrsprzcpn (like poztrsprz including all);
create or replace trigger trig_poztrsprzcpn_bins before insert on poztrsprzcpn
  for each row execute function vask_fill_key('seq_poztrsprzcpn');

create sequence if not exists seq_poztrpozmag;
create table if not exists poztrpozmag (
  id integer primary key,
  pozmagid integer,
  poztrid integer,
  ilosc numeric(14,4)
);
create or replace trigger trig_poztrpozmag_bins before insert on poztrpozmag
  for each row execute function vask_fill_key('seq_poztrpozmag');
create index if not exists idx_poztrpozmag_pozmag on poztrpozmag (pozmagid);
create index if not exists idx_poztrpozmag_poztr on poztrpozmag (poztrid);

create sequence if not exists seq_poztrpozmagcpn;
create table if not exists poztrpozmagcpn (like poztrpozmag including all);
create or replace trigger trig_poztrpozmagcpn_bins before insert on poztrpozmagcpn
  for each row execute function vask_fill_key('seq_poztrpozmagcpn');

-- Positions of the sales in progress at the tills, written by the sale
-- screens: the workstation's terminal (stationid) and its receipt (paragid),
-- the goods, the fuelling a fuel position comes from (tankid), prices before
-- and after discount with the discount (rabattyp 1 a percentage, 0 an amount
-- per unit), the base price and its deviation, and the set position a
-- component belongs to.
create sequence if not exists seq_sprz_pozycje;
create table if not exists sprz_pozycje (
  id integer primary key,
  stationid integer,
  paragid integer,
  poztowid integer,
  nazwa varchar(1024),
  ean varchar(20),
  typpoztow integer,
  typdok integer,
  tankid integer,
  magazynid integer,
  ilosc numeric(14,4),
  cena numeric(14,4),
  cenabezrabatu numeric(14,4),
  cenakartoteka numeric(14,4) default 0,
  cenadystrybutor numeric(14,4) default 0,
  cenakartotekaeuro numeric(14,4) default 0,
  cenabazowa numeric(13,4) default 0,
  cenadystr integer default 0,
  rabattyp integer,
  rabatwartosc numeric(14,4),
  rabatreczny integer,
  odchylenie numeric(12,4) default 0,
  odchylenieproc integer default 0,
  otwartacena integer,
  decnum integer default 0,
  premiowany integer default 0,
  polecajacy integer default 0,
  kompletid integer default 0,
  wkomplecienapozsprz integer,
  halanr bigint,
  blokedycji integer default 0,
  cecha1 integer default 0,
  cecha2 integer default 0,
  nawage integer default 0,
  dokuchni integer default 0,
  centralaid integer default 0,
  opcje integer default 0,
  jedid integer default 0,
  jednazwa varchar(30),
  jednazwaskr varchar(10),
  prize varchar(100),
  pozopcje numeric(14),
  award varchar(100),
  awardprizeproductglobalid integer
);
create or replace trigger trig_sprz_pozycje_bins before insert on sprz_pozycje
  for each row execute function vask_fill_key('seq_sprz_pozycje');
