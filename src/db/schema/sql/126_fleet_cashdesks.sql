-- Fleet customers' vehicles and drivers with their departments, makes, fuel
-- permissions and events, and the station's cash desks.

create sequence seq_auto;
create table auto (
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
create trigger trig_auto_bins before insert on auto
  for each row execute function vask_fill_key('seq_auto');

create sequence seq_bokierowca;
create table bokierowca (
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
create trigger trig_bokierowca_bins before insert on bokierowca
  for each row execute function vask_fill_key('seq_bokierowca');

create sequence seq_bodzial;
create table bodzial (
  id integer primary key,
  aktywny integer,
  nr varchar(10),
  nazwa varchar(20),
  -- Columns of the table that the department record does not carry.
  centralaid integer,
  data timestamp
);
create trigger trig_bodzial_bins before insert on bodzial
  for each row execute function vask_fill_key('seq_bodzial');

create sequence seq_bomarka;
create table bomarka (
  id integer primary key,
  aktywny integer,
  markanazwa varchar(20),
  -- Columns of the table that the make record does not carry.
  limity_defn_id integer,
  centralaid integer,
  data timestamp
);
create trigger trig_bomarka_bins before insert on bomarka
  for each row execute function vask_fill_key('seq_bomarka');

create sequence seq_bopaliwoauto;
create table bopaliwoauto (
  id integer primary key,
  tableid integer,
  recid integer,
  paliwoid integer,
  ilosc integer
);
create trigger trig_bopaliwoauto_bins before insert on bopaliwoauto
  for each row execute function vask_fill_key('seq_bopaliwoauto');

create sequence seq_boevents;
create table boevents (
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
create trigger trig_boevents_bins before insert on boevents
  for each row execute function vask_fill_key('seq_boevents');

create sequence seq_kasa;
create table kasa (
  id integer primary key,
  nazwa varchar(50),
  kwota integer,
  -- Columns of the table that the cash-desk record does not carry.
  aktywny integer default 1,
  konto varchar(100)
);
create trigger trig_kasa_bins before insert on kasa
  for each row execute function vask_fill_key('seq_kasa');
