-- The sales-document save's position statement (967) with a smaller plan.
-- The positions' rows carry only the goods item, warehouse, quantity and
-- order; every other value is taken from its array by the position's number
-- where it is written, instead of 21 arrays unnested and carried through
-- every step. The keys are drawn into the positions' rows, so that the
-- inserts, the draws and the answer read them without joining them back;
-- the shortage check takes each item's stock from its last lot's running
-- total instead of summing the lots again. With the lots' keys from a caller
-- that locked the goods and the lots (a_partie), the lots are read in the
-- running totals' own scan, and the lots and the goods are updated at the
-- row addresses the statement read them at: no other transaction can move a
-- row this one holds locked. Without a_partie the statement locks, and
-- updates by key, as before. Same signature, same rows and answer; run again,
-- the file sets the same.
do $do$
declare
  stmt constant text := $s$
    with __LOCKS__
         lw as materialized (
           select l.tid, l.id, l.poztowid, l.magazynid, l.cenasprzedazy as cena, row_number() over w as nr,
                  sum(l.ilosc) over w - l.ilosc as od, sum(l.ilosc) over w as do_,
                  lead(l.id) over w as nast, lead(l.cenasprzedazy) over w as nast_cena
             from l window w as (partition by l.poztowid, l.magazynid order by l.datapowstania, l.id)),
         x as materialized (
           select x.o, x.t, x.m, x.q, g.ctid as gtid, g.typpoztow as typ, g.opcje, g.jednsprzedid as jedn, g.nazwa,
                  g.sww, g.cenasprzedazy as gcena, g.otwartacena as otw,
                  p_stany and g.id is not null and coalesce(g.typpoztow, 0) not in (8, 128) as stan,
                  sum(x.q) over (partition by x.t, x.m order by x.o) as hi
             from (select u.t, a_magazynid[u.o] as m, a_ilosc[u.o] as q, u.o
                     from unnest(a_poztowid) with ordinality as u(t, o)) x
             left join poztow g on g.id = x.t),
         brak as materialized (
           select min(x.o)::integer as o
             from x left join lw on lw.poztowid = x.t and lw.magazynid = x.m and lw.nast is null
            where x.stan and x.hi > coalesce(lw.do_, 0)),
         p as materialized (
           select x.*, nextval('__SEQ_TR__') as tr, nextval('__SEQ_POZ__') as poz
             from x where (select b.o from brak b) is null order by x.o),
         d as materialized (
           select p.o, p.t, p.tr, lw.nr, lw.id as lot, lw.tid,
                  least(p.hi, lw.do_) - greatest(p.hi - p.q, lw.od) as ile, lw.cena,
                  case when lw.nast is null then lw.id else lw.nast end as k_id,
                  case when lw.nast is null then lw.cena else lw.nast_cena end as k_cena
             from p join lw on lw.poztowid = p.t and lw.magazynid = p.m
            where p.stan and least(p.hi, lw.do_) - greatest(p.hi - p.q, lw.od) > 0),
         w_tr as (
           insert into __TR__ (id, numer, poztowid, data, typdok, pozmagid, vatwartproc, vatsymbol, uzytkownikid,
                               jedsprzedid, ilosc, cenajedn, dokwtornyid, rabattyp, rabatwartosc, typtransakcji, ean,
                               kasaid, halanr)
           select p.tr, p_numer, p.t, p_data, p_typdok, 0, a_vatwartproc[p.o], a_vatsymbol[p.o], p_uzytkownik,
                  p.jedn, p.q, a_cenajedn[p.o], 0, a_rabattyp[p.o], a_rabatwartosc[p.o], p_typtransakcji, a_ean[p.o],
                  p_kasaid, a_halanr[p.o]
             from p),
         w_poz as (
           insert into __POZ__ (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, vatsymbol, lp, ilosc,
                                vatwartproc, cenajed, jedsprzedid, dodid, rabatproc, rabatwartosc, kwota, sww,
                                cenajednprzedrabatem, ean, nagltrid, premiowany, cenabazowa, cenadystr, rabatreczny,
                                kompletid, uzytkownikid, odchylenie, odchylenieproc, cenakart)
           select p.poz, p.tr, p_naglid, p.t, p.nazwa, a_vatsymbol[p.o], p.o, p.q, a_vatwartproc[p.o], a_cenajed[p.o],
                  p.jedn, 0, a_rabattyp[p.o], a_rabatwartosc[p.o], a_kwota[p.o], p.sww, a_cenajedn[p.o], a_ean[p.o],
                  p_nagltrid, a_premiowany[p.o], a_cenabazowa[p.o], a_cenadystr[p.o], a_rabatreczny[p.o],
                  a_kompletid[p.o], a_polecajacy[p.o], a_odchylenie[p.o], a_odchylenieproc[p.o],
                  case when coalesce(p.typ, 0) in (1, 8, 128) or p.otw = 1 then p.gcena / 100.0
                       when p.typ = 2 then a_cenabezrab[p.o] end
             from p),
         w_tpm as (
           insert into __TPM__ (id, ilosc, pozmagid, poztrid)
           select nextval('__SEQ_TPM__'), d.ile, d.lot, d.tr from d order by d.o, d.nr),
         w_lot as (
           update pozmag b set ilosc = b.ilosc - s.ile
             from (select d.lot, d.tid, sum(d.ile) as ile from d group by d.lot, d.tid) s
            where __LOT_ROW__),
         w_tow as (
           update poztow g set ostatniasprzedaz = p_datasprz,
                               stanaktglob = coalesce(g.stanaktglob, 0) - s.razem,
                               stanaktmagsp = coalesce(g.stanaktmagsp, 0) - s.polka,
                               cenasprzedazy = case when g.typpoztow = 1 or k.o is distinct from s.ostatnia
                                                         or k.k_id is null then g.cenasprzedazy
                                                    else k.k_cena end,
                               pozmagid = case when g.typpoztow = 1 or k.o is distinct from s.ostatnia
                                                    or k.k_id is null then g.pozmagid
                                               else k.k_id end
             from (select p.t, p.gtid, sum(p.q) as razem,
                          sum(case when p.m = p_polka then p.q else 0 end) as polka, max(p.o) as ostatnia
                     from p where p.stan
                    group by p.t, p.gtid) s
                  left join (select distinct on (d.t) d.t, d.o, d.k_id, d.k_cena
                               from d order by d.t, d.o desc, d.nr desc) k on k.t = s.t
            where __GOODS_ROW__)
    select r.a, r.b, r.c, r.e, r.f, r.h
      from (select 0 as a, b.o as b, 0 as c, 0 as e, 0::numeric as f, 0 as h, 0::bigint as z
              from brak b where b.o is not null
            union all
            select 1, p.o::integer, p.tr::integer, p.poz::integer, 0::numeric, coalesce(p.opcje, 0), 0 from p
            union all
            select 2, d.o::integer, d.lot, 0, d.ile, d.cena, d.nr from d) r
     order by r.a, r.b, r.z$s$;
  locks constant text := $s$gl as materialized (
           select t.id from poztow t
            where p_stany and t.id = any(a_poztowid) and coalesce(t.typpoztow, 0) not in (8, 128)
            order by t.id for update nowait),
         l as materialized (
           select b.ctid as tid, b.id, b.poztowid, b.magazynid, b.ilosc, b.cenasprzedazy, b.datapowstania
             from pozmag b
            where p_stany and (select count(*) from gl) >= 0
              and b.poztowid = any(a_poztowid)
              and (b.poztowid, b.magazynid) in (select u.t, u.m from unnest(a_poztowid, a_magazynid) as u(t, m))
              and b.ilosc > 0
            order by b.id for update__NOWAIT__),$s$;
  -- The lots the caller locked, by their keys: read in the running totals' scan, not locked again.
  locked constant text := $s$l as (
           select b.ctid as tid, b.id, b.poztowid, b.magazynid, b.ilosc, b.cenasprzedazy, b.datapowstania
             from pozmag b
            where p_stany and b.id = any(a_partie) and b.ilosc > 0),$s$;
  tmpl constant text := $t$
