-- The probe of each tank: its number (the digits of the tank warehouse's
-- number), kind, serial port and driver parameters. PARAM4 = 1 marks a row
-- whose AKTYWNY says whether the probe is connected.
create sequence if not exists seq_sonda;
create table if not exists sonda (
  id integer primary key,
  aktywny integer default 1,
  zbiornikid integer,
  sondanr integer,
  sondatyp integer default 0,
  nrrs integer default 0,
  param1 integer default 0,
  param2 integer default 0,
  param3 integer default 0,
  param4 integer default 0
);
create or replace trigger trig_sonda_bins before insert on sonda
  for each row execute function vask_fill_key_guarded('seq_sonda', 'id');
create index if not exists idx_sonda_zbiornik on sonda (zbiornikid);
create index if not exists idx_sondainventory_zb on sondainventory (zbid);
create index if not exists idx_sondadelivery_key on sondadelivery (zbid, sondanr, startdata, enddata);
