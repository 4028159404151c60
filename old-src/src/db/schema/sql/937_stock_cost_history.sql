-- The purchase cost history of a receipt line (POZDOKPRZYCH), shared by the
-- stock movement and the stock levels reports: one row valid from the
-- delivery date with the cost before the first correction, then one row a
-- correction line valid from the correction's date with the cost after it
-- (the next correction's values before, after the last the line's present
-- cost). The cost is per sales unit: per litre for fuels, whose quantities
-- are held in hundredths. Kind 19 "IP" (a transfer receipt) reads as 54.
create or replace function vask_historia_kosztu_pz(p_pozdokprzychid integer)
  returns table (nrdok varchar, typdok integer, datadost timestamp, dataod timestamp, nr bigint, czjs numeric)
  language sql stable as $$
  with linia as (
    select p.id, p.ilosc, p.iloscsprz, p.iloscpoksprz, p.zakupnetto, p.cenajed, n.nrdok, n.data,
           case when n.typdok = 19 and n.typtransakcji = 'IP' then 54 else n.typdok end as typdok,
           case when t.typpoztow = 1 then 100 else 1 end as skala
      from pozdokprzych p
      join nagldokprzych n on n.id = p.nagldokprzychid
      left join poztow t on t.id = p.poztowid
     where p.id = p_pozdokprzychid),
  kor as (
    select k.zakupnetto, k.iloscprzedk, nk.data,
           row_number() over w as nr,
           lead(k.zakupnetto) over w as zakupnettonast,
           lead(k.iloscprzedk) over w as iloscprzedknast
      from pozkorprzych k
      join naglkorprzych nk on nk.naglkorprzychid = k.naglkorprzychid
     where k.pozdokprzychid = p_pozdokprzychid
    window w as (order by nk.data, k.id))
  select l.nrdok, l.typdok, l.data, l.data, 0::bigint,
         coalesce(case when k.nr is not null
                       then k.zakupnetto / nullif(k.iloscprzedk, 0) * l.ilosc / nullif(l.iloscsprz, 0)
                       when coalesce(l.iloscpoksprz, 0) = 0
                       then l.cenajed / 100.0 * l.ilosc / nullif(l.iloscsprz, 0)
                       else l.zakupnetto / l.iloscpoksprz end, 0) * l.skala
    from linia l left join kor k on k.nr = 1
  union all
  select l.nrdok, l.typdok, l.data, k.data, k.nr,
         coalesce(case when k.zakupnettonast is not null
                       then k.zakupnettonast / nullif(k.iloscprzedknast, 0) * l.ilosc / nullif(l.iloscsprz, 0)
                       when coalesce(l.iloscpoksprz, 0) = 0
                       then l.cenajed / 100.0 * l.ilosc / nullif(l.iloscsprz, 0)
                       else l.zakupnetto / l.iloscpoksprz end, 0) * l.skala
    from linia l cross join kor k
$$;

-- The cost of one sales unit of the batch of receipt line 'p_pozdokprzychid'
-- on 'p_dzien': the history row valid latest not after it (of equal dates
-- the later correction); 0 without one.
create or replace function vask_koszt_pz(p_pozdokprzychid integer, p_dzien timestamp)
  returns numeric language sql stable as $$
  select coalesce((select h.czjs from vask_historia_kosztu_pz(p_pozdokprzychid) h
                    where h.dataod <= p_dzien order by h.dataod desc, h.nr desc limit 1), 0)
$$;
