-- Contractors, the prices of goods at their suppliers, per-contractor
-- discounts, banks, and the free remark texts kept beside sales document
-- headers, contractors and purchase document headers.

create sequence if not exists seq_kontrahent;
create table if not exists kontrahent (
  id integer primary key,
  aktywny integer,
  nazwa varchar(240),
  nazwaskr varchar(40),
  kodkresk varchar(20),
  logo varchar(20),
  nip varchar(20),
  regon varchar(20),
  miejscowosc varchar(40),
  kodpoczt varchar(6),
  ulicanumer varchar(50),
  bankid integer,
  konto varchar(30),
  terminpl integer,
  formapl integer,
  odbiorcadok varchar(30),
  obrot integer,
  rabatma integer,
  rabatpaliwotyp integer,
  rabatpaliwowartosc integer,
  rabatartykultyp integer,
  rabatartykulwartosc integer,
  rabatuslugatyp integer,
  rabatuslugawartosc integer,
  rabatdaje integer,
  skonto integer,
  platnikid integer,
  rodzaj integer,
  typdostawcy integer,
  typodbiorcy integer,
  stan integer,
  ocena integer,
  grupaabc integer,
  ostatniatrans timestamp,
  ostatniamodyfik timestamp,
  ostatniaoferta timestamp,
  uzytkownikid integer,
  memoid integer,
  stanwprowadzenia integer,
  datafaktajent timestamp,
  okresfaktajent integer,
  datafaktcpn timestamp,
  okresfaktcpn integer,
  typdokwy integer,
  typkontrah integer,
  gk_id integer,
  nrtel1 varchar(15),
  nrtel2 varchar(15),
  nrtel3 varchar(15),
  poczta varchar(25),
  data timestamp,
  opcje integer,
  magazynpaliwa integer default 0,
  info varchar(500),
  email varchar(100),
  firma integer default 1,
  kodkraju varchar(2),
  kodkrajudatawer timestamp,
  zweryfikowano integer default 0,
  centralaid integer default 0,
  ilosckopiiwydrukurw integer default -1,
  ilosckopiiwydrukuwz integer default -1,
  externalcode1 varchar(50),
  externalcode2 varchar(50)
);
create or replace trigger trig_kontrahent_bins before insert on kontrahent
  for each row execute function vask_fill_key('seq_kontrahent');
create index if not exists idx_kontrahent_nip on kontrahent (nip);
create index if not exists idx_kontrahent_regon on kontrahent (regon);

create sequence if not exists seq_kontrahpoztow;
create table if not exists kontrahpoztow (
  id integer primary key,
  poztowid integer,
  kontrahid integer,
  cenazak numeric(14,4),
  cenaoferowana numeric(14,4)
);
create or replace trigger trig_kontrahpoztow_bins before insert on kontrahpoztow
  for each row execute function vask_fill_key('seq_kontrahpoztow');
create index if not exists idx_kontrahpoztow_ptkid on kontrahpoztow (poztowid, kontrahid);

create sequence if not exists seq_rabaty;
create table if not exists rabaty (
  id integer primary key,
  kontrahid integer,
  poztowid integer,
  rabatprocentowy integer,
  rabatwartosc numeric(14,4),
  typ integer,
  opcje integer,
  rabatnazwa varchar(200),
  licznik integer,
  limituzyc integer,
  stacjatyp integer default 3,
  stacjaid integer default 0,
  localmod integer default 0,
  datamod timestamp,
  rabatod numeric(10,4) default 0,
  rabatodtyp integer default 0
);
create or replace trigger trig_rabaty_bins before insert on rabaty
  for each row execute function vask_fill_key('seq_rabaty');
create index if not exists idx_rabaty_kid on rabaty (kontrahid, typ, poztowid);

create sequence if not exists seq_bank;
create table if not exists bank (
  id integer primary key,
  nazwa varchar(40),
  oddzial varchar(30)
);
create or replace trigger trig_bank_bins before insert on bank
  for each row execute function vask_fill_key('seq_bank');

-- Remarks: one text of any length a row; the row's id is the owner's DodID.
create sequence if not exists seq_dodnagrozch;
create table if not exists dodnagrozch (
  id integer primary key,
  uwagi text
);
create or replace trigger trig_dodnagrozch_bins before insert on dodnagrozch
  for each row execute function vask_fill_key('seq_dodnagrozch');

create sequence if not exists seq_dodkontrah;
create table if not exists dodkontrah (
  id integer primary key,
  uwagi text,
  kontrahentid integer,
  opcje integer,
  data timestamp default localtimestamp,
  uzytkownikid integer,
  uzytkowniknazwa varchar(100),
  stanowisko varchar(50),
  aplikacja varchar(20),
  wartosc integer
);
create or replace trigger trig_dodkontrah_bins before insert on dodkontrah
  for each row execute function vask_fill_key('seq_dodkontrah');

create sequence if not exists seq_dodnagldokprzych;
create table if not exists dodnagldokprzych (
  id integer primary key,
  uwagi text
);
create or replace trigger trig_dodnagldokprzych_bins before insert on dodnagldokprzych
  for each row execute function vask_fill_key('seq_dodnagldokprzych');
