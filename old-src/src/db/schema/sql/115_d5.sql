-- The daily station report (D5): the header with its period and totals, and
-- its fuel, sales, dispenser, cash document, credit issue, document range and
-- payment form rows, each pointing to the header by naglid.

create sequence if not exists seq_naglrapd5;
create table if not exists naglrapd5 (
  id integer primary key,
  dataod timestamp,
  datado timestamp,
  nazwastacja integer,
  nagodczytyodid integer,
  nagodczytydoid integer,
  uzytkownikid integer,
  stan integer,
  typrap integer,
  numer varchar(20),
  ppnsprzedaz integer,
  ppnsprzedazvat integer,
  ppnsprzedaznar integer,
  ppnsprzedazvatnar integer,
  artykulsprzedaz integer,
  artykulsprzedazvat integer,
  artykulsprzedaznar integer,
  artykulsprzedazvatn integer,
  uslugisprzedaz integer,
  uslugisprzedazvat integer,
  uslugisprzedaznar integer,
  uslugisprzedazvatnar integer,
  ppnwartosc integer,
  artykulwartosc integer,
  utarg integer,
  utargnar integer,
  wzkredrazem integer,
  razemkw integer,
  razemkp integer,
  wplatautargu integer,
  wplatautargunar integer,
  opoznionerazem integer,
  rwrazem integer,
  gotowkapoprz integer
);
create or replace trigger trig_naglrapd5_bins before insert on naglrapd5
  for each row execute function vask_fill_key('seq_naglrapd5');
create index if not exists idx_naglrapd5_odczytyod on naglrapd5 (nagodczytyodid);
create index if not exists idx_naglrapd5_odczytydo on naglrapd5 (nagodczytydoid);

create sequence if not exists seq_pozpald5;
create table if not exists pozpald5 (
  id integer primary key,
  naglid integer,
  indtow varchar(25),
  poztowid integer,
  dostawailosc numeric(14,4),
  zapasfakt numeric(14,4),
  zapasewidpocz numeric(14,4),
  iloscnar numeric(14,4),
  wartbruttonar integer,
  wartnettonar integer,
  wartvatnar integer,
  wartrabatnar integer,
  ilosc numeric(14,4),
  wartbrutto integer,
  wartnetto integer,
  wartvat integer,
  wartrabat integer,
  poztownazwa varchar(1024),
  kodkresk varchar(20),
  cenabr integer,
  rwilosc numeric(14,4),
  rwwartbrutto integer,
  rwwartnetto integer,
  rwwartvat integer,
  rwwartrabat integer,
  sprzliczniki numeric(14,4),
  vatwartproc integer
);
create or replace trigger trig_pozpald5_bins before insert on pozpald5
  for each row execute function vask_fill_key('seq_pozpald5');
create index if not exists idx_pozpald5_nagl on pozpald5 (naglid, poztowid);

create sequence if not exists seq_sppald5;
create table if not exists sppald5 (
  id integer primary key,
  naglid integer,
  indtow varchar(25),
  cenajedn integer,
  vatwartproc integer,
  rabattyp integer,
  rabatwartosc integer,
  jedsprzedid integer,
  ilosc numeric(14,4),
  wartbrutto integer,
  wartnetto integer,
  wartvat integer,
  wartrabat integer,
  jednsprznazwaskr varchar(5),
  poztownazwa varchar(1024),
  poztowid integer
);
create or replace trigger trig_sppald5_bins before insert on sppald5
  for each row execute function vask_fill_key('seq_sppald5');
create index if not exists idx_sppald5_nagl on sppald5 (naglid, poztowid);

create sequence if not exists seq_dystrd5;
create table if not exists dystrd5 (
  id integer primary key,
  naglid integer,
  dystrnr integer,
  indtow varchar(25),
  poztowid integer,
  wazid integer,
  przesuniecie integer
);
create or replace trigger trig_dystrd5_bins before insert on dystrd5
  for each row execute function vask_fill_key('seq_dystrd5');
create index if not exists idx_dystrd5_nagl on dystrd5 (naglid);

create sequence if not exists seq_kasadokd5;
create table if not exists kasadokd5 (
  id integer primary key,
  data timestamp,
  nrdok varchar(20),
  naglid integer,
  typdok integer,
  kwota integer,
  pozdoknazwa varchar(120)
);
create or replace trigger trig_kasadokd5_bins before insert on kasadokd5
  for each row execute function vask_fill_key('seq_kasadokd5');
create index if not exists idx_kasadokd5_nagl on kasadokd5 (naglid);

create sequence if not exists seq_wzd5;
create table if not exists wzd5 (
  id integer primary key,
  naglid integer,
  kontrahnazwa varchar(120),
  nip varchar(20),
  regon varchar(20),
  kwotabrutto integer,
  counttr integer
);
create or replace trigger trig_wzd5_bins before insert on wzd5
  for each row execute function vask_fill_key('seq_wzd5');
create index if not exists idx_wzd5_nagl on wzd5 (naglid);

create sequence if not exists seq_pozdokrapd5;
create table if not exists pozdokrapd5 (
  id integer primary key,
  naglid integer,
  typdok integer,
  oddok varchar(20),
  dodok varchar(20),
  wartoscbrutto integer,
  wartoscnetto integer,
  wartoscvat integer,
  counttr integer
);
create or replace trigger trig_pozdokrapd5_bins before insert on pozdokrapd5
  for each row execute function vask_fill_key('seq_pozdokrapd5');
create index if not exists idx_pozdokrapd5_nagl on pozdokrapd5 (naglid);

create sequence if not exists seq_fpld5;
create table if not exists fpld5 (
  id integer primary key,
  naglid integer,
  fpltyp integer,
  fplid integer,
  fplnazwa varchar(20),
  wartbrutto integer,
  counttr integer
);
create or replace trigger trig_fpld5_bins before insert on fpld5
  for each row execute function vask_fill_key('seq_fpld5');
create index if not exists idx_fpld5_nagl on fpld5 (naglid, fplid);
