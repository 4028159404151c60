-- Transactions of the self-service terminal and of the payment terminals,
-- payment-terminal batches, excise stock, vouchers, loyalty awards, car-wash
-- counters, I/O modules, bank statements, messages, features of sales
-- documents, fuel density and contractors' fuel documents, operation control,
-- card holders, dictionary links and purchase invoices.

-- Transactions of the self-service terminal, written by the terminal program;
-- amounts in currency units. Print flags (flgwydruki): 4 receipt completed,
-- 512 receipt cancelled, 2048 invoice issued, 262144 receipt begun, 524288
-- fuelling time exceeded.
create table if not exists tank_tr (
  trid integer,
  stanowiskoid integer,
  data_start timestamp,
  typtransakcji integer,
  stan integer,
  aktywna integer,
  formplat integer,
  formplat2 integer default 0,
  karta_jobid integer,
  flgwydruki integer,
  kwota_wplacona numeric(10,2),
  kwota_wplaconapln numeric(10,2) default 0,
  kwota_wplaconaeur numeric(10,2),
  kwota_wplaconabon numeric(10,2) default 0,
  kwotawydanychbonow numeric(10,2),
  kwotauzytychbonow numeric(10,2) default 0,
  kwota_programowaniadystr numeric(10,2) default 0,
  walutacenazak numeric(10,4) default 0,
  tank_tankid integer,
  tank_nrdystr integer,
  tank_poztowid integer,
  tank_nazwapaliwa varchar(120),
  tank_ilosc numeric(10,4),
  tank_cena numeric(10,2),
  tank_cena_po_rabacie numeric(10,2) default 0,
  dok_nrtrans integer,
  dok_nrparagon varchar(40),
  dok_kpid integer,
  dok_nagldokrozchid integer default 0,
  wydrukparag varchar(1024),
  uzytkownikid integer default 0,
  klientbo_nrzlecenia varchar(32),
  kontrahentid integer default 0,
  autoid integer default 0,
  nrkartylojal varchar(20),
  constraint pk_tank_tr primary key (trid)
);
create sequence if not exists seq_tank_tr;
create or replace trigger trig_tank_tr_bins before insert on tank_tr
  for each row execute function vask_fill_key_guarded('seq_tank_tr', 'trid');
create index if not exists idx_ttr_karta_jobid on tank_tr (karta_jobid);
create index if not exists idx_ttr_stid on tank_tr (stanowiskoid);
create index if not exists idx_ttr_tank_nrdystr on tank_tr (tank_nrdystr);
create index if not exists idx_ttr_formplat on tank_tr (formplat);

-- State changes of a terminal transaction: 94 a receipt started (up to three
-- times), 96 the receipt cancelled, 70 the sale confirmed.
create table if not exists tank_trlog (
  tanktrid integer,
  stan integer,
  data_modstan timestamp
);
create index if not exists idx_tank_trlog_tanktrid on tank_trlog (tanktrid);
create index if not exists idxtank_trlogdata_modstan on tank_trlog (data_modstan);

-- Payment-terminal transactions and the archived states of the terminal's
-- jobs, written by the terminal programs; the columns the station uses.
create table if not exists tank_eftpostr (
  numerkarty varchar(64),
  stanowiskoid integer,
  kwotapreautoryzacji numeric(10,4) default 0,
  qzx_transresultcode_preauth char(8),
  qzx_transresultcode_completion char(8),
  qzx_transresultcode_reversal char(8),
  qzx_authmsgno char(8),
  qzx_servermessage varchar(128),
  qzx_encryptedpannumber varchar(64),
  qzx_emvcardtranscount_act char(8),
  qzx_emvtrancryptogram_tc varchar(32),
  qzx_emv_appidentifier_aid varchar(64),
  qzx_authcodesource char(8),
  qzx_historiadanych varchar(2048),
  qzx_tickettrnumber varchar(32),
  qzx_seqnumberofprompt varchar(32),
  qzx_stanautoryzacji char(8),
  qzx_pinok char(8),
  flota_poztowid integer,
  flota_cena numeric(10,4),
  flota_licznikkm varchar(64),
  flota_nrrejestracyjny varchar(64),
  flota_tickettrnumber varchar(255),
  litrytransakcji numeric(10,4) default 0
);
create index if not exists idx_tank_efst_nrkarty on tank_eftpostr (numerkarty);
create index if not exists idx_tank_efst_stid on tank_eftpostr (stanowiskoid);

