-- The bulk bar issue keeps the lines it selected in a temporary table of the
-- transaction (BAR_DOROZCHODU: NR in the order they are taken off, then the
-- selection's columns) instead of carrying them to the program and back:
-- each run between returns is taken off from its stretch of NR here.
create or replace function barrozchodujzakres(aod bigint, ado bigint)
returns table(rodzaj varchar, nr bigint, podnr bigint, poztowid integer, jmsid integer, indtow varchar,
              ilosc numeric, pdpid integer)
language plpgsql as $$
declare
  r record;
begin
  select array_agg(x.ptrid::integer order by x.nr) as ptrid, array_agg(x.pdrid::integer order by x.nr) as pdrid,
         array_agg(x.data::timestamp order by x.nr) as data, array_agg(x.poztowid::integer order by x.nr) as poztowid,
         array_agg(x.typpoztow::integer order by x.nr) as typ, array_agg(x.ilosc::numeric order by x.nr) as ilosc,
         array_agg(x.jedsprzedid::integer order by x.nr) as jsid, array_agg(x.cs::integer order by x.nr) as cs,
         array_agg(x.vatsymbol::integer order by x.nr) as vatsymbol, array_agg(x.vatid::integer order by x.nr) as vatid,
         array_agg(x.vatwartproc::integer order by x.nr) as vatproc,
         array_agg(x.indtow::varchar order by x.nr) as indtow,
         array_agg(case when x.czesc = 2 then 1 else 0 end order by x.nr) as korekta
    into r
    from pg_temp.bar_dorozchodu x
   where x.nr between aod and ado;
  return query
  select b.rodzaj, b.nr + aod - 1, b.podnr, b.poztowid, b.jmsid, b.indtow, b.ilosc, b.pdpid
    from barrozchodujpakiet(r.ptrid, r.pdrid, r.data, r.poztowid, r.typ, r.ilosc, r.jsid, r.cs, r.vatsymbol, r.vatid,
                            r.vatproc, r.indtow, r.korekta) b;
end $$;
