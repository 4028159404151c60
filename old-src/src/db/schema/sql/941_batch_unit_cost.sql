-- The purchase cost of one sale unit of a batch (POZDOKPRZYCH): its net
-- purchase value over its quantity in sale units; while that quantity is not
-- known (0 or none), the unit price in hundredths times the purchase
-- quantity over the sale quantity; 0 when neither gives a value. Every query
-- that values batches asks this one function.
create or replace function vask_cena_zak_jsprz(p_zakupnetto numeric, p_iloscpoksprz numeric, p_cenajed numeric,
                                               p_ilosc numeric, p_iloscsprz numeric)
  returns numeric language sql immutable parallel safe as $$
  select coalesce(case when coalesce(p_iloscpoksprz, 0) = 0
                       then p_cenajed / 100.0 * p_ilosc / nullif(p_iloscsprz, 0)
                       else p_zakupnetto / p_iloscpoksprz end, 0)
$$;
