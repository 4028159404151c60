-- The daily report's periods run after their start up to and including their
-- end, so that a document dated at a reading counts in one report only; a
-- report generated and not yet approved (state bit 2) is nobody's previous
-- report. The functions of 520 that read periods, again with those bounds.

-- The report whose closing reading set is the given opening set (the lowest
-- ID when there are several); with kind, only reports of that kind. A report
-- generated and not yet approved (state bit 2) is nobody's previous report.
create or replace function created5.poprzedni(nodczytyodid numeric, ntyprap numeric default null)
returns integer language sql stable as $$
  select id from naglrapd5
   where nagodczytydoid = nodczytyodid and (ntyprap is null or typrap = ntyprap)
     and vxl_bit_and(coalesce(stan, 0), 2) = 0
   order by id limit 1
$$;

-- Cash of a period (after its start, up to and including its end): cash payments of sales documents and
-- receipts, 100 x the amount, plus cash receipts less cash payouts (hundredths).
create or replace function created5.gotowkaokresu(ddataod timestamp, ddatado timestamp)
returns numeric language sql stable as $$
  select coalesce((select 100 * sum(f.kwota) from fpl f
                    where f.typ = 1 and f.terminpl = 0 and created5.gotowkadokumentu(f)
                      and coalesce(f.nrdok, '') <> ''
                      and f.data > ddataod and f.data <= ddatado), 0)
       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.typdok in (8, 9) and n.data > ddataod and n.data <= ddatado
                      and created5.kasowydokkasa(n)), 0)
$$;

create or replace function created5.fillnagld5(nodczytyodid numeric, nodczytydoid numeric, ntyprap numeric,
                                               vnumer varchar, nzerujnar numeric,
                                               ddataod timestamp, ddatado timestamp)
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
    gotowka := coalesce(prev1.gotowkapoprz, 0) + created5.gotowkaokresu(prev1.dataod, prev1.datado);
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

-- Fuel movement in stored units: receipts less sales dated after a up to and
-- including b, so that a document at a reading counts in one report only; a
-- null a means all time up to b.
create or replace function created5.ruchpaliwa(npoztowid integer, a timestamp, b timestamp)
returns numeric language sql stable as $$
  select coalesce((select sum(p.iloscsprz) from pozdokprzych p
                     join nagldokprzych n on n.id = p.nagldokprzychid
                    where p.poztowid = npoztowid and (a is null or n.data > a) and n.data <= b), 0)
       - coalesce((select sum(s.ilosc) from poztrsprz s
                    where s.poztowid = npoztowid and (a is null or s.data > a) and s.data <= b), 0)
$$;

-- Turnover of a till after a up to and including b, in zloty.
create or replace function created5.obrotkasy(nkasaid integer, a timestamp, b timestamp)
returns numeric language plpgsql stable as $$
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
       + coalesce((select sum(f.kwota) from fpldok f
                     join formplat fp on fp.id = f.formaplid
                    where f.tabledok = 104 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
                      and exists (select 1 from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id
                                   where p.nagltrid = f.dokid and s.typdok in (12, 31)
                                     and s.kasaid = nkasaid and s.data > a and s.data <= b)), 0)
       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end / 100.0)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.kasaid = nkasaid and n.data > a and n.data <= b
                      and vxl_bit_and(coalesce(n.standok, 0), 1) = 0 and created5.kasowydokkasa(n)), 0)
       + coalesce((select sum(case when m.kasaiddo = nkasaid then m.kwota else 0 end)
                        - sum(case when m.kasaidod = nkasaid then m.kwota else 0 end)
                     from przesmk m
                    where (m.kasaiddo = nkasaid or m.kasaidod = nkasaid) and m.data > a and m.data <= b), 0);
end $$;
