-- The fleet-card system at the head office: the command table the stations
-- write and poll, the operations and accounts it keeps, the least of the
-- customers, vehicles, drivers and identifiers (history rows with views of
-- the current version), the mobile fleet accounts and what the overdue-invoice
-- check reads of the invoices.
create sequence if not exists seq_flota_rozkazy;
create table if not exists flota_rozkazy (
  id integer primary key,
  dataop timestamp,
  stacjaid integer default 0,
  stanowiskoid integer default 0,
  nrkarty varchar(40),
  pin varchar(40),
  kwota numeric(14,2) default 0,
  operacja integer default 0,
  rezultat integer default 0,
  zakonczony integer default 0,
  flota_operacje_id integer default 0
);
create or replace trigger trig_flota_rozkazy_bins before insert on flota_rozkazy
  for each row execute function vask_fill_key('seq_flota_rozkazy');
create index if not exists idx_flota_rozkazy_otwarte on flota_rozkazy (stacjaid, stanowiskoid, zakonczony, dataop);

create sequence if not exists seq_flota_operacje;
create table if not exists flota_operacje (
  id integer primary key,
  nrkarty varchar(40),
  operacja integer default 0,
  stacjaid integer default 0,
  dataop timestamp,
  nrautoryz varchar(8),
  kwotaautoryz numeric(14,2) default 0,
  kontrahentid integer default 0,
  typdok integer,
  nrdok varchar(80),
  nrrej varchar(20),
  kasjerid integer,
  kasjer varchar(80),
  osoba varchar(120),
  typautoryzacji integer,
  kodkreskid integer
);
create or replace trigger trig_flota_operacje_bins before insert on flota_operacje
  for each row execute function vask_fill_key('seq_flota_operacje');
create index if not exists idx_flota_operacje_karta on flota_operacje (nrkarty, stacjaid, operacja, dataop);
create index if not exists idx_flota_operacje_kontrahent on flota_operacje (kontrahentid, dataop);

create table if not exists flota_konto (
  kontrahentid integer primary key,
  flota_kredyt numeric(14,2) default 0,
  flota_wykorzystany numeric(14,2) default 0,
  flota_on integer default 0
);

create sequence if not exists seq_flota_konto_hist;
create table if not exists flota_konto_hist (
  id integer primary key,
  dataop timestamp,
  kontrahentid integer,
  kwota numeric(14,2),
  operacja integer,
  uzytkownikid integer,
  opis varchar(255),
  kpstacja integer default 0,
  centralapozdokid integer,
  centralapozdoktyp integer,
  limitdown integer default 0,
  stanpo numeric(14,2),
  flota_operacje_id integer default 0,
  kodplat varchar(10),
  stacjaid integer
);
create or replace trigger trig_flota_konto_hist_bins before insert on flota_konto_hist
  for each row execute function vask_fill_key('seq_flota_konto_hist');

create table if not exists stacja (
  stacjaid integer primary key,
  nazwa varchar(120)
);

-- Master data as history rows: every change is a new row, the current
-- version of a record is its newest row.
create sequence if not exists seq_kontrahenth;
create table if not exists kontrahenth (
  kontrahenthid integer primary key,
  kontrahentid integer not null,
  nazwa varchar(240),
  nip varchar(20),
  email varchar(120),
  opcje integer default 0,
  aktywny integer default 1,
  datah timestamp
);
create or replace trigger trig_kontrahenth_bins before insert on kontrahenth
  for each row execute function vask_fill_key('seq_kontrahenth', 'kontrahenthid');
create or replace view kontrahentakt as
  select h.* from kontrahenth h
  where h.kontrahenthid = (select max(x.kontrahenthid) from kontrahenth x where x.kontrahentid = h.kontrahentid);

create table if not exists kontrahent_opcje (
  kontrahentid integer primary key,
  aktywny integer default 1,
  opcje integer default 0,
  fvmaxdnizaleg integer default 0
);

