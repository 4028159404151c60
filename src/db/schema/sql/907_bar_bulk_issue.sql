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
declare
  vn integer;
begin
  create temp table if not exists barpakiet (
    nr bigint, ptrid integer, pdrid integer, data timestamp, poztowid integer, typ integer, ilosc numeric,
    jsid integer, cs integer, vatsymbol integer, vatid integer, vatproc integer, indtow varchar, korekta integer,
    lot integer, pdp integer) on commit drop;
  -- Emptied, not truncated: a truncate would make every plan over it anew.
  delete from barpakiet;
  -- Composites and raw materials sold get a lot and a cost line each.
  insert into barpakiet (nr, ptrid, pdrid, data, poztowid, typ, ilosc, jsid, cs, vatsymbol, vatid, vatproc, indtow,
                         korekta, lot, pdp)
  select u.nr, u.ptrid, u.pdrid, u.data, u.poztowid, coalesce(u.typ, 0), u.ilosc, u.jsid, u.cs, u.vatsymbol, u.vatid,
         u.vatproc, u.indtow, u.korekta,
         case when u.typ in (64, 128) then nextval('seq_pozmag')::integer end,
         case when u.typ in (64, 128) then nextval('seq_pozdokprzych')::integer end
    from unnest(aptrid, apdrid, adata, apoztowid, atyp, ailosc, ajsid, acs, avatsymbol, avatid, avatproc, aindtow,
                akorekta)
         with ordinality as u(ptrid, pdrid, data, poztowid, typ, ilosc, jsid, cs, vatsymbol, vatid, vatproc, indtow,
                              korekta, nr)
   order by u.nr;
  -- Its figures let the planner pick lookups by index for a small batch.
  analyze barpakiet;
  select count(*) into vn from barpakiet b where b.typ in (64, 128);

  perform 1 from pozmag m
   where m.poztowid = any(array(select distinct b.poztowid from barpakiet b where b.typ not in (64, 128)))
     and m.ilosc > 0
   order by m.id for update of m;

  -- Plain goods.
  return query
  with d as (
    select b.nr, b.ptrid, b.poztowid, b.ilosc, b.jsid, b.indtow,
           sum(b.ilosc) over w - b.ilosc as a0, sum(b.ilosc) over w as a1
      from barpakiet b where b.typ not in (64, 128)
    window w as (partition by b.poztowid order by b.nr)),
  m as (
    select p.id, p.poztowid, p.datapowstania,
           sum(p.ilosc) over v - p.ilosc as b0, sum(p.ilosc) over v as b1
      from pozmag p
     where p.poztowid = any(array(select distinct b.poztowid from barpakiet b where b.typ not in (64, 128)))
       and p.ilosc > 0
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

  if vn = 0 then
    insert into barrozchkorekty (pozdokrozchid, data)
    select b.pdrid, localtimestamp(0) from barpakiet b where b.korekta = 1 on conflict do nothing;
    return;
  end if;

  -- What each composite needs of each raw material of its recipe, and what a
  -- raw material sold by itself needs of itself.
  create temp table if not exists barpotrzeby (
    nr bigint, podnr bigint, lot integer, surowiecid integer, indtow varchar, q numeric) on commit drop;
  delete from barpotrzeby;
  insert into barpotrzeby (nr, podnr, lot, surowiecid, indtow, q)
  select b.nr, r.id, b.lot, r.komponentid, b.indtow, round(b.ilosc * r.ilosc, 4)
    from barpakiet b
    join defpoztow r on r.poztowid = b.poztowid
    join poztow g on g.id = r.komponentid and g.typpoztow = 64
   where b.typ = 128
  union all
  select b.nr, 0, b.lot, b.poztowid, b.indtow, b.ilosc from barpakiet b where b.typ = 64;
  analyze barpotrzeby;

  perform 1 from pozmags s
   where s.poztowid = any(array(select distinct p.surowiecid from barpotrzeby p)) and s.ilosc > 0
   order by s.pozmagsid for update of s;

  insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, pozdokprzychid, ilosc,
                      jedsprzedid, cenasprzedazy, datawaznosci)
  select b.lot, b.poztowid, b.data, 1, 0, b.ilosc, b.pdp, 0, b.jsid, b.cs, null
    from barpakiet b where b.typ in (64, 128) order by b.nr;
  insert into poztrpozmag (id, pozmagid, poztrid, ilosc)
  select 0, b.lot, b.ptrid, b.ilosc from barpakiet b where b.typ in (64, 128) order by b.nr;

  return query
  with d as (
    select p.nr, p.podnr, p.lot, p.surowiecid, p.indtow, p.q,
           sum(p.q) over w - p.q as a0, sum(p.q) over w as a1
      from barpotrzeby p
    window w as (partition by p.surowiecid order by p.nr, p.podnr)),
  m as (
    select s.pozmagsid, s.poztowid, sum(s.ilosc) over v - s.ilosc as b0, sum(s.ilosc) over v as b1
      from pozmags s
     where s.poztowid = any(array(select distinct p.surowiecid from barpotrzeby p)) and s.ilosc > 0
    window v as (partition by s.poztowid order by s.data, s.pozmagsid)),
  c as (
    select d.nr, d.podnr, d.lot, m.pozmagsid, m.b0, least(d.a1, m.b1) - greatest(d.a0, m.b0) as q
      from d join m on m.poztowid = d.surowiecid and least(d.a1, m.b1) > greatest(d.a0, m.b0)),
  refs as (
    insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc)
    select 0, c.pozmagsid, c.lot, c.q from c order by c.nr, c.podnr, c.b0),
  lots as (
    update pozmags s set ilosc = s.ilosc - x.q
      from (select c.pozmagsid, sum(c.q) as q from c group by c.pozmagsid) x where s.pozmagsid = x.pozmagsid),
  koszty as (
    select b.nr, b.pdp, b.poztowid,
           coalesce(round(sum(c.q * r.cenazak * r.ilosc / nullif(r.iloscsprz, 0)), 4), 0) as koszt
      from barpakiet b
      left join c on c.nr = b.nr
      left join pozmags s on s.pozmagsid = c.pozmagsid
      left join pozdokprzychs r on r.pozdokprzychsid = s.pozdokprzychsid
     where b.typ in (64, 128)
     group by b.nr, b.pdp, b.poztowid),
  linie as (
    insert into pozdokprzych (id, nagldokprzychid, poztowid, ean, vatsymbol, lp, vatid, ilosc, cenajed, vatprocent,
                              rabatprocentowy, rabatwartosc, jedzakupuid, jedsprzid, dodid, ilosczafakturowana,
                              cenasprzed, iloscsprz, atest, waga, gestosc, iloscewid, zakupnetto, iloscpok, iloscpoksprz)
    select b.pdp, 0, b.poztowid, null, b.vatsymbol, 1, b.vatid, b.ilosc,
           case when b.ilosc = 0 then 0 else round(k.koszt * 100 / b.ilosc, 4) end, b.vatproc, 0, 0, b.jsid, b.jsid, 0,
           0, b.cs, b.ilosc, 0, 0, 0, 0, k.koszt, b.ilosc, b.ilosc
      from barpakiet b join koszty k on k.nr = b.nr order by b.nr),
  pokryte as (select c.nr, c.podnr, sum(c.q) as q from c group by c.nr, c.podnr)
  select 'B'::varchar, d.nr, d.podnr, d.surowiecid, 0, d.indtow, d.q - coalesce(k.q, 0), null::integer
    from d left join pokryte k on k.nr = d.nr and k.podnr = d.podnr
   where d.q - coalesce(k.q, 0) > 0
  union all
  select 'K'::varchar, k.nr, 0::bigint, k.poztowid, 0, null::varchar, k.koszt, k.pdp from koszty k;

  insert into barrozchkorekty (pozdokrozchid, data)
  select b.pdrid, localtimestamp(0) from barpakiet b where b.korekta = 1 on conflict do nothing;
end $$;
