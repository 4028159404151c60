-- Currency stock of the cash desks: receipt batches (WALUTAPRZYCH), what is
-- paid out (WALUTAROZCH) and which batch each pay-out took from
-- (WALUTAPRZYCHROZCH); the head office's waiting rate and a unique name of
-- a currency.

-- The batches' key takes its own name; the document a batch belongs to.
do $$ begin
  if exists (select 1 from information_schema.columns
              where table_schema = current_schema() and table_name = 'walutaprzych' and column_name = 'id')
     and not exists (select 1 from information_schema.columns
              where table_schema = current_schema() and table_name = 'walutaprzych' and column_name = 'walutaprzychid') then
    alter table walutaprzych rename column id to walutaprzychid;
  end if;
end $$;
alter table walutaprzych add column if not exists dokid integer;
alter table walutaprzych add column if not exists typdokid integer;
alter table walutaprzych add column if not exists userid integer;
alter table walutaprzych add column if not exists pozdokid integer;
create sequence if not exists seq_walutaprzych;
create or replace trigger walutaprzych_bins before insert on walutaprzych
  for each row execute function vask_fill_key_guarded('seq_walutaprzych', 'walutaprzychid');
create index if not exists idx_walutaprzych_dok on walutaprzych (dokid, typdokid);
create index if not exists idx_walutaprzych_stan on walutaprzych (kasaid, walutaid, data) where zostalo > 0;

create table if not exists walutarozch (
  walutarozchid integer primary key,
  walutaid integer,
  kurs numeric(14,4),
  ilosc numeric(14,4),
  dokid integer,
  typdokid integer,
  data timestamp,
  userid integer,
  kasaid integer,
  pozdokid integer
);
create sequence if not exists seq_walutarozch;
create or replace trigger walutarozch_bins before insert on walutarozch
  for each row execute function vask_fill_key_guarded('seq_walutarozch', 'walutarozchid');
create index if not exists idx_walutarozch_dok on walutarozch (dokid, typdokid);

create table if not exists walutaprzychrozch (
  walutaprzychrozchid integer primary key,
  walutaprzychid integer,
  walutarozchid integer,
  ilosc numeric(14,4)
);
create sequence if not exists seq_walutaprzychrozch;
create or replace trigger walutaprzychrozch_bins before insert on walutaprzychrozch
  for each row execute function vask_fill_key_guarded('seq_walutaprzychrozch', 'walutaprzychrozchid');
create index if not exists idx_walutaprzychrozch_rozch on walutaprzychrozch (walutarozchid);

-- A rate delivered by the head office, waiting to be applied (0 or empty: none).
alter table waluta add column if not exists walutadozmiany numeric(14,4);

-- Names are unique. A station that already holds two currencies of one name
-- keeps the first; the others get their key after the name, so the index can
-- be made and nothing is lost.
do $$ begin
  if not exists (select 1 from pg_indexes where schemaname = current_schema() and indexname = 'uq_waluta_nazwa') then
    update waluta w
       set nazwa = left(w.nazwa, greatest(0, 39 - length(w.walutaid::text))) || ' ' || w.walutaid
     where exists (select 1 from waluta o where o.nazwa = w.nazwa and o.walutaid < w.walutaid);
    create unique index uq_waluta_nazwa on waluta (nazwa);
  end if;
end $$;