create sequence if not exists seq_autoh;
create table if not exists autoh (
  autohid integer primary key,
  autoid integer not null,
  kontrahentid integer,
  nrrej varchar(20),
  pin varchar(40),
  dokkas integer default 0,
  aktywny integer default 1,
  datah timestamp
);
create or replace trigger trig_autoh_bins before insert on autoh
  for each row execute function vask_fill_key('seq_autoh', 'autohid');
create or replace view autoakt as
  select h.* from autoh h
  where h.autohid = (select max(x.autohid) from autoh x where x.autoid = h.autoid);

create sequence if not exists seq_kierowcah;
create table if not exists kierowcah (
  kierowcahid integer primary key,
  kierowcaid integer not null,
  kontrahentid integer,
  imie varchar(60),
  nazwisko varchar(60),
  pin varchar(40),
  dokkas integer default 0,
  aktywny integer default 1,
  datah timestamp
);
create or replace trigger trig_kierowcah_bins before insert on kierowcah
  for each row execute function vask_fill_key('seq_kierowcah', 'kierowcahid');
create or replace view kierowcaakt as
  select h.* from kierowcah h
  where h.kierowcahid = (select max(x.kierowcahid) from kierowcah x where x.kierowcaid = h.kierowcaid);

create sequence if not exists seq_kodkreskowyh;
create table if not exists kodkreskowyh (
  kodkreskowyhid integer primary key,
  kodkreskowyid integer not null,
  tableid integer not null,
  recid integer not null,
  dodid integer default 0,
  ilosc numeric(14,4) default 0,
  opcje integer default 0,
  kod varchar(40),
  kod_emb varchar(40),
  aktywny integer default 1,
  datah timestamp
);
create or replace trigger trig_kodkreskowyh_bins before insert on kodkreskowyh
  for each row execute function vask_fill_key('seq_kodkreskowyh', 'kodkreskowyhid');
create or replace view kodkreskowyakt as
  select h.* from kodkreskowyh h
  where h.kodkreskowyhid = (select max(x.kodkreskowyhid) from kodkreskowyh x where x.kodkreskowyid = h.kodkreskowyid);
create index if not exists idx_kodkreskowyh_kod on kodkreskowyh (kod);
create index if not exists idx_kodkreskowyh_kod_emb on kodkreskowyh (kod_emb);

create table if not exists mobilna_flota_konto (
  kontrahentid integer,
  kodkreskowyid integer primary key,
  autoid integer default 0,
  kierowcaid integer default 0,
  ceny_widoczne integer default 1
);

-- The invoices and their corrections as the stations send them, with their
-- payment forms and the payments booked on them.
create table if not exists nagldokrozch (
  nagldokrozchid integer primary key,
  typdok integer not null,
  nrdok varchar(40),
  datawystawienia timestamp,
  stan integer default 0,
  dotyczyid integer,
  kontrahentid integer
);
create index if not exists idx_nagldokrozch_kontrahent on nagldokrozch (kontrahentid, typdok);
create index if not exists idx_nagldokrozch_dotyczy on nagldokrozch (dotyczyid);

create table if not exists formaplakt (
  formaplid integer primary key,
  nazwa varchar(60),
  typ integer default 1
);

create sequence if not exists seq_formapldok;
create table if not exists formapldok (
  formapldokid integer primary key,
  nagldokrozchid integer not null,
  formaplid integer not null,
  wartosc numeric(14,2) default 0,
  terminpl integer default 0
);
create or replace trigger trig_formapldok_bins before insert on formapldok
  for each row execute function vask_fill_key('seq_formapldok', 'formapldokid');

create sequence if not exists seq_platnosci;
create table if not exists platnosci (
  platnosciid integer primary key,
  nagldokrozchid integer not null,
  wartosc numeric(14,2) default 0,
  datap timestamp
);
create or replace trigger trig_platnosci_bins before insert on platnosci
  for each row execute function vask_fill_key('seq_platnosci', 'platnosciid');
