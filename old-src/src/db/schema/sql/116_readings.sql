-- Readings taken at the forecourt: the reading header with its date and time,
-- the meter readings of each dispenser hose and the tank readings in it.
-- Meter values, prices and tank levels are integers in the modules' units.

create sequence if not exists seq_naglodczyty;
create table if not exists naglodczyty (
  id integer primary key,
  data timestamp,
  uzytkownikid integer,
  wykonalid integer
);
create or replace trigger trig_naglodczyty_bins before insert on naglodczyty
  for each row execute function vask_fill_key('seq_naglodczyty');
create index if not exists idx_naglodczyty_data on naglodczyty (data);

create sequence if not exists seq_odczytyliczniki;
create table if not exists odczytyliczniki (
  id integer primary key,
  paliwoid integer,
  dystrybutorid integer,
  ok integer,
  indtow varchar(25),
  odczytid integer,
  licznik integer,
  wazid integer,
  licznikewid integer,
  cenajedn integer,
  vatwartproc integer,
  dystrnruzytk integer,
  poztownazwa varchar(1024),
  kodkresk varchar(20)
);
create or replace trigger trig_odczytyliczniki_bins before insert on odczytyliczniki
  for each row execute function vask_fill_key('seq_odczytyliczniki');
create index if not exists idx_odczytyliczniki_odczyt on odczytyliczniki (odczytid, paliwoid);

create sequence if not exists seq_odczytyzbiorniki;
create table if not exists odczytyzbiorniki (
  id integer primary key,
  odczytid integer,
  zbiornikid integer,
  ok integer,
  zbiorniknr varchar(10),
  zbiorniksymbol varchar(10),
  indtow varchar(25),
  zbiorniknazwa varchar(30),
  stanslupacieczy integer,
  stanewidencyjny integer,
  stanfaktyczny integer,
  poztowid integer,
  poztownazwa varchar(1024),
  kodkresk varchar(20)
);
create or replace trigger trig_odczytyzbiorniki_bins before insert on odczytyzbiorniki
  for each row execute function vask_fill_key('seq_odczytyzbiorniki');
create index if not exists idx_odczytyzbiorniki_odczyt on odczytyzbiorniki (odczytid, poztowid);
