-- The generation of a daily report on a station's real volumes. The fuel
-- movement takes an open start as the earliest moment, so the plan a
-- procedure keeps for it still reads the sales by date through the index
-- (an "a is null or" test made every later call read the whole table);
-- the sales of one fuel are found by fuel and date, a till's by till and
-- date. The cash of a period and a till's turnover are planned for their
-- own dates at every call: a plan made for any dates guesses a period's
-- sales at a fixed share of the table and, on a year's history, reads all
-- the document lines instead of those of the period. A period's few
-- thousand lines are read by one process: starting workers took longer than
-- the reading. The stock snapshot gives
-- its lines their keys in one statement instead of the key trigger searching
-- the table for every line.

create index if not exists idx_poztrsprz_towdata on poztrsprz (poztowid, data);
create index if not exists idx_nagldokprzych_data on nagldokprzych (data);
create index if not exists idx_poztrsprz_kasadata on poztrsprz (kasaid, data);

-- Cash of a period (after its start, up to and including its end): cash payments of sales documents and
-- receipts, 100 x the amount, plus cash receipts less cash payouts (hundredths).
create or replace function created5.gotowkaokresu(ddataod timestamp, ddatado timestamp)
returns numeric language plpgsql stable
set plan_cache_mode = force_custom_plan set max_parallel_workers_per_gather = 0 as $$
begin
  return coalesce((select 100 * sum(f.kwota) from fpl f
                    where f.typ = 1 and f.terminpl = 0 and created5.gotowkadokumentu(f)
                      and coalesce(f.nrdok, '') <> ''
                      and f.data > ddataod and f.data <= ddatado), 0)
       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.typdok in (8, 9) and n.data > ddataod and n.data <= ddatado
                      and created5.kasowydokkasa(n)), 0);
end $$;

-- Turnover of a till after a up to and including b, in zloty, but for its
-- receipts.
create or replace function created5.obrotkasybezparagonow(nkasaid integer, a timestamp, b timestamp)
returns numeric language plpgsql stable
set plan_cache_mode = force_custom_plan set max_parallel_workers_per_gather = 0 as $$
begin
  return coalesce((select sum(f.kwota) from fpldok f
                     join formplat fp on fp.id = f.formaplid
                     join nagldokrozch d on d.id = f.dokid
                    where f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
                      and d.kasaid = nkasaid and d.typdok <> 17 and created5.obrotdokumentu(d)
                      and coalesce(d.nrdok, '') <> '' and d.data > a and d.data <= b), 0)
       + coalesce((select sum(f.kwota) from fpldok f
                     join formplat fp on fp.id = f.formaplid
                     join nagldokrozch d on d.id = f.dokid
                    where f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
                      and d.kasaid = nkasaid and d.typdok = 17 and d.datasprzedazy > a and d.datasprzedazy <= b), 0)

       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end / 100.0)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.kasaid = nkasaid and n.data > a and n.data <= b
                      and vxl_bit_and(coalesce(n.standok, 0), 1) = 0 and created5.kasowydokkasa(n)), 0)
       + coalesce((select sum(case when m.kasaiddo = nkasaid then m.kwota else 0 end)
                        - sum(case when m.kasaidod = nkasaid then m.kwota else 0 end)
                     from przesmk m
                    where (m.kasaiddo = nkasaid or m.kasaidod = nkasaid) and m.data > a and m.data <= b), 0);
end $$;

-- The receipts' cash of every till after a up to and including b, in one
-- pass over the period's till lines: a transaction's cash payment counts for
-- each till that has a line of it in the period.
create or replace function created5.obrotkasyparagony(a timestamp, b timestamp)
returns table (kasaid integer, kwota numeric) language plpgsql stable
set plan_cache_mode = force_custom_plan set max_parallel_workers_per_gather = 0 as $$
begin
  return query
    select x.kasaid, sum(f.kwota)
      from (select distinct p.nagltrid, s.kasaid from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id
             where s.typdok in (12, 31) and s.data > a and s.data <= b) x
     -- From the period's transactions to their payments, never the other way.
     cross join lateral (select f.kwota from fpldok f join formplat fp on fp.id = f.formaplid
                          where f.dokid = x.nagltrid and f.tabledok = 104 and fp.typ = 1
                            and coalesce(f.terminpl, 0) = 0 offset 0) f
     group by x.kasaid;