create table if not exists tank_eftpostrarchstan (
  jobtrid integer,
  jobtyp integer,
  qzx_transresultcode_preauth char(8),
  qzx_transresultcode_completion char(8),
  qzx_transresultcode_reversal char(8)
);
create index if not exists idx_tank_eftarch_jobtrid on tank_eftpostrarchstan (jobtrid);
create index if not exists idx_tank_eftarch_jobtyp on tank_eftpostrarchstan (jobtyp);

create table if not exists tank_qzxbatch (
  tankqzxbatchid integer not null,
  stanowiskoid integer not null,
  resultcode char(8),
  datawykonania timestamp,
  batchtime timestamp,
  amount numeric(12,4),
  tid varchar(32),
  mid varchar(32),
  batchstatus numeric,
  batchnumber varchar(32),
  batchtranscount numeric,
  acquierid varchar(32),
  cachierid varchar(32),
  frame bytea,
  constraint pk_tankqzxbatchid primary key (tankqzxbatchid)
);
create sequence if not exists seq_tank_qzxbatch;
create or replace trigger trig_tank_qzxbatch_bins before insert on tank_qzxbatch
  for each row execute function vask_fill_key_guarded('seq_tank_qzxbatch', 'tankqzxbatchid');

create table if not exists tank_qzxbatchpoz (
  tankqzxbatchpozid integer not null,
  tankqzxbatchid integer,
  trindex numeric,
  resultcode char(8),
  trnumber_ticketnumber varchar(32),
  trtype char(8),
  trdatetime timestamp,
  cardnumbermasked varchar(64),
  cardholderauthmethod char(8),
  authcodesource char(8),
  amount numeric(10,4),
  cashamountincashback numeric(10,4),
  transstatus char(8),
  cardname varchar(64),
  frame bytea,
  constraint pk_tankqzxbatchpozid primary key (tankqzxbatchpozid)
);
create sequence if not exists seq_tank_qzxbatchpoz;
create or replace trigger trig_tank_qzxbatchpoz_bins before insert on tank_qzxbatchpoz
  for each row execute function vask_fill_key_guarded('seq_tank_qzxbatchpoz', 'tankqzxbatchpozid');

create table if not exists akcyzastan (
  id integer not null,
  data timestamp,
  poztowid integer not null,
  stan numeric(14,4) not null,
  opis varchar(200),
  constraint pk_akcyzastan primary key (id)
);
create index if not exists idx_akcyzastan_data on akcyzastan (poztowid, data);
create sequence if not exists seq_akcyzastan;
create or replace trigger trig_akcyzastan_bins before insert on akcyzastan
  for each row execute function vask_fill_key_guarded('seq_akcyzastan');

-- Vouchers.
create table if not exists vxlbony (
  bonyid integer,
  datawydania timestamp not null,
  datawaznydo timestamp not null,
  datauzycia timestamp,
  kodbonu varchar(128) not null,
  kwota numeric(10,2) not null,
  wydanyprzeztagid integer not null,
  wydanyprzezstanowiskoid integer not null,
  wydanyprzezuserid integer not null,
  uzytywtagid integer not null,
  uzytywstanowiskoid integer,
  uzytyuserid integer,
  uzytydlanumertrans integer not null default 0,
  wydanyprzezapp integer default 0,
  uzytywapp integer default 0,
  status integer default 0,
  numer integer default 0,
  kwota_uzyta numeric(10,2) default 0,
  kodkresk varchar(32),
  constraint pk_bonyid primary key (bonyid)
);
create sequence if not exists seq_vxlbony;
create or replace trigger trig_vxlbony_bins before insert on vxlbony
  for each row execute function vask_fill_key_guarded('seq_vxlbony', 'bonyid');
