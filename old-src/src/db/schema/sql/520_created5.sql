-- The daily station report (D5) built inside the database: the package
-- created5 as a schema of functions. createrapd5 writes the header with its
-- carried-forward cash, the opening book stock of every fuel, the currency
-- stock, the fuel held for contractors and, when asked, the cash of each
-- till; the totals left at 0 are filled by the daily-report module. Nothing
-- here commits.

create schema if not exists created5;

-- The report whose closing reading set is the given opening set (the lowest
-- ID when there are several); with kind, only reports of that kind.
create or replace function created5.poprzedni(nodczytyodid numeric, ntyprap numeric default null)
returns integer language sql stable as $$
  select id from naglrapd5
   where nagodczytydoid = nodczytyodid and (ntyprap is null or typrap = ntyprap)
   order by id limit 1
$$;

-- Which documents count as the station's cash. The rules changed over the
-- package's versions; they live in these three functions so that an older
-- version differs from this one in them alone.

-- A cash document of transaction kind "Z" (paid by credit card) moves no
-- cash; one without a kind does.
create or replace function created5.kasowydokkasa(n nagldokkasa)
returns boolean language sql immutable as $$
  select coalesce(n.rodzajtransakcji, '1') <> 'Z'
$$;

-- A cash payment of a sales document or receipt counts towards the cash
-- carried forward. Bit 24 of a document's state marks a delivery note paid
-- in cash or by card: such a note counts and the invoice made from it does
-- not; a credit delivery note (bit clear) does not count, nor does an
-- invoice made from receipts.
create or replace function created5.gotowkadokumentu(f fpl)
returns boolean language sql immutable as $$
  select f.typdok in (12, 31, 17, 1, 10, 38, 39, 3, 29, 65)
     and not (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) = 3
              and vxl_bit_and(coalesce(f.standokumentu, 0), 16777216) <> 0)
     and not (f.typdok in (3, 29) and vxl_bit_and(coalesce(f.standokumentu, 0), 16777216) = 0)
     and not (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) = 12)
$$;

-- A sales document (other than kind 17) whose cash payments are a till's
-- turnover: the same three kinds are left out.
create or replace function created5.obrotdokumentu(d nagldokrozch)
returns boolean language sql immutable as $$
  select not (d.typdok in (1, 10, 65) and coalesce(d.dotyczytypdok, 0) = 3
              and vxl_bit_and(coalesce(d.standokumentu, 0), 16777216) <> 0)
     and not (d.typdok in (3, 29) and vxl_bit_and(coalesce(d.standokumentu, 0), 16777216) = 0)
     and not (d.typdok in (1, 10, 65) and coalesce(d.dotyczytypdok, 0) = 12)
$$;

-- Cash of a period (inclusive): cash payments of sales documents and
-- receipts, 100 x the amount, plus cash receipts less cash payouts (hundredths).
create or replace function created5.gotowkaokresu(ddataod timestamp, ddatado timestamp)
returns numeric language sql stable as $$
  select coalesce((select 100 * sum(f.kwota) from fpl f
                    where f.typ = 1 and f.terminpl = 0 and created5.gotowkadokumentu(f)
                      and coalesce(f.nrdok, '') <> ''
                      and f.data between ddataod and ddatado), 0)
       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.typdok in (8, 9) and n.data between ddataod and ddatado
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
     and n.data between ddataod and ddatado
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

-- Fuel movement in stored units: receipts less sales dated from a (inclusive)
-- to b (exclusive); a null a means all time before b.
create or replace function created5.ruchpaliwa(npoztowid integer, a timestamp, b timestamp)
returns numeric language sql stable as $$
  select coalesce((select sum(p.iloscsprz) from pozdokprzych p
                     join nagldokprzych n on n.id = p.nagldokprzychid
                    where p.poztowid = npoztowid and (a is null or n.data >= a) and n.data < b), 0)
       - coalesce((select sum(s.ilosc) from poztrsprz s
                    where s.poztowid = npoztowid and (a is null or s.data >= a) and s.data < b), 0)
