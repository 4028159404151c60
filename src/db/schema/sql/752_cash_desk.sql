-- Cash reports take the names the cash-desk code uses: the key NaglRapKasID
-- (was id), the user, the report number and its state, and a key given by
-- the database. Run again on a database that has it, it changes nothing.
do $$ begin
  if exists (select 1 from information_schema.columns where table_schema = current_schema()
              and table_name = 'naglrapkas' and column_name = 'id')
     and not exists (select 1 from information_schema.columns where table_schema = current_schema()
              and table_name = 'naglrapkas' and column_name = 'naglrapkasid') then
    alter table naglrapkas rename column id to naglrapkasid;
  end if;
end $$;
alter table naglrapkas add column if not exists uzytkownikid integer;
alter table naglrapkas add column if not exists nrdok varchar(40);
alter table naglrapkas add column if not exists stan integer default 0;
create sequence if not exists seq_naglrapkas;
-- Guarded: reports written before the trigger keep their keys, the next one
-- gets a key above them.
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_naglrapkas_bins') then
    create trigger trig_naglrapkas_bins before insert on naglrapkas
      for each row execute function vask_fill_key_guarded('seq_naglrapkas', 'naglrapkasid');
  end if;
end $$;

-- The foreign currency a till held when a report was made: one row per
-- currency and rate.
create sequence if not exists seq_pozrapkaswal;
create table if not exists pozrapkaswal (
  pozrapkaswalid integer primary key,
  naglrapkasid integer not null,
  walutaid integer not null,
  kurs double precision,
  ilosc numeric(14,4)
);
create index if not exists idx_pozrapkaswal_nagl on pozrapkaswal (naglrapkasid);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_pozrapkaswal_bins') then
    create trigger trig_pozrapkaswal_bins before insert on pozrapkaswal
      for each row execute function vask_fill_key_guarded('seq_pozrapkaswal', 'pozrapkaswalid');
  end if;
end $$;