create index if not exists idx_vxlbony_datawaznydo on vxlbony (datawaznydo);
create index if not exists idx_vxlbony_uzytywtagid on vxlbony (uzytywtagid);
create index if not exists idx_vxlbony_kodbonu on vxlbony (kodbonu);

-- Awards of the loyalty points, one row per award goods: its price in points,
-- the kind of award (0 pieces, 1 an amount, 2 a discount coupon, 3 a fuel
-- voucher) with its quantity or amount, and a name of its own shown instead
-- of the goods' name when set.
create table if not exists vxlpkt2nagrody (
  vxlpkt2nagrodyid integer,
  aktywna integer,
  nagrodapoztowid integer,
  wartoscpkt numeric(10,4),
  datah timestamp,
  typwielkoscnagr integer,
  wielkoscnagr numeric(14,4),
  kodnagrody varchar(100),
  nazwanagrody varchar(1024),
  constraint pk_vxlpkt2nagrody primary key (vxlpkt2nagrodyid),
  constraint uq_vxlpkt2nagrody_poztow unique (nagrodapoztowid)
);
create sequence if not exists seq_vxlpkt2nagrody;
create or replace trigger trig_vxlpkt2nagrody_bins before insert on vxlpkt2nagrody
  for each row execute function vask_fill_key_guarded('seq_vxlpkt2nagrody', 'vxlpkt2nagrodyid');

-- Car-wash program counters.
create table if not exists myjniacount (
  odczytid integer,
  programid integer not null,
  dataodczytu timestamp not null,
  licznik integer not null,
  constraint pk_odczytid primary key (odczytid)
);
create sequence if not exists seq_myjniacount;
create or replace trigger trig_myjniacount_bins before insert on myjniacount
  for each row execute function vask_fill_key_guarded('seq_myjniacount', 'odczytid');
create index if not exists idx_myjniacount_programid on myjniacount (programid);
create index if not exists idx_myjniacount_dataodczytu on myjniacount (dataodczytu);

-- Input/output modules.
create table if not exists pkinoutmod (
  pkmodid integer,
  pkmodaddr integer default 0,
  inout1 integer default 0, inout2 integer default 0, inout3 integer default 0, inout4 integer default 0,
  inout5 integer default 0, inout6 integer default 0, inout7 integer default 0, inout8 integer default 0,
  inout9 integer default 0, inout10 integer default 0, inout11 integer default 0, inout12 integer default 0,
  inout13 integer default 0, inout14 integer default 0, inout15 integer default 0, inout16 integer default 0,
  inout17 integer default 0, inout18 integer default 0, inout19 integer default 0, inout20 integer default 0,
  inout21 integer default 0, inout22 integer default 0, inout23 integer default 0, inout24 integer default 0,
  constraint pk_pkmodid primary key (pkmodid)
);
create sequence if not exists seq_pkinoutmod;
create or replace trigger trig_pkinoutmod_bins before insert on pkinoutmod
  for each row execute function vask_fill_key_guarded('seq_pkinoutmod', 'pkmodid');

-- Bank statement lines and the payments they settle; contractors' accounts.
create table if not exists wyciagplatnosci (
  wyciagid integer not null,
  platnoscid integer not null,
  kwota numeric(10,2),
  constraint pkwycplat primary key (wyciagid, platnoscid)
);
create index if not exists idx_wycplat_platnoscid on wyciagplatnosci (platnoscid, wyciagid);

create table if not exists wyciag (
  id integer not null,
  kod varchar(200),
  kontrahentid integer,
  rachunek varchar(100),
  kontrahnazwa varchar(600),
  kontrahnazwaskr varchar(300),
  kwota numeric(10,2),
  opis varchar(600),
  data timestamp not null,
  zaplata numeric(10,2) default 0,
  constraint pk_wyciag primary key (id)
);
create sequence if not exists seq_wyciag;
create or replace trigger trig_wyciag_bins before insert on wyciag
  for each row execute function vask_fill_key_guarded('seq_wyciag');
create index if not exists idx_wyciag_kontrahid on wyciag (kontrahentid, rachunek);
create index if not exists idx_wyciag_rach on wyciag (rachunek);
create index if not exists idx_wyciag_kod on wyciag (kod);

