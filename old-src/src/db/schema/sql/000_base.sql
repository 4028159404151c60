-- Shared pieces of the station schema, created first.

-- Fills the key column of a new row from its sequence when the row comes with
-- 0 or NULL there, as every program of the family inserts: key 0, then reads
-- the stored row back. Arguments: the sequence, and the key column (default id).
create or replace function vask_fill_key() returns trigger
language plpgsql as $$
declare
  keycol text := coalesce(tg_argv[1], 'id');
  cur bigint;
begin
  cur := (to_jsonb(new) ->> keycol)::bigint;
  if coalesce(cur, 0) = 0 then
    new := jsonb_populate_record(new, jsonb_build_object(keycol, nextval(tg_argv[0]::regclass)));
  end if;
  return new;
end $$;

-- The schema version: one row, "Stacja" for a station database.
create table if not exists tablesver (
  majversion integer not null,
  minversion integer not null,
  wersja varchar(20)
);
insert into tablesver (majversion, minversion, wersja)
select 2, 128, 'Stacja'
 where not exists (select 1 from tablesver);
