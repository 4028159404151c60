-- The probe measurement of each tank in a reading, written with the reading
-- when probes are connected. Units as in SONDAINVENTORY; DATA is the reading's
-- time. Made here so that no reading ever creates it at run time.
create sequence if not exists seq_odczytyzbiornikisondy;
create table if not exists odczytyzbiornikisondy (
  id integer primary key,
  odczytid integer not null,
  sondanr integer default 0,
  zbid integer default 0,
  magid integer default 0,
  prodid integer default 0,
  zbstate integer default 0,
  data timestamp default localtimestamp,
  volume integer default 0,
  tcvolume integer default 0,
  ullage integer default 0,
  height integer default 0,
  water integer default 0,
  temperature integer default 0,
  watervol integer default 0
);
create or replace trigger trig_odczytyzbsondy_bins before insert on odczytyzbiornikisondy
  for each row execute function vask_fill_key_guarded('seq_odczytyzbiornikisondy', 'id');
create index if not exists idx_odczzbodczytsondyid on odczytyzbiornikisondy (odczytid);
