-- The bulk bar issue walks the lots of thousands of lines: the walks compare
-- integer keys with integers (a numeric argument would turn every lookup
-- into a scan), and a goods lot's raw-material parts are found by index.

create index if not exists idx_pozmagsref_pozmag on pozmagsref (pozmagid);

create or replace function barzdejmijpozmag(nptrid numeric, npoztowid numeric, nneed numeric)
returns numeric language plpgsql as $$
declare
  vptrid integer := nptrid;
  vpoztowid integer := npoztowid;
  reszta numeric := nneed;
  lot record;
  czesc numeric;
begin
  perform 1 from pozmag where poztowid = vpoztowid and ilosc > 0 order by id for update;
  for lot in select id, ilosc from pozmag where poztowid = vpoztowid and ilosc > 0
              order by datapowstania, id loop
    exit when reszta <= 0;
    czesc := least(lot.ilosc, reszta);
    insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, lot.id, vptrid, czesc);
    update pozmag set ilosc = ilosc - czesc where id = lot.id;
    reszta := reszta - czesc;
  end loop;
  return reszta;
end $$;

create or replace function barzdejmijpozmags(npozmagid numeric, npoztowid numeric, nneed numeric)
returns numeric language plpgsql as $$
declare
  vpozmagid integer := npozmagid;
  vpoztowid integer := npoztowid;
  reszta numeric := nneed;
  lot record;
  czesc numeric;
begin
  perform 1 from pozmags where poztowid = vpoztowid and ilosc > 0 order by pozmagsid for update;
  for lot in select pozmagsid, ilosc from pozmags where poztowid = vpoztowid and ilosc > 0
              order by data, pozmagsid loop
    exit when reszta <= 0;
    czesc := least(lot.ilosc, reszta);
    insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) values (0, lot.pozmagsid, vpozmagid, czesc);
    update pozmags set ilosc = ilosc - czesc where pozmagsid = lot.pozmagsid;
    reszta := reszta - czesc;
  end loop;
  return reszta;
end $$;

-- The lines of a bulk issue taken off together, as the walks above would
-- take them one after another in the given order (every quantity above 0;
-- returns go their own way between batches). A line's share of a goods' or
-- raw material's lots is where its running total meets the lots' running
-- total, oldest lot first, so the rows are those of the line-by-line walk.
-- Lots are locked in ID order first. Answers the shortages ('B': the goods
-- or raw material short, the unit, the sold item's index and the quantity,
-- in line and recipe order) and the cost of each composite or raw material
-- sold ('K': its cost and the receipt line of it).
create or replace function barrozchodujpakiet(
  aptrid integer[], apdrid integer[], adata timestamp[], apoztowid integer[], atyp integer[], ailosc numeric[],
  ajsid integer[], acs integer[], avatsymbol integer[], avatid integer[], avatproc integer[], aindtow varchar[],
  akorekta integer[])
returns table(rodzaj varchar, nr bigint, podnr bigint, poztowid integer, jmsid integer, indtow varchar,
              ilosc numeric, pdpid integer)
