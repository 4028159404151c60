-- The receipts' cash of two periods as before, a payment's cash form tested
-- against the few cash forms read once rather than joined for each line.
create or replace function created5.paragonyokresow(pa timestamp, pb timestamp, a timestamp, b timestamp)
returns table (okres integer, kasaid integer, kwota numeric) language plpgsql stable
set plan_cache_mode = force_custom_plan set jit = off set enable_hashjoin = off set enable_mergejoin = off as $$
declare
  -- The cash forms are a handful: tested on the payment itself, not joined
  -- to each of the periods' lines.
  gotowka integer[] := (select coalesce(array_agg(fp.id), '{}') from formplat fp where fp.typ = 1);
begin
  -- Two days' lines are a small part of a year's: each is joined by its keys
  -- (the planner, pricing look-ups above a scan, would hash whole tables).
  return query
    select g.okres, case when g.okres = 1 then g.kasaid end,
           sum(g.kwota) * case when g.okres = 0 then 100 else 1 end
      from (select 0 as okres, s.kasaid, f.kwota
              from poztrsprz s
              join pozdokrozch p on p.poztransakcid = s.id
              join fpldok f on f.dokid = p.nagltrid and f.tabledok = 104 and f.terminpl = 0
                             and f.formaplid = any (gotowka)
              join nagltr t on t.nagltrid = p.nagltrid and t.nrparagonu <> ''
             where s.typdok in (12, 31) and s.data > pa and s.data <= pb
               -- an earlier line of the transaction alike: its rows are these
               and not exists (select 1 from pozdokrozch p2 join poztrsprz s2 on s2.id = p2.poztransakcid
                                where p2.nagltrid = p.nagltrid and p2.id < p.id and s2.typdok = s.typdok
                                  and s2.data = s.data and s2.numer is not distinct from s.numer
                                  and (coalesce(s2.dokwtornyid, 0) = 0) = (coalesce(s.dokwtornyid, 0) = 0)
                                  and s2.kasaid is not distinct from s.kasaid
                                  and s2.uzytkownikid is not distinct from s.uzytkownikid)
               -- an earlier payment of the transaction alike
               and not exists (select 1 from fpldok f2
                                where f2.dokid = f.dokid and f2.tabledok = 104 and f2.formaplid = f.formaplid
                                  and f2.id < f.id and f2.terminpl = 0 and f2.kwota is not distinct from f.kwota
                                  and f2.kwotavat is not distinct from f.kwotavat)
            union all
            select 1, s.kasaid, f.kwota
              from poztrsprz s
              join pozdokrozch p on p.poztransakcid = s.id
              -- (A payment term of 0 or none, worded so that the planner
              -- sees it holds for nearly all payments.)
              join fpldok f on f.dokid = p.nagltrid and f.tabledok = 104 and (f.terminpl = 0 or f.terminpl is null)
                             and f.formaplid = any (gotowka)
             where s.typdok in (12, 31) and s.data > a and s.data <= b
               -- an earlier line of the transaction at the same till in the period
               and not exists (select 1 from pozdokrozch p2 join poztrsprz s2 on s2.id = p2.poztransakcid
                                where p2.nagltrid = p.nagltrid and p2.id < p.id and s2.typdok in (12, 31)
                                  and s2.kasaid is not distinct from s.kasaid and s2.data > a and s2.data <= b)) g
     group by g.okres, case when g.okres = 1 then g.kasaid end;
end $$;
