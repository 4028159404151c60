-- The payment-term dictionary keeps its days in the column TERMIN, the name
-- the documents and the terms window read. A station made before has the
-- column under the table's own name: it is renamed, its rows stay. Run again,
-- or on a station that has TERMIN already, the file changes nothing.
do $$
begin
  if to_regclass('termplat') is null then
    create table termplat (termin integer primary key);
  elsif exists (select 1 from information_schema.columns
                 where table_schema = current_schema() and table_name = 'termplat' and column_name = 'termplat')
    and not exists (select 1 from information_schema.columns
                     where table_schema = current_schema() and table_name = 'termplat' and column_name = 'termin') then
    alter table termplat rename column termplat to termin;
  end if;
end
$$;
