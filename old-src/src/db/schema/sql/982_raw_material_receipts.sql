-- Raw-material receipts keep the supplier's invoice data on the header and
-- their remarks beside it.
alter table nagldokprzychs add column if not exists formaplid integer default 0;
alter table nagldokprzychs add column if not exists terminpl integer default 0;
alter table nagldokprzychs add column if not exists nrfv varchar(30);
create table if not exists dodnagldokprzychs (
  id integer primary key,
  uwagi varchar(2000)
);
create index if not exists idx_pozdokprzychs_nagl on pozdokprzychs (nagldokprzychsid);
create index if not exists idx_pozmags_pdps on pozmags (pozdokprzychsid);
