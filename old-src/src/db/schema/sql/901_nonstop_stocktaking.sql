-- The non-stop stocktaking: the count's zone, the reader line's barcode, and
-- one expected quantity per stocktaking and batch (duplicates merged first).
alter table remstanpoliczony add column if not exists strefa varchar(100);
alter table remplikpoz add column if not exists ean varchar(20);

do $$
begin
  if not exists (select 1 from pg_indexes where indexname = 'uq_remse_nagl_pozmag') then
    update remstanewid e set ilosc = s.ilosc
      from (select min(id) as id, sum(ilosc) as ilosc from remstanewid group by naglid, pozmagid having count(*) > 1) s
     where e.id = s.id;
    delete from remstanewid e using remstanewid k
     where e.naglid = k.naglid and e.pozmagid = k.pozmagid and e.id > k.id;
    create unique index uq_remse_nagl_pozmag on remstanewid (naglid, pozmagid);
  end if;
end $$;
