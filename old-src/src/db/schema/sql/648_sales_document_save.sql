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
  -- the goods of each position, read once (by key, one row a position)
  g_typ integer[];
  g_opcje integer[];
  g_jedn integer[];
  g_nazwa varchar[];
  g_sww varchar[];
  g_cena numeric[];
  g_otw integer[];
  g_jest boolean[];
  -- the lots with stock of the document's goods in its warehouses, oldest first within each
  -- goods item and warehouse, and for each position where its group starts and how many it has
  l_id integer[];
  l_ile numeric[];
  l_cena integer[];
  l_kon numeric[];
  l_pob numeric[];
  p_od integer[];
  p_ile integer[];
  p_kon numeric[];
  brak integer;
  d_ord integer[] := '{}';
  d_lot integer[] := '{}';
  d_ile numeric[] := '{}';
  d_cena integer[] := '{}';
  k_kid integer[];
  k_kcena integer[];
  i integer;
  j integer;
  s integer;
  c integer;
  kon numeric;
  w numeric;
  nl integer;
begin
  if n = 0 then
    return;
  end if;
  select array_agg(g.typpoztow order by x.o), array_agg(g.opcje order by x.o),
         array_agg(g.jednsprzedid order by x.o), array_agg(g.nazwa order by x.o),
         array_agg(g.sww order by x.o), array_agg(g.cenasprzedazy order by x.o),
         array_agg(g.otwartacena order by x.o), array_agg(g.jest is not null order by x.o)
    into g_typ, g_opcje, g_jedn, g_nazwa, g_sww, g_cena, g_otw, g_jest
    from unnest(a_poztowid) with ordinality as x(t, o)
    left join lateral (select t.typpoztow, t.opcje, t.jednsprzedid, t.nazwa, t.sww, t.cenasprzedazy, t.otwartacena,
                              true as jest
                         from poztow t where t.id = x.t) g on true;

  if p_stany then
    perform 1 from poztow t where t.id = any(a_poztowid) and coalesce(t.typpoztow, 0) not in (8, 128)
      order by t.id for update nowait;
    if p_nowait then
      with l as (select b.id, b.poztowid, b.magazynid, b.ilosc, b.cenasprzedazy, b.datapowstania
                   from pozmag b
                  where b.poztowid = any(a_poztowid)
                    and (b.poztowid, b.magazynid) in (select x.t, x.m from unnest(a_poztowid, a_magazynid) as x(t, m))
                    and b.ilosc > 0
                  order by b.id for update nowait),
           ln as (select l.*, row_number() over w as nr, sum(l.ilosc) over w as kon
                    from l window w as (order by l.poztowid, l.magazynid, l.datapowstania, l.id)),
           g as (select ln.poztowid, ln.magazynid, min(ln.nr) as od, count(*) as ile from ln group by 1, 2)
      select (select array_agg(ln.id order by ln.nr) from ln), (select array_agg(ln.ilosc order by ln.nr) from ln),
             (select array_agg(ln.cenasprzedazy order by ln.nr) from ln),
             (select array_agg(ln.kon - ln.ilosc order by ln.nr) from ln),
             array_agg(coalesce(g.od, 0)::integer order by x.o), array_agg(coalesce(g.ile, 0)::integer order by x.o),
             array_agg(x.kon order by x.o)
        into l_id, l_ile, l_cena, l_kon, p_od, p_ile, p_kon
        from (select x.*, sum(x.q) over (partition by x.t, x.m order by x.o) as kon
                from unnest(a_poztowid, a_magazynid, a_ilosc) with ordinality as x(t, m, q, o)) x
        left join g on g.poztowid = x.t and g.magazynid = x.m;
    else
      with l as (select b.id, b.poztowid, b.magazynid, b.ilosc, b.cenasprzedazy, b.datapowstania
                   from pozmag b
                  where b.poztowid = any(a_poztowid)
                    and (b.poztowid, b.magazynid) in (select x.t, x.m from unnest(a_poztowid, a_magazynid) as x(t, m))
                    and b.ilosc > 0
                  order by b.id for update),
           ln as (select l.*, row_number() over w as nr, sum(l.ilosc) over w as kon
                    from l window w as (order by l.poztowid, l.magazynid, l.datapowstania, l.id)),
           g as (select ln.poztowid, ln.magazynid, min(ln.nr) as od, count(*) as ile from ln group by 1, 2)
      select (select array_agg(ln.id order by ln.nr) from ln), (select array_agg(ln.ilosc order by ln.nr) from ln),
             (select array_agg(ln.cenasprzedazy order by ln.nr) from ln),
             (select array_agg(ln.kon - ln.ilosc order by ln.nr) from ln),
             array_agg(coalesce(g.od, 0)::integer order by x.o), array_agg(coalesce(g.ile, 0)::integer order by x.o),
             array_agg(x.kon order by x.o)
        into l_id, l_ile, l_cena, l_kon, p_od, p_ile, p_kon
        from (select x.*, sum(x.q) over (partition by x.t, x.m order by x.o) as kon
                from unnest(a_poztowid, a_magazynid, a_ilosc) with ordinality as x(t, m, q, o)) x
        left join g on g.poztowid = x.t and g.magazynid = x.m;
    end if;

    -- Each position takes the stretch of its group's running total that
    -- follows the positions before it; each lot gives the part of that
    -- stretch that lies within its own stretch of the lots' running total.
    nl := coalesce(array_length(l_id, 1), 0);
    l_pob := array_fill(0::numeric, array[greatest(nl, 1)]);
    k_kid := array_fill(null::integer, array[n]);
    k_kcena := array_fill(null::integer, array[n]);
    for i in 1 .. n loop
      continue when not g_jest[i] or coalesce(g_typ[i], 0) in (8, 128);
      s := p_od[i];
      c := p_ile[i];
      kon := p_kon[i];
      if c = 0 then
        if kon > 0 then
          brak := i;
          exit;
        end if;
        continue;
      end if;
      -- lots' running totals are global: measured here from where the group starts
      if kon > l_kon[s + c - 1] + l_ile[s + c - 1] - l_kon[s] then
        brak := i;
        exit;
      end if;
      for j in s .. s + c - 1 loop
        w := least(kon, l_kon[j] - l_kon[s] + l_ile[j]) - greatest(kon - a_ilosc[i], l_kon[j] - l_kon[s]);
        if w > 0 then
          d_ord := d_ord || i;
          d_lot := d_lot || l_id[j];
          d_ile := d_ile || w;
          d_cena := d_cena || l_cena[j];
          l_pob[j] := l_pob[j] + w;
          if j < s + c - 1 then
            k_kid[i] := l_id[j + 1];
            k_kcena[i] := l_cena[j + 1];
          else
            k_kid[i] := l_id[j];
            k_kcena[i] := l_cena[j];
          end if;
        end if;
      end loop;
    end loop;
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
  select x.id, p_numer, x.t, p_data, p_typdok, 0, x.vwp, x.vs, p_uzytkownik, x.jedn, x.q, x.cj, 0,
         x.rt, x.rw, p_typtransakcji, x.ean, p_kasaid, x.hala
    from unnest(ids_tr, a_poztowid, a_ilosc, a_vatwartproc, a_vatsymbol, a_cenajedn, a_rabattyp, a_rabatwartosc,
                a_ean, a_halanr, g_jedn) as x(id, t, q, vwp, vs, cj, rt, rw, ean, hala, jedn);

  insert into __POZ__ (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, vatsymbol, lp, ilosc,
                       vatwartproc, cenajed, jedsprzedid, dodid, rabatproc, rabatwartosc, kwota, sww,
                       cenajednprzedrabatem, ean, nagltrid, premiowany, cenabazowa, cenadystr, rabatreczny,
                       kompletid, uzytkownikid, odchylenie, odchylenieproc, cenakart)
  select x.id, x.tr, p_naglid, x.t, x.nazwa, x.vs, x.o, x.q, x.vwp, x.cj, x.jedn, 0, x.rt, x.rw, x.kw,
         x.sww, x.cjp, x.ean, p_nagltrid, x.prem, x.cb, x.cd, x.rr, x.kid, x.pol, x.odch, x.odchp,
         case when coalesce(x.typ, 0) in (1, 8, 128) or x.otw = 1 then x.gcena / 100.0
              when x.typ = 2 then x.cbr end
    from unnest(ids_poz, ids_tr, a_poztowid, a_vatsymbol, a_ilosc, a_vatwartproc, a_cenajed, a_rabattyp,
                a_rabatwartosc, a_kwota, a_cenajedn, a_ean, a_premiowany, a_cenabazowa, a_cenadystr,
                a_rabatreczny, a_kompletid, a_polecajacy, a_odchylenie, a_odchylenieproc, a_cenabezrab,
                g_nazwa, g_jedn, g_sww, g_typ, g_otw, g_cena)
         with ordinality as x(id, tr, t, vs, q, vwp, cj, rt, rw, kw, cjp, ean, prem, cb, cd, rr, kid, pol,
                              odch, odchp, cbr, nazwa, jedn, sww, typ, otw, gcena, o);

  if array_length(d_ord, 1) > 0 then
    insert into __TPM__ (id, ilosc, pozmagid, poztrid)
    select nextval('__SEQ_TPM__'), x.ile, x.lot, ids_tr[x.o] from unnest(d_ord, d_lot, d_ile) as x(o, lot, ile);

    update pozmag l set ilosc = l.ilosc - u.ile
      from unnest(l_id, l_pob) as u(id, ile)
     where l.id = u.id and u.ile <> 0 and l.id = any(d_lot);
  end if;

  if p_stany then
    with s as (select x.t, sum(x.q) as razem, sum(case when x.m = p_polka then x.q else 0 end) as polka,
                      max(x.o) as ostatnia
                 from unnest(a_poztowid, a_magazynid, a_ilosc, g_typ, g_jest) with ordinality as x(t, m, q, typ, jest, o)
                where x.jest and coalesce(x.typ, 0) not in (8, 128)
                group by x.t)
    update poztow g set ostatniasprzedaz = p_datasprz,
                        stanaktglob = coalesce(g.stanaktglob, 0) - s.razem,
                        stanaktmagsp = coalesce(g.stanaktmagsp, 0) - s.polka,
                        cenasprzedazy = case when g.typpoztow = 1 or k_kid[s.ostatnia] is null then g.cenasprzedazy
                                             else k_kcena[s.ostatnia] end,
                        pozmagid = case when g.typpoztow = 1 or k_kid[s.ostatnia] is null then g.pozmagid
                                        else k_kid[s.ostatnia] end
      from s
     where g.id = s.t and g.id = any(a_poztowid);
  end if;

  return query
    select 1, x.o::integer, x.tr, x.poz, 0::numeric, coalesce(x.op, 0)
      from unnest(ids_tr, ids_poz, g_opcje) with ordinality as x(tr, poz, op, o)
    union all
    select 2, x.o, x.lot, 0, x.ile, x.cena
      from unnest(d_ord, d_lot, d_ile, d_cena) as x(o, lot, ile, cena);
end
$f$;
$t$;
begin
  execute replace(replace(replace(replace(replace(replace(replace(tmpl,
    '__FN__', 'vask_dokrozch_pozycje'), '__TR__', 'poztrsprz'), '__POZ__', 'pozdokrozch'),
    '__TPM__', 'poztrpozmag'), '__SEQ_TR__', 'seq_poztrsprz'), '__SEQ_POZ__', 'seq_pozdokrozch'),
    '__SEQ_TPM__', 'seq_poztrpozmag');
  execute replace(replace(replace(replace(replace(replace(replace(tmpl,
    '__FN__', 'vask_dokrozch_pozycje_cpn'), '__TR__', 'poztrsprzcpn'), '__POZ__', 'pozdokrozchcpn'),
    '__TPM__', 'poztrpozmagcpn'), '__SEQ_TR__', 'seq_poztrsprzcpn'), '__SEQ_POZ__', 'seq_pozdokrozchcpn'),
    '__SEQ_TPM__', 'seq_poztrpozmagcpn');
end
$do$;
