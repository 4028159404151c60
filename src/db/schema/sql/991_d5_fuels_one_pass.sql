-- The report's fuels chained from the previous report: the previous period's
-- sales of all the fuels are summed in one read of its lines instead of one
-- read of them for each fuel (each read went through all the period's lines
-- by date). The stock rebuilt from the history (no previous report, or asked
-- for) reads each fuel's whole history as before.
create or replace function created5.fillpozpald5(nid integer, nodczytyodid numeric, nodczytydoid numeric,
                                                 nrownajstan numeric, ddataod timestamp)
returns void language plpgsql as $$
declare
  prev naglrapd5%rowtype;
  paliwa integer[];
  r record;
  zapas numeric;
begin
  select * into prev from naglrapd5 where id = created5.poprzedni(nodczytyodid) and id <> nid;
  select coalesce(array_agg(distinct o.poztowid order by o.poztowid), '{}') into paliwa
    from odczytyzbiorniki o join poztow t on t.id = o.poztowid
   where o.odczytid = nodczytydoid and t.typpoztow = 1;
  if coalesce(nrownajstan, 0) = 0 and prev.id is not null then
    -- As created5.ruchpaliwa over (DataOd, DataDo] of the previous report.
    insert into pozpald5 (id, naglid, indtow, poztowid, zapasewidpocz, dostawailosc, zapasfakt, iloscnar,
                          wartbruttonar, wartnettonar, wartvatnar, wartrabatnar, ilosc, wartbrutto, wartnetto,
                          wartvat, wartrabat, poztownazwa, kodkresk, cenabr, rwilosc, rwwartbrutto, rwwartnetto,
                          rwwartvat, rwwartrabat, sprzliczniki, vatwartproc)
    select 0, nid, null, f.poztowid,
           coalesce((select z.zapasewidpocz from pozpald5 z where z.naglid = prev.id and z.poztowid = f.poztowid
                      order by z.id limit 1), 0)
           + (coalesce((select sum(p.iloscsprz) from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid
                         where p.poztowid = f.poztowid and n.data > prev.dataod and n.data <= prev.datado), 0)
              - coalesce(s.ilosc, 0)),
           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', 0, 0, 0, 0, 0, 0, 0, 0
      from unnest(paliwa) f(poztowid)
      left join (select x.poztowid, sum(x.ilosc) as ilosc from poztrsprz x
                  where x.poztowid = any(paliwa) and x.data > prev.dataod and x.data <= prev.datado
                  group by x.poztowid) s on s.poztowid = f.poztowid
     order by f.poztowid;
  else
    for r in select f.poztowid from unnest(paliwa) f(poztowid) order by f.poztowid loop
      zapas := created5.ruchpaliwa(r.poztowid, null, ddataod);
      insert into pozpald5 (id, naglid, indtow, poztowid, zapasewidpocz, dostawailosc, zapasfakt, iloscnar,
                            wartbruttonar, wartnettonar, wartvatnar, wartrabatnar, ilosc, wartbrutto, wartnetto,
                            wartvat, wartrabat, poztownazwa, kodkresk, cenabr, rwilosc, rwwartbrutto, rwwartnetto,
                            rwwartvat, rwwartrabat, sprzliczniki, vatwartproc)
      values (0, nid, null, r.poztowid, zapas, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', 0, 0, 0, 0,
              0, 0, 0, 0);
    end loop;
  end if;
end $$;