$$;

create or replace function created5.fillpozpald5(nid integer, nodczytyodid numeric, nodczytydoid numeric,
                                                 nrownajstan numeric, ddataod timestamp)
returns void language plpgsql as $$
declare
  prev naglrapd5%rowtype;
  r record;
  zapas numeric;
begin
  select * into prev from naglrapd5 where id = created5.poprzedni(nodczytyodid) and id <> nid;
  for r in select distinct o.poztowid from odczytyzbiorniki o join poztow t on t.id = o.poztowid
            where o.odczytid = nodczytydoid and t.typpoztow = 1 order by o.poztowid loop
    if coalesce(nrownajstan, 0) = 0 and prev.id is not null then
      zapas := coalesce((select zapasewidpocz from pozpald5
                          where naglid = prev.id and poztowid = r.poztowid order by id limit 1), 0)
             + created5.ruchpaliwa(r.poztowid, prev.dataod, prev.datado);
    else
      zapas := created5.ruchpaliwa(r.poztowid, null, ddataod);
    end if;
    insert into pozpald5 (id, naglid, indtow, poztowid, zapasewidpocz, dostawailosc, zapasfakt, iloscnar,
                          wartbruttonar, wartnettonar, wartvatnar, wartrabatnar, ilosc, wartbrutto, wartnetto,
                          wartvat, wartrabat, poztownazwa, kodkresk, cenabr, rwilosc, rwwartbrutto, rwwartnetto,
                          rwwartvat, rwwartrabat, sprzliczniki, vatwartproc)
    values (0, nid, null, r.poztowid, zapas, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', 0, 0, 0, 0,
            0, 0, 0, 0);
  end loop;
end $$;

create or replace function created5.fillpozwald5(nid integer)
returns void language plpgsql as $$
begin
  insert into pozd5wal (pozd5walid, nagld5id, walutaid, konilosc, konkurs, kasaid)
  select 0, nid, walutaid, sum(zostalo), kurs, kasaid from walutaprzych
   group by walutaid, kurs, kasaid having sum(zostalo) > 0
   order by walutaid, kurs, kasaid;
end $$;

-- Fuel held for contractors: the latest known stock of each contractor and
-- fuel (an earlier report's row at its closing date, or a stock entered on a
-- date, the entered one first on the same date), and for contractors keeping
-- fuel at the station the movement after that date up to the report's end.
create or replace function created5.fillstanpalkontrahd5(nid integer, ddatado timestamp)
returns void language plpgsql as $$
declare
  r record;
  stan numeric;
begin
  for r in
    select distinct on (b.kontrahentid, b.poztowid) b.kontrahentid, b.poztowid, b.stan, b.data,
           coalesce(k.magazynpaliwa, 0) as magazyn
      from (select s.kontrahentid, s.poztowid, s.stan, s.data, 0 as pierwszy from stanpalkontrah s
             where s.data <= ddatado
            union all
            select s.kontrahentid, s.poztowid, s.stan, n.datado, 1 from stanpalkontrahd5 s
              join naglrapd5 n on n.id = s.naglid
             where s.naglid <> nid and n.datado <= ddatado) b
      left join kontrahent k on k.id = b.kontrahentid
     order by b.kontrahentid, b.poztowid, b.data desc, b.pierwszy
  loop
    stan := coalesce(r.stan, 0);
    if r.magazyn = 1 then
      stan := stan
        + coalesce((select sum(p.iloscsprz / 100) from pozdokprzych p
                      join nagldokprzych n on n.id = p.nagldokprzychid
                     where n.typdok = 5 and n.kontrahid = r.kontrahentid and p.poztowid = r.poztowid
                       and n.data > r.data and n.data <= ddatado), 0)
        - (-coalesce((select sum(p.ilosc / 100) from pozdokrozch p
                        join nagldokrozch d on d.id = p.nagldokrozchid
                        join nagldokprzych n on n.id = d.dotyczydokid and d.dotyczytypdok = 5
                       where n.typdok = 5 and n.kontrahid = r.kontrahentid and p.poztowid = r.poztowid
                         and d.data > r.data and d.data <= ddatado), 0))
        - coalesce((select sum(p.ilosc / 100 - coalesce(l.ilosc, 0) / 100) from pozdokrozch p
                      join nagldokrozch d on d.id = p.nagldokrozchid
                      left join pozdokrozch l on l.id = p.dodid and coalesce(p.dodid, 0) <> 0
                     where d.typdok in (3, 4, 29, 30) and d.kontrahid = r.kontrahentid
                       and p.poztowid = r.poztowid and d.data > r.data and d.data <= ddatado), 0);
    end if;
    insert into stanpalkontrahd5 (naglid, kontrahentid, poztowid, stan)
    values (nid, r.kontrahentid, r.poztowid, stan);
  end loop;
