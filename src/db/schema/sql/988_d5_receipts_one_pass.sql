-- The generation of a daily report reads the till receipts of two periods:
-- the previous report's (for the cash carried forward) and its own (for each
-- till's cash). Both now come from one pass over the receipt lines of the two
-- periods, which may use parallel workers; the rules whose only functions
-- are pure may run in them.

alter function vxl_bit_and(numeric, numeric) parallel safe;
alter function created5.kasowydokkasa(nagldokkasa) parallel safe;
alter function created5.gotowkadokumentu(fpl) parallel safe;
alter function created5.obrotdokumentu(nagldokrozch) parallel safe;

-- The cash of a period as created5.gotowkaokresu counts it, but for the
-- receipts: the payments of the sales documents (the first two parts of
-- the fpl view, each made distinct as there) and the cash documents.
create or replace function created5.gotowkaokresubezparagonow(ddataod timestamp, ddatado timestamp)
returns numeric language plpgsql stable
set plan_cache_mode = force_custom_plan set jit = off as $$
begin
  return coalesce((select 100 * sum(f.kwota) from (
             select distinct d.id, d.nrtransakcji, t.nagltrid, d.typdok, d.dotyczytypdok, d.data, d.nrdok,
                    f.formaplid, fp.typ, fp.nazwa, f.terminpl, d.kasaid, f.kwota, f.kwotavat, d.kontrahid,
                    d.uzytkownikid, d.standokumentu
               from nagldokrozch d
               join pozdokrozch p on p.nagldokrozchid = d.id
               left join nagltr t on t.nagltrid = p.nagltrid
               join fpldok f on f.dokid = d.id and f.tabledok = 18
               join formplat fp on fp.id = f.formaplid
              where d.typdok <> 17 and d.data > ddataod and d.data <= ddatado
             union all
             select distinct d.id, d.nrtransakcji, t.nagltrid, d.typdok, d.dotyczytypdok, d.datasprzedazy, d.nrdok,
                    f.formaplid, fp.typ, fp.nazwa, f.terminpl, d.kasaid, f.kwota, f.kwotavat, d.kontrahid,
                    d.uzytkownikid, d.standokumentu
               from nagldokrozch d
               join pozdokrozch p on p.nagldokrozchid = d.id
               left join nagltr t on t.nagltrid = p.nagltrid
               join fpldok f on f.dokid = d.id and f.tabledok = 18
               join formplat fp on fp.id = f.formaplid
              where d.typdok = 17 and d.datasprzedazy > ddataod and d.datasprzedazy <= ddatado) f
          where f.typ = 1 and f.terminpl = 0 and coalesce(f.nrdok, '') <> ''
            and f.typdok in (12, 31, 17, 1, 10, 38, 39, 3, 29, 65)
            and not (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) = 3
                     and vxl_bit_and(coalesce(f.standokumentu, 0), 16777216) <> 0)
            and not (f.typdok in (3, 29) and vxl_bit_and(coalesce(f.standokumentu, 0), 16777216) = 0)
            and not (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) = 12)), 0)
       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.typdok in (8, 9) and n.data > ddataod and n.data <= ddatado
                      and created5.kasowydokkasa(n)), 0);
end $$;