end $$;

-- Turnover of a till after a up to and including b, in zloty.
create or replace function created5.obrotkasy(nkasaid integer, a timestamp, b timestamp)
returns numeric language sql stable as $$
  select created5.obrotkasybezparagonow(nkasaid, a, b)
       + coalesce((select o.kwota from created5.obrotkasyparagony(a, b) o where o.kasaid = nkasaid), 0)
$$;

-- Each active till's cash at the report's end: the previous daily report's
-- plus the period's turnover, else the newest till report's plus the
-- turnover since, else 0. The receipts of the period are summed once for
-- all tills.
create or replace function created5.fillkasad5(nid integer, nodczytyodid numeric,
                                               ddataod timestamp, ddatado timestamp)
returns void language plpgsql as $$
declare
  previd integer := coalesce(created5.poprzedni(nodczytyodid, 1), 0);
  paragony jsonb;
  k record;
  poprz numeric;
  rk record;
  kwota numeric;
begin
  select coalesce(jsonb_object_agg(o.kasaid, o.kwota), '{}'::jsonb) into paragony
    from created5.obrotkasyparagony(ddataod, ddatado) o where o.kasaid is not null;
  for k in select id from kasa where aktywny = 1 order by nazwa, id loop
    select d.kwota into poprz from kasad5 d where d.naglid = previd and d.kasaid = k.id order by d.id limit 1;
    if found then
      kwota := coalesce(poprz, 0) + created5.obrotkasybezparagonow(k.id, ddataod, ddatado)
             + coalesce((paragony ->> k.id::text)::numeric, 0);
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

-- Fuel movement in stored units: receipts less sales dated after a up to and
-- including b, so that a document at a reading counts in one report only; a
-- null a means all time up to b.
create or replace function created5.ruchpaliwa(npoztowid integer, a timestamp, b timestamp)
returns numeric language sql stable as $$
  select coalesce((select sum(p.iloscsprz) from pozdokprzych p
                     join nagldokprzych n on n.id = p.nagldokprzychid
                    where p.poztowid = npoztowid and n.data > coalesce(a, '-infinity'::timestamp) and n.data <= b), 0)
       - coalesce((select sum(s.ilosc) from poztrsprz s
                    where s.poztowid = npoztowid and s.data > coalesce(a, '-infinity'::timestamp) and s.data <= b), 0)
$$;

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
  select max(stanyid) into top from stany;
  if top is not null and top >= (select last_value from seq_stany) then
    perform setval('seq_stany', top);
  end if;
  insert into stany (stanyid, data, naglid, ean, ilosc, brutto, netto, zakup, vat, jednmiary,
                     nazwanastacji, pozmagid, poztowid, pozdokprzychid, ilosctr)
  select nextval('seq_stany'), ddata, nid, t.kodkresk, q.ilosc,
         round(q.ilosc * coalesce(m.cenasprzedazy, 0) / 100, 2),
         round(q.ilosc * coalesce(m.cenasprzedazy, 0) / 100 / (1 + coalesce(v.wartosc, 0) / 10000.0), 2),
         round(q.ilosc * coalesce(p.cenajed, 0)
               / coalesce(nullif((select z.wielkosc from miaryzal z
                                   where z.jedzakid = p.jedzakupuid and z.jedsprzedid = p.jedsprzid
                                   order by z.id limit 1), 0), 1) / 100, 2),
         case when v.symbol = 64 then -1 else v.wartosc / 100.0 end,
         j.nazwaskr, t.nazwa, m.id, m.poztowid, m.pozdokprzychid,
         (select count(*) from kodkreskowy k where k.tableid = 2 and k.recid = m.poztowid)
    from pozmag m
    join pozdokprzych p on p.id = m.pozdokprzychid
    join poztow t on t.id = m.poztowid
    left join vat v on v.id = t.vatid
    left join miary j on j.id = coalesce(m.jedsprzedid, t.jednsprzedid)
    cross join lateral (select case when t.typpoztow = 1 then m.ilosc / 100 else m.ilosc end as ilosc) q
   where m.ilosc > 0 and coalesce(m.pozmmid, 0) = 0
   order by m.id;
end $$;