end $$;

-- Turnover of a till from a to b (inclusive), in zloty.
create or replace function created5.obrotkasy(nkasaid integer, a timestamp, b timestamp)
returns numeric language plpgsql stable as $$
begin
  return coalesce((select sum(f.kwota) from fpldok f
                     join formplat fp on fp.id = f.formaplid
                     join nagldokrozch d on d.id = f.dokid
                    where f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
                      and d.kasaid = nkasaid and d.typdok <> 17 and created5.obrotdokumentu(d)
                      and coalesce(d.nrdok, '') <> '' and d.data between a and b), 0)
       + coalesce((select sum(f.kwota) from fpldok f
                     join formplat fp on fp.id = f.formaplid
                     join nagldokrozch d on d.id = f.dokid
                    where f.tabledok = 18 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
                      and d.kasaid = nkasaid and d.typdok = 17 and d.datasprzedazy between a and b), 0)
       + coalesce((select sum(f.kwota) from fpldok f
                     join formplat fp on fp.id = f.formaplid
                    where f.tabledok = 104 and fp.typ = 1 and coalesce(f.terminpl, 0) = 0
                      and exists (select 1 from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id
                                   where p.nagltrid = f.dokid and s.typdok in (12, 31)
                                     and s.kasaid = nkasaid and s.data between a and b)), 0)
       + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end / 100.0)
                     from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id
                    where n.kasaid = nkasaid and n.data between a and b
                      and vxl_bit_and(coalesce(n.standok, 0), 1) = 0 and created5.kasowydokkasa(n)), 0)
       + coalesce((select sum(case when m.kasaiddo = nkasaid then m.kwota else 0 end)
                        - sum(case when m.kasaidod = nkasaid then m.kwota else 0 end)
                     from przesmk m
                    where (m.kasaiddo = nkasaid or m.kasaidod = nkasaid) and m.data between a and b), 0);
end $$;

create or replace function created5.fillkasad5(nid integer, nodczytyodid numeric,
                                               ddataod timestamp, ddatado timestamp)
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
      kwota := coalesce(poprz, 0) + created5.obrotkasy(k.id, ddataod, ddatado);
    else
      select r.gotowka, r.datado into rk from naglrapkas r
       where r.kasaid = k.id and r.datado < ddatado order by r.datado desc, r.id desc limit 1;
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
  nid integer;
begin
  if ddataod is null or ddatado is null then
    raise exception 'createrapd5: no reading set % or %', nodczytyodid, nodczytydoid using errcode = 'P0002';
  end if;
  nid := created5.fillnagld5(nodczytyodid, nodczytydoid, ntyprap, vnumer, nzerujnar, ddataod, ddatado);
  perform created5.fillpozpald5(nid, nodczytyodid, nodczytydoid, nrownajstan, ddataod);
  perform created5.fillpozwald5(nid);
  if nzapiszstanykasowe = 1 then
    perform created5.fillkasad5(nid, nodczytyodid, ddataod, ddatado);
  end if;
  perform created5.fillstanpalkontrahd5(nid, ddatado);
  return nid;
end $$;
