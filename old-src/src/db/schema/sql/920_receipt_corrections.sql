-- The receipt correction header under the names the correction engine and the
-- other programs of the family use: its key NAGLKORPRZYCHID, the number NUMER,
-- the reason UWAGI, and the return document it wrote (NAGLDOKROZCHID). Each
-- step checks first, so a database that has part of it takes the rest.
do $$
begin
  if exists (select 1 from information_schema.columns
              where table_schema = current_schema() and table_name = 'naglkorprzych' and column_name = 'id') then
    alter table naglkorprzych rename column id to naglkorprzychid;
  end if;
  if exists (select 1 from information_schema.columns
              where table_schema = current_schema() and table_name = 'naglkorprzych' and column_name = 'nrdok') then
    alter table naglkorprzych rename column nrdok to numer;
  end if;
  if exists (select 1 from information_schema.columns
              where table_schema = current_schema() and table_name = 'naglkorprzych' and column_name = 'przyczyna') then
    alter table naglkorprzych rename column przyczyna to uwagi;
  end if;
end $$;
alter table naglkorprzych add column if not exists nagldokrozchid integer;
create or replace trigger trig_naglkorprzych_bins before insert on naglkorprzych
  for each row execute function vask_fill_key('seq_naglkorprzych', 'naglkorprzychid');

-- One correction holds a receipt line once: the values from before it. A
-- duplicate left by an older program keeps its first row, which holds them.
do $$
begin
  if not exists (select 1 from pg_indexes where indexname = 'uq_pozkorprzych_nkp_pdp') then
    delete from pozkorprzych e using pozkorprzych k
     where e.naglkorprzychid = k.naglkorprzychid and e.pozdokprzychid = k.pozdokprzychid and e.id > k.id;
    create unique index uq_pozkorprzych_nkp_pdp on pozkorprzych (naglkorprzychid, pozdokprzychid);
  end if;
end $$;
