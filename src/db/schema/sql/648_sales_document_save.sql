-- The positions of a sales document written in one call: the sale lines, the
-- positions, the stock-lot draws (oldest lot first), the lots' quantities and
-- the goods' stock, last sale, current lot and price. Arrays hold one element
-- per position in list order; quantities as stored (hundredths of a litre for
-- fuel), prices and amounts in hundredths.
--
-- Before any write it locks the goods rows and then the lots of the
-- document's goods in its warehouses, each in ID order, NOWAIT for the goods
-- and, with p_nowait, for the lots (55P03 when another session holds one).
-- A position whose goods lack stock is answered as a row of kind 0 with its
-- number, and nothing is written. Otherwise the answer holds a row of kind 1
-- per position (sale line and position keys, the goods' options) and a row of
-- kind 2 per draw (lot, quantity, lot price).
-- The lots of one goods item in one warehouse, as the draws read them (the
-- goods' keys as an array condition keep the reads on this index whatever
-- the size of the table).
create index if not exists idx_pozmag_poztowmag on pozmag (poztowid, magazynid);

do $do$
declare
  tmpl constant text := $t$
create or replace function __FN__(
  p_numer integer, p_data timestamp, p_typdok integer, p_uzytkownik integer, p_typtransakcji varchar,
  p_kasaid integer, p_naglid integer, p_nagltrid integer, p_datasprz timestamp, p_polka integer,
  p_nowait boolean, p_stany boolean,
  a_poztowid integer[], a_magazynid integer[], a_ilosc numeric[], a_vatwartproc integer[],
  a_vatsymbol integer[], a_cenajedn integer[], a_cenajed integer[], a_kwota integer[], a_rabattyp integer[],
  a_rabatwartosc integer[], a_ean varchar[], a_halanr varchar[], a_premiowany integer[],
  a_cenabazowa numeric[], a_cenadystr numeric[], a_rabatreczny integer[], a_kompletid integer[],
  a_polecajacy integer[], a_odchylenie numeric[], a_odchylenieproc integer[], a_cenabezrab numeric[])
returns table(rodzaj integer, ord integer, id1 integer, id2 integer, ilosc numeric, cena integer)
language plpgsql as $f$
#variable_conflict use_column
declare
  n integer := coalesce(array_length(a_poztowid, 1), 0);
  ids_tr integer[];
  ids_poz integer[];
  brak integer;
  d_ord integer[];
  d_lot integer[];
  d_ile numeric[];
  d_cena integer[];
  d_nr bigint[];
  d_kid integer[];
  d_kcena integer[];
begin
  if n = 0 then
    return;
  end if;
  if p_stany then
    perform 1 from poztow t where t.id = any(a_poztowid) and coalesce(t.typpoztow, 0) not in (8, 128)
      order by t.id for update nowait;
    if p_nowait then
      perform 1 from pozmag b
        where b.poztowid = any(a_poztowid)
          and (b.poztowid, b.magazynid) in (select x.t, x.m from unnest(a_poztowid, a_magazynid) as x(t, m))
          and b.ilosc > 0
        order by b.id for update nowait;
    else
      perform 1 from pozmag b
        where b.poztowid = any(a_poztowid)
          and (b.poztowid, b.magazynid) in (select x.t, x.m from unnest(a_poztowid, a_magazynid) as x(t, m))
          and b.ilosc > 0
        order by b.id for update;
    end if;


    with p as (
      select x.t, x.m, x.q, x.o from unnest(a_poztowid, a_magazynid, a_ilosc) with ordinality as x(t, m, q, o)
        join (select * from poztow where id = any(a_poztowid)) g on g.id = x.t
       where coalesce(g.typpoztow, 0) not in (8, 128)),
    pn as (select p.*, sum(p.q) over (partition by p.t, p.m order by p.o) as kon from p),
    b as (select l.id, l.poztowid, l.magazynid, l.ilosc, l.cenasprzedazy,
                 sum(l.ilosc) over w as kon, row_number() over w as nr, sum(l.ilosc) over wl as razem,
                 coalesce(lead(l.id) over w, last_value(l.id) over wl) as kid,
                 coalesce(lead(l.cenasprzedazy) over w, last_value(l.cenasprzedazy) over wl) as kcena
            from pozmag l
           where l.poztowid = any(a_poztowid) and (l.poztowid, l.magazynid) in (select t, m from p)
             and l.ilosc > 0
          window w as (partition by l.poztowid, l.magazynid order by l.datapowstania, l.id),
                 wl as (partition by l.poztowid, l.magazynid order by l.datapowstania, l.id
                        rows between unbounded preceding and unbounded following)),
    d as (select pn.o, b.id, least(pn.kon, b.kon) - greatest(pn.kon - pn.q, b.kon - b.ilosc) as ile,
                 b.cenasprzedazy, b.nr, b.kid, b.kcena
            from pn join b on b.poztowid = pn.t and b.magazynid = pn.m
           where least(pn.kon, b.kon) - greatest(pn.kon - pn.q, b.kon - b.ilosc) > 0)
    select (select min(pn.o) from pn
             where pn.kon > coalesce((select max(b.razem) from b where b.poztowid = pn.t and b.magazynid = pn.m), 0)),
           array_agg(d.o order by d.o, d.nr), array_agg(d.id order by d.o, d.nr),
           array_agg(d.ile order by d.o, d.nr), array_agg(d.cenasprzedazy order by d.o, d.nr),
           array_agg(d.nr order by d.o, d.nr), array_agg(d.kid order by d.o, d.nr),
           array_agg(d.kcena order by d.o, d.nr)
      into brak, d_ord, d_lot, d_ile, d_cena, d_nr, d_kid, d_kcena
      from d;
    if brak is not null then
      return query select 0, brak, 0, 0, 0::numeric, 0;
      return;
    end if;
  end if;

  select array_agg(nextval('__SEQ_TR__')), array_agg(nextval('__SEQ_POZ__')) into ids_tr, ids_poz
    from generate_series(1, n);

  insert into __TR__ (id, numer, poztowid, data, typdok, pozmagid, vatwartproc, vatsymbol, uzytkownikid,
                      jedsprzedid, ilosc, cenajedn, dokwtornyid, rabattyp, rabatwartosc, typtransakcji, ean,
                      kasaid, halanr)
  select x.id, p_numer, x.t, p_data, p_typdok, 0, x.vwp, x.vs, p_uzytkownik, g.jednsprzedid, x.q, x.cj, 0,
         x.rt, x.rw, p_typtransakcji, x.ean, p_kasaid, x.hala
    from unnest(ids_tr, a_poztowid, a_ilosc, a_vatwartproc, a_vatsymbol, a_cenajedn, a_rabattyp, a_rabatwartosc,
                a_ean, a_halanr) as x(id, t, q, vwp, vs, cj, rt, rw, ean, hala)
    left join (select * from poztow where id = any(a_poztowid)) g on g.id = x.t;

  insert into __POZ__ (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, vatsymbol, lp, ilosc,
                       vatwartproc, cenajed, jedsprzedid, dodid, rabatproc, rabatwartosc, kwota, sww,
                       cenajednprzedrabatem, ean, nagltrid, premiowany, cenabazowa, cenadystr, rabatreczny,
                       kompletid, uzytkownikid, odchylenie, odchylenieproc, cenakart)
  select x.id, x.tr, p_naglid, x.t, g.nazwa, x.vs, x.o, x.q, x.vwp, x.cj, g.jednsprzedid, 0, x.rt, x.rw, x.kw,
         g.sww, x.cjp, x.ean, p_nagltrid, x.prem, x.cb, x.cd, x.rr, x.kid, x.pol, x.odch, x.odchp,
         case when coalesce(g.typpoztow, 0) in (1, 8, 128) or g.otwartacena = 1 then g.cenasprzedazy / 100.0
              when g.typpoztow = 2 then x.cbr end
    from unnest(ids_poz, ids_tr, a_poztowid, a_vatsymbol, a_ilosc, a_vatwartproc, a_cenajed, a_rabattyp,
                a_rabatwartosc, a_kwota, a_cenajedn, a_ean, a_premiowany, a_cenabazowa, a_cenadystr,
                a_rabatreczny, a_kompletid, a_polecajacy, a_odchylenie, a_odchylenieproc, a_cenabezrab)
         with ordinality as x(id, tr, t, vs, q, vwp, cj, rt, rw, kw, cjp, ean, prem, cb, cd, rr, kid, pol,
                              odch, odchp, cbr, o)
    left join (select * from poztow where id = any(a_poztowid)) g on g.id = x.t;

  if d_ord is not null then
    insert into __TPM__ (id, ilosc, pozmagid, poztrid)
    select 0, x.ile, x.lot, ids_tr[x.o] from unnest(d_ord, d_lot, d_ile) as x(o, lot, ile);

    update pozmag l set ilosc = l.ilosc - s.ile
      from (select x.lot, sum(x.ile) as ile from unnest(d_lot, d_ile) as x(lot, ile) group by x.lot) s
     where l.id = s.lot;
  end if;

  if p_stany then
    with p as (
      select x.t, x.m, x.q, x.o from unnest(a_poztowid, a_magazynid, a_ilosc) with ordinality as x(t, m, q, o)
        join (select * from poztow where id = any(a_poztowid)) g on g.id = x.t
       where coalesce(g.typpoztow, 0) not in (8, 128)),
    s as (select p.t, sum(p.q) as razem, sum(case when p.m = p_polka then p.q else 0 end) as polka,
                 max(p.o) as ostatnia
            from p group by p.t),
    k as (select distinct on (x.o) x.o, x.kid, x.kcena
            from unnest(d_ord, d_nr, d_kid, d_kcena) as x(o, nr, kid, kcena)
           order by x.o, x.nr desc)
    update poztow g set ostatniasprzedaz = p_datasprz,
                        stanaktglob = coalesce(g.stanaktglob, 0) - s.razem,
                        stanaktmagsp = coalesce(g.stanaktmagsp, 0) - s.polka,
                        cenasprzedazy = case when g.typpoztow = 1 or k.o is null then g.cenasprzedazy
                                             else k.kcena end,
                        pozmagid = case when g.typpoztow = 1 or k.o is null then g.pozmagid else k.kid end
      from s left join k on k.o = s.ostatnia
     where g.id = s.t and g.id = any(a_poztowid);
  end if;

  return query
    select 1, x.o::integer, x.tr, x.poz, 0::numeric, coalesce(g.opcje, 0)
      from unnest(ids_tr, ids_poz, a_poztowid) with ordinality as x(tr, poz, t, o)
      left join (select * from poztow where id = any(a_poztowid)) g on g.id = x.t
    union all
    select 2, x.o, x.lot, 0, x.ile, x.cena
      from unnest(d_ord, d_lot, d_ile, d_cena) as x(o, lot, ile, cena);
end
$f$;
$t$;
begin
  execute replace(replace(replace(replace(replace(replace(tmpl,
    '__FN__', 'vask_dokrozch_pozycje'), '__TR__', 'poztrsprz'), '__POZ__', 'pozdokrozch'),
    '__TPM__', 'poztrpozmag'), '__SEQ_TR__', 'seq_poztrsprz'), '__SEQ_POZ__', 'seq_pozdokrozch');
  execute replace(replace(replace(replace(replace(replace(tmpl,
    '__FN__', 'vask_dokrozch_pozycje_cpn'), '__TR__', 'poztrsprzcpn'), '__POZ__', 'pozdokrozchcpn'),
    '__TPM__', 'poztrpozmagcpn'), '__SEQ_TR__', 'seq_poztrsprzcpn'), '__SEQ_POZ__', 'seq_pozdokrozchcpn');
end
$do$;
