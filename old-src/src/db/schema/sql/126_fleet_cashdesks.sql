-- Fleet customers' vehicles and drivers with their departments, makes, fuel
-- permissions and events, and the station's cash desks.

create sequence if not exists seq_auto;
create table if not exists auto (
  id integer primary key,
  aktywny integer,
  dzialid integer,
  markaid integer,
  nrinw varchar(20),
  nrrej varchar(18),
  jednakarta integer,
  stan integer,
  zbiornik integer,
  odbiorcadok varchar(30),
  pin varchar(20),
  mpk varchar(10),
  rodzkoszt varchar(15),
  kodkoszt varchar(15),
  data timestamp,
  kontrahid integer,
  -- Columns of the table that the vehicle record does not carry.
  grupafaktid integer,
  centralaid integer,
  norma numeric(14,4),
  licznik integer
);
create or replace trigger trig_auto_bins before insert on auto
  for each row execute function vask_fill_key('seq_auto');

create sequence if not exists seq_bokierowca;
create table if not exists bokierowca (
  id integer primary key,
  aktywny integer,
  kontrahid integer,
  dzialid integer,
  nrewid varchar(20),
  nazwisko varchar(20),
  imie varchar(20),
  jednakarta integer,
  stan integer,
  pin varchar(20),
  -- Columns of the table that the driver record does not carry.
  vip integer,
  mpk varchar(10),
  centralaid integer,
  data timestamp
);
create or replace trigger trig_bokierowca_bins before insert on bokierowca
  for each row execute function vask_fill_key('seq_bokierowca');

create sequence if not exists seq_bodzial;
create table if not exists bodzial (
  id integer primary key,
  aktywny integer,
  nr varchar(10),
  nazwa varchar(20),
  -- Columns of the table that the department record does not carry.
  centralaid integer,
  data timestamp
);
create or replace trigger trig_bodzial_bins before insert on bodzial
  for each row execute function vask_fill_key('seq_bodzial');

create sequence if not exists seq_bomarka;
create table if not exists bomarka (
  id integer primary key,
  aktywny integer,
  markanazwa varchar(20),
  -- Columns of the table that the make record does not carry.
  limity_defn_id integer,
  centralaid integer,
  data timestamp
);
create or replace trigger trig_bomarka_bins before insert on bomarka
  for each row execute function vask_fill_key('seq_bomarka');

create sequence if not exists seq_bopaliwoauto;
create table if not exists bopaliwoauto (
  id integer primary key,
  tableid integer,
  recid integer,
  paliwoid integer,
  ilosc integer
);
create or replace trigger trig_bopaliwoauto_bins before insert on bopaliwoauto
  for each row execute function vask_fill_key('seq_bopaliwoauto');

create sequence if not exists seq_boevents;
create table if not exists boevents (
  id integer primary key,
  eventtype integer,
  dataod timestamp,
  datado timestamp,
  kontrahid integer,
  kierowcaid integer,
  autoid integer,
  ilosc integer,
  dokid integer,
  paliwoid integer,
  dzialid integer,
  description varchar(4000)
);
create or replace trigger trig_boevents_bins before insert on boevents
  for each row execute function vask_fill_key('seq_boevents');

create sequence if not exists seq_kasa;
create table if not exists kasa (
  id integer primary key,
  nazwa varchar(50),
  kwota integer,
  -- Columns of the table that the cash-desk record does not carry.
  aktywny integer default 1,
  konto varchar(100)
);
create or replace trigger trig_kasa_bins before insert on kasa
  for each row execute function vask_fill_key('seq_kasa');
