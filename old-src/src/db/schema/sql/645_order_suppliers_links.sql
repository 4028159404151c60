-- The items a supplier delivers, with the supplier's own code: the purchase
-- orders put an item on the list the first time it is ordered there.
create sequence if not exists seq_pt2dostawcy;
create table if not exists pt2dostawcy (
  id integer primary key,
  poztowid integer,
  kontrahid integer,
  maxcenazak numeric(14,4) default 0,
  koddost varchar(30)
);
create or replace trigger trig_pt2dostawcy_bins before insert on pt2dostawcy
  for each row execute function vask_fill_key('seq_pt2dostawcy', 'id');
create unique index if not exists idx_pt2dostawcy_kontrah on pt2dostawcy (kontrahid, poztowid);
