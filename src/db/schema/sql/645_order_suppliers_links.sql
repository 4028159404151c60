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

-- The links of a document made from earlier ones (an invoice from receipts
-- or delivery notes, its positions from theirs). id_recdotyczy holds the
-- transaction number when id_typdotyczy is 103.
create sequence if not exists seq_refdok;
create table if not exists refdok (
  id_refdok integer primary key,
  id_rec integer,
  id_typ integer,
  id_typdotyczy integer,
  id_recdotyczy integer
);
create or replace trigger trig_refdok_bins before insert on refdok
  for each row execute function vask_fill_key('seq_refdok', 'id_refdok');
create index if not exists idx_refdok_rec on refdok (id_typ, id_rec);
create index if not exists idx_refdok_recdotyczy on refdok (id_typdotyczy, id_recdotyczy);
