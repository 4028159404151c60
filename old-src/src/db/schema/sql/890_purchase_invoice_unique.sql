-- One purchase invoice per supplier, number and year of issue, so that two
-- users cannot both record it; blank numbers (stored as one blank) are left
-- out. A database that already holds such duplicates keeps them and goes
-- without the index until they are mended.
do $$
begin
  if not exists (select 1 from pg_indexes where indexname = 'uq_fakzaknagl_nrdok') then
    if exists (select 1 from fakzaknagl where btrim(nrdok) <> ''
               group by kontrahentid, nrdok, extract(year from datawyst) having count(*) > 1) then
      raise notice 'fakzaknagl: powtórzone faktury zakupu, indeks unikalny pominięty';
    else
      create unique index uq_fakzaknagl_nrdok on fakzaknagl (kontrahentid, nrdok, (extract(year from datawyst)))
        where btrim(nrdok) <> '';
    end if;
  end if;
end $$;
