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

-- The tills' cash of a daily report starts from the till's last cash report;
-- the newest is found by its dates, whatever the key is called.
create or replace function created5.fillkasad5(nid integer, nodczytyodid numeric,
                                               ddataod timestamp, ddatado timestamp)
returns void language plpgsql as $$
declare
  previd integer := coalesce(created5.poprzedni(nodczytyodid, 1), 0);
  k record;
  poprz numeric;
  rk record;
  kwota numeric;
begin
  for k in select id from kasa where aktywny = 1 order by nazwa, id loop
    select d.kwota into poprz from kasad5 d where d.naglid = previd and d.kasaid = k.id order by d.id limit 1;
    if found then
      kwota := coalesce(poprz, 0) + created5.obrotkasy(k.id, ddataod, ddatado);
    else
      select r.gotowka, r.datado into rk from naglrapkas r
       where r.kasaid = k.id and r.datado < ddatado order by r.datado desc, r.dataod desc limit 1;
      if found then
        kwota := coalesce(rk.gotowka, 0) + created5.obrotkasy(k.id, rk.datado, ddatado);
      else
        kwota := 0;
      end if;
    end if;
    insert into kasad5 (id, naglid, kasaid, kwota) values (0, nid, k.id, round(kwota, 2));
  end loop;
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
