-- Cash operations of the self-service terminal, written by the terminal
-- program; the office adds its cash-collection rows (operacja 7, whose
-- money_walutaid holds the terminal workstation). Face values in currency
-- units; money_walutaid 0 or less is PLN.
create table if not exists tank_moneyarch (
  moneyarchid integer,
  data timestamp,
  tanktrid integer default 0,
  operacja integer,
  money_typ integer,
  money_wartosc numeric(10,2) default 0,
  money_walutaid integer default 0,
  constraint pk_tank_moneyarch primary key (moneyarchid)
);
create sequence if not exists seq_tank_moneyarch;
create or replace trigger trig_tank_moneyarch_bins before insert on tank_moneyarch
  for each row execute function vask_fill_key_guarded('seq_tank_moneyarch', 'moneyarchid');
create index if not exists idxtank_moneyarch1 on tank_moneyarch (data, money_walutaid, operacja);
create index if not exists idxtank_moneyarch2 on tank_moneyarch (operacja, tanktrid);