create table if not exists rachkontr (
  id integer not null,
  kontrahentid integer,
  rachunek varchar(100),
  constraint pk_rachkontr primary key (id)
);
create sequence if not exists seq_rachkontr;
create or replace trigger trig_rachkontr_bins before insert on rachkontr
  for each row execute function vask_fill_key_guarded('seq_rachkontr');
create index if not exists idx_rachkontr_kontrid on rachkontr (kontrahentid, rachunek);
create index if not exists idx_rachkontr_rach on rachkontr (rachunek);

create table if not exists wiadomosci (
  wiadomoscid integer not null,
  datamodyf timestamp not null,
  status integer not null,
  temat varchar(50),
  wiadomosc varchar(500),
  wcid integer not null,
  constraint pk_wiadomosci primary key (wiadomoscid)
);
create sequence if not exists seq_wiadomosci;
create or replace trigger trig_wiadomosci_bins before insert on wiadomosci
  for each row execute function vask_fill_key_guarded('seq_wiadomosci', 'wiadomoscid');

-- Feature values chosen for a sales document.
create table if not exists nagldokrozchcecha (
  nagldokrozchid integer,
  cechaid integer,
  cechanazwa varchar(80),
  slownikid integer,
  slowniknazwa varchar(120),
  slownikkod varchar(20),
  constraint pk_nagldokrozchcecha primary key (nagldokrozchid, slownikid),
  constraint fk_ndrcecha foreign key (nagldokrozchid) references nagldokrozch (id) on delete cascade
);
create index if not exists idx_ndrcecha_ndridcidsnazwa on nagldokrozchcecha (nagldokrozchid, cechaid, slowniknazwa);

-- Fuel density correction factors.
create table if not exists gestoscpaliw (
  gestpaliwid integer not null,
  gestosc15c integer not null,
  temperatura numeric(10,5) not null default 0,
  wspolczynnikkor numeric(10,5) not null default 0,
  constraint pk_gestoscpaliw primary key (gestpaliwid)
);
create sequence if not exists seq_gestoscpaliw;
create or replace trigger trig_gestoscpaliw_bins before insert on gestoscpaliw
  for each row execute function vask_fill_key_guarded('seq_gestoscpaliw', 'gestpaliwid');

-- Documents changing a contractor's fuel stock.
create table if not exists stanpalkontrahdok (
  id integer not null,
  kontrahentid integer not null,
  poztowid integer not null,
  iloscprzed numeric(12,4),
  iloscpo numeric(12,4),
  data timestamp not null,
  nrdok varchar(50),
  opis varchar(500),
  constraint pkstanpalkontrahdok primary key (id)
);
create sequence if not exists seq_stanpalkontrahdok;
create or replace trigger trig_stanpalkontrahdok_bins before insert on stanpalkontrahdok
  for each row execute function vask_fill_key_guarded('seq_stanpalkontrahdok');
create index if not exists idx_spkd_kontrahiddata on stanpalkontrahdok (kontrahentid, data);
create index if not exists idx_spkd_data on stanpalkontrahdok (data);

-- Operation control records.
create table if not exists kontroloperacje (
  kontroloperacjeid integer not null,
  dataoperacji timestamp,
  uzytkownikid integer,
  posid integer,
  kontroltyp integer,
  intparam1 integer, intparam2 integer, intparam3 integer, intparam4 integer,
  numparam1 numeric(10,4), numparam2 numeric(10,4), numparam3 numeric(10,4), numparam4 numeric(10,4),
  charparam1 varchar(32), charparam2 varchar(32), charparam3 varchar(32), charparam4 varchar(32),
  constraint pk_kontroloperacjeid primary key (kontroloperacjeid)
);
create sequence if not exists seq_kontroloperacje;
create or replace trigger trig_kontroloperacje_bins before insert on kontroloperacje
  for each row execute function vask_fill_key_guarded('seq_kontroloperacje', 'kontroloperacjeid');

