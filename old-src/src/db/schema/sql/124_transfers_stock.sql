-- Transfers of stock between warehouses and the stock-state snapshots that
-- reports keep, each a header with its lines.

create sequence if not exists seq_naglmm;
create table if not exists naglmm (
  id integer primary key,
  -- The moment of issue and the flag are read and written under these names.
  datawystawienia timestamp,
  uzytkownikid integer,
  aktywny integer,
  magzrodlowyid integer,
  magdocelowyid integer,
  nrdok varchar(20)
);
create or replace trigger trig_naglmm_bins before insert on naglmm
  for each row execute function vask_fill_key('seq_naglmm');

create sequence if not exists seq_pozmm;
create table if not exists pozmm (
  id integer primary key,
  pozmagzrodlowaid integer,
  pozmagdocelowaid integer,
  -- May hold decimals; the transfer line reads the quantity whole.
  ilosc numeric(14,4),
  nagmmid integer,
  lp integer
);
create or replace trigger trig_pozmm_bins before insert on pozmm
  for each row execute function vask_fill_key('seq_pozmm');

create sequence if not exists seq_nagstanmag;
create table if not exists nagstanmag (
  id integer primary key,
  data timestamp,
  typrap integer,
  rapid integer,
  filename varchar(15)
);
create or replace trigger trig_nagstanmag_bins before insert on nagstanmag
  for each row execute function vask_fill_key('seq_nagstanmag');

create sequence if not exists seq_pozstanmag;
create table if not exists pozstanmag (
  id integer primary key,
  naglid integer,
  pozmagid integer,
  poztowid integer,
  ilosc integer,
  pozdokprzychid integer
);
create or replace trigger trig_pozstanmag_bins before insert on pozstanmag
  for each row execute function vask_fill_key('seq_pozstanmag');
