-- The generation of a daily report spent much of its single-process time
-- planning: the previous report was looked up eight times, each planned
-- anew, and each active till's turnover but for its receipts was planned
-- for the till at every call. Both now plan once. The previous period's
-- sales of the fuels are read by fuel, not as all of the period's lines.

-- The report whose closing reading set is the given opening set (the lowest
-- ID when there are several); with kind, only reports of that kind. A report
-- generated and not yet approved (state bit 2) is nobody's previous report.
-- (Its plan is kept for the session and finds the set through its index: a
-- whole number compared as such, no other can match a key.)
create or replace function created5.poprzedni(nodczytyodid numeric, ntyprap numeric default null)
returns integer language plpgsql stable set plan_cache_mode = force_generic_plan as $$
begin
  if nodczytyodid is null or nodczytyodid <> trunc(nodczytyodid)
     or nodczytyodid not between -2147483648 and 2147483647 then
    return null;
  end if;
  return (select id from naglrapd5
           where nagodczytydoid = nodczytyodid::integer and (ntyprap is null or typrap = ntyprap)
             and vxl_bit_and(coalesce(stan, 0), 2) = 0
           order by id limit 1);
end $$;

-- The turnover of every till after a up to and including b, in zloty, but
-- for its receipts, as created5.obrotkasybezparagonow counts it for one:
-- one plan for the period's documents of all tills. A till with none has
-- no row.
create or replace function created5.obrotkasbezparagonow(a timestamp, b timestamp)
returns table (kasaid integer, kwota numeric) language plpgsql stable
set plan_cache_mode = force_custom_plan set max_parallel_workers_per_gather = 0 as $$
begin
  return query
    select x.kasaid, coalesce(sum(x.kwota), 0)
      from (select d.kasaid, f.kwota from fpldok f
              join formplat fp on fp.id = f.formaplid
              join nagldokrozch d on d.id = f.dokid
             where f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
               and d.typdok <> 17 and created5.obrotdokumentu(d)
               and coalesce(d.nrdok, '') <> '' and d.data > a and d.data <= b
            union all
            select d.kasaid, f.kwota from fpldok f
              join formplat fp on fp.id = f.formaplid
              join nagldokrozch d on d.id = f.dokid
             where f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
               and d.typdok = 17 and d.datasprzedazy > a and d.datasprzedazy <= b
            union all
            select n.kasaid, case when n.typdok = 9 then p.kwota else -p.kwota end / 100.0
              from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
             where n.data > a and n.data <= b
               and vxl_bit_and(coalesce(n.standok, 0), 1) = 0 and created5.kasowydokkasa(n)
            -- a transfer between tills: in to the one, out of the other
            union all
            select m.kasaiddo, m.kwota from przesmk m where m.data > a and m.data <= b
            union all
            select m.kasaidod, -m.kwota from przesmk m where m.data > a and m.data <= b) x
     where x.kasaid is not null
     group by x.kasaid;
end $$;

-- The tills' cash as created5.fillkasad5 makes it, the period's receipts
-- cash of each till given (an object keyed by till); the turnover of the
-- tills the previous report holds read once for all of them.
create or replace function created5.fillkasad5zparagonami(nid integer, nodczytyodid numeric,
                                                          ddataod timestamp, ddatado timestamp, paragony jsonb)
returns void language plpgsql as $$
declare
  previd integer := coalesce(created5.poprzedni(nodczytyodid, 1), 0);
  obroty jsonb;
  k record;
  poprz numeric;
  rk record;
  kwota numeric;
begin
  for k in select id from kasa where aktywny = 1 order by nazwa, id loop
    select d.kwota into poprz from kasad5 d where d.naglid = previd and d.kasaid = k.id order by d.id limit 1;
    if found then
      if obroty is null then
        select coalesce(jsonb_object_agg(o.kasaid, o.kwota), '{}'::jsonb) into obroty
          from created5.obrotkasbezparagonow(ddataod, ddatado) o;
      end if;
      kwota := coalesce(poprz, 0) + coalesce((obroty ->> k.id::text)::numeric, 0)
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

-- The sales of each of the given fuels after a up to and including b, read
-- by fuel and date: the plain scan of the date index that the planner
-- prices lower (the period's lines lie together) reads every line of the
-- period, the fuels' and all the others'.
create or replace function created5.sprzedazpaliw(paliwa integer[], a timestamp, b timestamp)
returns table (poztowid integer, ilosc numeric) language plpgsql stable
set plan_cache_mode = force_custom_plan set enable_indexscan = off as $$
begin
  return query
    select x.poztowid, sum(x.ilosc) from poztrsprz x
     where x.poztowid = any(paliwa) and x.data > a and x.data <= b
     group by x.poztowid;
end $$;

-- The report's fuels chained from the previous report as before, the
-- previous period's sales of the fuels read by fuel.
create or replace function created5.fillpozpald5(nid integer, nodczytyodid numeric, nodczytydoid numeric,
                                                 nrownajstan numeric, ddataod timestamp)
returns void language plpgsql as $$
declare
  prev naglrapd5%rowtype;
  paliwa integer[];
  r record;
  zapas numeric;
begin
  select * into prev from naglrapd5 where id = created5.poprzedni(nodczytyodid) and id <> nid;
  select coalesce(array_agg(distinct o.poztowid order by o.poztowid), '{}') into paliwa
    from odczytyzbiorniki o join poztow t on t.id = o.poztowid
   where o.odczytid = nodczytydoid and t.typpoztow = 1;
  if coalesce(nrownajstan, 0) = 0 and prev.id is not null then
    -- As created5.ruchpaliwa over (DataOd, DataDo] of the previous report.
    insert into pozpald5 (id, naglid, indtow, poztowid, zapasewidpocz, dostawailosc, zapasfakt, iloscnar,
                          wartbruttonar, wartnettonar, wartvatnar, wartrabatnar, ilosc, wartbrutto, wartnetto,
                          wartvat, wartrabat, poztownazwa, kodkresk, cenabr, rwilosc, rwwartbrutto, rwwartnetto,
                          rwwartvat, rwwartrabat, sprzliczniki, vatwartproc)
    select 0, nid, null, f.poztowid,
           coalesce((select z.zapasewidpocz from pozpald5 z where z.naglid = prev.id and z.poztowid = f.poztowid
                      order by z.id limit 1), 0)
           + (coalesce((select sum(p.iloscsprz) from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid
                         where p.poztowid = f.poztowid and n.data > prev.dataod and n.data <= prev.datado), 0)
              - coalesce(s.ilosc, 0)),
           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', 0, 0, 0, 0, 0, 0, 0, 0
      from unnest(paliwa) f(poztowid)
      left join created5.sprzedazpaliw(paliwa, prev.dataod, prev.datado) s on s.poztowid = f.poztowid
     order by f.poztowid;
  else
    for r in select f.poztowid from unnest(paliwa) f(poztowid) order by f.poztowid loop
      zapas := created5.ruchpaliwa(r.poztowid, null, ddataod);
      insert into pozpald5 (id, naglid, indtow, poztowid, zapasewidpocz, dostawailosc, zapasfakt, iloscnar,
                            wartbruttonar, wartnettonar, wartvatnar, wartrabatnar, ilosc, wartbrutto, wartnetto,
                            wartvat, wartrabat, poztownazwa, kodkresk, cenabr, rwilosc, rwwartbrutto, rwwartnetto,
                            rwwartvat, rwwartrabat, sprzliczniki, vatwartproc)
      values (0, nid, null, r.poztowid, zapas, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', 0, 0, 0, 0,
              0, 0, 0, 0);
    end loop;
  end if;
end $$;