-- Card holders, transactions booked to a card, messages for card holders.
create table if not exists odbiorca (
  id integer,
  cid integer,
  kodkreskid integer,
  imie varchar(50),
  nazwisko varchar(100),
  miasto varchar(40),
  kodpoczt varchar(12),
  ulicanr varchar(60),
  poczta varchar(50),
  email varchar(50),
  telefon varchar(15),
  plec varchar(1),
  dataurodzenia timestamp,
  miejsce varchar(50),
  data timestamp default localtimestamp,
  constraint pkodbiorca primary key (id),
  constraint fkodbiorcakodkreskid foreign key (kodkreskid) references kodkreskowy (id) on delete cascade
);
create sequence if not exists seq_odbiorca;
create or replace trigger trig_odbiorca_bins before insert on odbiorca
  for each row execute function vask_fill_key_guarded('seq_odbiorca');
create index if not exists idx_odbcid on odbiorca (cid);
create index if not exists idx_odbkodkreskid on odbiorca (kodkreskid);

create table if not exists transnakarte (
  id integer,
  cid integer,
  kodkreskid integer,
  kodkresk varchar(50),
  kontrahentid integer,
  nagltrid integer,
  constraint pktransnakarte primary key (id),
  constraint fktnkntrid foreign key (nagltrid) references nagltr (nagltrid) on delete cascade
);
create sequence if not exists seq_transnakarte start with 1;
create or replace trigger trig_transnakarte_bins before insert on transnakarte
  for each row execute function vask_fill_key_guarded('seq_transnakarte');
create index if not exists idx_tnk_cid on transnakarte (cid);
create index if not exists idx_tnk_nagltrid on transnakarte (nagltrid);
create index if not exists idx_tnk_kodkreskid on transnakarte (kodkreskid);
create index if not exists idx_tnk_kontrahentid on transnakarte (kontrahentid);

create table if not exists odbiorcakomunikat (
  odbiorcakomunikatid integer,
  centralaid integer,
  komunikat varchar(500),
  dataod timestamp,
  datado timestamp,
  kodkreskowyid integer,
  data timestamp default localtimestamp,
  constraint pkodbiorcakomunikat primary key (odbiorcakomunikatid)
);
create sequence if not exists seq_odbiorcakomunikat start with 1;
create or replace trigger trig_odbiorcakomunikat_bins before insert on odbiorcakomunikat
  for each row execute function vask_fill_key_guarded('seq_odbiorcakomunikat', 'odbiorcakomunikatid');
create index if not exists idx_okcid on odbiorcakomunikat (centralaid);
create index if not exists idx_okdataod on odbiorcakomunikat (dataod);
create index if not exists idx_okdatado on odbiorcakomunikat (datado);
create index if not exists idx_okkodkreskowyid on odbiorcakomunikat (kodkreskowyid);
create index if not exists idx_okdata on odbiorcakomunikat (data);

-- Links of dictionary values to records of other tables.
create table if not exists slownikipowiazania (
  slownikipowiazaniaid integer not null,
  slownikiid integer not null,
  tableid integer not null,
  recid integer not null,
  aktywny integer default 1,
  centralaid integer,
  constraint pk_slownikipowiazania primary key (slownikipowiazaniaid)
);
create sequence if not exists seq_slownikipowiazaniaid;
create or replace trigger trig_slownikipowiazania_bins before insert on slownikipowiazania
  for each row execute function vask_fill_key_guarded('seq_slownikipowiazaniaid', 'slownikipowiazaniaid');

-- Purchase invoices: headers, VAT totals, receipts covered.
create table if not exists fakzaknagl (
  fakzaknaglid integer not null,
  nrdok varchar(60) not null,
  kontrahentid integer not null,
  datawyst timestamp not null,
  datawplywu timestamp not null,
  dataplatnosci timestamp,
  formaplid integer,
  constraint pk_fakzaknagl primary key (fakzaknaglid)
);
create sequence if not exists seq_fakzaknaglid;
create or replace trigger trig_fakzaknagl_bins before insert on fakzaknagl
  for each row execute function vask_fill_key_guarded('seq_fakzaknaglid', 'fakzaknaglid');

