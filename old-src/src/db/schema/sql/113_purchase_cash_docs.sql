-- Purchase (receipt) documents with their positions, cash documents with
-- their positions, and the payments recorded against sales documents. The
-- cash tables ending in cpn hold the documents issued for the owner of the
-- dispensers and have the layout of their namesakes.

create sequence if not exists seq_nagldokprzych;
create table if not exists nagldokprzych (
  id integer primary key,
  nrdok varchar(20),
  data timestamp,
  kontrahid integer,
  odbiorcadok varchar(30),
  uzytkownikid integer,
  typdok integer,
  standokumentu integer,
  razemrabat integer,
  dotyczydokid integer,
  dodid integer,
  nrzamsap varchar(10),
  transdesc varchar(20),
  typtransakcji varchar(5),
  nrzamowienia varchar(20),
  nrzapotrz varchar(20),
  formaplid integer,
  terminpl integer,
  datawystdokzak timestamp,
  datawplywfak timestamp,
  oddzialmagazynid integer,
  kierowca varchar(255),
  akcyza integer,
  zaplacono numeric(14,4),
  stanobcy integer,
  url varchar(255)
);
create or replace trigger trig_nagldokprzych_bins before insert on nagldokprzych
  for each row execute function vask_fill_key('seq_nagldokprzych');
create index if not exists idx_nagldokprzych_data on nagldokprzych (data);
create index if not exists idx_ndp_status on nagldokprzych (stanobcy, data);

-- Quantities of fuels are held in hundredths (ilosc, iloscsprz).
create sequence if not exists seq_pozdokprzych;
create table if not exists pozdokprzych (
  id integer primary key,
  nagldokprzychid integer,
  poztowid integer,
  ean varchar(20),
  ilosc numeric(14,4),
  cenajed numeric(14,4),
  vatprocent integer,
  vatsymbol integer,
  vatid integer,
  rabatprocentowy integer,
  rabatwartosc integer,
  jedzakupuid integer,
  dodid integer,
  lp integer,
  ilosczafakturowana numeric(14,4),
  jedsprzid integer,
  cenasprzed integer,
  iloscsprz numeric(14,4),
  iloscewid numeric(14,4),
  waga double precision,
  gestosc double precision,
  atest varchar(10),
  zakupnetto numeric(14,4),
  iloscpok numeric(14,4),
  iloscpoksprz numeric(14,4),
  kodcn varchar(20)
);
create or replace trigger trig_pozdokprzych_bins before insert on pozdokprzych
  for each row execute function vask_fill_key('seq_pozdokprzych');
create index if not exists idx_pozdokprzych_nagl on pozdokprzych (nagldokprzychid);

create sequence if not exists seq_nagldokkasa;
create table if not exists nagldokkasa (
  id integer primary key,
  nrdok varchar(20),
  typdok integer,
  data timestamp,
  kontrahid integer,
  kontrahnazwa varchar(240),
  nip varchar(20),
  regon varchar(20),
  kodpoczt varchar(6),
  miejscowosc varchar(40),
  ulicanumer varchar(50),
  uzytkownikid integer,
  standok integer,
  kwotarazem integer,
  odbiorcadok varchar(255),
  rodzajtransakcji varchar(20),
  kasaid integer,
  stanobcy integer
);
create or replace trigger trig_nagldokkasa_bins before insert on nagldokkasa
  for each row execute function vask_fill_key('seq_nagldokkasa');
create index if not exists idx_ndk_status on nagldokkasa (stanobcy, data);
create index if not exists idx_nagldokkasa_data on nagldokkasa (data);

create sequence if not exists seq_nagldokkasacpn;
create table if not exists nagldokkasacpn (like nagldokkasa including all);
create or replace trigger trig_nagldokkasacpn_bins before insert on nagldokkasacpn
  for each row execute function vask_fill_key('seq_nagldokkasacpn');

-- Amounts (kwota) are in hundredths.
create sequence if not exists seq_pozdokkasa;
create table if not exists pozdokkasa (
  id integer primary key,
  nagldokid integer,
  nazwa varchar(255),
  kwota integer,
  dotyczydokid integer,
  dotyczytypdokid integer,
  platnoscid integer default 0
);
create or replace trigger trig_pozdokkasa_bins before insert on pozdokkasa
  for each row execute function vask_fill_key('seq_pozdokkasa');
create index if not exists idx_pozdokkasa_nagl on pozdokkasa (nagldokid);
create index if not exists idx_pozdokkasa_dotyczy on pozdokkasa (dotyczytypdokid, dotyczydokid);

create sequence if not exists seq_pozdokkasacpn;
create table if not exists pozdokkasacpn (like pozdokkasa including all);
create or replace trigger trig_pozdokkasacpn_bins before insert on pozdokkasacpn
  for each row execute function vask_fill_key('seq_pozdokkasacpn');

create sequence if not exists seq_platnosci;
create table if not exists platnosci (
  id integer primary key,
  nagldokrozchid integer,
  wartosc integer,
  data timestamp
);
create or replace trigger trig_platnosci_bins before insert on platnosci
  for each row execute function vask_fill_key('seq_platnosci');
create index if not exists idx_platnosci_ndr on platnosci (nagldokrozchid);
