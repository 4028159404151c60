-- The position functions of the sales-document save as one statement: the
-- locks, the stock-lot draws (oldest lot first) and every write of the
-- positions, each table written once from the arrays, with the arguments,
-- answer, locks and errors they had. Run again, the file sets the same.
--
-- Order inside the statement: the goods rows are locked (NOWAIT) before the
-- lots (the lots' scan waits for the goods' lock as its one-time condition),
-- the lots in ID order (NOWAIT with p_nowait), and every write waits for the
-- shortage check, which reads every lot: a shortage (a row of kind 0 with the
-- first short position) writes nothing and draws no key.
--
-- Each position takes the stretch of its goods item's and warehouse's running
-- total that follows the positions before it; each lot gives the part of that
-- stretch that lies within its own stretch of the lots' running total. The
-- goods item then takes the lot after the last one its last position drew
-- from (or that lot, when it was the last one), and its price.
--
-- The statement keeps one plan per session: planned for each call's values
-- it spends about half as long planning as running.
do $do$
declare
  stmt constant text := $s$
    with gl as materialized (
           select t.id from poztow t
            where p_stany and t.id = any(a_poztowid) and coalesce(t.typpoztow, 0) not in (8, 128)
            order by t.id for update nowait),
         l as materialized (
           select b.id, b.poztowid, b.magazynid, b.ilosc, b.cenasprzedazy, b.datapowstania
             from pozmag b
            where p_stany and (select count(*) from gl) >= 0
              and b.poztowid = any(a_poztowid)
              and (b.poztowid, b.magazynid) in (select u.t, u.m from unnest(a_poztowid, a_magazynid) as u(t, m))
              and b.ilosc > 0
            order by b.id for update__NOWAIT__),
         lw as materialized (
           select l.id, l.poztowid, l.magazynid, l.cenasprzedazy as cena, row_number() over w as nr,
                  sum(l.ilosc) over w - l.ilosc as od, sum(l.ilosc) over w as do_,
                  lead(l.id) over w as nast, lead(l.cenasprzedazy) over w as nast_cena
             from l window w as (partition by l.poztowid, l.magazynid order by l.datapowstania, l.id)),
         gr as (
           select l.poztowid, l.magazynid, sum(l.ilosc) as razem from l group by 1, 2),
         x as materialized (
           select x.*, g.typpoztow as typ, g.opcje, g.jednsprzedid as jedn, g.nazwa, g.sww,
                  g.cenasprzedazy as gcena, g.otwartacena as otw,
                  p_stany and g.id is not null and coalesce(g.typpoztow, 0) not in (8, 128) as stan,
                  sum(x.q) over (partition by x.t, x.m order by x.o) as hi
             from unnest(a_poztowid, a_magazynid, a_ilosc, a_vatwartproc, a_vatsymbol, a_cenajedn, a_cenajed,
                         a_kwota, a_rabattyp, a_rabatwartosc, a_ean, a_halanr, a_premiowany, a_cenabazowa,
                         a_cenadystr, a_rabatreczny, a_kompletid, a_polecajacy, a_odchylenie, a_odchylenieproc,
                         a_cenabezrab)
                  with ordinality as x(t, m, q, vwp, vs, cjn, cj, kw, rt, rw, ean, hala, prem, cb, cd, rr, kid,
                                       pol, odch, odchp, cbr, o)
             left join poztow g on g.id = x.t),
         brak as materialized (
           select min(x.o)::integer as o
             from x left join gr on gr.poztowid = x.t and gr.magazynid = x.m
            where x.stan and x.hi > coalesce(gr.razem, 0)),
         d as materialized (
           select x.o, lw.nr, lw.id as lot, least(x.hi, lw.do_) - greatest(x.hi - x.q, lw.od) as ile, lw.cena,
                  case when lw.nast is null then lw.id else lw.nast end as k_id,
                  case when lw.nast is null then lw.cena else lw.nast_cena end as k_cena
             from x join lw on lw.poztowid = x.t and lw.magazynid = x.m
            where x.stan and least(x.hi, lw.do_) - greatest(x.hi - x.q, lw.od) > 0
              and (select b.o from brak b) is null),
         k as (
           select distinct on (d.o) d.o, d.k_id, d.k_cena from d order by d.o, d.nr desc),
         ids as materialized (
           select x.o, nextval('__SEQ_TR__') as tr, nextval('__SEQ_POZ__') as poz
             from x where (select b.o from brak b) is null order by x.o),
         w_tr as (
           insert into __TR__ (id, numer, poztowid, data, typdok, pozmagid, vatwartproc, vatsymbol, uzytkownikid,
                               jedsprzedid, ilosc, cenajedn, dokwtornyid, rabattyp, rabatwartosc, typtransakcji, ean,
                               kasaid, halanr)
           select i.tr, p_numer, x.t, p_data, p_typdok, 0, x.vwp, x.vs, p_uzytkownik, x.jedn, x.q, x.cjn, 0,
                  x.rt, x.rw, p_typtransakcji, x.ean, p_kasaid, x.hala
             from ids i join x on x.o = i.o),
         w_poz as (
           insert into __POZ__ (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, vatsymbol, lp, ilosc,
                                vatwartproc, cenajed, jedsprzedid, dodid, rabatproc, rabatwartosc, kwota, sww,
                                cenajednprzedrabatem, ean, nagltrid, premiowany, cenabazowa, cenadystr, rabatreczny,
                                kompletid, uzytkownikid, odchylenie, odchylenieproc, cenakart)
           select i.poz, i.tr, p_naglid, x.t, x.nazwa, x.vs, x.o, x.q, x.vwp, x.cj, x.jedn, 0, x.rt, x.rw, x.kw,
                  x.sww, x.cjn, x.ean, p_nagltrid, x.prem, x.cb, x.cd, x.rr, x.kid, x.pol, x.odch, x.odchp,
                  case when coalesce(x.typ, 0) in (1, 8, 128) or x.otw = 1 then x.gcena / 100.0
                       when x.typ = 2 then x.cbr end
             from ids i join x on x.o = i.o),
         w_tpm as (
           insert into __TPM__ (id, ilosc, pozmagid, poztrid)
           select nextval('__SEQ_TPM__'), d.ile, d.lot, i.tr from d join ids i on i.o = d.o order by d.o, d.nr),
         w_lot as (
           update pozmag b set ilosc = b.ilosc - s.ile
             from (select d.lot, sum(d.ile) as ile from d group by d.lot) s
            where b.id = s.lot),
         w_tow as (
           update poztow g set ostatniasprzedaz = p_datasprz,
                               stanaktglob = coalesce(g.stanaktglob, 0) - s.razem,
                               stanaktmagsp = coalesce(g.stanaktmagsp, 0) - s.polka,
                               cenasprzedazy = case when g.typpoztow = 1 or k.k_id is null then g.cenasprzedazy
                                                    else k.k_cena end,
                               pozmagid = case when g.typpoztow = 1 or k.k_id is null then g.pozmagid
                                               else k.k_id end
             from (select x.t, sum(x.q) as razem, sum(case when x.m = p_polka then x.q else 0 end) as polka,
                          max(x.o) as ostatnia
                     from x where x.stan and (select b.o from brak b) is null group by x.t) s
             left join k on k.o = s.ostatnia
            where g.id = s.t and g.id = any(a_poztowid))
    select r.a, r.b, r.c, r.e, r.f, r.h
      from (select 0 as a, b.o as b, 0 as c, 0 as e, 0::numeric as f, 0 as h, 0::bigint as z
              from brak b where b.o is not null
            union all
            select 1, i.o::integer, i.tr::integer, i.poz::integer, 0::numeric, coalesce(x.opcje, 0), 0
              from ids i join x on x.o = i.o
            union all
            select 2, d.o::integer, d.lot, 0, d.ile, d.cena, d.nr from d) r
     order by r.a, r.b, r.z$s$;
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
language plpgsql
set enable_seqscan = off
set plan_cache_mode = force_generic_plan
as $f$
#variable_conflict use_column
begin
  if coalesce(array_length(a_poztowid, 1), 0) = 0 then
    return;
  end if;
  if p_nowait then
    return query __STMT_NOWAIT__;
  else
    return query __STMT_WAIT__;
  end if;
end
$f$;
$t$;
  body text := replace(replace(tmpl, '__STMT_NOWAIT__', replace(stmt, '__NOWAIT__', ' nowait')),
                       '__STMT_WAIT__', replace(stmt, '__NOWAIT__', ''));
begin
  execute replace(replace(replace(replace(replace(replace(replace(body,
    '__FN__', 'vask_dokrozch_pozycje'), '__TR__', 'poztrsprz'), '__POZ__', 'pozdokrozch'),
    '__TPM__', 'poztrpozmag'), '__SEQ_TR__', 'seq_poztrsprz'), '__SEQ_POZ__', 'seq_pozdokrozch'),
    '__SEQ_TPM__', 'seq_poztrpozmag');
  execute replace(replace(replace(replace(replace(replace(replace(body,
    '__FN__', 'vask_dokrozch_pozycje_cpn'), '__TR__', 'poztrsprzcpn'), '__POZ__', 'pozdokrozchcpn'),
    '__TPM__', 'poztrpozmagcpn'), '__SEQ_TR__', 'seq_poztrsprzcpn'), '__SEQ_POZ__', 'seq_pozdokrozchcpn'),
    '__SEQ_TPM__', 'seq_poztrpozmagcpn');
end
$do$;