create table if not exists fakzakvat (
  fakzakvatid integer not null,
  fakzaknaglid integer not null,
  vatprocent numeric(10,2) not null,
  vatsymbol integer not null,
  netto numeric(10,2),
  vat numeric(10,2),
  brutto numeric(10,2),
  constraint pk_fakzakvat primary key (fakzakvatid),
  constraint fk_fznaglid foreign key (fakzaknaglid) references fakzaknagl (fakzaknaglid) on delete cascade
);
create sequence if not exists seq_fakzakvatid;
create or replace trigger trig_fakzakvat_bins before insert on fakzakvat
  for each row execute function vask_fill_key_guarded('seq_fakzakvatid', 'fakzakvatid');

create table if not exists fakzakpz (
  pzid integer not null,
  fakzaknaglid integer not null,
  constraint pk_fakzakpz primary key (fakzaknaglid, pzid),
  constraint fk_fzpznaglid foreign key (fakzaknaglid) references fakzaknagl (fakzaknaglid) on delete cascade
);
alter table fakzakpz add column if not exists typpzid integer default 1 not null;
-- The key gains the receipt's type once; rebuilt again it would cost a scan for nothing.
do $$
begin
  if (select array_length(conkey, 1) from pg_constraint where conname = 'pk_fakzakpz') is distinct from 3 then
    alter table fakzakpz drop constraint if exists pk_fakzakpz;
    alter table fakzakpz add constraint pk_fakzakpz primary key (fakzaknaglid, pzid, typpzid);
  end if;
end $$;

-- Columns these versions add to tables of the records above.
alter table nagldokprzych add column if not exists akcyza integer;
alter table nagldokprzych add column if not exists datawplywfak timestamp;
alter table pozdokrozch add column if not exists walutacenajed integer;
alter table nagldokrozch add column if not exists walutaon integer default 0;
alter table nagldokrozch add column if not exists walutaid integer;
alter table nagldokrozch add column if not exists walutakurs numeric(10,4);
alter table nagldokrozch add column if not exists walutadzien timestamp;
alter table nagldokrozch add column if not exists walutarazemwartosc integer;
alter table pozdokkasa add column if not exists platnoscid integer default 0;
alter table poztow add column if not exists cenasprzedazyeuro integer;
alter table pozmag add column if not exists cenasprzedazyeuro integer;
alter table kodkreskowy add column if not exists kod_emb varchar(32);
alter table tankowania add column if not exists polaczone integer default 0;
alter table poztrsprz add column if not exists halanr varchar(16);
alter table poztrsprzcpn add column if not exists halanr varchar(16);
alter table pozdokrozch add column if not exists premiowany integer default 0;
alter table pozdokrozch add column if not exists uzytkownikid integer default 0;
alter table poztow add column if not exists premiowany integer default 0;
alter table poztow add column if not exists komunikat varchar(300);
alter table poztow add column if not exists bonwartosc numeric(10,5) default 0;
alter table kontrahent add column if not exists magazynpaliwa integer default 0;
alter table zbiornik add column if not exists gestosc integer default 820;
alter table kontrahent add column if not exists ilosckopiiwydrukurw integer default -1;
alter table kontrahent add column if not exists ilosckopiiwydrukuwz integer default -1;
alter table rabaty add column if not exists stacjatyp integer default 3;
alter table rabaty add column if not exists stacjaid integer default 0;
alter table naglprzec add column if not exists typdok integer default 0;
alter table pozdokrozch add column if not exists cenabazowa numeric(13,4) default 0;
alter table pozdokrozch add column if not exists kompletid integer default 0;
alter table pozdokrozch add column if not exists rabatreczny integer default 0;
alter table pozdokrozch add column if not exists cenadystr numeric(10,4) default 0;
alter table kontrahent add column if not exists info varchar(500);
alter table kontrahent add column if not exists email varchar(100);
alter table pozdokrozch add column if not exists kodcn varchar(20);
alter table pozdokprzych add column if not exists kodcn varchar(20);
alter table poztow add column if not exists dkv_poztowid integer;
alter table poztow add column if not exists spot_index varchar(50);
alter table kasa add column if not exists aktywny integer default 1;
