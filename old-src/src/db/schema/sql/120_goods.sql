-- Goods items, goods groups (two tables of one layout), departments, the
-- fleet-card classifications of goods and the codes (barcodes, card numbers)
-- attached to rows of other tables.

create sequence if not exists seq_poztow;
create table if not exists poztow (
  id integer primary key,
  aktywny integer,
  nazwa varchar(1024),
  indtow varchar(25),
  kodkresk varchar(20),
  cenasprzedazy integer,
  cenazakupu numeric(14,4),
  sww varchar(15),
  jednzakupuid integer,
  jednsprzedid integer,
  reljedzjedspid integer,
  marza integer,
  vatid integer,
  typpoztow integer,
  klasyfikacja integer,
  obrot integer,
  obrottygodniowy integer,
  dzialid integer,
  grupaid integer,
  grupaabc integer,
  roznicaprocentowa integer,
  grwgwlasciciela integer,
  stanmax numeric(14,4),
  stanmin numeric(14,4),
  stanaktmagsp numeric(14,4),
  stanaktglob numeric(14,4),
  pozmagid integer,
  ilosczamowiona numeric(14,4),
  sposobzamawiania integer,
  ostatniasprzedaz timestamp,
  ostatnizakup timestamp,
  ostatniezamowienie timestamp,
  ostatniamodyfik timestamp,
  uzytkownikid integer,
  dostawcawylacznyid integer,
  wlascicielid integer,
  nazwaskr varchar(60),
  kod varchar(20),
  subtyppoztow integer,
  iloscdniwaznosci integer,
  uta_poztowid integer,
  dkv_poztowid integer,
  przelcenytypjedn integer,
  przelcenyiloscwopak numeric(14,4),
  centralaid integer,
  mnoznikpkt numeric(14,4),
  cecha1 integer default 0,
  cecha2 integer default 0,
  nawage integer default 0,
  dokuchni integer default 0,
  otwartacena integer,
  decnum integer,
  cenasprzedazyeuro integer,
  premiowany integer default 0,
  bonwartosc numeric(10,5) default 0,
  komunikat varchar(300),
  spot_index varchar(50),
  maxrabatkwota numeric(10,4) default 0,
  splitpayment integer default 0,
  opcje integer,
  -- Columns of the table that the goods record does not carry.
  ulubiony integer default 0,
  kuponyrabatowe integer default 0,
  iloscwopakowaniu integer,
  buformagazynowy numeric(10,4) default 0
);
create or replace trigger trig_poztow_bins before insert on poztow
  for each row execute function vask_fill_key('seq_poztow');

create sequence if not exists seq_grupypoztow;
create table if not exists grupypoztow (
  id integer primary key,
  aktywny integer,
  nazwa varchar(30),
  dzialid integer,
  nr varchar(15),
  kuponyrabatowe integer default 0
);
create or replace trigger trig_grupypoztow_bins before insert on grupypoztow
  for each row execute function vask_fill_key('seq_grupypoztow');

create sequence if not exists seq_grupypoztowww;
create table if not exists grupypoztowww (
  id integer primary key,
  aktywny integer,
  nazwa varchar(30),
  dzialid integer,
  nr varchar(15)
);
create or replace trigger trig_grupypoztowww_bins before insert on grupypoztowww
  for each row execute function vask_fill_key('seq_grupypoztowww');

create sequence if not exists seq_dzialypoztow;
create table if not exists dzialypoztow (
  id integer primary key,
  aktywny integer,
  nazwa varchar(30)
);
create or replace trigger trig_dzialypoztow_bins before insert on dzialypoztow
  for each row execute function vask_fill_key('seq_dzialypoztow');

-- Fleet-card classifications of goods: groups and products of the UTA
-- (flotatyp 1) and DKV (flotatyp 2) systems. A goods item points to a product
-- by uta_poztowid and dkv_poztowid; centralaid is the head office's key.
create sequence if not exists seq_uta_grpoztow;
create table if not exists uta_grpoztow (
  uta_grpoztowid integer primary key,
  aktywny integer not null,
  description varchar(50),
  code varchar(5),
  flotatyp integer default 1 not null,
  centralaid numeric(38) default 0
);
create or replace trigger trig_uta_grpoztow_bins before insert on uta_grpoztow
  for each row execute function vask_fill_key('seq_uta_grpoztow', 'uta_grpoztowid');

create sequence if not exists seq_uta_poztow;
create table if not exists uta_poztow (
  uta_poztowid integer primary key,
  aktywny integer not null,
  description varchar(50),
  codeold varchar(2),
  codenew varchar(6),
  minprice numeric(14,4),
  maxprice numeric(14,4),
  minquan integer,
  maxquan integer,
  uta_grpoztowid integer,
  flotatyp integer default 1 not null,
  centralaid numeric(38) default 0
);
create or replace trigger trig_uta_poztow_bins before insert on uta_poztow
  for each row execute function vask_fill_key('seq_uta_poztow', 'uta_poztowid');

create sequence if not exists seq_kodkreskowy;
create table if not exists kodkreskowy (
  id integer primary key,
  tableid integer,
  recid integer,
  kodkresk varchar(4000),
  ilosc integer,
  dodid integer,
  -- Columns of the table that the code record does not carry.
  centralaid integer,
  data timestamp,
  opcje integer,
  kod_emb varchar(32)
);
create or replace trigger trig_kodkreskowy_bins before insert on kodkreskowy
  for each row execute function vask_fill_key('seq_kodkreskowy');
-- One code names one row within a table.
create unique index if not exists idx_kodkreskowykodkresk on kodkreskowy (tableid, kodkresk);