-- The receipts' cash of two periods in one pass over their till lines
-- (after a start up to and including an end; a null period reads nothing):
-- period 0 is the first period's in one row as created5.gotowkaokresu
-- counts receipts (100 x the amount; each line's payment once for the
-- distinct fpl row it makes, the receipt numbered), period 1 each till's of
-- the second period as created5.obrotkasyparagony counts them (a
-- transaction's cash payment once for each till with a line of it).
-- Receipt lines are kinds 12 and 31, which the document rules always count.
create or replace function created5.paragonyokresow(pa timestamp, pb timestamp, a timestamp, b timestamp)
returns table (okres integer, kasaid integer, kwota numeric) language plpgsql stable
set plan_cache_mode = force_custom_plan set jit = off set enable_hashjoin = off set enable_mergejoin = off as $$
begin
  -- Two days' lines are a small part of a year's: each is joined by its keys
  -- (the planner, pricing look-ups above a scan, would hash whole tables).
  -- The lines of the first period, then those of the second not in the
  -- first; the receipt's header (its number) is read for the first only.
  -- Each line counts in the distinct rows of both periods at once: the first
  -- grouping set is the first period's distinct fpl row, the second the
  -- second period's till, transaction and payment.
  return query
    select case when g.wa = 1 then 0 else 1 end, case when g.wa = 0 then g.kasaid end,
           sum(g.kwota) * case when g.wa = 1 then 100 else 1 end
      from (select grouping(l.fplid) as wa, l.wpierwszym, l.wdrugim, l.kasaid, min(l.kwota) as kwota
              from (select s.numer, s.typdok, case when coalesce(s.dokwtornyid, 0) = 0 then 0 else 1 end as wtorny,
                           s.data, s.kasaid, s.uzytkownikid, p.nagltrid, f.id as fplid, f.formaplid, f.terminpl,
                           f.kwota, f.kwotavat,
                           f.terminpl = 0 and coalesce(t.nrparagonu, '') <> '' as wpierwszym,
                           s.data > a and s.data <= b as wdrugim
                      from poztrsprz s
                      join pozdokrozch p on p.poztransakcid = s.id
                      -- (A payment term of 0 or none, worded so that the planner
                      -- sees it holds for nearly all payments.)
                      join fpldok f on f.dokid = p.nagltrid and f.tabledok = 104
                                   and (f.terminpl = 0 or f.terminpl is null)
                      join formplat fp on fp.id = f.formaplid and fp.typ = 1
                      left join nagltr t on t.nagltrid = p.nagltrid
                     where s.typdok in (12, 31) and s.data > pa and s.data <= pb
                    union all
                    select s.numer, s.typdok, case when coalesce(s.dokwtornyid, 0) = 0 then 0 else 1 end,
                           s.data, s.kasaid, s.uzytkownikid, p.nagltrid, f.id, f.formaplid, f.terminpl,
                           f.kwota, f.kwotavat, false, true
                      from poztrsprz s
                      join pozdokrozch p on p.poztransakcid = s.id
                      join fpldok f on f.dokid = p.nagltrid and f.tabledok = 104
                                   and (f.terminpl = 0 or f.terminpl is null)
                      join formplat fp on fp.id = f.formaplid and fp.typ = 1
                     where s.typdok in (12, 31) and s.data > a and s.data <= b
                       and not coalesce(s.data > pa and s.data <= pb, false)) l
             group by grouping sets ((l.wpierwszym, l.nagltrid, l.numer, l.typdok, l.wtorny, l.data, l.formaplid,
                                      l.terminpl, l.kasaid, l.kwota, l.kwotavat, l.uzytkownikid),
                                     (l.wdrugim, l.kasaid, l.nagltrid, l.fplid))) g
     where (g.wa = 1 and g.wpierwszym) or (g.wa = 0 and g.wdrugim)
     group by g.wa, case when g.wa = 0 then g.kasaid end;
end $$;

-- The header as created5.fillnagld5 makes it, the previous report's receipts
-- cash given.
create or replace function created5.fillnagld5zparagonami(nodczytyodid numeric, nodczytydoid numeric, ntyprap numeric,
                                                          vnumer varchar, nzerujnar numeric,
                                                          ddataod timestamp, ddatado timestamp,
                                                          nparagonypoprz numeric)
returns integer language plpgsql as $$
declare
  prev1 naglrapd5%rowtype;
  prev naglrapd5%rowtype;
  gotowka numeric := 0;
  wplata numeric;
  newid integer;
begin
  select * into prev1 from naglrapd5 where id = created5.poprzedni(nodczytyodid, 1);
  if prev1.id is not null then
    gotowka := coalesce(prev1.gotowkapoprz, 0)
             + created5.gotowkaokresubezparagonow(prev1.dataod, prev1.datado) + coalesce(nparagonypoprz, 0);
  end if;

  select coalesce(sum(p.kwota), 0) into wplata
    from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
   where n.typdok = 8 and vxl_bit_and(coalesce(n.standok, 0), 8) = 8
     and n.data > ddataod and n.data <= ddatado
     and (coalesce(nzerujnar, 0) = 0 or created5.kasowydokkasa(n));
  if coalesce(nzerujnar, 0) = 0 then
    select * into prev from naglrapd5 where id = created5.poprzedni(nodczytyodid);
    if prev.id is null then
      wplata := 0;
    else
      wplata := wplata + coalesce(prev.wplatautargunar, 0);
    end if;
  end if;

  insert into naglrapd5 (id, dataod, datado, nazwastacja, nagodczytyodid, nagodczytydoid, uzytkownikid,
                         stan, numer, gotowkapoprz, wplatautargunar, typrap,
                         ppnsprzedaz, ppnsprzedazvat, ppnsprzedaznar, ppnsprzedazvatnar, artykulsprzedaz,
                         artykulsprzedazvat, artykulsprzedaznar, artykulsprzedazvatn, uslugisprzedaz,
                         uslugisprzedazvat, uslugisprzedaznar, uslugisprzedazvatnar, ppnwartosc, artykulwartosc,
                         utarg, utargnar, wzkredrazem, razemkw, razemkp, wplatautargu, opoznionerazem, rwrazem)
  values (0, ddataod, ddatado, 0, nodczytyodid, nodczytydoid, 0, 0, nullif(vnumer, ''), round(gotowka),
          round(wplata), ntyprap, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
  returning id into newid;
  return newid;
end $$;

-- The tills' cash as created5.fillkasad5 makes it, the period's receipts
-- cash of each till given (an object keyed by till).
create or replace function created5.fillkasad5zparagonami(nid integer, nodczytyodid numeric,
                                                          ddataod timestamp, ddatado timestamp, paragony jsonb)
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

create or replace function created5.createrapd5(nodczytyodid numeric, nodczytydoid numeric, ntyprap numeric,
                                                vnumer varchar, nrownajstan numeric, nzerujnar numeric,
                                                nzapiszstanykasowe numeric)
returns integer language plpgsql as $$
declare
  ddataod timestamp := (select data from naglodczyty where id = nodczytyodid);
  ddatado timestamp := (select data from naglodczyty where id = nodczytydoid);
  prev1 naglrapd5%rowtype;
  paragonypoprz numeric;
  paragony jsonb;
  nid integer;
begin
  if ddataod is null or ddatado is null then
    raise exception 'createrapd5: no reading set % or %', nodczytyodid, nodczytydoid using errcode = 'P0002';
  end if;
  select * into prev1 from naglrapd5 where id = created5.poprzedni(nodczytyodid, 1);
  select max(o.kwota) filter (where o.okres = 0),
         coalesce(jsonb_object_agg(o.kasaid, o.kwota) filter (where o.okres = 1 and o.kasaid is not null), '{}'::jsonb)
    into paragonypoprz, paragony
    from created5.paragonyokresow(prev1.dataod, prev1.datado,
                                  case when nzapiszstanykasowe = 1 then ddataod end, ddatado) o;
  nid := created5.fillnagld5zparagonami(nodczytyodid, nodczytydoid, ntyprap, vnumer, nzerujnar, ddataod, ddatado,
                                        paragonypoprz);
  perform created5.fillpozpald5(nid, nodczytyodid, nodczytydoid, nrownajstan, ddataod);
  perform created5.fillpozwald5(nid);
  if nzapiszstanykasowe = 1 then
    perform created5.fillkasad5zparagonami(nid, nodczytyodid, ddataod, ddatado, paragony);
  end if;
  perform created5.fillstanpalkontrahd5(nid, ddatado);
  return nid;
end $$;