language plpgsql as $$
#variable_conflict use_column
begin
  -- Plain goods.
  perform 1 from pozmag m
   where m.poztowid = any(array(select distinct u.poztowid from unnest(apoztowid, atyp) u(poztowid, typ)
                                 where coalesce(u.typ, 0) not in (64, 128)))
     and m.ilosc > 0
   order by m.id for update of m;

  return query
  with d as (
    select u.nr, u.ptrid, u.poztowid, u.ilosc, u.jsid, u.indtow,
           sum(u.ilosc) over w - u.ilosc as a0, sum(u.ilosc) over w as a1
      from unnest(aptrid, apoztowid, atyp, ailosc, ajsid, aindtow) with ordinality
           as u(ptrid, poztowid, typ, ilosc, jsid, indtow, nr)
     where coalesce(u.typ, 0) not in (64, 128)
    window w as (partition by u.poztowid order by u.nr)),
  m as (
    select p.id, p.poztowid, sum(p.ilosc) over v - p.ilosc as b0, sum(p.ilosc) over v as b1
      from pozmag p
     where p.poztowid = any(array(select distinct d.poztowid from d)) and p.ilosc > 0
    window v as (partition by p.poztowid order by p.datapowstania, p.id)),
  c as (
    select d.nr, d.ptrid, m.id as lotid, m.b0, least(d.a1, m.b1) - greatest(d.a0, m.b0) as q
      from d join m on m.poztowid = d.poztowid and least(d.a1, m.b1) > greatest(d.a0, m.b0)),
  links as (
    insert into poztrpozmag (id, pozmagid, poztrid, ilosc)
    select 0, c.lotid, c.ptrid, c.q from c order by c.nr, c.b0),
  lots as (
    update pozmag p set ilosc = p.ilosc - s.q
      from (select c.lotid, sum(c.q) as q from c group by c.lotid) s where p.id = s.lotid),
  pokryte as (select c.nr, sum(c.q) as q from c group by c.nr)
  select 'B'::varchar, d.nr, 0::bigint, d.poztowid, d.jsid, d.indtow, d.ilosc - coalesce(k.q, 0), null::integer
    from d left join pokryte k on k.nr = d.nr
   where d.ilosc - coalesce(k.q, 0) > 0;

  -- Composites and raw materials sold by themselves: a lot of the sold item
  -- used up at once, its parts of the raw materials' lots and its cost line.
  if 64 = any(atyp) or 128 = any(atyp) then
    perform 1 from pozmags s
     where s.poztowid = any(array(
             select r.komponentid from unnest(apoztowid, atyp) u(poztowid, typ)
               join defpoztow r on r.poztowid = u.poztowid
               join poztow g on g.id = r.komponentid and g.typpoztow = 64
              where u.typ = 128
             union
             select u.poztowid from unnest(apoztowid, atyp) u(poztowid, typ) where u.typ = 64))
       and s.ilosc > 0
     order by s.pozmagsid for update of s;

    return query
    with l as materialized (
      select u.*, nextval('seq_pozmag')::integer as lot, nextval('seq_pozdokprzych')::integer as pdp
        from unnest(aptrid, adata, apoztowid, atyp, ailosc, ajsid, acs, avatsymbol, avatid, avatproc, aindtow)
             with ordinality as u(ptrid, data, poztowid, typ, ilosc, jsid, cs, vatsymbol, vatid, vatproc, indtow, nr)
       where u.typ in (64, 128)),
    p as (
      select l.nr, r.id::bigint as podnr, l.lot, r.komponentid as surowiecid, l.indtow, round(l.ilosc * r.ilosc, 4) as q
        from l
        join defpoztow r on r.poztowid = l.poztowid
        join poztow g on g.id = r.komponentid and g.typpoztow = 64
       where l.typ = 128
      union all
      select l.nr, 0, l.lot, l.poztowid, l.indtow, l.ilosc from l where l.typ = 64),
    d as (
      select p.nr, p.podnr, p.lot, p.surowiecid, p.indtow, p.q,
             sum(p.q) over w - p.q as a0, sum(p.q) over w as a1
        from p
      window w as (partition by p.surowiecid order by p.nr, p.podnr)),
    m as (
      select s.pozmagsid, s.poztowid, sum(s.ilosc) over v - s.ilosc as b0, sum(s.ilosc) over v as b1
        from pozmags s
       where s.poztowid = any(array(select distinct d.surowiecid from d)) and s.ilosc > 0
      window v as (partition by s.poztowid order by s.data, s.pozmagsid)),
    c as (
      select d.nr, d.podnr, d.lot, m.pozmagsid, m.b0, least(d.a1, m.b1) - greatest(d.a0, m.b0) as q
        from d join m on m.poztowid = d.surowiecid and least(d.a1, m.b1) > greatest(d.a0, m.b0)),
    lots as (
      insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, pozdokprzychid, ilosc,
                          jedsprzedid, cenasprzedazy, datawaznosci)
      select l.lot, l.poztowid, l.data, 1, 0, l.ilosc, l.pdp, 0, l.jsid, l.cs, null from l order by l.nr),
    links as (
      insert into poztrpozmag (id, pozmagid, poztrid, ilosc)
      select 0, l.lot, l.ptrid, l.ilosc from l order by l.nr),
    refs as (
      insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc)
      select 0, c.pozmagsid, c.lot, c.q from c order by c.nr, c.podnr, c.b0),
    rawlots as (
      update pozmags s set ilosc = s.ilosc - x.q
        from (select c.pozmagsid, sum(c.q) as q from c group by c.pozmagsid) x where s.pozmagsid = x.pozmagsid),
    koszty as (
      select l.nr, l.pdp, l.poztowid,
             coalesce(round(sum(c.q * r.cenazak * r.ilosc / nullif(r.iloscsprz, 0)), 4), 0) as koszt
        from l
        left join c on c.nr = l.nr
        left join pozmags s on s.pozmagsid = c.pozmagsid
        left join pozdokprzychs r on r.pozdokprzychsid = s.pozdokprzychsid
       group by l.nr, l.pdp, l.poztowid),
    linie as (
      insert into pozdokprzych (id, nagldokprzychid, poztowid, ean, vatsymbol, lp, vatid, ilosc, cenajed, vatprocent,
                                rabatprocentowy, rabatwartosc, jedzakupuid, jedsprzid, dodid, ilosczafakturowana,
                                cenasprzed, iloscsprz, atest, waga, gestosc, iloscewid, zakupnetto, iloscpok, iloscpoksprz)
      select l.pdp, 0, l.poztowid, null, l.vatsymbol, 1, l.vatid, l.ilosc,
             case when l.ilosc = 0 then 0 else round(k.koszt * 100 / l.ilosc, 4) end, l.vatproc, 0, 0, l.jsid, l.jsid,
             0, 0, l.cs, l.ilosc, 0, 0, 0, 0, k.koszt, l.ilosc, l.ilosc
        from l join koszty k on k.nr = l.nr order by l.nr),
    pokryte as (select c.nr, c.podnr, sum(c.q) as q from c group by c.nr, c.podnr)
    select 'B'::varchar, d.nr, d.podnr, d.surowiecid, 0, d.indtow, d.q - coalesce(k.q, 0), null::integer
      from d left join pokryte k on k.nr = d.nr and k.podnr = d.podnr
     where d.q - coalesce(k.q, 0) > 0
    union all
    select 'K'::varchar, k.nr, 0::bigint, k.poztowid, 0, null::varchar, k.koszt, k.pdp from koszty k;
  end if;

  -- A raised correction line leaves no trace of its own: marked, it is taken
  -- off once.
  insert into barrozchkorekty (pozdokrozchid, data)
  select u.pdrid, localtimestamp(0) from unnest(apdrid, akorekta) u(pdrid, korekta) where u.korekta = 1
  on conflict do nothing;
end $$;
