-- Tables the program's start-up structure check requires that no other
-- subject creates, and the credit-issue fill procedure it also checks.
-- Columns are those that the station's modules read and write.

create sequence if not exists seq_cardtrans;
create table if not exists cardtrans (
  cardtransid integer primary key,
  nrtransakcji integer,
  wartosc numeric(14,4),
  nrkarty varchar(40),
  operator varchar(40),
  datawaz varchar(10),
  nazwakarty varchar(40),
  formplatid integer,
  nrtranskarta varchar(40),
  nrtransterminal varchar(40),
  idterminal varchar(40),
  transdesc varchar(255)
);
create or replace trigger trig_cardtrans_bins before insert on cardtrans
  for each row execute function vask_fill_key('seq_cardtrans', 'cardtransid');

-- Links of receipt positions to the purchase-document positions they were invoiced by.
create sequence if not exists seq_pozdokprzychpozdokzak;
create table if not exists pozdokprzychpozdokzak (
  id integer primary key,
  pozdokprzychid integer,
  pozdokzakupuid integer,
  ilosc numeric(14,4)
);
create or replace trigger trig_pozdokprzychpozdokzak_bins before insert on pozdokprzychpozdokzak
  for each row execute function vask_fill_key('seq_pozdokprzychpozdokzak');
create index if not exists idx_pdppdz_pdp on pozdokprzychpozdokzak (pozdokprzychid);

-- Fuel sales of a daily report by goods group.
create sequence if not exists seq_spgrd5;
create table if not exists spgrd5 (
  id integer primary key,
  naglrapd5id integer,
  grupaid integer,
  grupanazwa varchar(100),
  ilosc numeric(14,4),
  wartosc numeric(14,4)
);
create or replace trigger trig_spgrd5_bins before insert on spgrd5
  for each row execute function vask_fill_key('seq_spgrd5');

-- Archive of fuellings: the fuelling's columns and its sale line.
create table if not exists tankarch (like tankowania including defaults);
alter table tankarch add column if not exists id integer;
alter table tankarch add column if not exists poztrsprzid integer default 0;
alter table tankarch add column if not exists polaczone integer default 0;
alter table tankarch add column if not exists statuszewn integer;
do $$
begin
  if not exists (select 1 from pg_constraint where conrelid = 'tankarch'::regclass and contype = 'p') then
    alter table tankarch add primary key (id);
  end if;
end $$;
create index if not exists idx_tankarch_poztrsprz on tankarch (poztrsprzid);

-- Dictionary of payment terms in days.
create table if not exists termplat (
  termplat integer primary key
);

-- Working tables of the purchase and sales matching.
create table if not exists tmpmatpz (
  id integer,
  pozdokprzychid integer,
  poztowid integer,
  ilosc numeric(14,4),
  wartosc numeric(14,4)
);
create table if not exists tmpmatsprz (
  id integer,
  poztrsprzid integer,
  poztowid integer,
  ilosc numeric(14,4),
  wartosc numeric(14,4)
);

-- Collective invoicing: periods, groups, their positions and contractors.
create sequence if not exists seq_okresfakt;
create table if not exists okresfakt (
  id integer primary key,
  nazwa varchar(100),
  dni integer
);
create or replace trigger trig_okresfakt_bins before insert on okresfakt
  for each row execute function vask_fill_key('seq_okresfakt');
create sequence if not exists seq_naglgrupyfakt;
create table if not exists naglgrupyfakt (
  id integer primary key,
  nazwa varchar(100),
  okresfaktid integer,
  aktywna integer default 1
);
create or replace trigger trig_naglgrupyfakt_bins before insert on naglgrupyfakt
  for each row execute function vask_fill_key('seq_naglgrupyfakt');
create sequence if not exists seq_pozgrupyfakt;
create table if not exists pozgrupyfakt (
  id integer primary key,
  naglgrupyfaktid integer,
  poztowid integer,
  grupapoztowid integer
);
create or replace trigger trig_pozgrupyfakt_bins before insert on pozgrupyfakt
  for each row execute function vask_fill_key('seq_pozgrupyfakt');
create sequence if not exists seq_grupyfaktkontrah;
create table if not exists grupyfaktkontrah (
  id integer primary key,
  naglgrupyfaktid integer,
  kontrahid integer
);
create or replace trigger trig_grupyfaktkontrah_bins before insert on grupyfaktkontrah
  for each row execute function vask_fill_key('seq_grupyfaktkontrah');

-- Customers of the fuel company's capital group, imported whole (every row keyed 0).
create table if not exists listazrt (
  listazrtid integer,
  nip varchar(80),
  kodpoczt varchar(80)
);
create index if not exists idx_listazrt_nip on listazrt (nip, kodpoczt);

-- The fuel company's assortment list, one row per barcode.
create table if not exists listaaso (
  id integer primary key,
  nazwa varchar(80),
  indtow varchar(15),
  jedmiary varchar(20),
  ean varchar(20),
  wiodacy integer
);
create index if not exists idx_listaaso_ean on listaaso (ean);

