-- Bar and shop stock deduction: the raw-material documents' columns and the
-- oldest-first walks over goods and raw-material lots.

do $$
begin
  if exists (select 1 from information_schema.columns where table_name = 'nagldokprzychs' and column_name = 'kontrahid')
     and not exists (select 1 from information_schema.columns
                      where table_name = 'nagldokprzychs' and column_name = 'kontrahentid') then
    alter table nagldokprzychs rename column kontrahid to kontrahentid;
  end if;
end $$;
alter table nagldokprzychs add column if not exists kontrahentid integer;
alter table nagldokprzychs add column if not exists typdok integer;
alter table nagldokprzychs add column if not exists stan integer default 0;
alter table pozdokprzychs add column if not exists wartzak numeric(14,4);
alter table pozdokprzychs add column if not exists jmzak integer;
alter table pozdokprzychs add column if not exists vatzak numeric(14,4);
alter table pozdokprzychs add column if not exists vatid integer;
alter table pozdokprzychs add column if not exists vatsymbol integer;
alter table pozdokprzychs add column if not exists vatprocent numeric(14,4);
alter table pozmags add column if not exists cenazak numeric(14,4);

-- Takes nneed off the goods' lots (POZMAG) for sale line nptrid, oldest
-- first, linking each part in POZTRPOZMAG. The lots are locked in ID order
-- first, so that two sessions never wait on each other crosswise, and no lot
-- goes below 0. Answers what the lots could not cover.
create or replace function barzdejmijpozmag(nptrid numeric, npoztowid numeric, nneed numeric)
returns numeric language plpgsql as $$
declare
  reszta numeric := nneed;
  lot record;
  czesc numeric;
begin
  perform 1 from pozmag where poztowid = npoztowid and ilosc > 0 order by id for update;
  for lot in select id, ilosc from pozmag where poztowid = npoztowid and ilosc > 0
              order by datapowstania, id loop
    exit when reszta <= 0;
    czesc := least(lot.ilosc, reszta);
    insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, lot.id, nptrid, czesc);
    update pozmag set ilosc = ilosc - czesc where id = lot.id;
    reszta := reszta - czesc;
  end loop;
  return reszta;
end $$;

-- The same over the raw material's lots (POZMAGS) for goods lot npozmagid,
-- each part a POZMAGSREF row.
create or replace function barzdejmijpozmags(npozmagid numeric, npoztowid numeric, nneed numeric)
returns numeric language plpgsql as $$
declare
  reszta numeric := nneed;
  lot record;
  czesc numeric;
begin
  perform 1 from pozmags where poztowid = npoztowid and ilosc > 0 order by pozmagsid for update;
  for lot in select pozmagsid, ilosc from pozmags where poztowid = npoztowid and ilosc > 0
              order by data, pozmagsid loop
    exit when reszta <= 0;
    czesc := least(lot.ilosc, reszta);
    insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) values (0, lot.pozmagsid, npozmagid, czesc);
    update pozmags set ilosc = ilosc - czesc where pozmagsid = lot.pozmagsid;
    reszta := reszta - czesc;
  end loop;
  return reszta;
end $$;
