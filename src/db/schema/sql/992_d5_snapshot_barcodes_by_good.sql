-- The stock snapshot as before, the count of a good's barcodes taken once
-- for each good rather than once for each of its lots, and the sequence
-- checked against the keys from its value up only.
create or replace function zapiszstany(vrapid numeric) returns void
language plpgsql as $$
declare
  ddata timestamp := (select datado from naglrapd5 where id = vrapid);
  nid integer;
  top bigint;
begin
  if not exists (select 1 from naglrapd5 where id = vrapid) then
    raise exception 'zapiszstany: no report %', vrapid using errcode = 'P0002';
  end if;
  insert into nagstanmag (id, data, typrap, rapid, filename)
  values (0, ddata, 1, vrapid, 'stmagx') returning id into nid;

  -- The lines take their keys here, the sequence first brought past any key
  -- copied in with its own, so the key trigger need not look for each row.
  -- (Only keys from the sequence's value up are looked at: below it lie the
  -- lines of every earlier snapshot, and of those rolled back.)
  select max(stanyid) into top from stany where stanyid >= (select last_value from seq_stany);
  if top is not null then
    perform setval('seq_stany', top);
  end if;
  insert into stany (stanyid, data, naglid, ean, ilosc, brutto, netto, zakup, vat, jednmiary,
                     nazwanastacji, pozmagid, poztowid, pozdokprzychid, ilosctr)
  select nextval('seq_stany'), ddata, nid, t.kodkresk, q.ilosc,
         round(q.ilosc * coalesce(m.cenasprzedazy, 0) / 100, 2),
         round(q.ilosc * coalesce(m.cenasprzedazy, 0) / 100 / (1 + coalesce(v.wartosc, 0) / 10000.0), 2),
         round(q.ilosc * coalesce(p.cenajed, 0) / coalesce(nullif(z.wielkosc, 0), 1) / 100, 2),
         case when v.symbol = 64 then -1 else v.wartosc / 100.0 end,
         j.nazwaskr, t.nazwa, m.id, m.poztowid, m.pozdokprzychid, k.ile
    from pozmag m
    join pozdokprzych p on p.id = m.pozdokprzychid
    join poztow t on t.id = m.poztowid
    left join vat v on v.id = t.vatid
    left join miary j on j.id = coalesce(m.jedsprzedid, t.jednsprzedid)
    left join (select distinct on (x.jedzakid, x.jedsprzedid) x.jedzakid, x.jedsprzedid, x.wielkosc
                 from miaryzal x order by x.jedzakid, x.jedsprzedid, x.id) z
           on z.jedzakid = p.jedzakupuid and z.jedsprzedid = p.jedsprzid
    cross join lateral (select case when t.typpoztow = 1 then m.ilosc / 100 else m.ilosc end as ilosc) q
    -- (counted once for each good, which has many lots)
    cross join lateral (select count(*) as ile from kodkreskowy k where k.tableid = 2 and k.recid = m.poztowid) k
   where m.ilosc > 0 and (m.pozmmid is null or m.pozmmid = 0)
   order by m.id;
end $$;
