-- The receipts' cash of two periods, counted as before, but without making
-- every line of both periods distinct after they are read: the leader
-- hashed all of them on a dozen columns while the workers waited. Two rows
-- of the old distinct sets are equal only within one transaction, so each
-- line (and, in the first period, each payment) counts unless an earlier
-- line (payment) of its transaction is alike in what the set keeps. That
-- test is a key look-up beside the line's own, each line counts on its own,
-- and the workers sum their lines by till.
--
-- period 0: the first period's receipts in one row as created5.gotowkaokresu
-- counts them (100 x the amount; a line's cash payment on no term once for
-- each distinct line and payment alike in the fpl row they make, the receipt
-- numbered); period 1: each till's of the second period as
-- created5.obrotkasyparagony counts them (a transaction's cash payment once
-- for each till with a line of it in the period). Periods run after a start
-- up to and including an end; a null period reads nothing.
create or replace function created5.paragonyokresow(pa timestamp, pb timestamp, a timestamp, b timestamp)
returns table (okres integer, kasaid integer, kwota numeric) language plpgsql stable
set plan_cache_mode = force_custom_plan set jit = off set enable_hashjoin = off set enable_mergejoin = off as $$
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
              join formplat fp on fp.id = f.formaplid and fp.typ = 1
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
              join formplat fp on fp.id = f.formaplid and fp.typ = 1
             where s.typdok in (12, 31) and s.data > a and s.data <= b
               -- an earlier line of the transaction at the same till in the period
               and not exists (select 1 from pozdokrozch p2 join poztrsprz s2 on s2.id = p2.poztransakcid
                                where p2.nagltrid = p.nagltrid and p2.id < p.id and s2.typdok in (12, 31)
                                  and s2.kasaid is not distinct from s.kasaid and s2.data > a and s2.data <= b)) g
     group by g.okres, case when g.okres = 1 then g.kasaid end;
end $$;
