-- The cash report RK made from each approved daily report: the period's
-- cash takings, its cash receipts and payments, the cash at its start and
-- at its end (złoty). Numbered with document kind 33.
create sequence if not exists seq_naglrk;
create table if not exists naglrk (
  id integer primary key,
  dataod timestamp,
  datado timestamp,
  uzytkownikid integer,
  stan integer default 0,
  typrap integer default 1,
  numer varchar(20),
  utarg numeric(14,2) default 0,
  gotowkapocz numeric(14,2) default 0,
  gotowkakoncowa numeric(14,2) default 0
);
create or replace trigger trig_naglrk_bins before insert on naglrk
  for each row execute function vask_fill_key('seq_naglrk');
create index if not exists idx_naglrk_okres on naglrk (dataod, datado);
create index if not exists idx_naglrk_datado on naglrk (typrap, datado);
