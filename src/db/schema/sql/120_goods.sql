-- Goods items, goods groups (two tables of one layout), departments and the
-- codes (barcodes, card numbers) attached to rows of other tables.

create sequence seq_poztow;
create table poztow (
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
create trigger trig_poztow_bins before insert on poztow
  for each row execute function vask_fill_key('seq_poztow');

create sequence seq_grupypoztow;
create table grupypoztow (
  id integer primary key,
  aktywny integer,
  nazwa varchar(30),
  dzialid integer,
  nr varchar(15),
  kuponyrabatowe integer default 0
);
create trigger trig_grupypoztow_bins before insert on grupypoztow
  for each row execute function vask_fill_key('seq_grupypoztow');

create sequence seq_grupypoztowww;
create table grupypoztowww (
  id integer primary key,
  aktywny integer,
  nazwa varchar(30),
  dzialid integer,
  nr varchar(15)
);
create trigger trig_grupypoztowww_bins before insert on grupypoztowww
  for each row execute function vask_fill_key('seq_grupypoztowww');

create sequence seq_dzialypoztow;
create table dzialypoztow (
  id integer primary key,
  aktywny integer,
  nazwa varchar(30)
);
create trigger trig_dzialypoztow_bins before insert on dzialypoztow
  for each row execute function vask_fill_key('seq_dzialypoztow');

create sequence seq_kodkreskowy;
create table kodkreskowy (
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
create trigger trig_kodkreskowy_bins before insert on kodkreskowy
  for each row execute function vask_fill_key('seq_kodkreskowy');
-- One code names one row within a table.
create unique index idx_kodkreskowykodkresk on kodkreskowy (tableid, kodkresk);