create or replace function __FN__(
  p_numer integer, p_data timestamp, p_typdok integer, p_uzytkownik integer, p_typtransakcji varchar,
  p_kasaid integer, p_naglid integer, p_nagltrid integer, p_datasprz timestamp, p_polka integer,
  p_nowait boolean, p_stany boolean,
  a_poztowid integer[], a_magazynid integer[], a_ilosc numeric[], a_vatwartproc integer[],
  a_vatsymbol integer[], a_cenajedn integer[], a_cenajed integer[], a_kwota integer[], a_rabattyp integer[],
  a_rabatwartosc integer[], a_ean varchar[], a_halanr varchar[], a_premiowany integer[],
  a_cenabazowa numeric[], a_cenadystr numeric[], a_rabatreczny integer[], a_kompletid integer[],
  a_polecajacy integer[], a_odchylenie numeric[], a_odchylenieproc integer[], a_cenabezrab numeric[],
  a_partie integer[] default null)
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
  if a_partie is not null then
    return query __STMT_LOCKED__;
  elsif p_nowait then
    return query __STMT_NOWAIT__;
  else
    return query __STMT_WAIT__;
  end if;
end
$f$;
$t$;
  -- Rows this transaction locked ahead are updated where they were read; rows
  -- the statement locks itself by key, as a lock that waited may have moved them.
  by_row constant text := replace(replace(stmt, '__LOT_ROW__', 'b.ctid = s.tid'), '__GOODS_ROW__', 'g.ctid = s.gtid');
  by_key constant text := replace(replace(stmt, '__LOT_ROW__', 'b.id = s.lot'), '__GOODS_ROW__', 'g.id = s.t');
  body text := replace(replace(replace(tmpl,
                  '__STMT_NOWAIT__', replace(by_key, '__LOCKS__', replace(locks, '__NOWAIT__', ' nowait'))),
                  '__STMT_WAIT__', replace(by_key, '__LOCKS__', replace(locks, '__NOWAIT__', ''))),
                  '__STMT_LOCKED__', replace(by_row, '__LOCKS__', locked));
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