-- Loyalty-card personalisation records waiting for export.
create sequence if not exists seq_perskki;
create table if not exists perskki (
  id integer primary key,
  typ varchar(1),
  nrkarty varchar(20),
  tytul varchar(8),
  imie varchar(23),
  nazwisko varchar(23),
  plec varchar(1),
  dataur timestamp,
  ulicanumer varchar(23),
  kodpoczt varchar(6),
  miejscowosc varchar(23),
  nrtelefonu varchar(20),
  data timestamp,
  wyeksportowano integer default 0
);
create or replace trigger trig_perskki_bins before insert on perskki
  for each row execute function vask_fill_key('seq_perskki');

-- Fleet-terminal tables: products, product groups, fleet groups and bank ranges.
create table if not exists prodkki (
  ean varchar(20),
  nrgrupy integer
);
create table if not exists grprodkki (
  nrgrupy integer,
  dataod timestamp,
  datado timestamp,
  opis varchar(24),
  punkty integer
);
create table if not exists grupflot (
  kodgrupy integer,
  wymaganynrrej integer,
  ean varchar(20),
  rabat integer
);
create table if not exists bankkki (
  id integer,
  zakresod varchar(20),
  zakresdo varchar(20),
  nazwa varchar(100)
);

-- Fleet-card transactions and loyalty points.
create sequence if not exists seq_trans4kki;
create table if not exists trans4kki (
  id integer primary key,
  nrkarty varchar(20),
  data timestamp,
  nrtranskasa integer,
  nrtransterminal varchar(40),
  kwota numeric(14,4),
  wyeksportowano integer default 0
);
create or replace trigger trig_trans4kki_bins before insert on trans4kki
  for each row execute function vask_fill_key('seq_trans4kki');
create sequence if not exists seq_punktykki;
create table if not exists punktykki (
  id integer primary key,
  nrkarty varchar(20),
  data timestamp,
  nrtranskasa integer,
  nrtransterminal varchar(40),
  kwota numeric(14,4),
  punkty numeric(14,4),
  punktypromocyjne numeric(14,4),
  opis varchar(255),
  uzytkownikid integer
);
create or replace trigger trig_punktykki_bins before insert on punktykki
  for each row execute function vask_fill_key('seq_punktykki');
create index if not exists idx_punktykki_data on punktykki (data);

-- Descriptions of card transactions.
create sequence if not exists seq_opistranso;
create table if not exists opistranso (
  id integer primary key,
  nagltrid integer,
  opis varchar(255)
);
create or replace trigger trig_opistranso_bins before insert on opistranso
  for each row execute function vask_fill_key('seq_opistranso');

-- Purchase-receipt corrections and their positions.
create sequence if not exists seq_naglkorprzych;
create table if not exists naglkorprzych (
  id integer primary key,
  nagldokprzychid integer,
  nrdok varchar(50),
  data timestamp,
  kontrahid integer,
  uzytkownikid integer,
  magazynid integer,
  przyczyna varchar(255),
  standokumentu integer default 0,
  datawplywudokzak timestamp,
  datawystdokzak timestamp,
  terminpl integer,
  formaplid integer,
  nrdokzak varchar(50),
  stanobcy integer
);
create or replace trigger trig_naglkorprzych_bins before insert on naglkorprzych
  for each row execute function vask_fill_key('seq_naglkorprzych');
create index if not exists idx_ndpk_status on naglkorprzych (stanobcy, data);
create index if not exists idx_naglkorprzych_ndp on naglkorprzych (nagldokprzychid);
create sequence if not exists seq_pozkorprzych;
create table if not exists pozkorprzych (
  id integer primary key,
  naglkorprzychid integer,
  pozdokprzychid integer,
  pozdokrozchid integer,
  poztowid integer,
  iloscprzedk numeric(14,4),
  iloscpok numeric(14,4),
  cenazakupu numeric(12,4),
  zakupnetto numeric(14,4)
);
create or replace trigger trig_pozkorprzych_bins before insert on pozkorprzych
  for each row execute function vask_fill_key('seq_pozkorprzych');
create index if not exists idx_pozkorprzych_nkp on pozkorprzych (naglkorprzychid);
create index if not exists idx_pozkorprzych_pdp on pozkorprzych (pozdokprzychid);

-- Items sent to the fuel company's accounting system.
create sequence if not exists seq_sapexport;
create table if not exists sapexport (
  sapexpid integer primary key,
  dataod timestamp,
  datado timestamp,
  typ integer,
  nr integer
);
create or replace trigger trig_sapexport_bins before insert on sapexport
  for each row execute function vask_fill_key('seq_sapexport', 'sapexpid');
create index if not exists idx_sapexport_typ on sapexport (typ, datado);

-- Refills the credit issues of a daily report: the delivery notes (and their
-- corrections) of the report's period, one row per customer.
create or replace function fillwzd5(vrapid numeric) returns void
language plpgsql as $$
declare
  od timestamp;
  doo timestamp;
begin
  select dataod, datado into od, doo from naglrapd5 where id = vrapid;
  if not found then
    raise exception 'fillwzd5: no report %', vrapid using errcode = 'P0002';
  end if;
  delete from wzd5 where naglid = vrapid;
  insert into wzd5 (naglid, kontrahnazwa, nip, regon, kwotabrutto, counttr)
  select vrapid, max(d.kontrahnazwa), max(d.nip), max(d.regon), coalesce(sum(d.razemwartosc), 0), count(*)
    from nagldokrozch d
   where d.typdok in (3, 4, 29, 30) and coalesce(d.kontrahid, 0) > 0
     and d.data > od and d.data <= doo
   group by d.kontrahid;
end $$;
