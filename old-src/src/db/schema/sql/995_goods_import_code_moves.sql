-- Barcodes the goods import moved from one local goods to another: one row
-- per code and pair of goods, for the staff to follow up.
create table if not exists tmphistzmiankk (
  tableid integer not null,
  recid_od integer not null,
  recid_do integer not null,
  kod varchar(4000) not null
);
create index if not exists idx_tmphistzmiankk_kod on tmphistzmiankk (tableid, recid_od, recid_do, kod);
